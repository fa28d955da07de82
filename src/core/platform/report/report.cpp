#include "core/platform/report/report.h"

#include "core/platform/clock.h"
#include "core/platform/report/memotext.h"

#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

QStringList ReportMemo::Lines() const
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void ReportMemo::AppendLine(const QString& line)
{
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += line;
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

ReportPicture* Report::FindPicture(const QString& objectName)
{
    ReportObject* o = FindObject(objectName);
    return o ? std::get_if<ReportPicture>(o) : nullptr;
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

struct Stamp {
    QString date;
    QString time;
};

ReportObject prepared(ReportObject o, double dx, double dy, const Stamp& stamp)
{
    ShiftObject(o, dx, dy);
    if (auto* m = std::get_if<ReportMemo>(&o)) {
        m->text.replace(QLatin1String("[DATE]"), stamp.date);
        m->text.replace(QLatin1String("[TIME]"), stamp.time);
    }
    return o;
}

// Cuts a band's objects at a height: what lies above the cut stays on this
// page, the rest (moved up by the cut) continues on the next one. A memo that
// crosses the cut keeps the lines that fit and hands the others on.
// Returns whether anything at all was placed above the cut.
bool splitBand(const std::vector<ReportObject>& objects, double cut, std::vector<ReportObject>& here,
               std::vector<ReportObject>& rest)
{
    bool progress = false;
    for (const ReportObject& o : objects) {
        const auto* m = std::get_if<ReportMemo>(&o);
        QRectF r;
        if (m)
            r = m->rect;
        else if (const auto* p = std::get_if<ReportPicture>(&o))
            r = p->rect;
        else {
            const auto& l = std::get<ReportLine>(o);
            r = QRectF(l.from, l.to).normalized();
        }
        if (r.bottom() <= cut || (!m && r.top() < cut)) {
            here.push_back(o);
            progress = true;
            continue;
        }
        if (r.top() >= cut) {
            ReportObject moved = o;
            ShiftObject(moved, 0, -cut);
            rest.push_back(std::move(moved));
            continue;
        }
        const MemoTextLayout layout = LayoutMemoText(*m);
        const double room = cut - r.top() - m->gapY;
        const qsizetype fit = layout.lineHeight > 0
                                  ? std::clamp<qsizetype>(qsizetype(std::floor(room / layout.lineHeight + 1e-9)), 0,
                                                          layout.lines.size())
                                  : layout.lines.size();
        ReportMemo top = *m;
        top.rect.setHeight(cut - r.top());
        top.text = layout.lines.mid(0, fit).join(QLatin1Char('\n'));
        here.emplace_back(std::move(top));

        ReportMemo bottom = *m;
        const qsizetype left = layout.lines.size() - fit;
        bottom.text = layout.lines.mid(fit).join(QLatin1Char('\n'));
        const double needed = left * layout.lineHeight + 2 * m->gapY;
        bottom.rect = QRectF(r.left(), 0, r.width(), std::max(r.bottom() - cut, needed));
        rest.emplace_back(std::move(bottom));
        progress = progress || fit > 0;
    }
    return progress;
}

double extent(const std::vector<ReportObject>& objects)
{
    double bottom = 0;
    for (const ReportObject& o : objects) {
        if (const auto* m = std::get_if<ReportMemo>(&o))
            bottom = std::max(bottom, m->rect.bottom());
        else if (const auto* p = std::get_if<ReportPicture>(&o))
            bottom = std::max(bottom, p->rect.bottom());
        else {
            const auto& l = std::get<ReportLine>(o);
            bottom = std::max({bottom, l.from.y(), l.to.y()});
        }
    }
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
        std::vector<ReportObject> objects(band.objects.begin(), band.objects.end());
        double height = band.height;
        for (;;) {
            const double room = limit_ - y_;
            if (height <= room + 1e-9) {
                put(objects, y_);
                y_ += height;
                return;
            }
            const bool fresh = y_ <= top_ + 1e-9;
            if (!band.allowSplit) {
                if (fresh) { // taller than a page: it overflows the one page it gets
                    put(objects, y_);
                    y_ += height;
                    return;
                }
                newPage();
                continue;
            }
            std::vector<ReportObject> here, rest;
            const bool progress = splitBand(objects, room, here, rest);
            if (fresh && !progress) {
                // Nothing fits even on an empty page: print it as it is.
                put(objects, y_);
                y_ += height;
                return;
            }
            put(here, y_);
            newPage();
            height = std::max(height - room, extent(rest));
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

    void put(const std::vector<ReportObject>& objects, double y)
    {
        for (const ReportObject& o : objects)
            out_.back().objects.push_back(prepared(o, page_.leftMargin, y, stamp_));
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
    const Stamp stamp{now.date().toString(QStringLiteral("dd/MM/yyyy")), now.time().toString(QStringLiteral("hh:mm:ss"))};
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
