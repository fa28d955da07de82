// Typed text turned into dates, whole numbers, amounts and the amount in
// words: what converts converts back to itself, and the words hold only
// upper-case letters, blanks and the minus sign.
#include "fuzz.h"

#include "core/platform/formats.h"
#include "core/slips/importo.h"
#include "core/slips/slipentry.h"

#include <cmath>

namespace {

constexpr Currency kWordsLimit = Currency(1000000000000) * kCurrencyScale;

bool onlyWords(const QString& words)
{
    for (QChar c : words)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char(' ') || c == QLatin1Char('-')))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool settingsSet = (SetProgramFormatSettings(), true);
    (void)settingsSet;
    const QString text = fuzz::Utf8(data, size);

    const std::optional<QDate> date = StrToDate(text);
    FUZZ_CHECK(IsDate(text) == date.has_value());
    if (date) {
        FUZZ_CHECK(date->isValid());
        FUZZ_CHECK(StrToDate(date->toString(u"dd/MM/yyyy")) == date);
    }

    if (const std::optional<long long> n = StrToInt(text))
        FUZZ_CHECK(StrToInt(QString::number(*n)) == n);

    if (const std::optional<Currency> amount = StrToCurr(text)) {
        const std::optional<double> value = StrToFloat(text);
        FUZZ_CHECK(value.has_value());
        const double scaled = *value * double(kCurrencyScale);
        FUZZ_CHECK(std::fabs(scaled - double(*amount)) <= 1.0 + std::fabs(scaled) * 1e-15);
        const QString words = NumeroToStringa(*amount);
        // The words reach the thousands of millions; past them a group has none.
        if (*amount > -kWordsLimit && *amount < kWordsLimit)
            FUZZ_CHECK(!words.isEmpty());
        FUZZ_CHECK(onlyWords(words));
    }

    const QString typed = AmountInWords(text);
    FUZZ_CHECK(onlyWords(typed));
    FUZZ_CHECK(CompleteCents(text).size() == 2);
    return 0;
}
