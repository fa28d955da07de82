#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

// A small report model: pages of a given paper with named objects placed in
// millimetres, and bands for reports whose length depends on their data.
// Callers build a template once, find its objects by name, set their texts and
// prepare it; the renderer (render.h) paints the prepared pages.

enum class PageOrientation { Portrait, Landscape };

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A text in a rectangle. Lines break at line feeds and carriage returns
// (unless lineBreaks is off); with wordWrap, also at blanks when a line is
// wider than the memo. What falls outside the frame is clipped. Other control
// characters print as blanks, and every character takes a cell of its own
// (OneCellPerCharacter).
struct ReportMemo {
    QString name;
    QRectF rect; // mm
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    // Off for a memo that prints one field on its one line: a line feed or a
    // carriage return in the text (a damaged record) then prints as a blank,
    // like the other control characters, and starts no second line.
    bool lineBreaks = true;
    bool clip = true;
    QColor fill; // invalid: no fill
    // Inner distance between the frame and the text, mm.
    double gapX = 0.4;
    double gapY = 0.05;
    QString text;
    // Lines given one by one, after those of text: each prints as exactly one
    // line, never broken or wrapped. They share their characters with the
    // caller's strings, so a list of any length is not copied.
    QStringList lines;
    // Distance from one line to the next, mm; 0 for the font's line spacing.
    // A memo sized for a number of lines says here the pitch it was sized
    // with, so its lines fill it exactly whatever font the machine has.
    double linePitch = 0;
    // Whether "[DATE]" and "[TIME]" in text become the date and time of
    // preparing. Only for the texts a report writes itself: data prints as
    // it is stored.
    bool expandsVariables = false;

    // Every line: those of text, then those appended.
    QStringList Lines() const;
    void ClearLines();
};

// A picture scaled into its frame with its proportions kept and centred,
// drawn opaque over a white ground. The source is one of: a raster image, an
// SVG document, or drawing code that paints in its own millimetre space of
// drawingSize (the origin at the top left).
struct ReportPicture {
    QString name;
    QRectF rect; // mm
    QImage image;
    QByteArray svg;
    std::function<void(QPainter&)> drawing;
    QSizeF drawingSize;

    // The natural size whose proportions are kept; empty when there is no source.
    QSizeF SourceSize() const;
    // Where the source lands inside the frame (kept proportions, centred).
    QRectF TargetRect() const;
};

struct ReportLine {
    QString name;
    QPointF from; // mm
    QPointF to;
    double width = 0.2; // mm
    QColor color = Qt::black;
};

using ReportObject = std::variant<ReportMemo, ReportPicture, ReportLine>;

QString ObjectName(const ReportObject& object);
// Moves an object by dx, dy millimetres.
void ShiftObject(ReportObject& object, double dx, double dy);

// Builders for the objects of a page or a band.
class ReportContainer {
public:
    ReportMemo& AddMemo(const QString& name, const QRectF& rect, const ReportFont& font,
                        const QString& text = QString());
    ReportPicture& AddPicture(const QString& name, const QRectF& rect);
    ReportLine& AddLine(const QString& name, const QPointF& from, const QPointF& to, double width = 0.2);

    // Objects keep their address while more are added (a deque).
    std::deque<ReportObject> objects;
};

enum class BandKind {
    Title,  // once, at the top of the first page
    Data,   // once; continues on the next pages when allowSplit is set
    Footer, // once, after the data
};

// Objects of a band are placed relative to the band's top left corner, which
// lies on the page's left margin.
struct ReportBand : ReportContainer {
    QString name;
    BandKind kind = BandKind::Data;
    double height = 0; // mm
    bool allowSplit = false;
};

class ReportPage : public ReportContainer {
public:
    QString name = QStringLiteral("Page1");
    QPageSize paper = QPageSize(QPageSize::A4);
    PageOrientation orientation = PageOrientation::Portrait;
    // Margins in mm; the top and left ones move every object of the page
    // (fractions and negative values allowed), all four bound the bands.
    double leftMargin = 0;
    double topMargin = 0;
    double rightMargin = 0;
    double bottomMargin = 0;
    std::deque<ReportBand> bands;

    void SetA4(PageOrientation o);
    // A paper of the given width and height (mm, as it lies in portrait).
    void SetCustomPaper(double width, double height, PageOrientation o, const QString& paperName);
    // The paper as it lies: width and height in mm after the orientation.
    QSizeF Size() const;
    ReportBand& AddBand(const QString& name, BandKind kind, double height);
};

// One page as it comes out of Prepare: every object at its place on the paper.
struct PreparedPage {
    QPageSize paper;
    PageOrientation orientation = PageOrientation::Portrait;
    std::vector<ReportObject> objects;

    QSizeF Size() const;
    const ReportMemo* FindMemo(const QString& name) const;
};

class Report;

// A report laid out: how many pages it has and where they begin. Each page
// is made when it is asked for, so that printing a list of any length holds
// one page at a time beside the list's own lines (and where one page in so
// many begins). It lays out the report as it stood when this was made: later
// changes do not reach it. Copies share the layout.
class PreparedReport {
public:
    PreparedReport() = default; // no page
    // Lays the report out; "[DATE]" and "[TIME]" become the date and time of
    // now in the memos that ask for it (expandsVariables).
    explicit PreparedReport(const Report& report);

    int PageCount() const;
    // The page of that index, from 0 (0 <= index < PageCount()).
    PreparedPage Page(int index) const;
    // Every page at once, in one pass: for a report of a few pages.
    std::vector<PreparedPage> AllPages() const;

private:
    struct Layout;
    std::shared_ptr<const Layout> layout_;
};

class Report {
public:
    QString name;
    QString title;
    std::deque<ReportPage> pages;

    ReportPage& AddPage(const QString& name = QStringLiteral("Page1"));
    ReportPage* FindPage(const QString& name);

    // Objects are looked up on every page and in every band; nullptr when absent.
    ReportObject* FindObject(const QString& name);
    ReportMemo* FindMemo(const QString& name);
    ReportBand* FindBand(const QString& name);
    const ReportMemo* FindMemo(const QString& name) const;

    // Lays the pages out, replacing any pages prepared before, in one pass
    // that makes no page and never goes through a memo's appended lines: its
    // time grows with the pages, not with the lines.
    void Prepare();
    // The pages of the last Prepare, made when asked for; none before it.
    const PreparedReport& Prepared() const { return prepared_; }
    // Every page of the last Prepare, made when first asked for and kept: for
    // a report of a few pages.
    const std::vector<PreparedPage>& PreparedPages() const;

private:
    PreparedReport prepared_;
    mutable std::shared_ptr<const std::vector<PreparedPage>> made_;
};
