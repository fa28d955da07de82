#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/report/memotext.h"
#include "core/platform/report/render.h"
#include "core/platform/report/report.h"
#include "support/ink.h"
#include "core/reports/listreport.h"
#include "support/files.h"
#include "support/readonly.h"
#include "support/tools.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_EQ(LayoutMemoText(m).lines, QStringList({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("AB")}));

    // No breaking at slashes or hyphens, only at blanks.
    m.text = QStringLiteral("DUEMILACINQUECENTO/05-XX");
    EXPECT_EQ(LayoutMemoText(m).lines.size(), 1);

    m.wordWrap = false;
    m.text = QStringLiteral("AAAA BBBB CCCC DDDD\nsecond");
    EXPECT_EQ(LayoutMemoText(m).lines, QStringList({QStringLiteral("AAAA BBBB CCCC DDDD"), QStringLiteral("second")}));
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
    const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("PRIMA RIGA"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TERZA"))) << text.toStdString();
}

TEST(ReportPrepare, DateAndTimeAreFilledInAndOtherBracketsStayLiteral)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    Report r;
    ReportPage& page = r.AddPage();
    page.AddMemo(QStringLiteral("a"), QRectF(0, 0, 100, 5), verdana(),
                 QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
    page.AddMemo(QStringLiteral("b"), QRectF(0, 10, 100, 5), verdana(), QStringLiteral("[Importo] [1+1] [date]"));
    r.Prepare();
    const PreparedPage& p = r.PreparedPages().at(0);
    EXPECT_EQ(p.FindMemo(QStringLiteral("a"))->text, QStringLiteral("Stampa eseguita in data 07/03/2024 alle ore 09:05:03"));
    EXPECT_EQ(p.FindMemo(QStringLiteral("b"))->text, QStringLiteral("[Importo] [1+1] [date]"));
    // The template keeps its text for the next preparation.
    EXPECT_EQ(r.FindMemo(QStringLiteral("a"))->text, QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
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
    ExportPdf(r, path, PdfInfo{QStringLiteral("Scheda"), QStringLiteral("Versalio"), QStringLiteral("Mario Rossi"),
                               QStringLiteral("Scheda esecutore")});

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("2"), path});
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

    const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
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
            } else if (!m->text.isEmpty()) {
                printed += m->text.split(QLatin1Char('\n'));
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
