#pragma once
#include "core/platform/report/pdffinish.h"
#include "core/platform/report/report.h"

#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// One renderer for every output: the painter's transform must map one unit to
// one millimetre of paper, the origin at the paper's top left corner.
void PaintPage(QPainter& painter, const PreparedPage& page);
// One memo, for drawing code that wants the report's text handling.
void PaintMemo(QPainter& painter, const ReportMemo& memo);

// The page's paper and orientation with no margins: the painter's origin is
// then the corner of the paper, where the page's own margins are measured from.
QPageLayout PageLayoutOf(const PreparedPage& page);

// What the user chose in the print dialog: which pages, how many copies and
// in what order.
struct PrintChoices {
    QPageRanges pages; // numbered from 1; empty: every page
    int copies = 1;
    // Copies one after the other, each whole (1 2 3 1 2 3), or each page
    // as many times as there are copies before the next (1 1 2 2 3 3).
    bool collate = true;
    bool lastPageFirst = false;
};

// The pages of a document of pageCount pages that go to the printer, as
// indexes from 0, in the order they go: the chosen pages that the document
// has (none when the range lies past its end), first or last page first,
// once for every copy.
std::vector<int> PagesInPrintOrder(int pageCount, const PrintChoices& choices);

// Paints the chosen pages in their order (every page once, as they come,
// unless choices say otherwise) onto a printer or a PDF writer whose painter
// origin lies at the paper's corner (a printer in full-page mode). The device
// takes each page's paper and orientation. False when the device cannot be
// painted on; with no page to paint the device is left alone.
bool PaintPages(const std::vector<PreparedPage>& pages, QPagedPaintDevice& device, const PrintChoices& choices = {});
// The same, making each page as it is painted.
bool PaintPages(const PreparedReport& pages, QPagedPaintDevice& device, const PrintChoices& choices = {});

// The pages a print or a preview shows: the prepared ones, or the report
// prepared on the way when it was not.
PreparedReport PagesToPrint(const Report& report);
// A page as an image on white, dotsPerMm pixels to the millimetre.
QImage RenderPageImage(const PreparedPage& page, double dotsPerMm);

// Writes the prepared pages (preparing first when there are none) to a PDF
// file: title, subject, author, creator and producer in the document
// information and, the same, in its XMP metadata; streams uncompressed, no
// password and nothing forbidden. The file is replaced only once the new one
// is complete. Raises IoError when the file cannot be written.
void ExportPdf(const Report& report, const QString& path, const PdfInfo& info, int dpi = 600);
// The same for pages as they are, the chosen ones in their order (at least
// one).
void WritePdf(const std::vector<PreparedPage>& pages, const QString& path, const PdfInfo& info,
              const PrintChoices& choices = {}, int dpi = 600);

// Prints the chosen pages, in their order, to a PDF file as Qt's writer
// writes it, its streams compressed, under the title given. Each page goes
// into the file as soon as it is painted, so memory stays flat however many
// pages there are; the file replaces the old one only once complete, and a
// failure leaves the old one as it was. With no page to print the file is
// left alone. Raises IoError when the file cannot be written.
void PrintToFile(const PreparedReport& pages, const QString& path, const QString& title,
                 const PrintChoices& choices = {}, int dpi = 600);
// Test seam: called while a file is printed, after every page painted, with
// the number painted so far. nullptr removes it.
void SetPagePaintedHookForTests(std::function<void(int painted)> hook);
