#include "core/platform/report/report.h"

#include "core/platform/clock.h"
#include "core/platform/formats.h"
#include "core/platform/report/memotext.h"

#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

QStringList ReportMemo::Lines() const
{
    if (text.isEmpty())
        return lines;
    return text.split(QLatin1Char('\n')) + lines;
}

void ReportMemo::ClearLines()
{
    text.clear();
    lines.clear();
}

QSizeF ReportPicture::SourceSize() const
{
    if (drawing && !drawingSize.isEmpty())
        return drawingSize;
    if (!svg.isEmpty()) {
        QSvgRenderer renderer(svg);
        if (renderer.isValid())
            return renderer.viewBoxF().size();
    }
    if (!image.isNull())
        return QSizeF(image.size());
    return {};
}

QRectF ReportPicture::TargetRect() const
{
    const QSizeF source = SourceSize();
    if (source.isEmpty())
        return rect;
    const QSizeF fitted = source.scaled(rect.size(), Qt::KeepAspectRatio);
    return QRectF(rect.left() + (rect.width() - fitted.width()) / 2, rect.top() + (rect.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

QString ObjectName(const ReportObject& object)
{
    return std::visit([](const auto& o) { return o.name; }, object);
}

void ShiftObject(ReportObject& object, double dx, double dy)
{
    if (auto* m = std::get_if<ReportMemo>(&object))
        m->rect.translate(dx, dy);
    else if (auto* p = std::get_if<ReportPicture>(&object))
        p->rect.translate(dx, dy);
    else if (auto* l = std::get_if<ReportLine>(&object)) {
        l->from += QPointF(dx, dy);
        l->to += QPointF(dx, dy);
    }
}

ReportMemo& ReportContainer::AddMemo(const QString& name, const QRectF& rect, const ReportFont& font,
                                     const QString& text)
{
    ReportMemo m;
    m.name = name;
    m.rect = rect;
    m.font = font;
    m.text = text;
    objects.emplace_back(std::move(m));
    return std::get<ReportMemo>(objects.back());
}

ReportPicture& ReportContainer::AddPicture(const QString& name, const QRectF& rect)
{
    ReportPicture p;
    p.name = name;
    p.rect = rect;
    objects.emplace_back(std::move(p));
    return std::get<ReportPicture>(objects.back());
}

ReportLine& ReportContainer::AddLine(const QString& name, const QPointF& from, const QPointF& to, double width)
{
    ReportLine l;
    l.name = name;
    l.from = from;
    l.to = to;
    l.width = width;
    objects.emplace_back(std::move(l));
    return std::get<ReportLine>(objects.back());
}

void ReportPage::SetA4(PageOrientation o)
{
    paper = QPageSize(QPageSize::A4);
    orientation = o;
}

void ReportPage::SetCustomPaper(double width, double height, PageOrientation o, const QString& paperName)
{
    paper = QPageSize(QSizeF(width, height), QPageSize::Millimeter, paperName, QPageSize::ExactMatch);
    orientation = o;
}

namespace {
QSizeF orientedSize(const QPageSize& paper, PageOrientation o)
{
    const QSizeF s = paper.size(QPageSize::Millimeter);
    const bool wide = s.width() > s.height();
    if ((o == PageOrientation::Landscape) != wide)
        return s.transposed();
    return s;
}
} // namespace

QSizeF ReportPage::Size() const
{
    return orientedSize(paper, orientation);
}

ReportBand& ReportPage::AddBand(const QString& name, BandKind kind, double height)
{
    bands.emplace_back();
    ReportBand& b = bands.back();
    b.name = name;
    b.kind = kind;
    b.height = height;
    return b;
}

QSizeF PreparedPage::Size() const
{
    return orientedSize(paper, orientation);
}

const ReportMemo* PreparedPage::FindMemo(const QString& name) const
{
    for (const ReportObject& o : objects)
        if (const auto* m = std::get_if<ReportMemo>(&o); m && m->name == name)
            return m;
    return nullptr;
}

ReportPage& Report::AddPage(const QString& pageName)
{
    pages.emplace_back();
    pages.back().name = pageName;
    return pages.back();
}

ReportPage* Report::FindPage(const QString& pageName)
{
    for (ReportPage& p : pages)
        if (p.name == pageName)
            return &p;
    return nullptr;
}

ReportObject* Report::FindObject(const QString& objectName)
{
    for (ReportPage& p : pages) {
        for (ReportObject& o : p.objects)
            if (ObjectName(o) == objectName)
                return &o;
        for (ReportBand& b : p.bands)
            for (ReportObject& o : b.objects)
                if (ObjectName(o) == objectName)
                    return &o;
    }
    return nullptr;
}

ReportMemo* Report::FindMemo(const QString& objectName)
{
    ReportObject* o = FindObject(objectName);
    return o ? std::get_if<ReportMemo>(o) : nullptr;
}

const ReportMemo* Report::FindMemo(const QString& objectName) const
{
    return const_cast<Report*>(this)->FindMemo(objectName);
}

ReportBand* Report::FindBand(const QString& bandName)
{
    for (ReportPage& p : pages)
        for (ReportBand& b : p.bands)
            if (b.name == bandName)
                return &b;
    return nullptr;
}

namespace {

constexpr double kEps = 1e-9;

struct Stamp {
    QString date;
    QString time;
};

ReportObject prepared(ReportObject o, double dx, double dy, const Stamp& stamp)
{
    ShiftObject(o, dx, dy);
    if (auto* m = std::get_if<ReportMemo>(&o); m && m->expandsVariables) {
        m->text.replace(QLatin1String("[DATE]"), stamp.date);
        m->text.replace(QLatin1String("[TIME]"), stamp.time);
    }
    return o;
}

QRectF boundsOf(const ReportObject& o)
{
    if (const auto* m = std::get_if<ReportMemo>(&o))
        return m->rect;
    if (const auto* p = std::get_if<ReportPicture>(&o))
        return p->rect;
    const auto& l = std::get<ReportLine>(o);
    return QRectF(l.from, l.to).normalized();
}

// An object of a band on its way down the pages, placed relative to the top
// of what is left of the band. A memo that meets a page break is laid out
// once and then hands on the lines not printed yet, so a long list costs
// the same on every page whatever came before it.
struct Flowing {
    ReportObject object;
    MemoTextLayout layout;
    bool laidOut = false;
    qsizetype printed = 0; // lines already on earlier pages

    const MemoTextLayout& Layout()
    {
        if (!laidOut) {
            layout = LayoutMemoText(std::get<ReportMemo>(object));
            laidOut = true;
        }
        return layout;
    }
    qsizetype Left() { return Layout().lines.size() - printed; }

    // The memo showing count of the lines left, in a frame of the given height.
    ReportMemo Piece(qsizetype count, double height)
    {
        ReportMemo piece = std::get<ReportMemo>(object);
        piece.text.clear();
        // Laid out already: they print as they are.
        piece.lines = Layout().lines.mid(printed, count);
        piece.linePitch = Layout().lineHeight;
        piece.rect.setHeight(height);
        return piece;
    }

    // What a page shows of it: the object itself, or the lines a memo has left.
    ReportObject Shown()
    {
        if (!laidOut || printed == 0)
            return object;
        const auto& m = std::get<ReportMemo>(object);
        return Piece(Left(), m.rect.height());
    }
};

// How many of a memo's lines left fit above a cut.
qsizetype fitting(Flowing& f, double cut)
{
    const auto& m = std::get<ReportMemo>(f.object);
    const MemoTextLayout& layout = f.Layout();
    if (layout.lineHeight <= 0)
        return f.Left();
    const double room = cut - m.rect.top() - m.gapY;
    return std::clamp<qsizetype>(qsizetype(std::floor(room / layout.lineHeight + kEps)), 0, f.Left());
}

bool crosses(const QRectF& r, double cut)
{
    return r.top() < cut - kEps && r.bottom() > cut + kEps;
}

// Where a band that does not fit breaks: at the room it has, raised to the
// end of the last whole line of every memo whose lines go on, so that what
// follows on the next page starts with the first line not printed.
double breakAt(std::vector<Flowing>& objects, double room)
{
    double cut = room;
    for (bool raised = true; raised;) {
        raised = false;
        for (Flowing& f : objects) {
            const auto* m = std::get_if<ReportMemo>(&f.object);
            if (!m || !crosses(m->rect, cut))
                continue;
            const qsizetype fit = fitting(f, cut);
            if (fit >= f.Left()) // only blank space of the memo crosses
                continue;
            const double lineEnd =
                fit > 0 ? m->rect.top() + m->gapY + double(fit) * f.Layout().lineHeight : m->rect.top();
            if (lineEnd < cut - kEps) {
                cut = lineEnd;
                raised = true;
            }
        }
    }
    return cut;
}

// Cuts a band's objects at a height: what lies above the cut stays on this
// page, the rest (moved up by the cut) continues on the next one. A memo that
// crosses the cut keeps the lines that fit and hands the others on.
// Returns whether anything at all was placed above the cut.
bool splitBand(std::vector<Flowing>& objects, double cut, std::vector<ReportObject>& here, std::vector<Flowing>& rest)
{
    bool progress = false;
    for (Flowing& f : objects) {
        auto* m = std::get_if<ReportMemo>(&f.object);
        const QRectF r = boundsOf(f.object);
        if (r.bottom() <= cut + kEps || (!m && r.top() < cut)) {
            here.push_back(f.Shown());
            progress = true;
            continue;
        }
        if (r.top() >= cut - kEps) {
            ShiftObject(f.object, 0, -cut);
            rest.push_back(std::move(f));
            continue;
        }
        const qsizetype fit = fitting(f, cut);
        here.emplace_back(f.Piece(fit, cut - r.top()));
        progress = progress || fit > 0;

        f.printed += fit;
        const double needed = double(f.Left()) * f.Layout().lineHeight + 2 * m->gapY;
        m->rect = QRectF(r.left(), 0, r.width(), std::max(r.bottom() - cut, needed));
        rest.push_back(std::move(f));
    }
    return progress;
}

double extent(const std::vector<Flowing>& objects)
{
    double bottom = 0;
    for (const Flowing& f : objects)
        bottom = std::max(bottom, boundsOf(f.object).bottom());
    return bottom;
}

class PageBuilder {
public:
    PageBuilder(const ReportPage& page, const Stamp& stamp, std::vector<PreparedPage>& out)
        : page_(page), stamp_(stamp), out_(out)
    {
        const QSizeF size = page.Size();
        top_ = page.topMargin;
        limit_ = size.height() - page.bottomMargin;
        newPage();
    }

    void place(const ReportBand& band)
    {
        std::vector<Flowing> objects;
        objects.reserve(band.objects.size());
        for (const ReportObject& o : band.objects)
            objects.push_back(Flowing{o, {}, false, 0});
        double height = band.height;
        for (;;) {
            const double room = limit_ - y_;
            if (height <= room + kEps) {
                put(objects, y_);
                y_ += height;
                return;
            }
            const bool fresh = y_ <= top_ + kEps;
            if (!band.allowSplit) {
                if (fresh) { // taller than a page: it overflows the one page it gets
                    put(objects, y_);
                    y_ += height;
                    return;
                }
                newPage();
                continue;
            }
            const double cut = breakAt(objects, room);
            std::vector<ReportObject> here;
            std::vector<Flowing> rest;
            const bool progress = splitBand(objects, cut, here, rest);
            if (fresh && !progress) {
                // Nothing fits even on an empty page: print it as it is.
                put(objects, y_);
                y_ += height;
                return;
            }
            for (const ReportObject& o : here)
                out_.back().objects.push_back(prepared(o, page_.leftMargin, y_, stamp_));
            if (rest.empty()) {
                // Only blank space of the band is left: no page for it alone.
                y_ = limit_;
                return;
            }
            newPage();
            height = std::max(height - cut, extent(rest));
            objects = std::move(rest);
        }
    }

private:
    void newPage()
    {
        PreparedPage p;
        p.paper = page_.paper;
        p.orientation = page_.orientation;
        for (const ReportObject& o : page_.objects)
            p.objects.push_back(prepared(o, page_.leftMargin, page_.topMargin, stamp_));
        out_.push_back(std::move(p));
        y_ = top_;
    }

    void put(std::vector<Flowing>& objects, double y)
    {
        for (Flowing& f : objects)
            out_.back().objects.push_back(prepared(f.Shown(), page_.leftMargin, y, stamp_));
    }

    const ReportPage& page_;
    const Stamp& stamp_;
    std::vector<PreparedPage>& out_;
    double top_ = 0;
    double limit_ = 0;
    double y_ = 0;
};

} // namespace

void Report::Prepare()
{
    prepared_.clear();
    const QDateTime now = Now();
    const Stamp stamp{DateToStr(now.date()), now.time().toString(QStringLiteral("hh:mm:ss"))};
    for (const ReportPage& page : pages) {
        PageBuilder builder(page, stamp, prepared_);
        // Titles first, then the data, then the footers, whatever the order
        // in which the bands were added.
        for (BandKind kind : {BandKind::Title, BandKind::Data, BandKind::Footer})
            for (const ReportBand& band : page.bands)
                if (band.kind == kind)
                    builder.place(band);
    }
}
