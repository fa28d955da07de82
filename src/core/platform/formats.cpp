/*
 * Converts text to and from dates, integers, doubles and currency values under one shared
 * FormatSettings, first read from the system locale and then overwritten by
 * SetProgramFormatSettings. Dates split on the date separator and take day, month and year in the
 * order the short date format names them; DateToStr writes them back by walking that format.
 * StrToFloat and StrToCurr share splitDecimal's split into sign, whole part and fraction.
 */
#include "core/platform/formats.h"

#include "core/platform/clock.h"
#include "core/platform/text.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The first character that is not a letter: "dd.mm.yyyy" gives '.'; a format made only of letters
// falls back to '/'.
QChar separatorOf(const QString& format)
{
    for (QChar c : format)
        if (!c.isLetter())
            return c;
    return QLatin1Char('/');
}

FormatSettings systemSettings()
{
    const QLocale locale = QLocale::system();
    FormatSettings s;
    // Lowercased so the day, month and year letters match as 'd', 'm' and 'y' whatever case the
    // locale writes them in.
    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat).toLower();
    s.dateSeparator = separatorOf(s.shortDateFormat);
    const QString point = locale.decimalPoint();
    s.decimalSeparator = point.isEmpty() ? QLatin1Char('.') : point.at(0);
    return s;
}

} // namespace

FormatSettings& CurrentFormatSettings()
{
    // Read from the system locale once, at the first call; SetProgramFormatSettings overwrites
    // this same object, so every conversion after it sees the program's settings.
    static FormatSettings settings = systemSettings();
    return settings;
}

void SetProgramFormatSettings()
{
    FormatSettings& s = CurrentFormatSettings();
    s.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    // The separator follows the format the program sets, so dates read as
    // dd/mm/yyyy under any system locale.
    s.dateSeparator = separatorOf(s.shortDateFormat);
    s.decimalSeparator = QLatin1Char(',');
}

std::optional<QDate> StrToDate(const QString& text)
{
    const FormatSettings& fs = CurrentFormatSettings();
    const QStringList parts = Trim(text).split(fs.dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;

    // The order of day, month and year follows the short date format.
    QString order;
    // Each letter counts at its first appearance: "yyyy-mm-dd" gives "ymd".
    for (QChar c : fs.shortDateFormat)
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    if (order.size() != 3)
        order = QStringLiteral("dmy");

    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString part = parts.at(i);
        const QChar what = order.at(i);
        const int maxDigits = what == QLatin1Char('y') ? 4 : 2;
        if (!AllAsciiDigits(part) || part.size() > maxDigits)
            return std::nullopt;
        const int value = part.toInt();
        if (what == QLatin1Char('d'))
            day = value;
        else if (what == QLatin1Char('m'))
            month = value;
        else {
            year = value;
            // With a current year of 2026 the base is 2000: "30" gives 2030, "80" gives 2080,
            // which is past 2076 and so becomes 1980, and "76" stays 2076.
            if (part.size() <= 2) {
                // Two-digit years fall within fifty years of today.
                const int now = Today().year();
                year += (now / 100) * 100;
                if (year > now + 50)
                    year -= 100;
                else if (year < now - 50)
                    year += 100;
            }
        }
    }
    // Year 0 is refused, and QDate refuses dates that do not exist, such as 31/02/2026.
    if (year < 1)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DateToStr(const QDate& date)
{
    const FormatSettings& fs = CurrentFormatSettings();
    const QString& format = fs.shortDateFormat;
    QString text;
    // Walks the format in runs of one letter, whatever its case: "d/m/yy" for 5 March 2026 gives
    // "5/3/26". A '/' is written as the date separator, and any other character is copied as it
    // stands.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        const int width = run >= 2 ? 2 : 1;
        if (c == QLatin1Char('d'))
            text += QString::number(date.day()).rightJustified(width, QLatin1Char('0'));
        else if (c == QLatin1Char('m'))
            text += QString::number(date.month()).rightJustified(width, QLatin1Char('0'));
        else if (c == QLatin1Char('y'))
            text += run <= 2 ? QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'))
                             : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        else if (c == QLatin1Char('/'))
            text += QString(run, fs.dateSeparator);
        else
            text += format.mid(i, run);
        i += run;
    }
    return text;
}

bool IsDate(const QString& text)
{
    return StrToDate(text).has_value();
}

std::optional<long long> StrToInt(const QString& text)
{
    QString t = Trim(text);
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    // At most 18 digits keeps the value below 10^18, so neither the conversion nor the negation
    // leaves the range of long long.
    if (!AllAsciiDigits(t) || t.size() > 18)
        return std::nullopt;
    const long long v = t.toLongLong();
    return negative ? -v : v;
}

namespace {

// Splits "[-]digits[,digits]" with the program's decimal separator.
bool splitDecimal(const QString& text, bool& negative, QString& whole, QString& fraction)
{
    // Either part may be empty, but not both: ",5" and "5," pass, while "", "," and "-" fail.
    QString t = Trim(text);
    negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    const qsizetype sep = t.indexOf(CurrentFormatSettings().decimalSeparator);
    whole = sep < 0 ? t : t.left(sep);
    fraction = sep < 0 ? QString() : t.mid(sep + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    if (!whole.isEmpty() && !AllAsciiDigits(whole))
        return false;
    if (sep >= 0 && !fraction.isEmpty() && !AllAsciiDigits(fraction))
        return false;
    return true;
}

} // namespace

std::optional<double> StrToFloat(const QString& text)
{
    bool negative;
    QString whole, fraction;
    if (!splitDecimal(text, negative, whole, fraction))
        return std::nullopt;
    // Plain ASCII digits by now: converted exactly, however many of them
    // (Qt's own conversion gives up on a few hundred).
    const QByteArray digits = (whole.isEmpty() ? QStringLiteral("0") : whole).toLatin1() + '.'
                              + (fraction.isEmpty() ? QStringLiteral("0") : fraction).toLatin1();
    double v = 0;
    const std::from_chars_result r = std::from_chars(digits.constData(), digits.constData() + digits.size(), v);
    if (r.ptr != digits.constData() + digits.size())
        return std::nullopt;
    // Below the smallest double, a fraction is as good as zero; above the
    // largest, a number is no number.
    const bool belowOne = std::all_of(whole.cbegin(), whole.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    if (r.ec == std::errc::result_out_of_range && belowOne)
        v = 0;
    else if (r.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<Currency> StrToCurr(const QString& text)
{
    bool negative;
    QString whole, fraction;
    if (!splitDecimal(text, negative, whole, fraction))
        return std::nullopt;
    // Leading zeros do not count, and 14 digits times 10000 stays below 10^18, inside the int64
    // range.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > 14)
        return std::nullopt;
    Currency value = whole.isEmpty() ? 0 : whole.toLongLong() * kCurrencyScale;
    // Four decimals are kept; the fifth rounds half to even, as currency does.
    QString f = fraction.left(4).leftJustified(4, QLatin1Char('0'));
    value += f.toLongLong();
    if (fraction.size() > 4) {
        const int next = fraction.at(4).digitValue();
        const QStringView after = QStringView(fraction).mid(5);
        const bool rest = std::any_of(after.begin(), after.end(), [](QChar c) { return c != QLatin1Char('0'); });
        // "0,00015" rounds the odd 1 up to 2, "0,00005" stays 0, and "0,000051" rounds up to 1.
        // The sign is applied after rounding, so negatives round the same way.
        if (next > 5 || (next == 5 && (rest || (value % 2) == 1)))
            ++value;
    }
    return negative ? -value : value;
}
