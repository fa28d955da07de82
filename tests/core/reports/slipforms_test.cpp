/*
 * Checks the slip layouts and the report templates built from them against hand-written position
 * tables, and checks the drawn blank form against those positions. Each FormTable is turned by
 * expand into one Expected per memo, with a name, a rectangle in mm and a kind. expectLayout
 * compares a SlipMemo layout with a table by name, and the template tests compare report memos the
 * same way through FindMemo. Further tests check three things: the plain-paper template is the
 * blank layout moved 106.4 mm down over a picture; the drawn form fills its picture with white;
 * and a rendered page has a box edge around every cell with no ink inside it.
 */
#include "core/platform/report/render.h"
#include "core/reports/blankform.h"
#include "core/reports/slipforms.h"
#include "support/ink.h"
#include "support/reports.h"

#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Linear search that returns the first memo with this name, or nullptr. The pointer points into
// the vector, so it is valid only while the layout lives. The tests also check that names are
// unique, so the first match is the only one.
const SlipMemo* find(const std::vector<SlipMemo>& layout, const QString& name)
{
    for (const SlipMemo& m : layout)
        if (m.name == name)
            return &m;
    return nullptr;
}

// count_if returns a difference type, which is cast to int so it compares directly with the int
// literals in the tests.
int count(const std::vector<SlipMemo>& layout, SlipMemoKind kind)
{
    return int(std::count_if(layout.begin(), layout.end(), [kind](const SlipMemo& m) { return m.kind == kind; }));
}

// A set smaller than the layout means a name occurs twice. The tests compare this size with the
// layout size to prove that names are unique.
QSet<QString> names(const std::vector<SlipMemo>& layout)
{
    QSet<QString> out;
    for (const SlipMemo& m : layout)
        out.insert(m.name);
    return out;
}

// The forms' own tables, as the printed forms need them: whole-line memos
// (left, top, width, height in mm), and rows of one-character cells named
// stem01, stem02, ... plus the suffix, 2.8 mm wide, with every cell's left
// edge listed since the form's boxes are not evenly spaced.
struct Line {
    const char* name;
    double left, top, width, height;
};
struct Cells {
    // Cells are numbered from 01, and the suffix follows the number. For example, stem "txtCCP",
    // cell 3 and suffix "_A" give "txtCCP03_A".
    const char* stem;
    const char* suffix;
    double top, height;
    // Left edges as decimal text separated by single spaces, one per cell, so the number of values
    // sets the number of cells. A doubled or trailing space would split off an empty piece, which
    // converts to 0 and adds a cell at 0 mm.
    const char* lefts;
};
struct FormTable {
    std::vector<Line> lines;
    std::vector<Cells> cells;
};

// CH8 bis, section B grids: the payee's two rows share their left edges, as
// do the payer's rows; the postal code and the municipality share one line,
// position 6 of the payer grid staying empty.
const char* const kBisPayee = "140.1 144.4 149.0 153.3 157.8 162.2 166.6 171.0 175.4 179.9 184.3 188.6 193.0 197.5 "
                              "201.9 206.3 210.7 215.1 219.6 224.0 228.4 232.7 237.2 241.6 246.0 250.3 254.8 259.2 "
                              "263.5 268.0 272.4 276.9 281.3 285.7";
// The payer grid has 23 positions. kBisCap takes the first 5 and kBisComune the last 17, starting
// at the seventh (215.3), so 22 cells are used.
const char* const kBisPayer = "188.8 193.2 197.7 202.1 206.5 210.9 215.3 219.8 224.2 228.6 232.9 237.4 241.8 246.2 "
                              "250.5 255.0 259.4 263.7 268.2 272.6 277.0 281.5 285.9";
const char* const kBisCap = "188.8 193.2 197.7 202.1 206.5";
const char* const kBisComune = "215.3 219.8 224.2 228.6 232.9 237.4 241.8 246.2 250.5 255.0 259.4 263.7 268.2 272.6 "
                               "277.0 281.5 285.9";

// The CH8 bis form printed on the blank pre-printed form.
const FormTable kBisBlank = {
    {
        {"txtImpLettere", 30.0, 16.6, 96.0, 3.4},
        {"txtIntestatario", 9.0, 24.2, 116.0, 3.4},
        {"txtIndirizzoInt", 9.0, 29.8, 116.0, 3.4},
        {"txtCausale01", 9.0, 37.6, 116.0, 3.4},
        {"txtCausale02", 9.0, 43.2, 116.0, 3.4},
        {"txtEsecutore", 9.0, 52.4, 61.8, 3.4},
        {"txtIndirizzoRes", 23.0, 64.1, 47.8, 3.4},
        {"txtCapRes", 16.0, 70.1, 46.8, 3.4},
        {"txtComuneRes", 21.0, 76.4, 49.8, 3.4},
        {"txtImpLettere_B", 182.0, 16.6, 110.0, 3.4},
        {"txtCausale01_B", 140.0, 37.6, 148.0, 3.4},
        {"txtCausale02_B", 140.0, 43.2, 148.0, 3.4},
    },
    {
        {"txtCCP", "_A", 9.4, 3.4, "25.1 29.3 33.5 37.7 42.0 46.0 50.3 54.6 58.8 62.9 67.1 71.4"},
        {"txtImporto", "_A", 9.4, 3.4, "84.5 88.9 93.0 97.2 101.3 105.7 109.8 114.0"},
        {"txtCents", "_A", 9.4, 3.4, "118.9 123.0"},
        {"txtCCP", "_B", 9.4, 3.4, "166.3 170.5 175.2 179.4 183.9 188.2 192.7 197.1 201.5 205.9 210.2 214.7"},
        {"txtImporto", "_B", 9.4, 3.4, "247.9 252.4 256.7 261.1 265.8 270.0 274.3 278.8"},
        {"txtCents", "_B", 9.4, 3.4, "283.9 288.2"},
        {"txtIntesta", "", 24.2, 3.6, kBisPayee},
        {"txtIndirizzoInt", "", 29.6, 3.6, kBisPayee},
        {"txtEsecutore", "", 51.6, 3.6, kBisPayer},
        {"txtIndirizzoRes", "", 65.3, 3.6, kBisPayer},
        {"txtCapRes", "", 73.6, 3.6, kBisCap},
        {"txtComuneRes", "", 73.6, 3.6, kBisComune},
    },
};

// The CH8 bis form over the picture of the blank form, for the preview and
// the print on plain paper.
const FormTable kBisGraph = {
    {
        {"txtImpLettere", 30.0, 123.0, 96.0, 3.4},
        {"txtIntestatario", 9.0, 130.6, 116.0, 3.4},
        {"txtIndirizzoInt", 9.0, 136.2, 116.0, 3.4},
        {"txtCausale01", 9.0, 144.0, 116.0, 3.4},
        {"txtCausale02", 9.0, 149.6, 116.0, 3.4},
        {"txtEsecutore", 9.0, 158.8, 61.8, 3.4},
        {"txtIndirizzoRes", 23.0, 170.5, 47.8, 3.4},
        {"txtCapRes", 16.0, 176.5, 46.8, 3.4},
        {"txtComuneRes", 21.0, 182.8, 49.8, 3.4},
        {"txtImpLettere_B", 182.0, 123.0, 110.0, 3.4},
        {"txtCausale01_B", 140.0, 144.0, 148.0, 3.4},
        {"txtCausale02_B", 140.0, 149.6, 148.0, 3.4},
    },
    {
        {"txtCCP", "_A", 115.8, 3.4, "25.1 29.3 33.5 37.7 42.0 46.0 50.3 54.6 58.8 62.9 67.1 71.4"},
        {"txtImporto", "_A", 115.8, 3.4, "84.5 88.9 93.0 97.2 101.3 105.7 109.8 114.0"},
        {"txtCents", "_A", 115.8, 3.4, "118.9 123.0"},
        {"txtCCP", "_B", 115.8, 3.4, "166.3 170.5 175.2 179.4 183.9 188.2 192.7 197.1 201.5 205.9 210.2 214.7"},
        {"txtImporto", "_B", 115.8, 3.4, "247.9 252.4 256.7 261.1 265.8 270.0 274.3 278.8"},
        {"txtCents", "_B", 115.8, 3.4, "283.9 288.2"},
        {"txtIntesta", "", 130.6, 3.6, kBisPayee},
        {"txtIndirizzoInt", "", 136.0, 3.6, kBisPayee},
        {"txtEsecutore", "", 158.0, 3.6, kBisPayer},
        {"txtIndirizzoRes", "", 171.7, 3.6, kBisPayer},
        {"txtCapRes", "", 180.0, 3.6, kBisCap},
        {"txtComuneRes", "", 180.0, 3.6, kBisComune},
    },
};

// CH8 ter, section B grids (the bis section B 33 mm further right).
const char* const kTerPayee = "173.1 177.4 182.0 186.3 190.8 195.2 199.6 204.0 208.4 212.9 217.3 221.6 226.0 230.5 "
                              "234.9 239.3 243.7 248.1 252.6 257.0 261.4 265.7 270.2 274.6 279.0 283.3 287.8 292.2 "
                              "296.5 301.0 305.4 309.9 314.3 318.7";
// The same payer grid as in bis, with every edge 33 mm further right (188.8 becomes 221.8).
const char* const kTerPayer = "221.8 226.2 230.7 235.1 239.5 243.9 248.3 252.8 257.2 261.6 265.9 270.4 274.8 279.2 "
                              "283.5 288.0 292.4 296.7 301.2 305.6 310.0 314.5 318.9";
const char* const kTerCap = "221.8 226.2 230.7 235.1 239.5";
const char* const kTerComune = "248.3 252.8 257.2 261.6 265.9 270.4 274.8 279.2 283.5 288.0 292.4 296.7 301.2 305.6 "
                               "310.0 314.5 318.9";

// The CH8 ter form: sections A, C and B.
const FormTable kTer = {
    {
        {"txtImpLettere", 15.0, 24.6, 62.0, 3.4},     {"txtIntestatario", 16.0, 29.6, 66.0, 3.4},
        {"txtCausale01", 4.0, 37.6, 77.0, 3.4},       {"txtCausale02", 4.0, 43.2, 77.0, 3.4},
        {"txtEsecutore", 16.5, 83.8, 53.8, 3.4},      {"txtIndirizzoRes", 16.5, 88.4, 47.8, 3.4},
        {"txtCapRes", 10.0, 93.4, 18.8, 3.4},         {"txtComuneRes", 35.3, 93.4, 34.8, 3.4},
        {"txtImpLettere_C", 98.2, 24.6, 62.0, 3.4},   {"txtIntestatario_C", 99.2, 29.6, 66.0, 3.4},
        {"txtCausale01_C", 87.2, 37.6, 77.0, 3.4},    {"txtCausale02_C", 87.2, 43.2, 77.0, 3.4},
        {"txtEsecutore_C", 99.7, 83.8, 53.8, 3.4},    {"txtIndirizzoRes_C", 99.7, 88.4, 47.8, 3.4},
        {"txtCapRes_C", 93.2, 93.4, 18.8, 3.4},       {"txtComuneRes_C", 118.5, 93.4, 34.8, 3.4},
        {"txtImpLettere_B", 215.0, 16.6, 110.0, 3.4}, {"txtCausale01_B", 173.0, 37.6, 148.0, 3.4},
        {"txtCausale02_B", 173.0, 43.2, 148.0, 3.4},
    },
    {
        {"txtCCP", "_A", 9.4, 3.4, "23.1 27.3 32.0 36.2 40.7 45.0 49.5 53.9 58.3 62.7 67.0 71.5"},
        {"txtImporto", "_A", 17.6, 3.4, "23.1 27.3 32.0 36.2 40.7 45.0 49.5 53.9"},
        {"txtCents", "_A", 17.6, 3.4, "58.8 63.0"},
        {"txtCCP", "_C", 9.4, 3.4, "106.3 110.5 115.2 119.4 123.9 128.2 132.7 137.1 141.5 145.9 150.2 154.7"},
        {"txtImporto", "_C", 17.6, 3.4, "106.3 110.5 115.2 119.4 123.9 128.2 132.7 137.1"},
        {"txtCents", "_C", 17.6, 3.4, "142.0 146.2"},
        {"txtCCP", "_B", 9.4, 3.4, "199.3 203.5 208.2 212.4 216.9 221.2 225.7 230.1 234.5 238.9 243.2 247.7"},
        {"txtImporto", "_B", 9.4, 3.4, "280.9 285.4 289.7 294.1 298.8 303.0 307.3 311.8"},
        {"txtCents", "_B", 9.4, 3.4, "316.9 321.2"},
        {"txtIntesta", "", 24.2, 3.6, kTerPayee},
        {"txtIndirizzoInt", "", 29.6, 3.6, kTerPayee},
        {"txtEsecutore", "", 51.6, 3.6, kTerPayer},
        {"txtIndirizzoRes", "", 65.3, 3.6, kTerPayer},
        {"txtCapRes", "", 73.6, 3.6, kTerCap},
        {"txtComuneRes", "", 73.6, 3.6, kTerComune},
    },
};

// One memo as the table places it.
struct Expected {
    // Name built as the layout and the templates are expected to name it, for example
    // "txtIntestatario" or "txtIntesta05".
    QString name;
    QRectF rect;
    // True for a one-character grid cell; it is compared with SlipMemoKind::Cell, and false with
    // WholeLine.
    bool cell;
};

// Emits all whole lines first, then each cell row in table order. Every cell is 2.8 mm wide and
// takes its row's top and height. Order does not matter to the callers, because every lookup is by
// name.
std::vector<Expected> expand(const FormTable& table)
{
    std::vector<Expected> out;
    for (const Line& l : table.lines)
        out.push_back({QLatin1String(l.name), QRectF(l.left, l.top, l.width, l.height), false});
    for (const Cells& c : table.cells) {
        // Splits on a single space, which is why the tables must not contain doubled spaces.
        const QStringList lefts = QString::fromLatin1(c.lefts).split(QLatin1Char(' '));
        // arg(i + 1, 2, 10, '0') pads the number to two digits, so i = 0 gives "01" and i = 33
        // gives "34". Rows of up to 99 cells keep names of fixed width.
        for (int i = 0; i < lefts.size(); ++i)
            out.push_back({QLatin1String(c.stem) + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                               + QLatin1String(c.suffix),
                           QRectF(lefts[i].toDouble(), c.top, 2.8, c.height), true});
    }
    return out;
}

// Compares each edge separately so a failure names the coordinate that is wrong. The 1e-9
// tolerance absorbs rounding between doubles reached by different arithmetic, such as a left edge
// plus 83.2.
void expectSameRect(const QRectF& actual, const QRectF& expected, const QString& name)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << name.toStdString();
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << name.toStdString();
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << name.toStdString();
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << name.toStdString();
}

// The layout holds the table's memos, each once and nothing else, each
// where the table puts it and of its kind.
void expectLayout(const std::vector<SlipMemo>& layout, const FormTable& table)
{
    // Equal sizes, every table memo found by name, and (checked by the callers) unique layout
    // names together mean the layout holds exactly the table's memos.
    const std::vector<Expected> expected = expand(table);
    EXPECT_EQ(layout.size(), expected.size());
    for (const Expected& e : expected) {
        const SlipMemo* m = find(layout, e.name);
        // ASSERT returns only from this void helper. After the first missing memo the rest of the
        // table is not checked, but the test still fails.
        ASSERT_NE(m, nullptr) << e.name.toStdString();
        expectSameRect(m->rect, e.rect, e.name);
        EXPECT_EQ(m->kind, e.cell ? SlipMemoKind::Cell : SlipMemoKind::WholeLine) << e.name.toStdString();
    }
}
} // namespace

TEST(SlipLayout, BisHasItsMemosOnceEachAtTheirPlaces)
{
    const auto& bis = BisLayout();
    // 192 = 12 whole lines plus 180 cells. The cells are 44 amount cells (22 per section), 68
    // payee cells (two rows of 34), 46 payer cells (two rows of 23) and 22 postal code and
    // municipality cells.
    EXPECT_EQ(bis.size(), 192u);
    EXPECT_EQ(count(bis, SlipMemoKind::WholeLine), 12);
    EXPECT_EQ(count(bis, SlipMemoKind::Cell), 180);
    EXPECT_EQ(names(bis).size(), 192);

    expectLayout(bis, kBisBlank);
    // The municipality skips the payer grid's sixth position.
    EXPECT_EQ(find(bis, QStringLiteral("txtCapRes06")), nullptr);
    // The municipality has 17 cells. An 18th would exist if it also took position 6, which would
    // make it 18 cells long.
    EXPECT_EQ(find(bis, QStringLiteral("txtComuneRes18")), nullptr);
}

TEST(SlipLayout, TerRepeatsSectionAAsCAndMovesTheBisSectionB)
{
    const auto& ter = TerLayout();
    const auto& bis = BisLayout();
    // 221 = 19 whole lines plus 202 cells. The cells are 66 amount cells (22 in each of A, C and
    // B) plus the 136 grid cells of section B.
    EXPECT_EQ(ter.size(), 221u);
    EXPECT_EQ(count(ter, SlipMemoKind::WholeLine), 19);
    EXPECT_EQ(count(ter, SlipMemoKind::Cell), 202);
    EXPECT_EQ(names(ter).size(), 221);

    expectLayout(ter, kTer);

    // Section C is section A, 83.2 mm further right.
    int inC = 0;
    // Maps each "_C" memo to its section A name. A whole line in A has no suffix ("txtCausale01_C"
    // maps to "txtCausale01"), while a cell carries "_A" ("txtCCP01_C" maps to "txtCCP01_A").
    for (const SlipMemo& c : ter) {
        if (!c.name.endsWith(QLatin1String("_C")))
            continue;
        ++inC;
        QString aName = c.name.chopped(2);
        if (c.kind == SlipMemoKind::Cell)
            aName += QLatin1String("_A");
        const SlipMemo* a = find(ter, aName);
        ASSERT_NE(a, nullptr) << aName.toStdString();
        EXPECT_NEAR(c.rect.left(), a->rect.left() + 83.2, 1e-9) << c.name.toStdString();
        // Tops and sizes are compared exactly, because they are meant to be copied unchanged. Only
        // the left edge is shifted and needs a tolerance.
        EXPECT_EQ(c.rect.top(), a->rect.top());
        EXPECT_EQ(c.rect.size(), a->rect.size());
    }
    // 30 = 8 whole lines plus 22 amount cells.
    EXPECT_EQ(inC, 30);

    // Section B is the bis section B, 33 mm further right: every bis memo from
    // 140 mm on is there under its own name.
    int inB = 0;
    for (const SlipMemo& b : bis) {
        // Every section B memo of bis starts at 140 mm or later, and every section A memo starts
        // left of 130 mm, so this test picks out exactly section B.
        if (b.rect.left() < 140.0)
            continue;
        ++inB;
        const SlipMemo* t = find(ter, b.name);
        ASSERT_NE(t, nullptr) << b.name.toStdString();
        EXPECT_NEAR(t->rect.left(), b.rect.left() + 33.0, 1e-9) << b.name.toStdString();
        EXPECT_EQ(t->rect.top(), b.rect.top());
        EXPECT_EQ(t->rect.size(), b.rect.size());
    }
    // 161 = 3 whole lines, 22 amount cells, 68 payee cells, 46 payer cells and 22 postal code and
    // municipality cells.
    EXPECT_EQ(inB, 161);
    // Sections A and C have no box for the payee's address.
    EXPECT_EQ(find(ter, QStringLiteral("txtIndirizzoInt")), nullptr);
    EXPECT_EQ(find(ter, QStringLiteral("txtIndirizzoInt_C")), nullptr);
}

TEST(SlipTemplates, MemosAreVerdanaEightAlignedByKind)
{
    // Each template is built fresh and copied into r. The same checks then run on all three
    // templates.
    for (Report r : {BollettinoBisBlank(), BollettinoBisGraph(), BollettinoTerBlank()}) {
        EXPECT_EQ(r.name, QStringLiteral("Bollettino Postale"));
        ASSERT_EQ(r.pages.size(), 1u);
        const ReportPage& page = r.pages[0];
        EXPECT_EQ(page.name, QStringLiteral("Page1"));
        EXPECT_EQ(page.topMargin, 0);
        EXPECT_EQ(page.leftMargin, 0);
        // There are no bands: memos sit directly in the page's object list at absolute positions.
        EXPECT_EQ(page.bands.size(), 0u);
        for (const ReportObject& o : page.objects) {
            const auto* m = std::get_if<ReportMemo>(&o);
            // Non-memo objects, such as the picture on the plain-paper template, are skipped.
            if (!m)
                continue;
            EXPECT_EQ(m->font.family, QStringLiteral("Verdana"));
            EXPECT_EQ(m->font.size, 8);
            EXPECT_FALSE(m->font.bold || m->font.italic || m->font.underline);
            EXPECT_EQ(m->color, QColor(Qt::black));
            EXPECT_FALSE(m->fill.isValid());
            EXPECT_TRUE(m->wordWrap);
            EXPECT_TRUE(m->clip);
            // A cell is recognised by its exact width of 2.8. The narrowest whole line is 18.8 mm
            // wide, so no whole line can match.
            const bool cell = m->rect.width() == 2.8;
            EXPECT_EQ(m->alignment, cell ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignTop))
                << m->name.toStdString();
        }
    }
    // Bis fits A4 landscape, 297 × 210. Ter's section B reaches past 320 mm, so ter needs a custom
    // paper size 356 mm wide.
    EXPECT_EQ(BollettinoBisBlank().pages[0].Size(), QSizeF(297, 210));
    EXPECT_EQ(BollettinoTerBlank().pages[0].Size(), QSizeF(356, 210));
    EXPECT_EQ(BollettinoTerBlank().pages[0].paper.id(), QPageSize::Custom);
    EXPECT_EQ(BollettinoBisBlank().pages[0].paper.id(), QPageSize::A4);
}

// Each template as it is printed: exactly the memos of its form's table,
// every one at its place, in Verdana 8 pt, a cell's character centred and a
// whole line's text at the top left.
TEST(SlipTemplates, EveryMemoOfEachFormStandsWhereItsTableSays)
{
    // table is a reference; it stays valid because it refers to the file-scope tables.
    struct Case {
        const char* form;
        Report report;
        const FormTable& table;
    };
    const Case cases[] = {
        {"CH8 bis blank", BollettinoBisBlank(), kBisBlank},
        {"CH8 bis on the picture", BollettinoBisGraph(), kBisGraph},
        {"CH8 ter blank", BollettinoTerBlank(), kTer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(c.report.pages.size(), 1u);
        QSet<QString> onPage;
        for (const ReportObject& o : c.report.pages[0].objects)
            if (const auto* m = std::get_if<ReportMemo>(&o))
                onPage.insert(m->name);
        // Each table memo is looked up on the page. Comparing the two name sets afterwards also
        // catches memos on the page that the table does not list.
        QSet<QString> inTable;
        for (const Expected& e : expand(c.table)) {
            inTable.insert(e.name);
            const ReportMemo* m = c.report.FindMemo(e.name);
            ASSERT_NE(m, nullptr) << e.name.toStdString();
            expectSameRect(m->rect, e.rect, e.name);
            EXPECT_EQ(m->font.family, QStringLiteral("Verdana")) << e.name.toStdString();
            EXPECT_EQ(m->font.size, 8) << e.name.toStdString();
            EXPECT_EQ(m->alignment, e.cell ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignTop))
                << e.name.toStdString();
        }
        EXPECT_EQ(onPage, inTable);
    }
}

TEST(SlipTemplates, ThePicturePageHoldsTheBlankLayout106Point4LowerAndThePicture)
{
    Report blank = BollettinoBisBlank();
    Report graph = BollettinoBisGraph();
    EXPECT_EQ(graph.pages[0].Size(), QSizeF(297, 210));
    // Exactly one object more than the blank page, and that extra object is the picture checked
    // below.
    EXPECT_EQ(graph.pages[0].objects.size(), blank.pages[0].objects.size() + 1);
    for (const ReportObject& o : blank.pages[0].objects) {
        // std::get throws if the blank page holds anything but memos, so this loop also requires
        // an all-memo blank page.
        const ReportMemo& b = std::get<ReportMemo>(o);
        const ReportMemo* g = graph.FindMemo(b.name);
        ASSERT_NE(g, nullptr) << b.name.toStdString();
        EXPECT_EQ(g->rect.left(), b.rect.left());
        // For example, txtImpLettere moves from a top of 16.6 on the blank form to 123.0 on the
        // picture page, as kBisGraph lists.
        EXPECT_NEAR(g->rect.top(), b.rect.top() + 106.4, 1e-9);
        EXPECT_EQ(g->rect.size(), b.rect.size());
    }
    const ReportPicture* picture = FindPicture(graph, QStringLiteral("imgLogo_A"));
    ASSERT_NE(picture, nullptr);
    // The frame ends at 209.4 mm, inside the 210 mm page.
    EXPECT_EQ(picture->rect, QRectF(0, 106.4, 297, 103));
    // The expected values match the 3501:1203 picture fitted to 297 mm and centred in the 103 mm
    // frame. 297 × 1203 / 3501 ≈ 102.05 mm high, leaving about 0.47 mm above, so the top is about
    // 106.87.
    EXPECT_NEAR(picture->TargetRect().top(), 106.87, 0.01);
    EXPECT_NEAR(picture->TargetRect().height(), 102.05, 0.01);
    // The picture comes first, so the data are drawn over it.
    EXPECT_TRUE(std::holds_alternative<ReportPicture>(graph.pages[0].objects.front()));
}

// The form is drawn in the proportions of a 3501 x 1203 pixel picture 297 mm
// wide; painted onto such a picture it covers it, opaque, with its lines.
TEST(BlankForm, FillsAPictureOf3501By1203PixelsWithInkOnWhite)
{
    EXPECT_EQ(BlankFormBisSize().width(), 297.0);
    EXPECT_NEAR(BlankFormBisSize().height(), 297.0 * 1203 / 3501, 1e-9);
    // About 11.79 pixels per mm, so painting in mm after scale() covers the whole 3501 × 1203
    // image.
    const double dpm = 3501 / 297.0;
    QImage image(3501, 1203, QImage::Format_ARGB32);
    // Starting from transparent, the white corners prove that the form paints its own opaque
    // background rather than leaving the image as it was.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(dpm, dpm);
    DrawBlankFormBis(painter);
    painter.end();
    // 3500 and 1202 are the last pixel indices on each axis.
    for (const QPoint corner : {QPoint(0, 0), QPoint(3500, 0), QPoint(0, 1202), QPoint(3500, 1202)})
        EXPECT_EQ(image.pixelColor(corner), QColor(Qt::white)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(HasInk(image, QRectF(130.5, 20, 1, 60), dpm));  // the line between the two receipts
    EXPECT_FALSE(HasInk(image, QRectF(140, 87, 150, 10), dpm)); // the zone kept free for the post office
}

// Printed over the picture, every cell of the form's table falls into a box:
// the inside of each cell is blank paper and a box edge runs just outside it.
TEST(BlankForm, HasABoxUnderEveryCellOfTheLayout)
{
    Report graph = BollettinoBisGraph();
    // Prepare runs before PreparedPages is read; the rendered page comes from the prepared result.
    graph.Prepare();
    // At 12 pixels per mm one pixel is about 0.083 mm, so the 0.1 mm probe margins below are more
    // than a pixel wide.
    constexpr double dpm = 12;
    const QImage image = RenderPageImage(graph.PreparedPages()[0], dpm);
    int cells = 0;
    for (const Expected& e : expand(kBisGraph)) {
        if (!e.cell)
            continue;
        ++cells;
        const QRectF& cell = e.rect;
        const std::string name = e.name.toStdString();
        // Inset by 0.1 mm on each side so that anti-aliasing of a nearby edge does not count as
        // ink inside the cell.
        EXPECT_FALSE(HasInk(image, cell.adjusted(0.1, 0.1, -0.1, -0.1), dpm)) << name;
        const double midY = cell.center().y();
        // Each side probe is a 0.55 mm strip that starts 0.05 mm outside the cell. A box edge must
        // therefore lie within 0.6 mm of each side of every cell.
        EXPECT_TRUE(HasInk(image, QRectF(cell.left() - 0.6, midY - 0.2, 0.55, 0.4), dpm)) << name;
        EXPECT_TRUE(HasInk(image, QRectF(cell.right() + 0.05, midY - 0.2, 0.55, 0.4), dpm)) << name;
        EXPECT_TRUE(HasInk(image, QRectF(cell.center().x() - 0.2, cell.top() - 0.5, 0.4, 0.45), dpm)) << name;
        EXPECT_TRUE(HasInk(image, QRectF(cell.center().x() - 0.2, cell.bottom() + 0.05, 0.4, 0.45), dpm)) << name;
    }
    // 180 is the number of cells in the bis table, so every cell was probed.
    EXPECT_EQ(cells, 180);
}
