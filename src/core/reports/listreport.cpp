#include "core/reports/listreport.h"

#include <stdexcept>

namespace {
// The layout was designed in pixels at 96 dots per inch.
constexpr double px(double pixels)
{
    return pixels * 25.4 / 96.0;
}
const QColor kSlateGrey(0x70, 0x80, 0x90);
// Height of one line of the list, pixels.
constexpr double kLinePitch = 12.822;
} // namespace

Report ListReport(const QString& reportName)
{
    Report r;
    r.name = reportName;
    ReportPage& page = r.AddPage(QStringLiteral("Page1"));
    page.SetA4(PageOrientation::Landscape);
    page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 10.0;

    ReportFont title;
    title.family = QStringLiteral("Verdana");
    title.size = 9;
    title.bold = true;
    ReportBand& header = page.AddBand(QStringLiteral("ReportTitle"), BandKind::Title, 8.0);
    ReportMemo& txtTitolo =
        header.AddMemo(QStringLiteral("txtTitolo"), QRectF(2.0, 1.0, 273.0, 5.0), title, QStringLiteral("Riepilogo"));
    txtTitolo.color = Qt::white;
    txtTitolo.fill = kSlateGrey;
    txtTitolo.alignment = Qt::AlignCenter;

    ReportFont courier;
    courier.family = QStringLiteral("Courier New");
    courier.size = 8;
    ReportBand& data = page.AddBand(QStringLiteral("MasterData"), BandKind::Data, 28.0);
    data.allowSplit = true;
    ReportMemo& txtRiepilogo = data.AddMemo(QStringLiteral("txtRiepilogo"), QRectF(3.0, 0.0, 273.0, 27.0), courier);
    // A line wider than the memo is cut, never wrapped.
    txtRiepilogo.wordWrap = false;
    // The memo is sized at so much per line and its lines fill it from top
    // to bottom, so that pages break and the footer lands where those
    // heights put them, whatever font stands in for Courier New.
    txtRiepilogo.linePitch = px(kLinePitch);
    txtRiepilogo.gapY = 0;

    ReportFont footerFont = title;
    footerFont.size = 8;
    ReportBand& footer = page.AddBand(QStringLiteral("Footer"), BandKind::Footer, 8.0);
    ReportMemo& txtPagina = footer.AddMemo(QStringLiteral("txtPagina"), QRectF(3.0, 2.0, 272.0, 5.0), footerFont,
                                           QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
    txtPagina.expandsVariables = true;
    txtPagina.color = Qt::white;
    txtPagina.fill = kSlateGrey;
    txtPagina.alignment = Qt::AlignCenter;
    return r;
}

void FillListReport(Report& r, const QString& title, const QStringList& lines)
{
    ReportMemo* txtTitolo = r.FindMemo(QStringLiteral("txtTitolo"));
    ReportMemo* txtRiepilogo = r.FindMemo(QStringLiteral("txtRiepilogo"));
    ReportBand* band = r.FindBand(QStringLiteral("MasterData"));
    if (!txtTitolo || !txtRiepilogo || !band)
        throw std::logic_error("not a list report");
    txtTitolo->text = title;
    txtRiepilogo->ClearLines();
    // Each line of the list prints as one line, as the list shows it.
    txtRiepilogo->lines = lines;
    txtRiepilogo->rect.setHeight(px(double(lines.size()) * kLinePitch));
    band->height = txtRiepilogo->rect.height() + px(10);
}
