/*
 * Paints the blank CH8 bis form as millimetre line art. DrawBlankFormBis fills a white background
 * and moves the painter up by kShift. It then draws the outer frame, the tear line, the fixed
 * captions of both receipts, and last a box round each cell and a dotted rule under each whole
 * line of BisLayout. The boxes come from the layout the data memos are printed with, so changing a
 * left edge there moves both the printed character and its box. Every stroke and caption goes
 * through Pen, which holds only a reference to the caller's painter.
 */
#include "core/reports/blankform.h"

#include "core/platform/report/render.h"
#include "core/reports/slipforms.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPixelWidth = 3501;
constexpr int kPixelHeight = 1203;
constexpr double kWidth = 297.0;
// Keeps the picture's proportions: 297 × 1203 / 3501 ≈ 102.05 mm, which makes kShift (103 −
// 102.05) / 2 ≈ 0.47 mm.
constexpr double kHeight = kWidth * kPixelHeight / kPixelWidth;

// The picture is centred in a frame 103 mm high whose top is where the data
// page starts, so the form's own coordinates are the data page's, moved up by
// half the spare height.
constexpr double kShift = (103.0 - kHeight) / 2;

// Stroke widths in mm, from heaviest to lightest: outer frames, cell boxes, thin rules.
constexpr double kFrame = 0.25;
constexpr double kBox = 0.18;
constexpr double kRule = 0.15;

// Holds a reference to a painter it does not own, so it must not outlive that painter; each call
// sets its own pen, and the shape calls also clear the brush so that no shape is filled.
class Pen {
public:
    explicit Pen(QPainter& p) : p_(p) { }

    void line(double x1, double y1, double x2, double y2, double width = kRule, Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(pen(width, style));
        p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void rect(double x, double y, double w, double h, double width = kFrame, Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(pen(width, style));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(x, y, w, h));
    }
    void roundRect(double x, double y, double w, double h, double radius, double width = kFrame)
    {
        p_.setPen(pen(width, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawRoundedRect(QRectF(x, y, w, h), radius, radius);
    }
    void circle(double cx, double cy, double r, double width, Qt::PenStyle style)
    {
        p_.setPen(pen(width, style));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(QPointF(cx, cy), r, r);
    }
    // Text whose box starts at x, y (the top of the line), or ends at x when
    // aligned right, or is centred on x.
    void text(double x, double y, const QString& s, double points, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        ReportMemo m;
        m.font.family = QStringLiteral("Arial");
        m.font.size = points;
        m.font.bold = bold;
        m.gapX = m.gapY = 0;
        m.wordWrap = false;
        m.clip = false;
        m.alignment = align | Qt::AlignTop;
        // The anchor x becomes the left edge, right edge or centre of a fixed 150 mm box. For
        // example, "sul C/C n." aligned right at x = 24 gets the box from −126 to 24, so the
        // caption ends at 24.
        const double w = 150;
        double left = x;
        if (align & Qt::AlignRight)
            left = x - w;
        else if (align & Qt::AlignHCenter)
            left = x - w / 2;
        // The box height is the point size taken as millimetres, so it is taller than the line;
        // with clipping and wrapping off, the extra height changes nothing.
        m.rect = QRectF(left, y, w, points);
        m.text = s;
        PaintMemo(p_, m);
    }

private:
    QPen pen(double width, Qt::PenStyle style)
    {
        QPen pen(Qt::black);
        pen.setWidthF(width);
        pen.setStyle(style);
        // Flat caps end dashed and dotted strokes exactly at their end points instead of half a
        // pen width beyond them.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    QPainter& p_;
};

// A neutral mark where the form carries its issuer's: an envelope in a
// rounded frame.
void mark(Pen& pen, double x, double y)
{
    // The 7 × 4 inner rectangle is centred in the 14 mm frame (3.5 + 7 + 3.5). The two strokes run
    // from its upper corners to meet at x + 7, forming the flap.
    pen.roundRect(x, y, 14.0, 6.5, 1.0, kRule);
    pen.rect(x + 3.5, y + 1.3, 7.0, 4.0, kRule);
    pen.line(x + 3.5, y + 1.3, x + 7.0, y + 3.6);
    pen.line(x + 10.5, y + 1.3, x + 7.0, y + 3.6);
}

void euro(Pen& pen, double x)
{
    // Only x differs between the receipts; the top of 8.6 mm puts the sign on the row of the
    // account and amount boxes.
    pen.text(x, 8.6, QStringLiteral("€"), 12, true);
}

// A box around every cell and a rule under every whole line of the layout.
void boxesAndRules(Pen& pen)
{
    // Each cell box is 0.35 mm wider on each side and 0.2 mm taller at top and bottom than its
    // memo, so a 2.8 mm cell gets a 3.5 mm box. Each whole line gets a dotted rule 0.15 mm below
    // its memo.
    for (const SlipMemo& m : BisLayout()) {
        const QRectF& r = m.rect;
        if (m.kind == SlipMemoKind::Cell)
            pen.rect(r.left() - 0.35, r.top() - 0.2, r.width() + 0.7, r.height() + 0.4, kBox);
        else
            pen.line(r.left(), r.bottom() + 0.15, r.right(), r.bottom() + 0.15, kRule, Qt::DotLine);
    }
}

// Captions and frames of the left receipt, in data-page coordinates (the caller's translate maps
// them onto the picture).
void sectionA(Pen& pen)
{
    pen.text(3.0, 2.0, QStringLiteral("Ricevuta di Versamento"), 8, true);
    mark(pen, 112.5, 1.3);

    euro(pen, 2.6);
    // Right-aligned captions end just before the first box of their row.
    pen.text(24.0, 10.2, QStringLiteral("sul C/C n."), 6, false, Qt::AlignRight);
    pen.text(83.5, 10.2, QStringLiteral("di Euro"), 6, false, Qt::AlignRight);
    pen.text(117.75, 10.0, QStringLiteral(","), 9, true);

    pen.text(3.0, 17.6, QStringLiteral("IMPORTO IN LETTERE"), 5.5, true);

    pen.rect(3.0, 22.3, 124.0, 11.7);
    pen.text(4.0, 22.6, QStringLiteral("INTESTATO A"), 4.5, true);

    pen.rect(3.0, 35.4, 124.0, 11.8);
    pen.text(4.0, 35.7, QStringLiteral("CAUSALE"), 4.5, true);

    pen.rect(3.0, 48.6, 69.5, 32.4);
    pen.text(4.0, 48.9, QStringLiteral("ESEGUITO DA"), 4.5, true);
    // The name has a second line of its own.
    pen.line(9.0, 60.9, 70.8, 60.9, kRule, Qt::DotLine);
    pen.text(4.0, 64.7, QStringLiteral("VIA - PIAZZA"), 4.5, true);
    pen.text(4.0, 70.7, QStringLiteral("CAP"), 4.5, true);
    pen.text(4.0, 77.0, QStringLiteral("LOCALITÀ"), 4.5, true);

    // The dashed frame and the dotted circle mark the space for the post-office stamp.
    pen.rect(75.0, 48.6, 52.0, 32.4, kFrame, Qt::DashLine);
    pen.text(101.0, 49.6, QStringLiteral("BOLLO DELL'UFFICIO POSTALE"), 4.5, true, Qt::AlignHCenter);
    pen.circle(101.0, 66.0, 11.0, kRule, Qt::DotLine);
}

// The right receipt, laid out to the right of the tear line at x = 131.
void sectionB(Pen& pen)
{
    pen.text(140.0, 2.0, QStringLiteral("Ricevuta di Accredito"), 8, true);
    pen.text(232.0, 2.0, QStringLiteral("TD 123"), 8, true);
    mark(pen, 279.5, 1.3);

    euro(pen, 136.0);
    pen.text(165.3, 10.2, QStringLiteral("sul C/C n."), 6, false, Qt::AlignRight);
    pen.text(246.9, 10.2, QStringLiteral("di Euro"), 6, false, Qt::AlignRight);
    pen.text(282.75, 10.0, QStringLiteral(","), 9, true);

    pen.text(140.0, 17.6, QStringLiteral("IMPORTO IN LETTERE"), 5.5, true);

    pen.text(140.1, 22.2, QStringLiteral("INTESTATO A"), 4.5, true);

    pen.rect(138.0, 35.4, 155.0, 11.8);
    pen.text(139.0, 35.7, QStringLiteral("CAUSALE"), 4.5, true);

    // The payer's name has two rows of boxes; the data go into the first.
    pen.text(188.8, 49.5, QStringLiteral("ESEGUITO DA"), 4.5, true);
    // The top offset of 4.8 is exactly 5 mm below the −0.2 that boxesAndRules uses for the same
    // cell, so this draws the empty second row. The kind test keeps only section B's txtEsecutore
    // cells, because section A's txtEsecutore is a whole line.
    for (const SlipMemo& m : BisLayout())
        if (m.name.startsWith(QLatin1String("txtEsecutore")) && m.kind == SlipMemoKind::Cell)
            pen.rect(m.rect.left() - 0.35, m.rect.top() + 4.8, m.rect.width() + 0.7, m.rect.height() + 0.4, kBox);
    pen.text(188.8, 63.2, QStringLiteral("VIA - PIAZZA"), 4.5, true);
    pen.text(188.8, 71.5, QStringLiteral("CAP"), 4.5, true);
    pen.text(215.3, 71.5, QStringLiteral("LOCALITÀ"), 4.5, true);

    pen.rect(138.0, 48.6, 47.5, 29.4, kFrame, Qt::DashLine);
    pen.text(161.75, 49.6, QStringLiteral("BOLLO DELL'UFFICIO POSTALE"), 4.5, true, Qt::AlignHCenter);
    pen.circle(161.75, 64.5, 10.5, kRule, Qt::DotLine);

    // A heavy rule closes the written part of the receipt; the dashed frame below it marks the
    // zone that must stay blank.
    pen.line(134.0, 79.6, 295.0, 79.6, kFrame);
    pen.text(140.0, 80.4, QStringLiteral("IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE!"), 6, true);
    pen.rect(136.0, 83.4, 158.0, 15.0, kRule, Qt::DashLine);
    pen.text(294.0, 99.3, QStringLiteral("CH8 bis"), 5.5, true, Qt::AlignRight);
}

} // namespace

// The size the graph report gives as the picture's drawing size.
QSizeF BlankFormBisSize()
{
    return QSizeF(kWidth, kHeight);
}

void DrawBlankFormBis(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The white fill comes before the translate, so it covers the picture's own 0 to kHeight.
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
    // Moving up by kShift lets every section use data-page coordinates; the outer frame and tear
    // line then add kShift back to reach the picture's own edges.
    painter.translate(0, -kShift);
    Pen pen(painter);
    pen.rect(0.4, kShift + 0.4, kWidth - 0.8, kHeight - 0.8, kRule);
    // The two receipts are torn apart along this line.
    pen.line(131.0, kShift + 1.0, 131.0, kShift + kHeight - 1.0, kFrame, Qt::DashDotLine);
    sectionA(pen);
    sectionB(pen);
    // Drawn after the sections, so the cell boxes and rules lie on top of any caption they cross.
    boxesAndRules(pen);
    // Restores the caller's pen, brush, render hints and transform.
    painter.restore();
}
