#include "core/slips/importo.h"

#include "core/platform/text.h"

#include <cstdint>

namespace {

// Only 21, 31, ... 91 drop a vowel: 28 is "ventiotto" and 180 "centoottanta",
// as the slips have always been written.
const char* const kUnits[10] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
const char* const kTeens[10] = {"dieci",    "undici", "dodici",      "tredici",  "quattordici",
                                "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
const char* const kTens[10] = {"",          "",         "venti",    "trenta",  "quaranta",
                               "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
const char* const kTensOne[10] = {"",           "",           "ventuno",   "trentuno", "quarantuno", "cinquantuno",
                                  "sessantuno", "settantuno", "ottantuno", "novantuno"};
const char* const kHundreds[10] = {"",         "cento",      "duecento",  "trecento", "quattrocento", "cinquecento",
                                   "seicento", "settecento", "ottocento", "novecento"};

struct Group {
    const char* one;  // the group equal to one
    const char* many; // after any other number
};
// Thousands, millions, thousands of millions.
const Group kGroups[3] = {{"mille", "mila"}, {"unmilione", "milioni"}, {"unmiliardo", "miliardi"}};

int digitCount(std::uint64_t n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

int IntPow(int base, quint16 e)
{
    // Wraps on overflow like the 32-bit arithmetic it stands for.
    std::uint32_t result = 1;
    for (quint16 i = 0; i < e; ++i)
        result *= std::uint32_t(base);
    return int(result);
}

int IntPow10(quint16 e)
{
    return IntPow(10, e);
}

QString IntToStrFinoA999(int n)
{
    if (n < 0 || n > 999)
        return QString();
    const int h = n / 100;
    const int t = (n / 10) % 10;
    const int u = n % 10;
    QString text = QLatin1String(kUnits[u]);
    if (t == 1)
        text = QLatin1String(kTeens[u]);
    else if (t >= 2 && u == 1)
        text = QLatin1String(kTensOne[t]);
    else if (t >= 2)
        text = QLatin1String(kTens[t]) + text;
    return QLatin1String(kHundreds[h]) + text;
}

QString NumeroToStringa(Currency amount)
{
    const bool negative = amount < 0;
    // Unsigned, so that even the most negative amount has a magnitude.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(amount) : std::uint64_t(amount);
    const std::uint64_t euros = magnitude / kCurrencyScale;
    const int fraction = int(magnitude % kCurrencyScale); // ten-thousandths
    // Cents rounded to the nearest, an exact half to the even neighbour.
    int cents = fraction / 100;
    const int rest = fraction % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;

    QString text;
    if (euros == 0) {
        text = QStringLiteral("zero");
    } else {
        const int groups = (digitCount(euros) + 2) / 3;
        // Groups past the thousands of millions have no words.
        for (int i = 1; i <= groups && i <= 4; ++i) {
            const int g = int((euros / std::uint64_t(IntPow10(quint16(3 * (i - 1))))) % 1000);
            const QString w = IntToStrFinoA999(g);
            if (i == 1)
                text = w;
            else if (w.isEmpty())
                continue;
            else if (w == QLatin1String("uno"))
                text = QLatin1String(kGroups[i - 2].one) + text;
            else
                text = w + QLatin1String(kGroups[i - 2].many) + text;
        }
    }
    if (cents != 0)
        text += QStringLiteral(" e ") + IntToStrFinoA999(cents) + QStringLiteral(" centesimi");
    if (negative)
        text = QStringLiteral("- ") + text;
    return AsciiUpper(text);
}
