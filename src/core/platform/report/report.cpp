#include "core/platform/report/report.h"

#include "core/platform/clock.h"
#include "core/platform/formats.h"
#include "core/platform/report/memotext.h"
#include "core/platform/text.h"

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
// of what is left of the band. A memo that meets a page break hands on the
// lines not printed yet, so a long list costs the same on every page whatever
// came before it. Only the memo's text is laid out, once: its appended lines
// are a line each, taken from the memo's own list when a page shows them.
struct Flowing {
    ReportObject object;
    QStringList textLines; // the memo's text as laid out
    double lineHeight = 0;
    bool laidOut = false;
    qsizetype printed = 0; // lines already on earlier pages

    const ReportMemo& Memo() const { return std::get<ReportMemo>(object); }
    void LayOut()
    {
        if (laidOut)
            return;
        MemoTextLayout layout = LayoutMemoTextAlone(Memo());
        textLines = std::move(layout.lines);
        lineHeight = layout.lineHeight;
        laidOut = true;
    }
    double LineHeight()
    {
        LayOut();
        return lineHeight;
    }
    qsizetype Left()
    {
        LayOut();
        return textLines.size() + Memo().lines.size() - printed;
    }

    // The memo showing count of the lines left, in a frame of the given height.
    ReportMemo Piece(qsizetype count, double height)
    {
        LayOut();
        ReportMemo piece = Memo();
        piece.text.clear();
        // Laid out already: they print as they are.
        QStringList lines;
        lines.reserve(count);
        for (qsizetype i = printed; i < printed + count; ++i)
            lines.append(i < textLines.size() ? textLines.at(i)
                                              : OneCellPerCharacter(Memo().lines.at(i - textLines.size())));
        piece.lines = std::move(lines);
        piece.linePitch = lineHeight;
        piece.rect.setHeight(height);
        return piece;
    }

    // What a page shows of it: the object itself, or the lines a memo has left.
    ReportObject Shown()
    {
        if (!laidOut || printed == 0)
            return object;
        return Piece(Left(), Memo().rect.height());
    }
};

// How many of a memo's lines left fit above a cut.
qsizetype fitting(Flowing& f, double cut)
{
    const ReportMemo& m = f.Memo();
    const double lineHeight = f.LineHeight();
    if (lineHeight <= 0)
        return f.Left();
    const double room = cut - m.rect.top() - m.gapY;
    return std::clamp<qsizetype>(qsizetype(std::floor(room / lineHeight + kEps)), 0, f.Left());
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
            const double lineEnd = fit > 0 ? m->rect.top() + m->gapY + double(fit) * f.LineHeight() : m->rect.top();
            if (lineEnd < cut - kEps) {
                cut = lineEnd;
                raised = true;
            }
        }
    }
    return cut;
}

// Cuts a band's objects at a height: what lies above the cut stays on this
// page (into here, when given), the rest (moved up by the cut) continues on
// the next one. A memo that crosses the cut keeps the lines that fit and
// hands the others on. The objects themselves stay as they were. Returns
// whether anything at all was placed above the cut.
bool splitBand(const std::vector<Flowing>& objects, double cut, std::vector<ReportObject>* here,
               std::vector<Flowing>& rest)
{
    bool progress = false;
    for (Flowing f : objects) {
        auto* m = std::get_if<ReportMemo>(&f.object);
        const QRectF r = boundsOf(f.object);
        if (r.bottom() <= cut + kEps || (!m && r.top() < cut)) {
            if (here)
                here->push_back(f.Shown());
            progress = true;
            continue;
        }
        if (r.top() >= cut - kEps) {
            ShiftObject(f.object, 0, -cut);
            rest.push_back(std::move(f));
            continue;
        }
        const qsizetype fit = fitting(f, cut);
        if (here)
            here->emplace_back(f.Piece(fit, cut - r.top()));
        progress = progress || fit > 0;

        f.printed += fit;
        const double needed = double(f.Left()) * f.LineHeight() + 2 * m->gapY;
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

// The bands of a page in the order they print: titles first, then the data,
// then the footers, whatever the order in which they were added.
std::vector<const ReportBand*> inPrintOrder(const ReportPage& page)
{
    std::vector<const ReportBand*> bands;
    for (BandKind kind : {BandKind::Title, BandKind::Data, BandKind::Footer})
        for (const ReportBand& band : page.bands)
            if (band.kind == kind)
                bands.push_back(&band);
    return bands;
}

// Where a page begins: on which page of the report, with which band (in the
// order they print), and what is left of that band when an earlier page
// broke it (or it did not fit there at all).
struct PageStart {
    size_t page = 0;
    size_t band = 0;
    bool broken = false;
    std::vector<Flowing> objects;
    double height = 0;
};

// Lays out one page from where it begins, and finds where the next begins.
class PageMaker {
public:
    PageMaker(const std::deque<ReportPage>& pages, const Stamp& stamp) : pages_(pages), stamp_(stamp) { }

    // Fills out, when given, with the page that begins at start; returns
    // where the next page begins, nothing after the last.
    std::optional<PageStart> Make(const PageStart& start, PreparedPage* out) const
    {
        const ReportPage& page = pages_[start.page];
        Placing at{page, out, page.topMargin, page.Size().height() - page.bottomMargin, page.topMargin};
        if (out) {
            out->paper = page.paper;
            out->orientation = page.orientation;
            out->objects.clear();
            for (const ReportObject& o : page.objects)
                out->objects.push_back(prepared(o, page.leftMargin, page.topMargin, stamp_));
        }
        const std::vector<const ReportBand*> bands = inPrintOrder(page);
        for (size_t b = start.band; b < bands.size(); ++b) {
            const ReportBand& band = *bands[b];
            PageStart next{start.page, b, true, {}, band.height};
            if (b == start.band && start.broken) {
                next.objects = start.objects;
                next.height = start.height;
            } else {
                next.objects.reserve(band.objects.size());
                for (const ReportObject& o : band.objects)
                    next.objects.emplace_back().object = o;
            }
            if (!place(band, next.objects, next.height, at))
                return next;
        }
        if (start.page + 1 == pages_.size())
            return std::nullopt;
        PageStart next;
        next.page = start.page + 1;
        return next;
    }

private:
    // The page being laid out: its limits and how far down it is filled.
    struct Placing {
        const ReportPage& page;
        PreparedPage* out;
        double top;
        double limit;
        double y;
    };

    // Places what is left of a band on the page, from where it is filled.
    // False when the page ends first: objects and height are then what is
    // left of the band for the next page.
    bool place(const ReportBand& band, std::vector<Flowing>& objects, double& height, Placing& at) const
    {
        const double room = at.limit - at.y;
        if (height <= room + kEps) {
            put(objects, at);
            at.y += height;
            return true;
        }
        const bool fresh = at.y <= at.top + kEps;
        if (!band.allowSplit) {
            if (!fresh)
                return false;
            // Taller than a page: it overflows the one page it gets.
            put(objects, at);
            at.y += height;
            return true;
        }
        const double cut = breakAt(objects, room);
        std::vector<ReportObject> here;
        std::vector<Flowing> rest;
        const bool progress = splitBand(objects, cut, at.out ? &here : nullptr, rest);
        if (fresh && !progress) {
            // Nothing fits even on an empty page: print it as it is.
            put(objects, at);
            at.y += height;
            return true;
        }
        if (at.out)
            for (const ReportObject& o : here)
                at.out->objects.push_back(prepared(o, at.page.leftMargin, at.y, stamp_));
        if (rest.empty()) {
            // Only blank space of the band is left: no page for it alone.
            at.y = at.limit;
            return true;
        }
        height = std::max(height - cut, extent(rest));
        objects = std::move(rest);
        return false;
    }

    void put(std::vector<Flowing>& objects, const Placing& at) const
    {
        if (!at.out)
            return;
        for (Flowing& f : objects)
            at.out->objects.push_back(prepared(f.Shown(), at.page.leftMargin, at.y, stamp_));
    }

    const std::deque<ReportPage>& pages_;
    const Stamp& stamp_;
};

} // namespace

// Where one page in so many begins is kept: a page between two is reached
// from the last one kept before it, laid out without being made. A list
// costs a few bytes for every so many pages, and a page a few microseconds.
constexpr int kStartEvery = 32;

// The report as prepared, the time of preparing, and where the pages kept
// begin (pages 0, kStartEvery, 2 kStartEvery...).
struct PreparedReport::Layout {
    std::deque<ReportPage> pages;
    Stamp stamp;
    std::vector<PageStart> starts;
    int pageCount = 0;
};

PreparedReport::PreparedReport(const Report& report)
{
    auto layout = std::make_shared<Layout>();
    layout->pages = report.pages;
    const QDateTime now = Now();
    layout->stamp = Stamp{DateToStr(now.date()), now.time().toString(QStringLiteral("hh:mm:ss"))};
    if (!layout->pages.empty()) {
        const PageMaker maker(layout->pages, layout->stamp);
        for (std::optional<PageStart> start = PageStart{}; start; ++layout->pageCount) {
            if (layout->pageCount % kStartEvery == 0)
                layout->starts.push_back(*start);
            start = maker.Make(*start, nullptr);
        }
    }
    layout_ = std::move(layout);
}

int PreparedReport::PageCount() const
{
    return layout_ ? layout_->pageCount : 0;
}

PreparedPage PreparedReport::Page(int index) const
{
    const PageMaker maker(layout_->pages, layout_->stamp);
    PageStart start = layout_->starts.at(size_t(index / kStartEvery));
    for (int i = index % kStartEvery; i > 0; --i)
        start = maker.Make(start, nullptr).value();
    PreparedPage page;
    maker.Make(start, &page);
    return page;
}

std::vector<PreparedPage> PreparedReport::AllPages() const
{
    std::vector<PreparedPage> all;
    if (PageCount() == 0)
        return all;
    all.reserve(size_t(PageCount()));
    const PageMaker maker(layout_->pages, layout_->stamp);
    for (std::optional<PageStart> start = layout_->starts.front(); start;)
        start = maker.Make(*start, &all.emplace_back());
    return all;
}

void Report::Prepare()
{
    prepared_ = PreparedReport(*this);
    made_.reset();
}

const std::vector<PreparedPage>& Report::PreparedPages() const
{
    if (!made_)
        made_ = std::make_shared<const std::vector<PreparedPage>>(prepared_.AllPages());
    return *made_;
}
