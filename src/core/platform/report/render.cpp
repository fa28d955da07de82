/*
 * Paints prepared report pages with a QPainter whose unit is one millimetre, and sends them to
 * paged devices, images and PDF files. PaintPage passes each object to the memo, picture or line
 * painter. paintInOrder walks the order that PagesInPrintOrder gives, sets each page's paper on
 * the device and scales device dots to millimetres. WritePdf paints the whole document into
 * memory, rewrites it with FinishPdf, then replaces the file. PrintToFile instead streams the
 * writer's output through FileSink into the replacement file, building one page at a time with
 * PageAtATime.
 */
#include "core/platform/report/render.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"
#include "core/platform/report/memotext.h"

#include <QBuffer>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <algorithm>
#include <exception>

void PaintMemo(QPainter& p, const ReportMemo& m)
{
    // The save/restore pair keeps this memo's fill, clip and pen from reaching the objects painted
    // after it.
    p.save();
    if (m.fill.isValid())
        p.fillRect(m.rect, m.fill);
    if (m.clip)
        p.setClipRect(m.rect, Qt::IntersectClip);
    const MemoTextLayout layout = LayoutMemoText(m);
    if (!layout.lines.isEmpty()) {
        // The gaps shrink the frame on every side: a rect 50 mm wide with gapX 2 leaves text
        // between 2 and 48.
        const QRectF inner = m.rect.adjusted(m.gapX, m.gapY, -m.gapX, -m.gapY);
        const double total = layout.lines.size() * layout.lineHeight;
        double y = inner.top();
        // With an inner height of 20 and three lines of 5, total is 15: centred text starts 2.5
        // below the top, bottom-aligned text 15 above the bottom. If the text is taller than the
        // frame, the start lies above the top.
        if (m.alignment & Qt::AlignVCenter)
            y = inner.top() + (inner.height() - total) / 2;
        else if (m.alignment & Qt::AlignBottom)
            y = inner.bottom() - total;
        const QFont font = MemoFont(m.font);
        const QFontMetricsF fm(font);
        p.setPen(m.color);
        for (const QString& line : layout.lines) {
            // Lines wholly outside the frame are not drawn at all, so that a
            // PDF carries no text the page does not show.
            if (m.clip && (y >= m.rect.bottom() || y + layout.lineHeight <= m.rect.top())) {
                y += layout.lineHeight;
                continue;
            }
            // Metrics are in the font's enlarged units; dividing by kTextUnitsPerMm gives
            // millimetres for alignment.
            const double w = fm.horizontalAdvance(line) / kTextUnitsPerMm;
            double x = inner.left();
            if (m.alignment & Qt::AlignHCenter)
                x = inner.left() + (inner.width() - w) / 2;
            else if (m.alignment & Qt::AlignRight)
                x = inner.right() - w;
            p.save();
            // y is the top of the line, so adding the ascent puts the pen on the baseline. The
            // scale below draws the font at its enlarged size back at millimetre size.
            p.translate(x, y + layout.ascent);
            p.scale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm);
            p.setFont(font);
            p.drawText(QPointF(0, 0), line);
            p.restore();
            y += layout.lineHeight;
        }
    }
    p.restore();
}

namespace {

void paintPicture(QPainter& p, const ReportPicture& pic)
{
    const QRectF target = pic.TargetRect();
    p.save();
    // TargetRect fits the source inside rect, keeping its aspect ratio and centring it. Only that
    // area is whitened, and painting is clipped to the full frame.
    p.setClipRect(pic.rect, Qt::IntersectClip);
    p.fillRect(target, Qt::white);
    // A drawing callback wins over SVG, and SVG wins over a bitmap.
    if (pic.drawing && !pic.drawingSize.isEmpty()) {
        p.translate(target.topLeft());
        // The callback paints in drawingSize units: a 100×50 drawing into a 40×20 target is scaled
        // by 0.4 on each axis.
        p.scale(target.width() / pic.drawingSize.width(), target.height() / pic.drawingSize.height());
        pic.drawing(p);
    } else if (!pic.svg.isEmpty()) {
        QSvgRenderer renderer(pic.svg);
        renderer.render(&p, target);
    } else if (!pic.image.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, pic.image);
    }
    p.restore();
}

void paintLine(QPainter& p, const ReportLine& l)
{
    p.save();
    QPen pen(l.color);
    pen.setWidthF(l.width);
    // Flat caps make the stroke end exactly at from and to instead of half a width beyond them.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(l.from, l.to);
    p.restore();
}

} // namespace

void PaintPage(QPainter& painter, const PreparedPage& page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ReportObject& o : page.objects) {
        if (const auto* m = std::get_if<ReportMemo>(&o))
            PaintMemo(painter, *m);
        else if (const auto* pic = std::get_if<ReportPicture>(&o))
            paintPicture(painter, *pic);
        else
            paintLine(painter, std::get<ReportLine>(o));
    }
}

QPageLayout PageLayoutOf(const PreparedPage& page)
{
    return QPageLayout(page.paper,
                       page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

std::vector<int> PagesInPrintOrder(int pageCount, const PrintChoices& choices)
{
    std::vector<int> chosen;
    // Choices number pages from 1 and the result from 0. With 3 pages and the range 2–5, chosen is
    // {1, 2}.
    for (int i = 0; i < pageCount; ++i)
        if (choices.pages.isEmpty() || choices.pages.contains(i + 1))
            chosen.push_back(i);
    if (choices.lastPageFirst)
        std::reverse(chosen.begin(), chosen.end());
    // A copy count below 1 still prints one copy.
    const int copies = std::max(1, choices.copies);
    std::vector<int> order;
    order.reserve(chosen.size() * size_t(copies));
    // For chosen {0, 1} and 2 copies, collated gives 0 1 0 1 and uncollated gives 0 0 1 1.
    if (choices.collate) {
        for (int copy = 0; copy < copies; ++copy)
            order.insert(order.end(), chosen.begin(), chosen.end());
    } else {
        for (int page : chosen)
            order.insert(order.end(), size_t(copies), page);
    }
    return order;
}

namespace {

// Paints the pages of the order onto the device, pageAt(index) giving each
// page; afterPage(painted), when given, is asked after every page whether to
// go on.
template <typename PageAt>
bool paintInOrder(int pageCount, PageAt&& pageAt, QPagedPaintDevice& device, const PrintChoices& choices,
                  const std::function<bool(int painted)>& afterPage = {})
{
    const std::vector<int> order = PagesInPrintOrder(pageCount, choices);
    // With nothing to print, the device is never touched and the call counts as a success.
    if (order.empty())
        return true;
    // The first page's paper is set before the painter begins. Later pages set theirs before
    // newPage, so it applies to the page being opened.
    QPageLayout layout = PageLayoutOf(pageAt(order.front()));
    // Full-page mode puts the origin at the paper corner, as PaintPage expects, whatever margins
    // the device has.
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = 0; i < order.size(); ++i) {
        const PreparedPage& page = pageAt(order[i]);
        if (i > 0) {
            QPageLayout next = PageLayoutOf(page);
            next.setMode(QPageLayout::FullPageMode);
            // The layout is reset only when it differs, so a run of identical pages leaves the
            // device alone.
            if (!next.isEquivalentTo(device.pageLayout()))
                device.setPageLayout(next);
            if (!device.newPage())
                return false;
        }
        painter.save();
        // Logical dots per inch over 25.4 gives dots per millimetre, so 600 dpi becomes about
        // 23.6. The save/restore keeps the scale from piling up from page to page.
        const double dotsPerMm = device.logicalDpiX() / 25.4;
        painter.scale(dotsPerMm, device.logicalDpiY() / 25.4);
        PaintPage(painter, page);
        painter.restore();
        // The callback gets the count painted so far, starting at 1. Returning false stops at once
        // and reports failure.
        if (afterPage && !afterPage(int(i) + 1))
            return false;
    }
    return painter.end();
}

// One page of a prepared report at a time: the one last asked for is kept,
// for copies that are not collated.
class PageAtATime {
public:
    explicit PageAtATime(const PreparedReport& pages) : pages_(pages) { }
    // The index starts at -1, so the first call always builds a page. The returned reference stays
    // valid until a call with a different index.
    const PreparedPage& operator()(int index)
    {
        if (index != index_) {
            page_ = pages_.Page(index);
            index_ = index;
        }
        return page_;
    }

private:
    // Only a reference is kept: the prepared report must outlive this object.
    const PreparedReport& pages_;
    PreparedPage page_;
    int index_ = -1;
};

} // namespace

bool PaintPages(const std::vector<PreparedPage>& pages, QPagedPaintDevice& device, const PrintChoices& choices)
{
    return paintInOrder(
        int(pages.size()), [&pages](int index) -> const PreparedPage& { return pages[size_t(index)]; }, device,
        choices);
}

bool PaintPages(const PreparedReport& pages, QPagedPaintDevice& device, const PrintChoices& choices)
{
    return paintInOrder(pages.PageCount(), PageAtATime(pages), device, choices);
}

QImage RenderPageImage(const PreparedPage& page, double dotsPerMm)
{
    const QSizeF mm = page.Size();
    // The pixel size is the page size rounded: a 210 mm width at 10 dots per mm gives 2100 pixels.
    // The format has no alpha, hence the white fill below.
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm), QImage::Format_RGB32);
    // The resolution is stored as dots per metre, so it is dotsPerMm times 1000.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(dotsPerMm, dotsPerMm);
    PaintPage(painter, page);
    painter.end();
    return image;
}

namespace {
QString xmlEscaped(const QString& s)
{
    return s.toHtmlEscaped();
}
} // namespace

QByteArray PdfXmpMetadata(const PdfInfo& info)
{
    // Title fills %1, author %2 as dc:creator, subject %3 as the description, creator %4 as
    // CreatorTool, producer %5. The multi-argument arg substitutes them all in one pass, so a %
    // inside a value is not substituted again.
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "  <rdf:Description rdf:about=\"\"\n"
            "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
            "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
            "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
            "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
            "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt></dc:description>\n"
            "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
            "   <pdf:Producer>%5</pdf:Producer>\n"
            "  </rdf:Description>\n"
            " </rdf:RDF>\n"
            "</x:xmpmeta>\n"
            "<?xpacket end=\"w\"?>")
            .arg(xmlEscaped(info.title), xmlEscaped(info.author), xmlEscaped(info.subject), xmlEscaped(info.creator),
                 xmlEscaped(info.producer));
    return xmp.toUtf8();
}

void WritePdf(const std::vector<PreparedPage>& pages, const QString& path, const PdfInfo& info,
              const PrintChoices& choices, int dpi)
{
    // The PDF is painted into memory first because FinishPdf needs the complete bytes to rewrite
    // them.
    QBuffer painted;
    painted.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&painted);
        writer.setResolution(dpi);
        if (!PaintPages(pages, writer, choices))
            throw IoError(IoError::Op::Create, path, QStringLiteral("impossibile creare il documento PDF"));
    }
    QByteArray finished;
    // Any standard exception from finishing becomes an IoError naming the target path, so callers
    // handle one error type.
    try {
        finished = FinishPdf(painted.data(), info);
    } catch (const std::exception& e) {
        throw IoError(IoError::Op::Write, path, QString::fromStdString(e.what()));
    }
    // Renamed over the old file only when complete: a failure leaves the
    // earlier PDF as it was.
    fileio::ReplaceFile(
        path, [&finished](int fd, const QString& temporary) { fileio::WriteAll(fd, finished, 0, temporary); });
}

void ExportPdf(const Report& report, const QString& path, const PdfInfo& info, int dpi)
{
    // Empty choices mean every page, once, in order.
    WritePdf(PagesToPrint(report).AllPages(), path, info, {}, dpi);
}

PreparedReport PagesToPrint(const Report& report)
{
    // The report's own prepared pages are reused when there are any. Otherwise a fresh preparation
    // is made and not stored in the report.
    if (report.Prepared().PageCount() > 0)
        return report.Prepared();
    return PreparedReport(report);
}

namespace {

std::function<void(int)>& pagePaintedHook()
{
    // A function-local static gives one hook per process, created on first use.
    static std::function<void(int)> hook;
    return hook;
}

// The file Qt's PDF writer writes, through the program's own file steps. The
// writer sends many small pieces: they go to the file in large blocks. A
// failure cannot travel through the writer: it is kept, later writes are
// refused, and Finish raises it once the writer is done.
class FileSink final : public QIODevice {
public:
    FileSink(int fd, const QString& path) : fd_(fd), path_(path)
    {
        // Reserving the block means appends until the first flush need no reallocation.
        block_.reserve(kBlock);
        open(QIODevice::WriteOnly);
    }

    bool Failed() const { return bool(failure_); }

    // Writes what is left, then raises the first failure, if any.
    void Finish()
    {
        flushBlock();
        if (failure_)
            std::rethrow_exception(failure_);
    }

protected:
    // The sink only writes; any read fails.
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        // After a failure every write returns -1, so the writer sees an error while the exception
        // itself waits for Finish.
        if (failure_)
            return -1;
        block_.insert(block_.end(), data, data + size);
        // A block is flushed once it reaches 64 KiB. One large write is flushed whole, whatever
        // its size.
        if (qint64(block_.size()) >= kBlock)
            flushBlock();
        return failure_ ? -1 : size;
    }

private:
    static constexpr qint64 kBlock = 64 * 1024;

    void flushBlock()
    {
        if (failure_ || block_.empty())
            return;
        try {
            // Each block is written at the offset just past what is already written. The offset
            // moves only after a write succeeds.
            fileio::WriteAll(fd_, QByteArrayView(block_.data(), qsizetype(block_.size())), written_, path_);
            written_ += qint64(block_.size());
            block_.clear();
        } catch (...) {
            // The exception is kept because it cannot pass through Qt's writer. The block is not
            // cleared, and later flushes return at once.
            failure_ = std::current_exception();
        }
    }

    int fd_;
    QString path_;
    std::vector<char> block_;
    qint64 written_ = 0;
    std::exception_ptr failure_;
};

} // namespace

void SetPagePaintedHookForTests(std::function<void(int painted)> hook)
{
    pagePaintedHook() = std::move(hook);
}

void PrintToFile(const PreparedReport& pages, const QString& path, const QString& title, const PrintChoices& choices,
                 int dpi)
{
    // Returning here means no temporary file is made and the old file stays as it was.
    if (PagesInPrintOrder(pages.PageCount(), choices).empty())
        return;
    fileio::ReplaceFile(path, [&](int fd, const QString& temporary) {
        // The sink writes to the temporary file that ReplaceFile provides, and its errors name
        // that file.
        FileSink file(fd, temporary);
        bool painted = false;
        {
            QPdfWriter writer(&file);
            writer.setResolution(dpi);
            writer.setTitle(title);
            // A file that can no longer be written gets no more pages.
            painted = paintInOrder(pages.PageCount(), PageAtATime(pages), writer, choices, [&file](int done) {
                if (pagePaintedHook())
                    pagePaintedHook()(done);
                return !file.Failed();
            });
        }
        // Finish runs after the writer is destroyed, so nothing writes after the last block. It
        // runs before the painting check, so a write failure raises its own error instead of the
        // general one.
        file.Finish();
        if (!painted)
            throw IoError(IoError::Op::Create, path, QStringLiteral("impossibile creare il documento PDF"));
    });
}
