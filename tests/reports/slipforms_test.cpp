/*
 * Checks the two slip layouts and the report templates built from them. BisLayout and TerLayout
 * are name-keyed lists of memos with rectangles in millimetres, and the tests pin their counts,
 * sample positions and the geometric relations between sections. The report tests then check that
 * each template turns every memo into a borderless black Verdana 8 memo. They also check that the
 * picture page is the blank page moved down with the form picture beneath it. The last tests
 * render that page and probe the pixels, so each cell is shown to sit inside a printed box.
 */
#include "platform/report/render.h"
#include "reports/blankform.h"
#include "reports/ink.h"
#include "reports/slipforms.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Returns the first memo with that name, or nullptr, so the tests can assert that a memo is
// absent.
const SlipMemo* find(const std::vector<SlipMemo>& layout, const QString& name)
{
    for (const SlipMemo& m : layout)
        if (m.name == name)
            return &m;
    return nullptr;
}

int count(const std::vector<SlipMemo>& layout, SlipMemoKind kind)
{
    return int(std::count_if(layout.begin(), layout.end(), [kind](const SlipMemo& m) { return m.kind == kind; }));
}

// The set drops duplicates, so comparing its size with the list's size shows that every name is
// unique.
QSet<QString> names(const std::vector<SlipMemo>& layout)
{
    QSet<QString> out;
    for (const SlipMemo& m : layout)
        out.insert(m.name);
    return out;
}

// One expected memo rectangle, as left, top, width and height in millimetres.
struct Placed {
    const char* name;
    double left, top, width, height;
};

// A failed ASSERT here leaves only this helper, so the remaining rows of a table are still
// checked.
void expectPlaced(const std::vector<SlipMemo>& layout, const Placed& p)
{
    const SlipMemo* m = find(layout, QLatin1String(p.name));
    ASSERT_NE(m, nullptr) << p.name;
    EXPECT_NEAR(m->rect.left(), p.left, 1e-9) << p.name;
    EXPECT_NEAR(m->rect.top(), p.top, 1e-9) << p.name;
    EXPECT_NEAR(m->rect.width(), p.width, 1e-9) << p.name;
    EXPECT_NEAR(m->rect.height(), p.height, 1e-9) << p.name;
}

} // namespace

TEST(SlipLayout, BisHasItsMemosOnceEachAtTheirPlaces)
{
    const auto& bis = BisLayout();
    // 192 memos: 12 whole-line boxes and 180 single-character cells.
    EXPECT_EQ(bis.size(), 192u);
    EXPECT_EQ(count(bis, SlipMemoKind::WholeLine), 12);
    EXPECT_EQ(count(bis, SlipMemoKind::Cell), 180);
    EXPECT_EQ(names(bis).size(), 192);

    // Cells are 2.8 mm wide. They are 3.4 mm tall in the top row at 9.4 mm and 3.6 mm tall in the
    // grids from 24.2 mm down.
    const Placed table[] = {
        {"txtImpLettere", 30.0, 16.6, 96.0, 3.4},    {"txtIndirizzoInt", 9.0, 29.8, 116.0, 3.4},
        {"txtComuneRes", 21.0, 76.4, 49.8, 3.4},     {"txtCausale02_B", 140.0, 43.2, 148.0, 3.4},
        {"txtCCP01_A", 25.1, 9.4, 2.8, 3.4},         {"txtCCP12_A", 71.4, 9.4, 2.8, 3.4},
        {"txtImporto08_A", 114.0, 9.4, 2.8, 3.4},    {"txtCents02_B", 288.2, 9.4, 2.8, 3.4},
        {"txtCCP03_B", 175.2, 9.4, 2.8, 3.4},        {"txtIntesta01", 140.1, 24.2, 2.8, 3.6},
        {"txtIntesta34", 285.7, 24.2, 2.8, 3.6},     {"txtIndirizzoInt34", 285.7, 29.6, 2.8, 3.6},
        {"txtEsecutore23", 285.9, 51.6, 2.8, 3.6},   {"txtIndirizzoRes01", 188.8, 65.3, 2.8, 3.6},
        {"txtCapRes05", 206.5, 73.6, 2.8, 3.6},      {"txtComuneRes01", 215.3, 73.6, 2.8, 3.6},
        {"txtComuneRes17", 285.9, 73.6, 2.8, 3.6},
    };
    for (const Placed& p : table)
        expectPlaced(bis, p);
    // The municipality skips the payer grid's sixth position.
    EXPECT_EQ(find(bis, QStringLiteral("txtCapRes06")), nullptr);
    EXPECT_EQ(find(bis, QStringLiteral("txtComuneRes18")), nullptr);
}

TEST(SlipLayout, TerRepeatsSectionAAsCAndMovesTheBisSectionB)
{
    const auto& ter = TerLayout();
    const auto& bis = BisLayout();
    // 221 memos are 30 in section A, 30 in its copy C and 161 moved from the bis section B. The
    // bis layout's 31 memos left of 140 mm, less the payee address, give A's 30.
    EXPECT_EQ(ter.size(), 221u);
    EXPECT_EQ(count(ter, SlipMemoKind::WholeLine), 19);
    EXPECT_EQ(count(ter, SlipMemoKind::Cell), 202);
    EXPECT_EQ(names(ter).size(), 221);

    const Placed table[] = {
        {"txtImpLettere", 15.0, 24.6, 62.0, 3.4},     {"txtComuneRes", 35.3, 93.4, 34.8, 3.4},
        {"txtCCP03_A", 32.0, 9.4, 2.8, 3.4},          {"txtImporto08_A", 53.9, 17.6, 2.8, 3.4},
        {"txtCents01_A", 58.8, 17.6, 2.8, 3.4},       {"txtImpLettere_C", 98.2, 24.6, 62.0, 3.4},
        {"txtCapRes_C", 93.2, 93.4, 18.8, 3.4},       {"txtCCP01_C", 106.3, 9.4, 2.8, 3.4},
        {"txtCCP12_C", 154.7, 9.4, 2.8, 3.4},         {"txtCents02_C", 146.2, 17.6, 2.8, 3.4},
        {"txtImpLettere_B", 215.0, 16.6, 110.0, 3.4}, {"txtCCP01_B", 199.3, 9.4, 2.8, 3.4},
        {"txtImporto01_B", 280.9, 9.4, 2.8, 3.4},     {"txtCents02_B", 321.2, 9.4, 2.8, 3.4},
        {"txtIntesta34", 318.7, 24.2, 2.8, 3.6},      {"txtEsecutore01", 221.8, 51.6, 2.8, 3.6},
        {"txtComuneRes17", 318.9, 73.6, 2.8, 3.6},
    };
    for (const Placed& p : table)
        expectPlaced(ter, p);

    // Section C is section A, 83.2 mm further right.
    int inC = 0;
    // A whole-line memo's A twin has the same name without "_C". A cell's twin swaps "_C" for
    // "_A": "txtCCP01_C" becomes "txtCCP01_A", 106.3 = 23.1 + 83.2. "txtImpLettere_C" pairs with
    // "txtImpLettere" (98.2 = 15.0 + 83.2).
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
        EXPECT_EQ(c.rect.top(), a->rect.top());
        EXPECT_EQ(c.rect.size(), a->rect.size());
    }
    EXPECT_EQ(inC, 30);

    // Section B is the bis section B, 33 mm further right: every bis memo from
    // 140 mm on is there under its own name.
    int inB = 0;
    // Taking 140 mm as the start of section B, "txtCents02_B" moves from 288.2 to 321.2 mm.
    // Section A is laid out anew rather than moved, so it is not compared.
    for (const SlipMemo& b : bis) {
        if (b.rect.left() < 140.0)
            continue;
        ++inB;
        const SlipMemo* t = find(ter, b.name);
        ASSERT_NE(t, nullptr) << b.name.toStdString();
        EXPECT_NEAR(t->rect.left(), b.rect.left() + 33.0, 1e-9) << b.name.toStdString();
        EXPECT_EQ(t->rect.top(), b.rect.top());
        EXPECT_EQ(t->rect.size(), b.rect.size());
    }
    EXPECT_EQ(inB, 161);
    // Sections A and C have no box for the payee's address.
    EXPECT_EQ(find(ter, QStringLiteral("txtIndirizzoInt")), nullptr);
    EXPECT_EQ(find(ter, QStringLiteral("txtIndirizzoInt_C")), nullptr);
}

TEST(SlipTemplates, MemosAreVerdanaEightAlignedByKind)
{
    // Each template is built fresh by value, and only memo objects are checked; pictures are
    // skipped.
    for (Report r : {BollettinoBisBlank(), BollettinoBisGraph(), BollettinoTerBlank()}) {
        EXPECT_EQ(r.name, QStringLiteral("Bollettino Postale"));
        ASSERT_EQ(r.pages.size(), 1u);
        const ReportPage& page = r.pages[0];
        EXPECT_EQ(page.name, QStringLiteral("Page1"));
        EXPECT_EQ(page.topMargin, 0);
        EXPECT_EQ(page.leftMargin, 0);
        EXPECT_EQ(page.bands.size(), 0u);
        for (const ReportObject& o : page.objects) {
            const auto* m = std::get_if<ReportMemo>(&o);
            if (!m)
                continue;
            EXPECT_EQ(m->font.family, QStringLiteral("Verdana"));
            EXPECT_EQ(m->font.size, 8);
            EXPECT_FALSE(m->font.bold || m->font.italic || m->font.underline);
            EXPECT_EQ(m->color, QColor(Qt::black));
            EXPECT_FALSE(m->fill.isValid());
            EXPECT_TRUE(m->wordWrap);
            EXPECT_TRUE(m->clip);
            // A cell is recognised by its exact 2.8 mm width, which the layouts use only for
            // single-character cells.
            const bool cell = m->rect.width() == 2.8;
            EXPECT_EQ(m->alignment, cell ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignTop))
                << m->name.toStdString();
        }
    }
    // The bis page is A4 landscape. The ter page, 356 mm wide, needs a custom paper size.
    EXPECT_EQ(BollettinoBisBlank().pages[0].Size(), QSizeF(297, 210));
    EXPECT_EQ(BollettinoTerBlank().pages[0].Size(), QSizeF(356, 210));
    EXPECT_EQ(BollettinoTerBlank().pages[0].paper.id(), QPageSize::Custom);
    EXPECT_EQ(BollettinoBisBlank().pages[0].paper.id(), QPageSize::A4);
}

TEST(SlipTemplates, ThePicturePageHoldsTheBlankLayout106Point4LowerAndThePicture)
{
    Report blank = BollettinoBisBlank();
    Report graph = BollettinoBisGraph();
    EXPECT_EQ(graph.pages[0].Size(), QSizeF(297, 210));
    // The picture page holds exactly the blank page's memos plus one picture.
    EXPECT_EQ(graph.pages[0].objects.size(), blank.pages[0].objects.size() + 1);
    for (const ReportObject& o : blank.pages[0].objects) {
        const ReportMemo& b = std::get<ReportMemo>(o);
        const ReportMemo* g = graph.FindMemo(b.name);
        ASSERT_NE(g, nullptr) << b.name.toStdString();
        EXPECT_EQ(g->rect.left(), b.rect.left());
        EXPECT_NEAR(g->rect.top(), b.rect.top() + 106.4, 1e-9);
        EXPECT_EQ(g->rect.size(), b.rect.size());
    }
    const ReportPicture* picture = graph.FindPicture(QStringLiteral("imgLogo_A"));
    ASSERT_NE(picture, nullptr);
    // The picture box runs from 106.4 mm to 209.4 mm, inside the 210 mm page.
    EXPECT_EQ(picture->rect, QRectF(0, 106.4, 297, 103));
    // The expected figures match a 3501 by 1203 picture fitted into 297 by 103 mm with its shape
    // kept. The width binds, giving 297 / 3501 × 1203 ≈ 102.05 mm of height, centred with about
    // 0.47 mm above it: 106.4 + 0.47 ≈ 106.87.
    EXPECT_NEAR(picture->TargetRect().top(), 106.87, 0.01);
    EXPECT_NEAR(picture->TargetRect().height(), 102.05, 0.01);
    // The picture comes first, so the data are drawn over it.
    EXPECT_TRUE(std::holds_alternative<ReportPicture>(graph.pages[0].objects.front()));
}

TEST(BlankForm, IsAPictureOf3501By1203PixelsWithInkOnWhite)
{
    const QImage image = BlankFormBisImage();
    EXPECT_EQ(image.size(), QSize(3501, 1203));
    // Full alpha in the middle shows the picture is opaque, so the paper reads as white rather
    // than transparent.
    EXPECT_EQ(image.pixelColor(1750, 600).alpha(), 255);
    // Pixels per millimetre when the picture spans the 297 mm page width, about 11.79.
    const double dpm = 3501 / 297.0;
    EXPECT_TRUE(HasInk(image, QRectF(130.5, 20, 1, 60), dpm)); // the line between the two receipts
    EXPECT_FALSE(HasInk(image, QRectF(140, 87, 150, 10), dpm)); // the zone kept free for the post office
}

// Printed over the picture, every cell's character falls into a box: the
// inside of each cell is blank paper and a box edge runs just outside it.
TEST(BlankForm, HasABoxUnderEveryCellOfTheLayout)
{
    Report graph = BollettinoBisGraph();
    graph.Prepare();
    // Rendering at 12 dots per mm makes each 0.55 mm probe strip about 6 to 7 pixels wide.
    constexpr double dpm = 12;
    const QImage image = RenderPageImage(graph.PreparedPages()[0], dpm);
    int cells = 0;
    for (const SlipMemo& m : BisLayout()) {
        if (m.kind != SlipMemoKind::Cell)
            continue;
        ++cells;
        // The layout is in blank-page coordinates, so each cell is moved by the picture page's
        // offset before probing.
        const QRectF cell = m.rect.translated(0, kGraphOffset);
        // The cell shrunk by 0.1 mm on every side must be free of ink, so the printed character
        // has blank paper behind it.
        EXPECT_FALSE(HasInk(image, cell.adjusted(0.1, 0.1, -0.1, -0.1), dpm)) << m.name.toStdString();
        const double midY = cell.center().y();
        // The four probes lie 0.05 to 0.6 mm outside the left, right, top and bottom edges, at the
        // cell's middle, where a box line must show ink.
        EXPECT_TRUE(HasInk(image, QRectF(cell.left() - 0.6, midY - 0.2, 0.55, 0.4), dpm)) << m.name.toStdString();
        EXPECT_TRUE(HasInk(image, QRectF(cell.right() + 0.05, midY - 0.2, 0.55, 0.4), dpm)) << m.name.toStdString();
        EXPECT_TRUE(HasInk(image, QRectF(cell.center().x() - 0.2, cell.top() - 0.5, 0.4, 0.45), dpm))
            << m.name.toStdString();
        EXPECT_TRUE(HasInk(image, QRectF(cell.center().x() - 0.2, cell.bottom() + 0.05, 0.4, 0.45), dpm))
            << m.name.toStdString();
    }
    // Every one of the bis layout's 180 cells was probed.
    EXPECT_EQ(cells, 180);
}
