/*
 * Builds the memo layouts and the empty report templates of the postal slip forms. Two kinds of
 * tables feed the layouts. Whole lines become one memo each; cell rows become one memo per box,
 * named stem + two-digit number + suffix. BisLayout expands the bis tables. TerLayout uses the ter
 * section A tables twice, once as A and once moved right as C, and adds the bis section B moved
 * right. Both layouts are built once into statics and returned by reference. The report builders
 * turn each SlipMemo into a clipped Verdana 8 memo on one page, and the blank-form picture draws
 * its boxes from BisLayout as well.
 */
#include "core/reports/slipforms.h"

#include "core/reports/blankform.h"

#include <cmath>

namespace {

double tenth(double v)
{
    return std::round(v * 10.0) / 10.0;
}

// Which receipt a row belongs to; only TerLayout filters on it.
enum class Section { A, B };

// One memo per line of text, at left and top with this width; every whole line has the height
// kLineHeight.
struct WholeLine {
    Section section;
    const char* name;
    double left, top, width;
};

// One memo per entry of lefts, so the vector's size is the number of cells. Number rows and text
// rows differ only in height.
struct CellRow {
    Section section;
    const char* stem;
    const char* suffix;
    double top, height;
    std::vector<double> lefts;
};

constexpr double kLineHeight = 3.4;
constexpr double kCellWidth = 2.8;
constexpr double kNumberRow = 3.4;
constexpr double kTextRow = 3.6;

// The form's boxes are not evenly spaced, so every left edge is listed.
const std::vector<double> kBisCcpA = {25.1, 29.3, 33.5, 37.7, 42.0, 46.0, 50.3, 54.6, 58.8, 62.9, 67.1, 71.4};
const std::vector<double> kBisImportoA = {84.5, 88.9, 93.0, 97.2, 101.3, 105.7, 109.8, 114.0};
const std::vector<double> kBisCentsA = {118.9, 123.0};
const std::vector<double> kBisCcpB = {166.3, 170.5, 175.2, 179.4, 183.9, 188.2,
                                      192.7, 197.1, 201.5, 205.9, 210.2, 214.7};
const std::vector<double> kBisImportoB = {247.9, 252.4, 256.7, 261.1, 265.8, 270.0, 274.3, 278.8};
const std::vector<double> kBisCentsB = {283.9, 288.2};
const std::vector<double> kPayeeGrid = {140.1, 144.4, 149.0, 153.3, 157.8, 162.2, 166.6, 171.0, 175.4,
                                        179.9, 184.3, 188.6, 193.0, 197.5, 201.9, 206.3, 210.7, 215.1,
                                        219.6, 224.0, 228.4, 232.7, 237.2, 241.6, 246.0, 250.3, 254.8,
                                        259.2, 263.5, 268.0, 272.4, 276.9, 281.3, 285.7};
const std::vector<double> kPayerGrid = {188.8, 193.2, 197.7, 202.1, 206.5, 210.9, 215.3, 219.8,
                                        224.2, 228.6, 232.9, 237.4, 241.8, 246.2, 250.5, 255.0,
                                        259.4, 263.7, 268.2, 272.6, 277.0, 281.5, 285.9};

// Copies count entries starting at index from, and needs from + count ≤ v.size(). For example,
// slice(kPayerGrid, 6, 17) takes indexes 6 to 22, the last 17 of the 23 positions.
std::vector<double> slice(const std::vector<double>& v, size_t from, size_t count)
{
    return std::vector<double>(v.begin() + from, v.begin() + from + count);
}

const std::vector<WholeLine>& bisWholeLines()
{
    // The names here become memo names unchanged, which is why section B's names carry "_B".
    static const std::vector<WholeLine> rows = {
        {Section::A, "txtImpLettere", 30.0, 16.6, 96.0},    {Section::A, "txtIntestatario", 9.0, 24.2, 116.0},
        {Section::A, "txtIndirizzoInt", 9.0, 29.8, 116.0},  {Section::A, "txtCausale01", 9.0, 37.6, 116.0},
        {Section::A, "txtCausale02", 9.0, 43.2, 116.0},     {Section::A, "txtEsecutore", 9.0, 52.4, 61.8},
        {Section::A, "txtIndirizzoRes", 23.0, 64.1, 47.8},  {Section::A, "txtCapRes", 16.0, 70.1, 46.8},
        {Section::A, "txtComuneRes", 21.0, 76.4, 49.8},     {Section::B, "txtImpLettere_B", 182.0, 16.6, 110.0},
        {Section::B, "txtCausale01_B", 140.0, 37.6, 148.0}, {Section::B, "txtCausale02_B", 140.0, 43.2, 148.0},
    };
    return rows;
}

// Section B's text rows have an empty suffix, so their memos are named like txtIntesta01 to
// txtIntesta34, one for each payee-grid position.
const std::vector<CellRow>& bisCellRows()
{
    // The postal code and the municipality share the payer grid's line:
    // positions 1 to 5 and 7 to 23, position 6 stays empty.
    static const std::vector<CellRow> rows = {
        {Section::A, "txtCCP", "_A", 9.4, kNumberRow, kBisCcpA},
        {Section::A, "txtImporto", "_A", 9.4, kNumberRow, kBisImportoA},
        {Section::A, "txtCents", "_A", 9.4, kNumberRow, kBisCentsA},
        {Section::B, "txtCCP", "_B", 9.4, kNumberRow, kBisCcpB},
        {Section::B, "txtImporto", "_B", 9.4, kNumberRow, kBisImportoB},
        {Section::B, "txtCents", "_B", 9.4, kNumberRow, kBisCentsB},
        {Section::B, "txtIntesta", "", 24.2, kTextRow, kPayeeGrid},
        {Section::B, "txtIndirizzoInt", "", 29.6, kTextRow, kPayeeGrid},
        {Section::B, "txtEsecutore", "", 51.6, kTextRow, kPayerGrid},
        {Section::B, "txtIndirizzoRes", "", 65.3, kTextRow, kPayerGrid},
        {Section::B, "txtCapRes", "", 73.6, kTextRow, slice(kPayerGrid, 0, 5)},
        {Section::B, "txtComuneRes", "", 73.6, kTextRow, slice(kPayerGrid, 6, 17)},
    };
    return rows;
}

// Section A of the ter form; section C repeats it further right.
const std::vector<WholeLine>& terWholeLinesA()
{
    // These names carry no suffix, so section A's memos keep the bare names and TerLayout appends
    // "_C" for section C.
    static const std::vector<WholeLine> rows = {
        {Section::A, "txtImpLettere", 15.0, 24.6, 62.0}, {Section::A, "txtIntestatario", 16.0, 29.6, 66.0},
        {Section::A, "txtCausale01", 4.0, 37.6, 77.0},   {Section::A, "txtCausale02", 4.0, 43.2, 77.0},
        {Section::A, "txtEsecutore", 16.5, 83.8, 53.8},  {Section::A, "txtIndirizzoRes", 16.5, 88.4, 47.8},
        {Section::A, "txtCapRes", 10.0, 93.4, 18.8},     {Section::A, "txtComuneRes", 35.3, 93.4, 34.8},
    };
    return rows;
}

const std::vector<double> kTerCcpA = {23.1, 27.3, 32.0, 36.2, 40.7, 45.0, 49.5, 53.9, 58.3, 62.7, 67.0, 71.5};

// The suffix stored in these rows is not used, because TerLayout passes "_A" or "_C" itself.
const std::vector<CellRow>& terCellRowsA()
{
    static const std::vector<CellRow> rows = {
        {Section::A, "txtCCP", "_A", 9.4, kNumberRow, kTerCcpA},
        // The euros stand under the first eight account boxes.
        {Section::A, "txtImporto", "_A", 17.6, kNumberRow, slice(kTerCcpA, 0, 8)},
        {Section::A, "txtCents", "_A", 17.6, kNumberRow, {58.8, 63.0}},
    };
    return rows;
}

// Horizontal shifts only: a ter section C box lies 83.2 mm right of its section A box, and a ter
// section B box 33 mm right of the bis one.
constexpr double kTerSectionC = 83.2; // section C: section A moved right
constexpr double kTerSectionB = 33.0; // section B: the bis section B moved right

QString cellName(const char* stem, const char* suffix, size_t index)
{
    // The index is zero-based and the name is one-based: ("txtCCP", "_A", 0) gives "txtCCP01_A".
    return QLatin1String(stem) + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')) + QLatin1String(suffix);
}

void addWhole(std::vector<SlipMemo>& out, const WholeLine& w, const QString& name, double dx)
{
    // Only the left edge moves. The name is passed in separately, so a caller can add a suffix
    // without changing the table.
    out.push_back({name, QRectF(tenth(w.left + dx), w.top, w.width, kLineHeight), SlipMemoKind::WholeLine});
}

void addCells(std::vector<SlipMemo>& out, const CellRow& row, const char* suffix, double dx)
{
    // The suffix parameter overrides row.suffix, which is what lets one table serve both section A
    // and section C.
    for (size_t i = 0; i < row.lefts.size(); ++i)
        out.push_back({cellName(row.stem, suffix, i), QRectF(tenth(row.lefts[i] + dx), row.top, kCellWidth, row.height),
                       SlipMemoKind::Cell});
}

ReportMemo& addMemo(ReportPage& page, const SlipMemo& m, double dy)
{
    // dy moves the whole layout down, as the graph report does by kGraphOffset; x is never changed
    // here.
    ReportMemo& memo = page.AddMemo(m.name, m.rect.translated(0, dy), SlipFont());
    memo.alignment = m.kind == SlipMemoKind::Cell ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
    // Wrapping is on, but with clipping on, any part of the text that wraps below the memo's 3.4
    // or 3.6 mm height is not shown.
    memo.wordWrap = true;
    // Each memo is one line (or one box) of the form: a line break in a
    // damaged field prints as a blank.
    memo.lineBreaks = false;
    memo.clip = true;
    return memo;
}

// One A4 landscape page holding every memo of the layout, moved down by dy.
Report slipReport(const std::vector<SlipMemo>& layout, double dy)
{
    Report r;
    r.name = QStringLiteral("Bollettino Postale");
    ReportPage& page = r.AddPage(QStringLiteral("Page1"));
    page.SetA4(PageOrientation::Landscape);
    for (const SlipMemo& m : layout)
        addMemo(page, m, dy);
    return r;
}

} // namespace

ReportFont SlipFont()
{
    ReportFont f;
    f.family = QStringLiteral("Verdana");
    f.size = 8;
    return f;
}

const std::vector<SlipMemo>& BisLayout()
{
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe.
    // Whole lines come first and cells after them.
    static const std::vector<SlipMemo> layout = [] {
        std::vector<SlipMemo> out;
        for (const WholeLine& w : bisWholeLines())
            addWhole(out, w, QLatin1String(w.name), 0);
        for (const CellRow& row : bisCellRows())
            addCells(out, row, row.suffix, 0);
        return out;
    }();
    return layout;
}

const std::vector<SlipMemo>& TerLayout()
{
    // Adds the sections in this order: A lines, A cells, C lines, C cells, then B lines and B
    // cells. For example, txtCCP01_C sits at 23.1 + 83.2 = 106.3, and the ter txtCCP01_B sits at
    // 166.3 + 33 = 199.3.
    static const std::vector<SlipMemo> layout = [] {
        std::vector<SlipMemo> out;
        for (const WholeLine& w : terWholeLinesA())
            addWhole(out, w, QLatin1String(w.name), 0);
        for (const CellRow& row : terCellRowsA())
            addCells(out, row, "_A", 0);
        for (const WholeLine& w : terWholeLinesA())
            addWhole(out, w, QLatin1String(w.name) + QLatin1String("_C"), kTerSectionC);
        for (const CellRow& row : terCellRowsA())
            addCells(out, row, "_C", kTerSectionC);
        for (const WholeLine& w : bisWholeLines())
            if (w.section == Section::B)
                addWhole(out, w, QLatin1String(w.name), kTerSectionB);
        for (const CellRow& row : bisCellRows())
            if (row.section == Section::B)
                addCells(out, row, row.suffix, kTerSectionB);
        return out;
    }();
    return layout;
}

const QRectF& BisPictureFrame()
{
    // Its 103 mm height leaves about 0.95 mm spare around the picture's natural height of 102.05
    // mm, which the picture centres itself in.
    static const QRectF frame(0.0, kGraphOffset, 297.0, 103.0);
    return frame;
}

Report BollettinoBisBlank()
{
    // The memos alone, at the layout's own positions, for printing on a preprinted form.
    return slipReport(BisLayout(), 0);
}

Report BollettinoBisGraph()
{
    Report r;
    r.name = QStringLiteral("Bollettino Postale");
    ReportPage& page = r.AddPage(QStringLiteral("Page1"));
    page.SetA4(PageOrientation::Landscape);
    ReportPicture& picture = page.AddPicture(QStringLiteral("imgLogo_A"), BisPictureFrame());
    // The form is painted by the DrawBlankFormBis callback, so no image file is needed. The
    // drawing size tells the report the picture's natural proportions.
    picture.drawing = DrawBlankFormBis;
    picture.drawingSize = BlankFormBisSize();
    for (const SlipMemo& m : BisLayout())
        addMemo(page, m, kGraphOffset);
    return r;
}

Report BollettinoTerBlank()
{
    Report r;
    r.name = QStringLiteral("Bollettino Postale");
    ReportPage& page = r.AddPage(QStringLiteral("Page1"));
    // The ter form gets its own paper, 210 × 356 mm, turned to landscape, with its memos at the
    // layout's own positions.
    page.SetCustomPaper(210.0, 356.0, PageOrientation::Landscape, QStringLiteral("Bollettino CH8 ter"));
    for (const SlipMemo& m : TerLayout())
        addMemo(page, m, 0);
    return r;
}
