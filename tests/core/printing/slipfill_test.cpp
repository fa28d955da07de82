/*
 * Tests filling the Bis and Ter slip templates from SlipValues. The first part checks the helper
 * rules for cell rows and for the amount-in-words line. It then checks that every section of a
 * template gets the same values and every memo gets a text, what empty values give, and that a
 * template missing a memo throws. The Bis blank form is then rendered, and the ink is checked to
 * land in its printed boxes and to move with the calibration margins. text() and row() read memo
 * texts back by name; row() joins numbered cell memos into one string.
 */
#include "core/platform/report/render.h"
#include "core/printing/slipfill.h"
#include "core/reports/slipforms.h"
#include "support/ink.h"
#include "support/reports.h"

#include <gtest/gtest.h>

namespace {

// The resolution passed to every render and every ink lookup, so image pixels and the millimetre
// rectangles used below stay in step.
constexpr double kDpm = 10;

SlipValues sample()
{
    SlipValues v;
    // Blanks around the words show that the amount line trims them: the fill gives
    // "MILLECINQUECENTO/05".
    v.impLettere = QStringLiteral(" MILLECINQUECENTO ");
    v.centLettere = QStringLiteral("05");
    v.importo = QStringLiteral("1500");
    v.cents = QStringLiteral("05");
    v.ccp = QStringLiteral("1234567890");
    v.intestatario = QStringLiteral("AMICI DEL PARCO");
    v.indirizzoInt = QStringLiteral("VIA VERDI 3");
    v.causale01 = QStringLiteral("QUOTA 2024");
    v.causale02 = QStringLiteral("SALDO");
    v.esecutore = QStringLiteral("ROSSI MARIO");
    v.indirizzoRes = QStringLiteral("VIA ROMA 1");
    v.capRes = QStringLiteral("20100");
    v.comuneRes = QStringLiteral("MILANO");
    return v;
}

QString text(const Report& r, const QString& name)
{
    const ReportMemo* m = r.FindMemo(name);
    // A missing memo yields a text naming it instead of a null dereference, so the failing
    // comparison says which memo is absent.
    return m ? m->text : QStringLiteral("<missing %1>").arg(name);
}

// The characters of a cell row, read back from its memos.
QString row(const Report& r, const QString& stem, const QString& suffix, int n)
{
    QString out;
    // The names are stem, two-digit index, suffix: row(r, "txtCCP", "_A", 12) reads txtCCP01_A
    // through txtCCP12_A.
    for (int i = 1; i <= n; ++i)
        out += text(r, stem + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + suffix);
    return out;
}

} // namespace

struct CellCase {
    const char* text;
    int n;
    const char* right;
    const char* left;
};

TEST(FillRules, CellRowsAreAlignedPaddedAndCut)
{
    // Blanks and control characters around a text are trimmed first, and blanks inside it are
    // kept. Then, when the text is too long, right alignment keeps the last n characters
    // ("1234567890123" in 12 cells drops the leading 1) and left alignment keeps the first n.
    const CellCase cases[] = {
        {"1234", 8, "    1234", "1234    "},
        {"5", 2, " 5", "5 "},
        {"1234567890123", 12, "234567890123", "123456789012"},
        {"  1500  ", 8, "    1500", "1500    "},
        {"", 5, "     ", "     "},
        {"ABCDE FGHIJ", 12, " ABCDE FGHIJ", "ABCDE FGHIJ "},
        {"ABCDE  FGHIJ", 12, "ABCDE  FGHIJ", "ABCDE  FGHIJ"},
        {"\t\r\nX Y\n", 4, " X Y", "X Y "},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(RightAlignedCells(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.right)) << c.text;
        EXPECT_EQ(LeftAlignedCells(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.left)) << c.text;
    }
    // A payee of two five-letter words in 34 cells: cell 6 blank, the rest blank from 12.
    const QString payee = LeftAlignedCells(QStringLiteral("ABCDE FGHIJ"), 34);
    EXPECT_EQ(payee, QStringLiteral("ABCDE FGHIJ") + QString(23, QLatin1Char(' ')));
    const QString twoBlanks = LeftAlignedCells(QStringLiteral("ABCDE  FGHIJ"), 34);
    EXPECT_EQ(twoBlanks.mid(5, 2), QStringLiteral("  "));
    EXPECT_EQ(twoBlanks.mid(7, 5), QStringLiteral("FGHIJ"));
}

TEST(FillRules, AmountInWordsAlwaysHasItsSlash)
{
    // Both parts are trimmed, and the slash is present even when one or both parts are empty.
    EXPECT_EQ(AmountInWordsLine(QStringLiteral("  CENTO "), QStringLiteral(" 05 ")), QStringLiteral("CENTO/05"));
    EXPECT_EQ(AmountInWordsLine(QString(), QString()), QStringLiteral("/"));
    EXPECT_EQ(AmountInWordsLine(QString(), QStringLiteral("05")), QStringLiteral("/05"));
    EXPECT_EQ(AmountInWordsLine(QStringLiteral("DUE MILA"), QString()), QStringLiteral("DUE MILA/"));
}

TEST(BisFill, PutsTheSameValuesIntoBothSections)
{
    Report r = BollettinoBisBlank();
    FillBollettinoBis(r, sample());
    for (const char* s : {"_A", "_B"}) {
        const QString suffix = QLatin1String(s);
        // An amount of 1500 in 8 cells leaves the first four cells blank.
        EXPECT_EQ(row(r, QStringLiteral("txtImporto"), suffix, 8), QStringLiteral("    1500"));
        EXPECT_EQ(row(r, QStringLiteral("txtCents"), suffix, 2), QStringLiteral("05"));
        // Ten digits leave the first two account cells blank.
        EXPECT_EQ(row(r, QStringLiteral("txtCCP"), suffix, 12), QStringLiteral("  1234567890"));
    }
    EXPECT_EQ(text(r, QStringLiteral("txtImpLettere")), QStringLiteral("MILLECINQUECENTO/05"));
    EXPECT_EQ(text(r, QStringLiteral("txtImpLettere_B")), QStringLiteral("MILLECINQUECENTO/05"));
    EXPECT_EQ(text(r, QStringLiteral("txtCausale01_B")), QStringLiteral("QUOTA 2024"));
    EXPECT_EQ(text(r, QStringLiteral("txtCausale02")), QStringLiteral("SALDO"));
    // Section A has whole lines, section B the boxes.
    EXPECT_EQ(text(r, QStringLiteral("txtIndirizzoInt")), QStringLiteral("VIA VERDI 3"));
    // Without a suffix, row() reads the boxes, each value left-aligned and padded to the full cell
    // count.
    EXPECT_EQ(row(r, QStringLiteral("txtIndirizzoInt"), QString(), 34),
              QStringLiteral("VIA VERDI 3").leftJustified(34));
    EXPECT_EQ(row(r, QStringLiteral("txtIntesta"), QString(), 34), QStringLiteral("AMICI DEL PARCO").leftJustified(34));
    EXPECT_EQ(row(r, QStringLiteral("txtCapRes"), QString(), 5), QStringLiteral("20100"));
    EXPECT_EQ(row(r, QStringLiteral("txtComuneRes"), QString(), 17), QStringLiteral("MILANO").leftJustified(17));
    EXPECT_EQ(text(r, QStringLiteral("txtComuneRes")), QStringLiteral("MILANO"));
}

// Every memo of each template receives its text: whole lines their value,
// each cell exactly one character.
TEST(SlipFill, SetsEveryMemoOfTheTemplate)
{
    struct Case {
        Report report;
        void (*fill)(Report&, const SlipValues&);
        const std::vector<SlipMemo>* layout;
    };
    // The blank and graph Bis templates share one layout; the Ter template has its own.
    Case cases[] = {{BollettinoBisBlank(), FillBollettinoBis, &BisLayout()},
                    {BollettinoBisGraph(), FillBollettinoBis, &BisLayout()},
                    {BollettinoTerBlank(), FillBollettinoTer, &TerLayout()}};
    for (Case& c : cases) {
        // A marker no fill would write.
        for (const SlipMemo& m : *c.layout)
            c.report.FindMemo(m.name)->text = QStringLiteral("#");
        c.fill(c.report, sample());
        for (const SlipMemo& m : *c.layout) {
            const QString t = c.report.FindMemo(m.name)->text;
            EXPECT_NE(t, QStringLiteral("#")) << m.name.toStdString();
            if (m.kind == SlipMemoKind::Cell) {
                EXPECT_EQ(t.size(), 1) << m.name.toStdString();
            }
        }
    }
}

TEST(SlipFill, EmptyEditsGiveBlankCellsEmptyLinesAndTheSlashAlone)
{
    Report r = BollettinoBisBlank();
    // With all values empty, every cell holds one blank and every whole line is empty, except the
    // amount line, which keeps its slash.
    FillBollettinoBis(r, SlipValues{});
    for (const SlipMemo& m : BisLayout()) {
        const QString t = r.FindMemo(m.name)->text;
        if (m.kind == SlipMemoKind::Cell) {
            EXPECT_EQ(t, QStringLiteral(" ")) << m.name.toStdString();
        } else if (m.name.startsWith(QLatin1String("txtImpLettere"))) {
            EXPECT_EQ(t, QStringLiteral("/"));
        } else {
            EXPECT_EQ(t, QString()) << m.name.toStdString();
        }
    }
}

TEST(TerFill, ThreeSectionsGetTheSameValuesAndThePayeeAddressOnlyInB)
{
    Report r = BollettinoTerBlank();
    SlipValues v = sample();
    // The whole lines carry all 30 characters of the payer, while its 23-cell row keeps only the
    // first 23.
    v.esecutore = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"); // 30 characters
    FillBollettinoTer(r, v);
    for (const char* s : {"_A", "_C", "_B"}) {
        const QString suffix = QLatin1String(s);
        EXPECT_EQ(row(r, QStringLiteral("txtImporto"), suffix, 8), QStringLiteral("    1500"));
        EXPECT_EQ(row(r, QStringLiteral("txtCents"), suffix, 2), QStringLiteral("05"));
        EXPECT_EQ(row(r, QStringLiteral("txtCCP"), suffix, 12), QStringLiteral("  1234567890"));
    }
    for (const char* s : {"", "_C", "_B"})
        EXPECT_EQ(text(r, QStringLiteral("txtImpLettere") + QLatin1String(s)), QStringLiteral("MILLECINQUECENTO/05"));
    for (const char* s : {"", "_C"}) {
        const QString suffix = QLatin1String(s);
        EXPECT_EQ(text(r, QStringLiteral("txtIntestatario") + suffix), QStringLiteral("AMICI DEL PARCO"));
        EXPECT_EQ(text(r, QStringLiteral("txtEsecutore") + suffix), v.esecutore);
        EXPECT_EQ(text(r, QStringLiteral("txtComuneRes") + suffix), QStringLiteral("MILANO"));
    }
    EXPECT_EQ(row(r, QStringLiteral("txtEsecutore"), QString(), 23), v.esecutore.left(23));
    EXPECT_EQ(row(r, QStringLiteral("txtIndirizzoInt"), QString(), 34),
              QStringLiteral("VIA VERDI 3").leftJustified(34));
    // Every object on the page is taken as a memo, since std::get throws for anything else. Only
    // the payee-address memos may hold the address text.
    for (const ReportObject& o : r.pages[0].objects) {
        const ReportMemo& m = std::get<ReportMemo>(o);
        if (!m.name.startsWith(QLatin1String("txtIndirizzoInt"))) {
            EXPECT_FALSE(m.text.contains(QLatin1String("VERDI"))) << m.name.toStdString();
        }
    }
}

TEST(SlipFill, ATemplateWithoutAMemoOfTheFillIsAnError)
{
    Report r = BollettinoTerBlank();
    // The Ter template lacks memos the Bis fill writes, so the fill throws logic_error instead of
    // leaving memos unset.
    EXPECT_THROW(FillBollettinoBis(r, sample()), std::logic_error);
}

// The blank-form print rendered as the printer receives it.
class BisBlankPrint : public ::testing::Test {
protected:
    // Each render starts from a fresh template, sets the margins before the fill, prepares it and
    // draws the first prepared page. The report stays in the fixture so that a test can inspect
    // the prepared page afterwards.
    QImage render(const SlipValues& v, double top, double left)
    {
        report = BollettinoBisBlank();
        SetPageMargins(report, top, left);
        FillBollettinoBis(report, v);
        report.Prepare();
        return RenderPageImage(report.PreparedPages().at(0), kDpm);
    }
    Report report;
};

struct Calibration {
    double top, left;
};

TEST_F(BisBlankPrint, TheAccountStartsWhereTheFormHasItsFirstBoxAndFollowsTheCalibration)
{
    SlipValues v = sample();
    v.ccp = QStringLiteral("888888888888");
    // One render unmoved and one moved 3 mm down and 2 mm to the left.
    for (const Calibration c : {Calibration{0, 0}, Calibration{3, -2}}) {
        const QImage image = render(v, c.top, c.left);
        // The first account box is 2.8 by 3.4 mm and moves with the calibration. Ink is searched
        // in a box 1.2 mm larger on every side, so ink spilling out of the cell is found and fails
        // Within.
        const QRectF cell1(25.1 + c.left, 9.4 + c.top, 2.8, 3.4);
        const QRectF ink = InkBox(image, cell1.adjusted(-1.2, -1.2, 1.2, 1.2), kDpm);
        EXPECT_TRUE(Within(ink, cell1)) << c.top << "/" << c.left << ": ink at " << ink.x() << "," << ink.y();
        // The first row lies 9.4 mm (plus the top margin) below the top edge.
        const QRectF rowInk = InkBox(image, QRectF(0, 0, 297, 14 + c.top), kDpm);
        EXPECT_NEAR(rowInk.left(), 25.1 + c.left + 0.3, 0.5);
        EXPECT_GE(rowInk.top(), 9.4 + c.top);
        EXPECT_LT(rowInk.top(), 9.4 + c.top + 1.2);
    }
    // Moved 3 mm down: the unmoved row's band is blank.
    const QImage moved = render(v, 3, -2);
    // A band that held the unmoved row has no ink once the print is moved down.
    EXPECT_FALSE(HasInk(moved, QRectF(0, 0, 297, 12.35), kDpm));
}

TEST_F(BisBlankPrint, AnEmptyPayerPrintsBlankCellsAndEmptyLines)
{
    SlipValues v = sample();
    v.esecutore.clear();
    v.indirizzoRes.clear();
    v.capRes.clear();
    v.comuneRes.clear();
    const QImage image = render(v, 0, 0);
    // With the payer emptied, neither the boxes of section B nor the lines of section A show any
    // ink.
    EXPECT_FALSE(HasInk(image, QRectF(188.0, 51.0, 101.5, 27.0), kDpm)); // the payer grid of section B
    EXPECT_FALSE(HasInk(image, QRectF(8.0, 52.0, 63.5, 28.0), kDpm));    // the payer lines of section A
    // The payee above it still prints.
    EXPECT_TRUE(HasInk(image, QRectF(140.0, 24.2, 150, 3.6), kDpm));

    const QImage filled = render(sample(), 0, 0);
    EXPECT_TRUE(HasInk(filled, QRectF(188.0, 51.0, 101.5, 27.0), kDpm));
}

TEST_F(BisBlankPrint, TheMunicipalityFillsGridPositions7To23AndOnlyTheWholeLineGetsAnEighteenthCharacter)
{
    SlipValues v = sample();
    v.capRes.clear();
    // No postal code and an 18-letter municipality. Positions 1 to 6 stay blank, and the 17
    // letters that fit take the boxes from position 7 to position 23.
    v.comuneRes = QStringLiteral("ABCDEFGHIJKLMNOPQW");
    const QImage image = render(v, 0, 0);
    // The left edges, in millimetres, of the 23 boxes on the municipality row of section B.
    const double grid[] = {188.8, 193.2, 197.7, 202.1, 206.5, 210.9, 215.3, 219.8, 224.2, 228.6, 232.9, 237.4,
                           241.8, 246.2, 250.5, 255.0, 259.4, 263.7, 268.2, 272.6, 277.0, 281.5, 285.9};
    for (int position = 1; position <= 23; ++position) {
        const QRectF cell(grid[position - 1], 73.6, 2.8, 3.6);
        const QRectF ink = InkBox(image, cell.adjusted(-0.7, -0.5, 0.7, 0.5), kDpm);
        if (position < 7) {
            EXPECT_TRUE(ink.isNull()) << "position " << position;
        } else {
            EXPECT_TRUE(Within(ink, cell)) << "position " << position;
        }
    }
    // Beyond the last box nothing.
    EXPECT_FALSE(HasInk(image, QRectF(289.0, 72, 8, 6), kDpm));

    const PreparedPage& page = report.PreparedPages().at(0);
    // The seventeenth letter, Q, lands in the last cell, and the eighteenth, W, appears only in
    // the whole line.
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtComuneRes17"))->text, QStringLiteral("Q"));
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtComuneRes"))->text, QStringLiteral("ABCDEFGHIJKLMNOPQW"));
    for (const ReportObject& o : page.objects) {
        const ReportMemo& m = std::get<ReportMemo>(o);
        if (m.name != QLatin1String("txtComuneRes")) {
            EXPECT_FALSE(m.text.contains(QLatin1Char('W'))) << m.name.toStdString();
        }
    }
    // The whole line shows all eighteen: its ink reaches past where seventeen end.
    const QRectF line = InkBox(image, QRectF(20.5, 76.0, 51, 4), kDpm);
    ReportFont font = SlipFont();
    // The line's ink reaches more than 0.5 mm past the end of its first seventeen letters, so the
    // W was printed.
    EXPECT_GT(line.right(), 21.0 + TextWidth(font, QStringLiteral("ABCDEFGHIJKLMNOPQ")) + 0.5);
}

// A damaged slip whose reason and payer hold line breaks: each prints on its
// one line (or in its boxes) with the breaks as blanks, exactly as the same
// slip with blanks in their place, and nothing else moves.
TEST_F(BisBlankPrint, ALineBreakInAFieldPrintsAsABlankOnTheFieldsOneLine)
{
    SlipValues damaged = sample();
    // A CRLF becomes two blanks and an LF one blank, matching the blank texts below.
    damaged.causale01 = QStringLiteral("QUOTA\r\nSOCIALE");
    damaged.esecutore = QStringLiteral("BIANCHI\nANNA");
    SlipValues blanks = sample();
    blanks.causale01 = QStringLiteral("QUOTA  SOCIALE");
    blanks.esecutore = QStringLiteral("BIANCHI ANNA");

    // The damaged slip is rendered last, so the fixture's report holds its prepared page for the
    // checks that follow.
    const QImage withBlanks = render(blanks, 0, 0);
    const QImage image = render(damaged, 0, 0);
    const PreparedPage& page = report.PreparedPages().at(0);
    for (const char* name : {"txtCausale01", "txtCausale01_B", "txtEsecutore"}) {
        const ReportMemo* memo = page.FindMemo(QLatin1String(name));
        ASSERT_NE(memo, nullptr) << name;
        // Each field with a break still lays out on a single line.
        EXPECT_EQ(LayoutMemoText(*memo).lines.size(), 1) << name;
    }
    EXPECT_EQ(LayoutMemoText(*page.FindMemo(QStringLiteral("txtCausale01"))).lines,
              QStringList{QStringLiteral("QUOTA  SOCIALE")});
    // The reason's ink lies on its line of section A, and the second reason
    // line (43.2 mm down) is the second reason's alone.
    const QRectF reason = InkBox(image, QRectF(8.5, 36.5, 117, 6.6), kDpm);
    EXPECT_TRUE(Within(reason, QRectF(9.0, 37.6, 116.0, 3.4))) << reason.y() << " to " << reason.bottom();
    EXPECT_EQ(LayoutMemoText(*page.FindMemo(QStringLiteral("txtCausale02"))).lines,
              QStringList{QStringLiteral("SALDO")});
    // The damaged slip must print pixel for pixel like the slip with blanks in place of the
    // breaks.
    EXPECT_TRUE(image == withBlanks);
}
