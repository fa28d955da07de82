#pragma once
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// The program-wide format settings used by every conversion between text and
// dates or decimal numbers. The application sets the short date format to
// "dd/mm/yyyy" and the decimal separator to "," once, when it starts. The
// date separator is the one the short date format uses.
struct FormatSettings {
    QString shortDateFormat;
    QChar dateSeparator;
    QChar decimalSeparator;
};

FormatSettings& CurrentFormatSettings();
// What the application does when it starts (and the test programs likewise).
void SetProgramFormatSettings();

// A currency value: a signed count of ten-thousandths.
using Currency = std::int64_t;
constexpr Currency kCurrencyScale = 10000;

std::optional<QDate> StrToDate(const QString& text);
// The date as text in the short date format, the inverse of StrToDate
// ("dd/mm/yyyy" gives 05/03/2026): d and m are the day and the month, doubled
// for two digits; yy the year's last two digits, yyyy all four; "/" the date
// separator.
QString DateToStr(const QDate& date);
// True when the text converts to an existing calendar date; never fails.
bool IsDate(const QString& text);

std::optional<long long> StrToInt(const QString& text);
// Decimal text with the program's decimal separator.
std::optional<double> StrToFloat(const QString& text);
std::optional<Currency> StrToCurr(const QString& text);
