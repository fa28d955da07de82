/*
 * Checks the summary of slips. It covers the day and month field helpers, how SummarySelection
 * lists a slip by payer and due-date interval, the exact total and its text, and SummaryLines
 * reading a year's archive of fixed-size raw slip records. slip builds a record with payer, due
 * date and amount, and interval builds the request with payer filter, start and end. SetUp applies
 * the program's format settings before each test, which the comma amounts and day/month/year dates
 * below are written for.
 */
#include "core/platform/errors.h"
#include "core/slips/riepilogo.h"
#include "core/slips/slipline.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Summary : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFormatSettings(); }
};

// The amount defaults to "1,00" so that date and filter tests pass a valid amount.
TSchedaBollettino slip(const char* payer, const char* due, const char* amount = "1,00")
{
    TSchedaBollettino s;
    s.Set(SlipField::Esecutore, QString::fromUtf8(payer));
    s.Set(SlipField::DataScade, QString::fromUtf8(due));
    s.Set(SlipField::Intero, QString::fromUtf8(amount));
    return s;
}

// The request fields are positional: payer, an empty field, start, end and another empty field.
SummaryRequest interval(const char* start, const char* end, const char* payer = "")
{
    return SummaryRequest{QString::fromUtf8(payer), QString(), QString::fromUtf8(start), QString::fromUtf8(end),
                          QString()};
}

} // namespace

TEST_F(Summary, LeavingADayOrMonthFieldKeepsOnlyWhatNamesOne)
{
    struct Case {
        const char* text;
        const char* day;
        const char* month;
    } cases[] = {
        {"01", "01", ""},
        {"31", "31", ""},
        {"5", "", ""},
        {"32", "", ""},
        {"00", "", ""},
        {" 07 ", " 07 ", ""},
        {"", "", ""},
        {"marzo", "", "marzo"},
        {"MARZO", "", "MARZO"},
        {"Mar", "", ""},
        {" dicembre ", "", " dicembre "},
        {"Settembre", "", "Settembre"},
        {"marzo!", "", ""},
    };
    // A day is kept only as exactly two digits from 01 to 31, with surrounding spaces kept as
    // typed; "5", "00" and "32" are dropped. A month is kept only as a full month name in any
    // case, so "Mar" and "marzo!" are dropped.
    for (const Case& c : cases) {
        EXPECT_EQ(LeftDayField(QString::fromUtf8(c.text)), QString::fromUtf8(c.day)) << c.text;
        EXPECT_EQ(LeftMonthField(QString::fromUtf8(c.text)), QString::fromUtf8(c.month)) << c.text;
    }
    EXPECT_EQ(MonthNumber(QStringLiteral("gennaio")), QStringLiteral("01"));
    EXPECT_EQ(MonthNumber(QStringLiteral("Dicembre")), QStringLiteral("12"));
    EXPECT_EQ(DayItems().size(), 31);
    EXPECT_EQ(DayItems().first(), QStringLiteral("01"));
    EXPECT_EQ(MonthNames().size(), 12);
}

TEST_F(Summary, DueDatesAreWholeDaysWithBothBoundsIncluded)
{
    SummarySelection sel(interval("01/03/2024", "31/03/2024"));
    struct Case {
        const char* due;
        bool listed;
    } cases[] = {
        {"29/02/2024", false}, {"01/03/2024", true},  {"1/3/2024", true},    {"15/03/2024", true},
        {"31/03/2024", true},  {"01/04/2024", false}, {"31/03/2023", false}, {" 20/03/2024", true},
    };
    // Both bounds are inclusive, single-digit day and month are accepted, and a leading space is
    // accepted too.
    for (const Case& c : cases)
        EXPECT_EQ(sel.Listed(slip("ROSSI", c.due)), c.listed) << c.due;
}

TEST_F(Summary, OnlyADueDateOfASlipThatPassesTheFiltersCanStopTheSummary)
{
    SummarySelection sel(interval("01/01/2024", "31/12/2024", "rossi"));
    // The filter "rossi" matches "ROSSI MARIO" regardless of case. A slip of another payer is
    // rejected before its date is read, so an impossible or empty date there does no harm.
    EXPECT_FALSE(sel.Listed(slip("BIANCHI", "31/02/2024")));
    EXPECT_FALSE(sel.Listed(slip("BIANCHI", "")));
    EXPECT_THROW(sel.Listed(slip("ROSSI MARIO", "31/02/2024")), ConversionError);
    EXPECT_THROW(sel.Listed(slip("ROSSI MARIO", "")), ConversionError);
}

TEST_F(Summary, TotalIsExactAndShownWithAtLeastTwoDecimals)
{
    struct Case {
        std::initializer_list<const char*> amounts;
        const char* total;
    } cases[] = {
        {{}, "0,00"},
        {{"12,50", "7,50"}, "20,00"},
        {{"1000,00"}, "1000,00"},
        {{"0,10", "0,20", "0,30"}, "0,60"},
        {{"5,00"}, "5,00"},
        {{"007,05"}, "7,05"},
        {{"12,5"}, "12,50"},
        {{"1,2345"}, "1,2345"},
        {{"1,234"}, "1,234"},
        {{"-5,25", "1,00"}, "-4,25"},
        {{"99999999,99", "99999999,99"}, "199999999,98"},
    };
    // A fresh selection is used per case. An empty list totals 0,00, and a total with more than
    // two decimals keeps them, as in "1,2345".
    for (const Case& c : cases) {
        SummarySelection sel(interval("01/01/2024", "31/12/2024"));
        for (const char* a : c.amounts)
            sel.Add(slip("X", "01/01/2024", a));
        EXPECT_EQ(SummaryTotalText(sel.total()), QString::fromUtf8(c.total)) << c.total;
    }
    // The minimum Currency printed in full shows the four decimal places of the fixed-point scale.
    EXPECT_EQ(SummaryTotalText(std::numeric_limits<Currency>::min()), QStringLiteral("-922337203685477,5808"));
}

TEST_F(Summary, AHundredThousandAmountsAddUpToTheCent)
{
    const char* const amounts[] = {"12345678,01", "87654321,99", "10,10", "0,01"};
    SummarySelection sel(interval("01/01/2024", "31/12/2024"));
    double floating = 0;
    // i % 4 cycles the four amounts, so each is added 25,000 times; one cycle adds 100,000,010.11.
    for (int i = 0; i < 100000; ++i) {
        sel.Add(slip("X", "01/01/2024", amounts[i % 4]));
        floating += *StrToFloat(QString::fromLatin1(amounts[i % 4]));
    }
    // 25,000 times 100,000,010.11
    EXPECT_EQ(SummaryTotalText(sel.total()), QStringLiteral("2500000252750,00"));
    // Added in binary floating point and rounded to four decimals, the same
    // amounts miss the total by more than a cent: the case this total exists for.
    const double rounded = std::trunc(floating * 10000 + 0.5) / 10000;
    // A double holds about 15 to 17 significant digits, and a total of 2.5 × 10^12 with cents is
    // already at that edge.
    EXPECT_GT(std::abs(rounded - 2500000252750.0), 0.5);
}

TEST_F(Summary, AnAmountThatIsNotANumberOrATotalOutOfRangeStopsTheSummary)
{
    SummarySelection sel(interval("01/01/2024", "31/12/2024"));
    // A dot as the decimal separator, words, an empty field and two commas are each rejected with
    // ConversionError.
    for (const char* bad : {"", "12.50", "dodici", "1,2,3"})
        EXPECT_THROW(sel.Add(slip("X", "01/01/2024", bad)), ConversionError) << bad;

    SummarySelection big(interval("01/01/2024", "31/12/2024"));
    // Currency tops out near 922,337,203,685,477 euros, so about 9,224 additions of this amount
    // overflow it; the 100,000 iterations are far more than needed.
    const char* huge = "99999999999"; // the widest amount the field holds
    bool stopped = false;
    for (int i = 0; i < 100000 && !stopped; ++i) {
        try {
            big.Add(slip("X", "01/01/2024", huge));
        } catch (const ConversionError&) {
            stopped = true;
        }
    }
    EXPECT_TRUE(stopped);
}

// The summary reads the year's archive once: the lines of the listed slips in
// archive order and their total; a listed slip whose date does not convert
// stops it, keeping what was listed before.
TEST_F(Summary, TheArchiveGivesTheListedLinesInArchiveOrderAndTheirTotal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    // Expected for 01/03 to 31/03 with filter "rossi": slips 0 and 3 are listed, 1 fails the
    // filter, 2 is out of range, and 4 has an impossible date.
    const TSchedaBollettino slips[] = {
        slip("ROSSI MARIO", "10/03/2024", "12,50"), slip("BIANCHI", "11/03/2024", "99,00"),
        slip("ROSSI ANNA", "01/01/2024", "5,00"),   slip("ROSSI LUCA", "31/03/2024", "0,25"),
        slip("ROSSI BAD", "31/02/2024", "1,00"),    slip("ROSSI LAST", "15/03/2024", "1,00"),
    };
    QByteArray bytes;
    for (const TSchedaBollettino& s : slips)
        bytes.append(s.raw().data(), s.raw().size());
    // Only the first four records are written, so this archive holds no bad date. Slips 0 and 3
    // give 12,50 + 0,25 = 12,75.
    WriteFileBytes(path, bytes.left(4 * TSchedaBollettino::kSize));

    SummarySelection selection(interval("01/03/2024", "31/03/2024", "rossi"));
    QStringList lines;
    ASSERT_EQ(SummaryLines(path, selection, lines), ArchiveOutcome::Reachable);
    EXPECT_EQ(lines, QStringList({SlipLine(slips[0]), SlipLine(slips[3])}));
    EXPECT_EQ(SummaryTotalText(selection.total()), QStringLiteral("12,75"));

    // The full archive reaches slip 4, which passes the filter with 31/02 and fails the read. The
    // two lines already listed stay, and slip 5 is never read.
    WriteFileBytes(path, bytes);
    SummarySelection damaged(interval("01/03/2024", "31/03/2024", "rossi"));
    lines.clear();
    EXPECT_EQ(SummaryLines(path, damaged, lines), ArchiveOutcome::Failed);
    EXPECT_EQ(lines.size(), 2);
}
