/*
 * Checks the program's date and number formats. Dates are read and written day first, following
 * whatever short date format and separator the shared settings hold. Decimals use the comma.
 * Currency is read as a scaled integer.
 */
#include "core/platform/formats.h"

#include <gtest/gtest.h>

class Formats : public ::testing::Test {
protected:
    // DateToStr's case changes the shared CurrentFormatSettings, so every case starts again from
    // the program's own settings.
    void SetUp() override { SetProgramFormatSettings(); }
};

TEST_F(Formats, IsDateAcceptsOnlyExistingDatesInDayMonthYearOrder)
{
    // The table covers leap years, missing day or month, single digits, surrounding blanks
    // (accepted) and a five-digit year (refused).
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"29/02/2024", true},   {"31/02/2024", false},   {"29/02/2023", false},  {"31/12/1999", true},
        {"01/01/0001", true},   {"00/01/2024", false},   {"12/13/2024", false},  {"2024/02/01", false},
        {"01-02-2024", false},  {"1/2/2024", true},      {"oggi", false},        {"", false},
        {"01/02", false},       {"01/02/2024/1", false}, {" 05/06/2024 ", true}, {"0a/02/2024", false},
        {"01/02/00000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDate(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST_F(Formats, StrToDateReadsDayFirst)
{
    const auto d = StrToDate(QStringLiteral("03/04/2025"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, QDate(2025, 4, 3));
}

// A date is written in the one short date format the program sets, and reads
// back as the same date.
TEST_F(Formats, DateToStrWritesTheShortDateFormat)
{
    const QDate march5(2026, 3, 5);
    EXPECT_EQ(DateToStr(march5), QStringLiteral("05/03/2026"));
    // Year 1 is included, so the written year must keep its leading zeros to read back.
    for (const QDate& d : {march5, QDate(1999, 12, 31), QDate(2024, 2, 29), QDate(1, 1, 1)})
        EXPECT_EQ(StrToDate(DateToStr(d)), d) << DateToStr(d).toStdString();

    // Another format is followed as set: none of it is fixed in the writing.
    struct Case {
        const char* format;
        QChar separator;
        const char* text;
    } cases[] = {
        {"d/m/yy", QLatin1Char('/'), "5/3/26"},
        {"yyyy-mm-dd", QLatin1Char('-'), "2026-03-05"},
        {"dd/mm/yyyy", QLatin1Char('.'), "05.03.2026"},
        {"dd/mm/yy", QLatin1Char('/'), "05/03/26"},
    };
    // A reference to the shared settings, so these changes outlive this test unless reset at its
    // end.
    FormatSettings& fs = CurrentFormatSettings();
    for (const Case& c : cases) {
        // The separator is set apart from the format. "dd/mm/yyyy" with '.' writes "05.03.2026",
        // so the '/' in a format stands for the separator.
        fs.shortDateFormat = QLatin1String(c.format);
        fs.dateSeparator = c.separator;
        EXPECT_EQ(DateToStr(march5), QLatin1String(c.text)) << c.format;
    }
    SetProgramFormatSettings();
}

TEST_F(Formats, NumbersUseTheDecimalComma)
{
    EXPECT_EQ(StrToFloat(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(StrToFloat(QStringLiteral("-3")), -3.0);
    EXPECT_FALSE(StrToFloat(QStringLiteral("2.5")).has_value());
    EXPECT_FALSE(StrToFloat(QStringLiteral("due")).has_value());
    EXPECT_FALSE(StrToFloat(QString()).has_value());
    // As many digits as anyone types: a hand-edited calibration stays a number.
    EXPECT_EQ(StrToFloat(QStringLiteral("0,") + QString(600, QLatin1Char('0'))), 0.0);
    EXPECT_EQ(StrToFloat(QString(300, QLatin1Char('0')) + QStringLiteral("12,5") + QString(300, QLatin1Char('0'))),
              12.5);
    // A value this small comes out as 0.0 and is still accepted, not refused.
    EXPECT_EQ(StrToFloat(QStringLiteral("0,") + QString(400, QLatin1Char('0')) + QStringLiteral("5")), 0.0);
    // One followed by 400 zeros is past the range of a double and is refused.
    EXPECT_FALSE(StrToFloat(QStringLiteral("1") + QString(400, QLatin1Char('0'))).has_value());

    EXPECT_EQ(StrToInt(QStringLiteral("-2")), -2);
    EXPECT_EQ(StrToInt(QStringLiteral(" 17 ")), 17);
    EXPECT_FALSE(StrToInt(QStringLiteral("2,5")).has_value());
    EXPECT_FALSE(StrToInt(QStringLiteral("")).has_value());

    // "12,5" must give 125000, which holds only where kCurrencyScale is 10000.
    EXPECT_EQ(StrToCurr(QStringLiteral("007")), 7 * kCurrencyScale);
    EXPECT_EQ(StrToCurr(QStringLiteral("12,5")), 125000);
    // Eight nines, once scaled, must still fit the integer StrToCurr returns.
    EXPECT_EQ(StrToCurr(QStringLiteral("99999999")), 99999999LL * kCurrencyScale);
    EXPECT_FALSE(StrToCurr(QStringLiteral("1a")).has_value());
}
