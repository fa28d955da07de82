#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/formats.h"
#include "core/platform/report/memotext.h"
#include "core/platform/report/render.h"
#include "core/platform/report/report.h"
#include "core/printing/slipfill.h"
#include "core/reports/cardsheet.h"
#include "core/reports/listreport.h"
#include "core/reports/slipforms.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/ink.h"
#include "support/readonly.h"
#include "support/reports.h"
#include "support/seams.h"
#include "support/tools.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDpm = 10; // pixels per millimetre

ReportFont verdana(double size = 8)
{
    ReportFont f;
    f.family = QStringLiteral("Verdana");
    f.size = size;
    return f;
}

} // namespace

struct MarginCase {
    double top, left;
};

// The page margins move everything on the page, fractions and negative
// values included; a cell's character stays inside its frame.
TEST(MemoPlacement, MarginsMoveTheMemoAndItsCharacterStaysInTheFrame)
{
    for (const MarginCase c : {MarginCase{0, 0}, MarginCase{3, -2}, MarginCase{2.5, 0}, MarginCase{-1.5, 4}}) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " left " << c.left);
        Report r;
        ReportPage& page = r.AddPage();
        page.SetA4(PageOrientation::Landscape);
        page.topMargin = c.top;
        page.leftMargin = c.left;
        ReportMemo& cell =
            page.AddMemo(QStringLiteral("cell"), QRectF(25.1, 9.4, 2.8, 3.4), verdana(), QStringLiteral("8"));
        cell.alignment = Qt::AlignCenter;
        page.AddMemo(QStringLiteral("line"), QRectF(30.0, 16.6, 96.0, 3.4), verdana(), QStringLiteral("CENTO/00"));
        r.Prepare();
        ASSERT_EQ(r.PreparedPages().size(), 1u);
        const QImage image = RenderPageImage(r.PreparedPages()[0], kDpm);
        EXPECT_EQ(image.size(), QSize(2970, 2100));

        const QRectF frame = QRectF(25.1, 9.4, 2.8, 3.4).translated(c.left, c.top);
        const QRectF ink = InkBox(image, frame.adjusted(-3, -3, 3, 3), kDpm);
        EXPECT_TRUE(Within(ink, frame)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // Centred: as much room on the left as on the right.
        EXPECT_NEAR(ink.center().x(), frame.center().x(), 0.35);
        EXPECT_NEAR(ink.center().y(), frame.center().y(), 0.6);

        const QRectF lineFrame = QRectF(30.0, 16.6, 96.0, 3.4).translated(c.left, c.top);
        const QRectF lineInk = InkBox(image, lineFrame.adjusted(-3, -3, 3, 3), kDpm);
        EXPECT_TRUE(Within(lineInk, lineFrame));
        // Top left: the text starts at the left edge and near the top.
        EXPECT_LT(lineInk.left() - lineFrame.left(), 0.8);
        EXPECT_LT(lineInk.top() - lineFrame.top(), 1.0);
        // 8 points: capitals about 2 mm high.
        EXPECT_NEAR(lineInk.height(), 2.05, 0.4);
    }
}

TEST(MemoText, WrapsAtBlanksOnlyAndKeepsLongWordsWhole)
{
    ReportMemo m;
    m.font = verdana();
    m.rect = QRectF(0, 0, 20, 20);
    m.text = QStringLiteral("AAAA BBBB CCCC DDDD");
    const QStringList wrapped = LayoutMemoText(m).lines;
    ASSERT_GE(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')), m.text);
    for (const QString& line : wrapped)
        EXPECT_LE(TextWidth(m.font, line), 20 - 2 * m.gapX + 1e-6) << line.toStdString();

    // A word wider than the memo is neither broken nor moved.
    m.text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ AB");
    EXPECT_EQ(LayoutMemoText(m).lines,
              QStringList({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("AB")}));

    // No breaking at slashes or hyphens, only at blanks.
    m.text = QStringLiteral("DUEMILACINQUECENTO/05-XX");
    EXPECT_EQ(LayoutMemoText(m).lines.size(), 1);

    m.wordWrap = false;
    m.text = QStringLiteral("AAAA BBBB CCCC DDDD\nsecond");
    EXPECT_EQ(LayoutMemoText(m).lines, QStringList({QStringLiteral("AAAA BBBB CCCC DDDD"), QStringLiteral("second")}));
}

// A memo that prints one field on its one line: line breaks in the text are
// blanks like the other control characters, and word wrap still breaks only
// at blanks where the memo is too narrow.
TEST(MemoText, WithoutLineBreaksALineFeedOrACarriageReturnIsABlank)
{
    ReportMemo m;
    m.font = verdana();
    m.rect = QRectF(0, 0, 100, 10);
    m.lineBreaks = false;
    m.wordWrap = false;
    m.text = QStringLiteral("prima\r\nseconda\nterza\rquarta");
    EXPECT_EQ(LayoutMemoText(m).lines, QStringList{QStringLiteral("prima  seconda terza quarta")});
    m.wordWrap = true;
    EXPECT_EQ(LayoutMemoText(m).lines, QStringList{QStringLiteral("prima  seconda terza quarta")});
    m.rect.setWidth(20);
    const QStringList wrapped = LayoutMemoText(m).lines;
    EXPECT_GT(wrapped.size(), 1);
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')).simplified(), QStringLiteral("prima seconda terza quarta"));
}

// A wrapped second line falls outside a one-line memo and is clipped.
TEST(MemoText, WhatFallsOutsideTheFrameIsClipped)
{
    Report r;
    ReportPage& page = r.AddPage();
    ReportMemo& m = page.AddMemo(QStringLiteral("m"), QRectF(10, 10, 30, 3.4), verdana(),
                                 QStringLiteral("PRIMA RIGA SECONDA RIGA TERZA"));
    m.wordWrap = true;
    r.Prepare();
    const QImage image = RenderPageImage(r.PreparedPages()[0], kDpm);
    EXPECT_TRUE(HasInk(image, QRectF(10, 10, 30, 3.4), kDpm));
    EXPECT_FALSE(HasInk(image, QRectF(5, 13.45, 40, 10), kDpm));
    EXPECT_FALSE(HasInk(image, QRectF(40.05, 5, 20, 15), kDpm));

    // Nor does a PDF carry the lines it does not show.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.pdf"));
    ExportPdf(r, path, PdfInfo{});
    const QString text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("PRIMA RIGA"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TERZA"))) << text.toStdString();
}

// Only in the texts the report writes itself: a memo that shows data prints
// "[DATE]" as it is stored.
TEST(ReportPrepare, DateAndTimeAreFilledInWhereAskedAndOtherBracketsStayLiteral)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    Report r;
    ReportPage& page = r.AddPage();
    page.AddMemo(QStringLiteral("a"), QRectF(0, 0, 100, 5), verdana(),
                 QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"))
        .expandsVariables = true;
    page.AddMemo(QStringLiteral("b"), QRectF(0, 10, 100, 5), verdana(), QStringLiteral("[Importo] [1+1] [date]"))
        .expandsVariables = true;
    page.AddMemo(QStringLiteral("c"), QRectF(0, 20, 100, 5), verdana(), QStringLiteral("nota [DATE] e [TIME]"));
    r.Prepare();
    const PreparedPage& p = r.PreparedPages().at(0);
    EXPECT_EQ(p.FindMemo(QStringLiteral("a"))->text,
              QStringLiteral("Stampa eseguita in data 07/03/2024 alle ore 09:05:03"));
    EXPECT_EQ(p.FindMemo(QStringLiteral("b"))->text, QStringLiteral("[Importo] [1+1] [date]"));
    EXPECT_EQ(p.FindMemo(QStringLiteral("c"))->text, QStringLiteral("nota [DATE] e [TIME]"));
    // The template keeps its text for the next preparation.
    EXPECT_EQ(r.FindMemo(QStringLiteral("a"))->text, QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));

    // The date is written in the program's short date format, whatever it is.
    CurrentFormatSettings().shortDateFormat = QStringLiteral("yyyy/mm/dd");
    r.Prepare();
    SetProgramFormatSettings();
    EXPECT_EQ(r.PreparedPages().at(0).FindMemo(QStringLiteral("a"))->text,
              QStringLiteral("Stampa eseguita in data 2024/03/07 alle ore 09:05:03"));
}

TEST(ReportPrepare, PreparingAgainReplacesTheEarlierPages)
{
    Report r;
    ReportPage& page = r.AddPage();
    page.AddMemo(QStringLiteral("m"), QRectF(0, 0, 50, 5), verdana(), QStringLiteral("uno"));
    r.Prepare();
    r.FindMemo(QStringLiteral("m"))->text = QStringLiteral("due");
    r.Prepare();
    ASSERT_EQ(r.PreparedPages().size(), 1u);
    EXPECT_EQ(r.PreparedPages()[0].FindMemo(QStringLiteral("m"))->text, QStringLiteral("due"));
}

TEST(ReportPicture, IsScaledIntoItsFrameKeepingProportionsAndCentred)
{
    ReportPicture pic;
    pic.rect = QRectF(0, 106.4, 297, 103);
    pic.image = QImage(3501, 1203, QImage::Format_RGB32);
    const QRectF target = pic.TargetRect();
    EXPECT_NEAR(target.width(), 297.0, 1e-9);
    EXPECT_NEAR(target.height(), 102.05, 0.01);
    EXPECT_NEAR(target.top(), 106.87, 0.01);

    // A picture narrower than its frame is centred across it.
    pic.rect = QRectF(10, 10, 60, 20);
    pic.image = QImage(100, 100, QImage::Format_RGB32);
    EXPECT_EQ(pic.TargetRect(), QRectF(30, 10, 20, 20));
}

TEST(ReportPicture, IsDrawnOpaqueOverWhatLiesBelow)
{
    Report r;
    ReportPage& page = r.AddPage();
    ReportMemo& below = page.AddMemo(QStringLiteral("below"), QRectF(10, 10, 40, 40), verdana());
    below.fill = Qt::black;
    ReportPicture& pic = page.AddPicture(QStringLiteral("pic"), QRectF(10, 10, 40, 40));
    pic.drawingSize = QSizeF(40, 20);
    pic.drawing = [](QPainter& p) { p.fillRect(QRectF(0, 0, 20, 20), Qt::red); };
    r.Prepare();
    const QImage image = RenderPageImage(r.PreparedPages()[0], kDpm);
    // The drawing fills the middle band of the frame: its left half red,
    // its right half the picture's white ground, above and below the black fill.
    EXPECT_EQ(image.pixelColor(200, 300), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(300, 150), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(300, 450), QColor(Qt::black));
}

TEST(ReportPaper, A4BothWaysAndTheUserDefinedPaper)
{
    ReportPage page;
    page.SetA4(PageOrientation::Portrait);
    EXPECT_EQ(page.Size(), QSizeF(210, 297));
    page.SetA4(PageOrientation::Landscape);
    EXPECT_EQ(page.Size(), QSizeF(297, 210));
    page.SetCustomPaper(210, 356, PageOrientation::Landscape, QStringLiteral("CH8 ter"));
    EXPECT_EQ(page.Size(), QSizeF(356, 210));
    page.SetCustomPaper(210, 356, PageOrientation::Portrait, QStringLiteral("CH8 ter"));
    EXPECT_EQ(page.Size(), QSizeF(210, 356));
}

// Page sizes as a PDF reader sees them, in points.
TEST(ReportPdf, PagesKeepTheirPaperAndTheDocumentItsProperties)
{
    QTemporaryDir dir;
    Report r;
    r.name = QStringLiteral("Prova");
    ReportPage& a4 = r.AddPage(QStringLiteral("Page1"));
    a4.SetA4(PageOrientation::Landscape);
    a4.AddMemo(QStringLiteral("m"), QRectF(20, 20, 100, 5), verdana(10), QStringLiteral("Testo della prima pagina"));
    ReportPage& wide = r.AddPage(QStringLiteral("Page2"));
    wide.SetCustomPaper(210, 356, PageOrientation::Landscape, QStringLiteral("CH8 ter"));
    wide.AddMemo(QStringLiteral("n"), QRectF(300, 150, 50, 5), verdana(10), QStringLiteral("Seconda"));
    r.Prepare();
    const QString path = dir.filePath(QStringLiteral("prova.pdf"));
    ExportPdf(r, path,
              PdfInfo{QStringLiteral("Scheda"), QStringLiteral("Versalio"), QStringLiteral("Mario Rossi"),
                      QStringLiteral("Scheda esecutore")});

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("2"), path});
    auto has = [&info](const char* pattern) {
        return QRegularExpression(QLatin1String(pattern)).match(info).hasMatch();
    };
    EXPECT_TRUE(has("Pages: +2\\n")) << info.toStdString();
    // 297 x 210 mm and 356 x 210 mm.
    EXPECT_TRUE(has("Page +1 size: +842 x 595 pts")) << info.toStdString();
    EXPECT_TRUE(has("Page +2 size: +1009 x 595 pts")) << info.toStdString();
    EXPECT_TRUE(has("Title: +Scheda\\n"));
    EXPECT_TRUE(has("Creator: +Versalio\\n"));
    const QString meta = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Mario Rossi</rdf:li>"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral(">Scheda esecutore</rdf:li>")));

    const QString text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Testo della prima pagina")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seconda")));
}

TEST(ReportPdf, AFileThatCannotBeWrittenRaisesIoError)
{
    Report r;
    r.AddPage().AddMemo(QStringLiteral("m"), QRectF(0, 0, 10, 5), verdana(), QStringLiteral("x"));
    EXPECT_THROW(ExportPdf(r, QStringLiteral("/nonexistent-folder/x.pdf"), PdfInfo{}), IoError);
}

// The new file is written beside the old one and put in its place only when
// complete: a PDF that cannot be written leaves the earlier one whole.
TEST(ReportPdf, AFailedExportLeavesTheEarlierFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Esecutore.pdf"));
    Report r;
    r.AddPage().AddMemo(QStringLiteral("m"), QRectF(10, 10, 60, 5), verdana(), QStringLiteral("Prima scheda"));
    ExportPdf(r, path, PdfInfo{});
    const QByteArray earlier = ReadFileBytes(path);
    ASSERT_TRUE(earlier.startsWith("%PDF-"));

    r.pages[0].AddMemo(QStringLiteral("n"), QRectF(10, 20, 60, 5), verdana(), QStringLiteral("Seconda scheda"));
    {
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.ok())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        EXPECT_THROW(ExportPdf(r, path, PdfInfo{}), IoError);
    }
    EXPECT_EQ(ReadFileBytes(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Esecutore.pdf")});

    ExportPdf(r, path, PdfInfo{});
    const QString text = ToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Seconda scheda"))) << text.toStdString();
}

// The list report: a title on the first page, the lines continuing over as
// many pages as they need in their order, and the footer once after the last.
TEST(ListReport, LongDataContinuesOnTheNextPagesWithTheFooterOnceAtTheEnd)
{
    FixedClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    Report r = ListReport(QStringLiteral("Riepilogo schede"));
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("RIGA %1").arg(i, 3, 10, QLatin1Char('0'));
    FillListReport(r, QStringLiteral("Riepilogo bollettini non saldati"), lines);
    EXPECT_NEAR(r.FindMemo(QStringLiteral("txtRiepilogo"))->rect.height(), 120 * 3.3925, 0.01);
    EXPECT_NEAR(r.FindBand(QStringLiteral("MasterData"))->height, 120 * 3.3925 + 2.6458, 0.01);
    r.Prepare();
    const auto& pages = r.PreparedPages();
    ASSERT_EQ(pages.size(), 3u);

    QStringList printed;
    int titles = 0, footers = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].Size(), QSizeF(297, 210));
        for (const ReportObject& o : pages[i].objects) {
            const auto* m = std::get_if<ReportMemo>(&o);
            ASSERT_NE(m, nullptr);
            EXPECT_GE(m->rect.top(), 10.0 - 1e-9);
            EXPECT_LE(m->rect.bottom(), 200.0 + 1e-9) << m->name.toStdString() << " page " << i;
            if (m->name == QLatin1String("txtTitolo")) {
                ++titles;
                EXPECT_EQ(i, 0u);
                EXPECT_EQ(m->text, QStringLiteral("Riepilogo bollettini non saldati"));
            } else if (m->name == QLatin1String("txtPagina")) {
                ++footers;
                EXPECT_EQ(i, pages.size() - 1);
                EXPECT_EQ(m->text, QStringLiteral("Stampa eseguita in data 31/12/2024 alle ore 23:59:58"));
            } else {
                printed += m->Lines();
            }
        }
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(footers, 1);
    EXPECT_EQ(printed, lines);

    // The footer follows the last line on the last page.
    const PreparedPage& last = pages.back();
    const ReportMemo* data = last.FindMemo(QStringLiteral("txtRiepilogo"));
    ASSERT_NE(data, nullptr);
    EXPECT_GE(last.FindMemo(QStringLiteral("txtPagina"))->rect.top(), data->rect.top());

    // What the pages show: the continuation starts at the top of page 2.
    const QImage second = RenderPageImage(pages[1], kDpm);
    EXPECT_TRUE(HasInk(second, QRectF(13, 10, 100, 4), kDpm));
}

TEST(ListReport, AShortListFitsOnePageAndLongLinesAreCutNotWrapped)
{
    Report r = ListReport(QStringLiteral("Riepilogo versamenti"));
    const QString longLine = QString(200, QLatin1Char('X'));
    FillListReport(r, QStringLiteral("Riepilogo versamenti"), {QStringLiteral("B"), longLine, QStringLiteral("A")});
    EXPECT_NEAR(r.FindMemo(QStringLiteral("txtRiepilogo"))->rect.height(), 38.466 * 25.4 / 96, 1e-6);
    EXPECT_NEAR(r.FindBand(QStringLiteral("MasterData"))->height, 48.466 * 25.4 / 96, 1e-6);
    r.Prepare();
    ASSERT_EQ(r.PreparedPages().size(), 1u);
    const QImage image = RenderPageImage(r.PreparedPages()[0], kDpm);
    // The long line stops at the memo's right edge (3 + 273 mm from the margin).
    EXPECT_TRUE(HasInk(image, QRectF(250, 18, 35, 10), kDpm));
    EXPECT_FALSE(HasInk(image, QRectF(286.05, 18, 10, 10), kDpm));
}

namespace {

// The list report's heights, in the units it was designed in (pixels at
// 96 dpi): a line of the list, the band's room after the lines, and the
// title and footer bands of 8 mm, on an A4 landscape page with 10 mm margins.
constexpr double kPx = 25.4 / 96;
constexpr double kPitch = 12.822 * kPx;
constexpr double kTail = 10 * kPx;
constexpr double kTitleBand = 8;
constexpr double kFooterBand = 8;
constexpr double kBody = 210 - 2 * 10;

// Where n lines go by those heights alone: lines fill each page from the top
// of its body (below the title on the first) in whole lines; the footer
// follows the band on the last page when both fit there, else it opens the
// next page.
struct ListPages {
    QList<int> lines;   // lines on each page
    int footerPage = 0; // 1-based
};

ListPages Expected(int n)
{
    ListPages p;
    double y = kTitleBand;
    int onPage = 0;
    for (int i = 0; i < n; ++i) {
        if (y + kPitch > kBody + 1e-9) {
            p.lines << onPage;
            y = 0;
            onPage = 0;
        }
        y += kPitch;
        ++onPage;
    }
    p.lines << onPage;
    p.footerPage = int(p.lines.size()) + (y + kTail + kFooterBand > kBody + 1e-9 ? 1 : 0);
    if (p.footerPage > p.lines.size())
        p.lines << 0;
    return p;
}

QString NumberedLine(int i)
{
    return QStringLiteral("RIGA %1  C.F. RSSMRA80A01H501U  ROMA RM  Tel. 06 1234567  CCP: 12345678  nota")
        .arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

// However long the list, each page holds the whole lines its height has room
// for, and the footer lands after the last line, or on a page of its own
// when the last page has no room left for it: checked on the printed text.
TEST(ListReport, PagesBreakAndTheFooterLandsWhereTheHeightsPutThem)
{
    const int firstPage = int(std::floor((kBody - kTitleBand) / kPitch));
    const int fullPage = int(std::floor(kBody / kPitch));
    const int lastWithFooter = int(std::floor((kBody - kTail - kFooterBand) / kPitch));
    const struct {
        const char* what;
        int lines;
    } cases[] = {
        {"no line", 0},
        {"one line", 1},
        {"one full page", firstPage},
        {"one full page and one line", firstPage + 1},
        {"several pages", firstPage + 3 * fullPage + 10},
        {"the footer just fits on the last page", firstPage + fullPage + lastWithFooter},
        {"the footer no longer fits on the last page", firstPage + fullPage + lastWithFooter + 1},
        {"the last page full", firstPage + 2 * fullPage},
    };
    FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(17, 26, 14)));
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": " << c.lines << " lines");
        QStringList lines;
        for (int i = 1; i <= c.lines; ++i)
            lines << NumberedLine(i);
        Report r = ListReport(QStringLiteral("Riepilogo schede"));
        FillListReport(r, QStringLiteral("Riepilogo beneficiari ed esecutori"), lines);
        r.Prepare();
        const QString path = dir.filePath(QStringLiteral("lista%1.pdf").arg(c.lines));
        WritePdf(r.PreparedPages(), path, PdfInfo{});

        const ListPages expected = Expected(c.lines);
        const QStringList pages = PdfPages(path);
        ASSERT_EQ(pages.size(), expected.lines.size());
        static const QRegularExpression numbered(QStringLiteral("RIGA (\\d{5})"));
        int next = 1;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            QList<int> found;
            for (auto m = numbered.globalMatch(pages[p]); m.hasNext();)
                found << m.next().captured(1).toInt();
            QList<int> wanted;
            for (int k = 0; k < expected.lines[p]; ++k)
                wanted << next++;
            EXPECT_EQ(found, wanted);
            EXPECT_EQ(pages[p].count(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 17:26:14")),
                      p + 1 == expected.footerPage ? 1 : 0);
            EXPECT_EQ(pages[p].count(QStringLiteral("Riepilogo beneficiari ed esecutori")), p == 0 ? 1 : 0);
        }
    }
}

// The lines lie at the pitch the memo was sized with, whatever font stands
// in: the last line of a full first page still has its place above the
// page's bottom margin, and the next one opens the second page.
TEST(ListReport, LinesLieAtTheMemosPitchWhateverFontStandsIn)
{
    const int firstPage = int(std::floor((kBody - kTitleBand) / kPitch));
    for (const char* family : {"Courier New", "DejaVu Sans Mono", "Liberation Serif", "DejaVu Serif"}) {
        SCOPED_TRACE(family);
        Report r = ListReport(QStringLiteral("Riepilogo schede"));
        QStringList lines;
        for (int i = 0; i <= firstPage; ++i)
            lines << (i % 2 == 0 || i == firstPage ? QStringLiteral("XXXXXXXXXXXXXXXXXXXX") : QString());
        FillListReport(r, QStringLiteral("Riepilogo"), lines);
        r.FindMemo(QStringLiteral("txtRiepilogo"))->font.family = QLatin1String(family);
        r.Prepare();
        ASSERT_EQ(r.PreparedPages().size(), 2u);
        const QImage first = RenderPageImage(r.PreparedPages()[0], kDpm);
        // Each line's ink in its own slot: from the top of the list down by
        // one pitch per line (the empty lines between give the room to see).
        for (int i = 0; i < firstPage; i += 2) {
            const QRectF slot(13, 10 + kTitleBand + i * kPitch, 100, kPitch);
            const QRectF ink = InkBox(first, slot.adjusted(0, -kPitch / 2, 0, kPitch / 2), kDpm);
            EXPECT_TRUE(Within(ink, slot)) << "line " << i << ": ink " << ink.top() << " to " << ink.bottom()
                                           << ", slot " << slot.top() << " to " << slot.bottom();
        }
        const QImage second = RenderPageImage(r.PreparedPages()[1], kDpm);
        const QRectF slot(13, 10, 100, kPitch);
        EXPECT_TRUE(Within(InkBox(second, slot.adjusted(0, -5, 0, kPitch / 2), kDpm), slot));
    }
}

// A list line prints as the list shows it: its variables are data, and a
// line break inside it (a damaged record) is a blank, so the memo keeps one
// line per list line and its last line whole.
TEST(ListReport, LinesPrintAsListedOneLineEach)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(17, 26, 14)));
    Report r = ListReport(QStringLiteral("Riepilogo schede"));
    const QStringList lines = {QStringLiteral("ULTIMA nota [DATE] e [TIME]"),
                               QStringLiteral("ROSSI\nMARIO\r\nNOTA\tFINE"), QStringLiteral("ULTIMA")};
    FillListReport(r, QStringLiteral("Riepilogo beneficiari ed esecutori"), lines);
    r.Prepare();
    ASSERT_EQ(r.PreparedPages().size(), 1u);
    const PreparedPage& page = r.PreparedPages()[0];
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtRiepilogo"))->Lines(), lines);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    WritePdf(r.PreparedPages(), path, PdfInfo{});
    const QStringList text = PdfPages(path).value(0).split(QLatin1Char('\n'));
    auto lineWith = [&text](const QString& words) {
        for (const QString& l : text)
            if (l.simplified().contains(words))
                return true;
        return false;
    };
    EXPECT_TRUE(lineWith(QStringLiteral("ULTIMA nota [DATE] e [TIME]"))) << text.join('\n').toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("ROSSI MARIO NOTA FINE"))) << text.join('\n').toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 17:26:14")));

    // The third line stands whole in the third slot, as tall as the first.
    const QImage image = RenderPageImage(page, kDpm);
    const double top = 10 + kTitleBand;
    const QRectF firstInk = InkBox(image, QRectF(13, top, 14, kPitch), kDpm);
    const QRectF slot(13, top + 2 * kPitch, 14, kPitch);
    const QRectF lastInk = InkBox(image, slot.adjusted(0, 0, 0, kPitch / 2), kDpm);
    EXPECT_TRUE(Within(lastInk, slot));
    EXPECT_NEAR(lastInk.height(), firstInk.height(), 0.15);
}

// What a reader copies or searches in a printed PDF is the text as written:
// no letters joined into one glyph (fi, ffi), in the list report, the card
// sheet and the slip on plain paper alike.
TEST(ReportPdf, TextComesBackAsWritten)
{
    QTemporaryDir dir;
    Report list = ListReport(QStringLiteral("Riepilogo schede"));
    FillListReport(list, QStringLiteral("Riepilogo beneficiari ed esecutori"), {QStringLiteral("UFFICIO fiscale")});
    Report sheet = CardSheet();
    FillCardSheet(sheet, [](CardField f) {
        return f == CardField::Esecutore ? QStringLiteral("Ufficio Affissioni Fiorentino") : QString();
    });
    Report slip = BollettinoBisGraph();
    SlipValues values;
    values.causale01 = QStringLiteral("quota affitto ufficio fiera");
    values.intestatario = QStringLiteral("Ufficio Affissioni");
    FillBollettinoBis(slip, values);
    const struct {
        const char* what;
        Report* report;
        QStringList words;
    } cases[] = {
        {"list", &list, {QStringLiteral("Riepilogo beneficiari ed esecutori"), QStringLiteral("UFFICIO fiscale")}},
        {"card sheet",
         &sheet,
         {QStringLiteral("Tel. ufficio:"), QStringLiteral("Codice fiscale:"),
          QStringLiteral("Ufficio Affissioni Fiorentino")}},
        {"slip", &slip, {QStringLiteral("quota affitto ufficio fiera"), QStringLiteral("Ufficio Affissioni")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.report->Prepare();
        const QString path = dir.filePath(QStringLiteral("testo.pdf"));
        WritePdf(c.report->PreparedPages(), path, PdfInfo{});
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        for (const QString& w : c.words)
            EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
    }
}

// The pages that go to the printer for the print dialog's choices.
TEST(PrintOrder, TheChosenPagesInTheChosenOrderOnceForEveryCopy)
{
    struct Case {
        const char* what;
        PrintChoices choices;
        std::vector<int> order;
    };
    auto pages = [](int from, int to) {
        QPageRanges r;
        r.addRange(from, to);
        return r;
    };
    const Case cases[] = {
        {"every page", {}, {0, 1, 2, 3}},
        {"pages 2 to 3", {pages(2, 3)}, {1, 2}},
        {"a range running past the end", {pages(3, 9)}, {2, 3}},
        {"a range wholly past the end", {pages(5, 9)}, {}},
        {"two copies collated", {{}, 2, true}, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"two copies not collated", {{}, 2, false}, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"last page first", {{}, 1, true, true}, {3, 2, 1, 0}},
        {"pages 2 to 3, three copies, not collated, last first", {pages(2, 3), 3, false, true}, {2, 2, 2, 1, 1, 1}},
        {"pages 2 to 3, two copies, collated, last first", {pages(2, 3), 2, true, true}, {2, 1, 2, 1}},
        {"no copy asked for is one", {{}, 0, true}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesInPrintOrder(4, c.choices), c.order) << c.what;
    EXPECT_TRUE(PagesInPrintOrder(0, {}).empty());
}

// The pages of the real PDF, known by their text, in the order of the choices;
// with no page to print nothing is written at all.
TEST(PrintOrder, ThePdfHoldsThePagesInThatOrder)
{
    Report r;
    for (int i = 1; i <= 4; ++i)
        r.AddPage(QStringLiteral("Page%1").arg(i))
            .AddMemo(QStringLiteral("m"), QRectF(10, 10, 100, 8), verdana(), QStringLiteral("PAGINA %1").arg(i));
    r.Prepare();
    ASSERT_EQ(r.PreparedPages().size(), 4u);
    QTemporaryDir dir;
    PrintChoices choices;
    choices.pages.addRange(2, 4);
    choices.copies = 2;
    choices.collate = false;
    choices.lastPageFirst = true;
    const QString path = dir.filePath(QStringLiteral("ordine.pdf"));
    {
        QPdfWriter writer(path);
        ASSERT_TRUE(PaintPages(r.PreparedPages(), writer, choices));
    }
    QStringList found;
    for (const QString& page : PdfPages(path))
        found << page.trimmed();
    EXPECT_EQ(found, QStringList({QStringLiteral("PAGINA 4"), QStringLiteral("PAGINA 4"), QStringLiteral("PAGINA 3"),
                                  QStringLiteral("PAGINA 3"), QStringLiteral("PAGINA 2"), QStringLiteral("PAGINA 2")}));

    choices.pages = QPageRanges();
    choices.pages.addRange(7, 8);
    const QString none = dir.filePath(QStringLiteral("nessuna.pdf"));
    {
        QPdfWriter writer(none);
        EXPECT_TRUE(PaintPages(r.PreparedPages(), writer, choices));
    }
    EXPECT_FALSE(QFile::exists(none));
}

namespace {

// A band of two memos side by side that go on for pages, at one pitch so
// that their lines break together: one with a wrapped text and lines after
// it, one with lines only; below them a memo and a line that move up with the
// rest, and after the band a footer.
Report twoColumns()
{
    Report r;
    ReportPage& page = r.AddPage();
    page.SetA4(PageOrientation::Portrait);
    page.leftMargin = 7;
    page.topMargin = page.bottomMargin = 12.5;
    page.AddMemo(QStringLiteral("testata"), QRectF(100, 2, 50, 5), verdana(), QStringLiteral("Pagina"));
    ReportBand& data = page.AddBand(QStringLiteral("Dati"), BandKind::Data, 620);
    data.allowSplit = true;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("parola%1 ").arg(i) + (i % 13 == 0 ? QStringLiteral("\n") : QString());
    ReportMemo& left = data.AddMemo(QStringLiteral("sinistra"), QRectF(0, 0.5, 60, 560), verdana(9), text);
    left.linePitch = 3.3925;
    for (int i = 0; i < 40; ++i)
        left.lines << QStringLiteral("appesa %1").arg(i);
    ReportMemo& right = data.AddMemo(QStringLiteral("destra"), QRectF(70, 0.5, 80, 560), verdana());
    right.linePitch = 3.3925;
    right.wordWrap = false;
    for (int i = 0; i < 150; ++i)
        right.lines << QStringLiteral("riga %1\tfine").arg(i);
    data.AddMemo(QStringLiteral("sotto"), QRectF(0, 580, 150, 10), verdana(), QStringLiteral("sotto tutto"));
    data.AddLine(QStringLiteral("linea"), QPointF(155, 100), QPointF(155, 300));
    page.AddBand(QStringLiteral("Piede"), BandKind::Footer, 10)
        .AddMemo(QStringLiteral("piede"), QRectF(0, 1, 100, 6), verdana(), QStringLiteral("fine"));
    return r;
}

// What a page holds, to compare two makings of it.
QStringList contentsOf(const PreparedPage& page)
{
    QStringList out;
    for (const ReportObject& o : page.objects) {
        const QRectF r = [&o] {
            if (const auto* l = std::get_if<ReportLine>(&o))
                return QRectF(l->from, l->to);
            const auto* m = std::get_if<ReportMemo>(&o);
            return m ? m->rect : std::get<ReportPicture>(o).rect;
        }();
        const auto* m = std::get_if<ReportMemo>(&o);
        out << QStringLiteral("%1 %2,%3 %4x%5 [%6]")
                   .arg(ObjectName(o))
                   .arg(r.x(), 0, 'g', 17)
                   .arg(r.y(), 0, 'g', 17)
                   .arg(r.width(), 0, 'g', 17)
                   .arg(r.height(), 0, 'g', 17)
                   .arg(m ? m->Lines().join(QLatin1Char('|')) : QString());
    }
    return out;
}

} // namespace

// Each memo of a band that breaks over pages shows every line it lays out,
// once and in order, each page its share within the page's body; and a page
// made alone, whenever and however often it is asked for, is the page that
// all of them made in one pass hold: in a band of several memos, and in a
// list of many more pages than a prepared report keeps the beginning of.
TEST(PreparedReport, EveryLineOnceInOrderAndEachPageTheSameWhenAskedAgain)
{
    QStringList many;
    for (int i = 1; i <= 2500; ++i)
        many << QStringLiteral("RIGA %1\tcon un tab").arg(i);
    Report list = ListReport(QStringLiteral("Riepilogo schede"));
    FillListReport(list, QStringLiteral("Elenco"), many);
    const struct {
        const char* what;
        Report report;
        QStringList flowing;
        double top, bottom;
    } cases[] = {
        {"two columns", twoColumns(), {QStringLiteral("sinistra"), QStringLiteral("destra")}, 12.5, 297 - 12.5},
        {"a long list", list, {QStringLiteral("txtRiepilogo")}, 10, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report r = c.report;
        r.Prepare();
        const PreparedReport& prepared = r.Prepared();
        ASSERT_GE(prepared.PageCount(), 3);
        const std::vector<PreparedPage> pages = prepared.AllPages();
        ASSERT_EQ(int(pages.size()), prepared.PageCount());

        for (const QString& name : c.flowing) {
            SCOPED_TRACE(name.toStdString());
            QStringList shown;
            for (const PreparedPage& page : pages)
                if (const ReportMemo* m = page.FindMemo(name)) {
                    shown += LayoutMemoText(*m).lines;
                    EXPECT_GE(m->rect.top(), c.top - 1e-9);
                    EXPECT_LE(m->rect.top() + m->gapY + double(m->Lines().size()) * m->linePitch, c.bottom + 1e-9);
                }
            EXPECT_EQ(shown, LayoutMemoText(*r.FindMemo(name)).lines);
        }
        for (int i = prepared.PageCount() - 1; i >= 0; --i) {
            SCOPED_TRACE(testing::Message() << "page " << i);
            EXPECT_EQ(contentsOf(prepared.Page(i)), contentsOf(pages[size_t(i)]));
        }
        EXPECT_EQ(contentsOf(prepared.Page(1)), contentsOf(pages[1]));
        EXPECT_TRUE(RenderPageImage(prepared.Page(1), 4) == RenderPageImage(pages[1], 4));
    }

    // The other objects of the band and the page, each where it belongs.
    Report r = twoColumns();
    r.Prepare();
    int below = 0, footers = 0;
    for (const PreparedPage& page : r.PreparedPages()) {
        below += page.FindMemo(QStringLiteral("sotto")) ? 1 : 0;
        footers += page.FindMemo(QStringLiteral("piede")) ? 1 : 0;
        EXPECT_NE(page.FindMemo(QStringLiteral("testata")), nullptr);
    }
    EXPECT_EQ(below, 1);
    EXPECT_EQ(footers, 1);
}

// The pages are those of the report as it was prepared: texts, lines and
// memos changed or added later reach only the next preparation.
TEST(PreparedReport, LaterChangesToTheReportDoNotReachThePreparedPages)
{
    Report r = ListReport(QStringLiteral("Riepilogo schede"));
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("RIGA %1").arg(i);
    FillListReport(r, QStringLiteral("Prima"), lines);
    r.Prepare();
    const PreparedReport prepared = r.Prepared();
    const QStringList before = contentsOf(prepared.Page(2));

    FillListReport(r, QStringLiteral("Seconda"), {QStringLiteral("ALTRO")});
    r.FindMemo(QStringLiteral("txtPagina"))->text = QStringLiteral("cambiato");
    r.pages[0].AddMemo(QStringLiteral("nuovo"), QRectF(0, 0, 10, 5), verdana(), QStringLiteral("nuovo"));
    EXPECT_EQ(prepared.PageCount(), 3);
    EXPECT_EQ(contentsOf(prepared.Page(2)), before);
    EXPECT_EQ(prepared.Page(0).FindMemo(QStringLiteral("txtTitolo"))->text, QStringLiteral("Prima"));
    EXPECT_EQ(r.PreparedPages().at(0).FindMemo(QStringLiteral("txtTitolo"))->text, QStringLiteral("Prima"));

    r.Prepare();
    EXPECT_EQ(r.Prepared().PageCount(), 1);
    EXPECT_EQ(r.PreparedPages().at(0).FindMemo(QStringLiteral("txtTitolo"))->text, QStringLiteral("Seconda"));
}

// Two memos side by side whose lines never end at one height (half a line
// apart) leave no place to break the band even on an empty page: it prints
// as it is there, every memo with its name and its lines.
TEST(PreparedReport, ABandWithNoPlaceToBreakPrintsWholeOnItsPage)
{
    Report r;
    ReportPage& page = r.AddPage();
    page.SetA4(PageOrientation::Portrait);
    ReportBand& data = page.AddBand(QStringLiteral("Dati"), BandKind::Data, 400);
    data.allowSplit = true;
    const struct {
        const char* name;
        double top, pitch;
    } columns[] = {{"a", 0, 3.0}, {"b", 1.5, 3.0}};
    for (const auto& c : columns) {
        ReportMemo& m = data.AddMemo(QLatin1String(c.name), QRectF(c.top * 50, c.top, 40, 390), verdana());
        m.linePitch = c.pitch;
        for (int i = 0; i < 100; ++i)
            m.lines << QStringLiteral("%1 %2").arg(QLatin1String(c.name)).arg(i);
    }
    r.Prepare();
    ASSERT_EQ(r.PreparedPages().size(), 1u);
    for (const auto& c : columns) {
        const ReportMemo* m = r.PreparedPages()[0].FindMemo(QLatin1String(c.name));
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->lines.size(), 100);
        EXPECT_EQ(m->lines.value(0), QStringLiteral("%1 0").arg(QLatin1String(c.name)));
    }
}

namespace {

// A list report of count numbered lines, prepared.
Report preparedList(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << NumberedLine(i);
    Report r = ListReport(QStringLiteral("Riepilogo schede"));
    FillListReport(r, QStringLiteral("Riepilogo beneficiari ed esecutori"), lines);
    r.Prepare();
    return r;
}

} // namespace

// A disk that fills up while a list is printed to a file: the printing stops
// at the next page, the error is raised, and the old file stays whole with
// nothing left beside it.
TEST(PrintToFile, AFullDiskStopsThePrintingAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    WriteFileBytes(path, "vecchio");
    const Report list = preparedList(20000);
    const int pageCount = list.Prepared().PageCount();
    ASSERT_GT(pageCount, 300);

    int writes = 0, painted = 0;
    const FaultHookScope full([&](fileio::Step step, const QString& at, qint64) -> std::optional<fileio::Fault> {
        if (step == fileio::Step::Write && fileio::IsReplacementTemporary(at) && ++writes == 1)
            return fileio::Fault{ENOSPC, 100};
        return std::nullopt;
    });
    const SeamGuard pages(&SetPagePaintedHookForTests, [&painted](int done) { painted = done; });
    try {
        PrintToFile(list.Prepared(), path, QStringLiteral("Lista"));
        ADD_FAILURE() << "a full disk was not reported";
    } catch (const IoError& e) {
        EXPECT_EQ(e.op(), IoError::Op::Write);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_LT(painted, pageCount / 2) << "pages went on being painted for a file that could not take them";
    EXPECT_EQ(ReadFileBytes(path), QByteArray("vecchio"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.pdf")});
}

// A range that the document does not reach prints nothing: no file is
// written, not even an empty one, and the old one stays.
TEST(PrintToFile, NothingToPrintLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    WriteFileBytes(path, "vecchio");
    PrintChoices choices;
    choices.pages.addRange(5, 9);
    PrintToFile(preparedList(10).Prepared(), path, QStringLiteral("Lista"), choices);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("vecchio"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.pdf")});
}
