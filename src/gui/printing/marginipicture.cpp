/*
 * Paints a fixed-size instruction picture: a printer drawing on the left and the margin
 * instructions as bulleted, word-wrapped paragraphs on the right. paintEvent clears the widget,
 * draws its border, calls drawPrinter, then lays out Paragraphs() from top to bottom, each
 * starting below where the previous one ended.
 */
#include "gui/printing/marginipicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws on a 100 by 90 unit grid mapped onto box, so the printer stretches with it: a 96 by 86 box
// scales by 0.96 across and about 0.956 down. save and restore keep this transform and the pens
// from reaching the caller.
void drawPrinter(QPainter& p, const QRectF& box)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 90.0);
    const QColor dark(0x37, 0x41, 0x4B);
    const QColor body(0xB8, 0xC2, 0xCC);
    const QColor light(0xE4, 0xE9, 0xEE);
    QPen outline(dark, 1.6);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);

    // The sheet in the feeder, with a few printed lines.
    p.setBrush(Qt::white);
    // The sheet is drawn before the body, so the body, which starts at 30, covers the sheet's
    // lower part down to 38.
    p.drawRect(QRectF(28, 4, 44, 34));
    p.setPen(QPen(QColor(0x8A, 0x96, 0xA3), 1.2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(34, 11 + 6 * i), QPointF(i == 3 ? 54 : 66, 11 + 6 * i));
    p.setPen(outline);

    // The body.
    QPainterPath shell;
    shell.addRoundedRect(QRectF(6, 30, 88, 40), 7, 7);
    QLinearGradient shade(0, 30, 0, 70);
    shade.setColorAt(0, light);
    shade.setColorAt(1, body);
    p.setBrush(shade);
    p.drawPath(shell);

    // The output slot and the tray with a printed sheet coming out.
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(20, 52, 60, 5), 2, 2);
    p.setBrush(Qt::white);
    QPainterPath out;
    out.moveTo(24, 56);
    out.lineTo(76, 56);
    out.lineTo(82, 84);
    out.lineTo(18, 84);
    out.closeSubpath();
    p.drawPath(out);
    p.setPen(QPen(QColor(0x8A, 0x96, 0xA3), 1.2));
    p.drawLine(QPointF(28, 66), QPointF(70, 66));
    p.drawLine(QPointF(27, 73), QPointF(62, 73));

    // Power light and buttons.
    p.setPen(outline);
    p.setBrush(QColor(0x3C, 0xB3, 0x71));
    p.drawEllipse(QPointF(82, 40), 2.6, 2.6);
    p.setBrush(light);
    p.drawRoundedRect(QRectF(64, 37.5, 11, 5), 1.5, 1.5);
    p.restore();
}

} // namespace

// The widget is placed by absolute coordinates within its parent.
MarginiPicture::MarginiPicture(QWidget* parent, const QString& name, int x, int y, int w, int h) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(x, y, w, h);
}

QStringList MarginiPicture::Paragraphs()
{
    return {QStringLiteral("Impostare i margini superiore e sinistro per adattare la stampa del bollettino al proprio "
                           "modello di stampante (procedere per tentativi). Esprimere i valori in millimetri."),
            QStringLiteral("Attenzione: aumentare i valori numerici per spostare la stampa verso il basso e verso "
                           "destra e diminuirli rendendoli all'occorrenza anche negativi per spostarla verso l'alto e "
                           "verso sinistra.")};
}

void MarginiPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0x2F, 0x3B, 0x48), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    // The printer fills x 12 to 108, leaving room before the text column at 126.
    drawPrinter(p, QRectF(12, 12, 96, 86));

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    p.setFont(font);
    // Indexed by paragraph, so Paragraphs must not return more than two texts.
    const QColor colours[] = {Qt::black, QColor(0x8B, 0x00, 0x00)};
    const QStringList paragraphs = Paragraphs();
    const int left = 126;
    // Leaves a 12-pixel margin on the right.
    const int textWidth = width() - left - 12;
    int y = 12;
    for (int i = 0; i < paragraphs.size(); ++i) {
        p.setPen(colours[i]);
        p.setBrush(colours[i]);
        // The bullet sits 8 pixels left of the text, 7 pixels below the paragraph top, beside its
        // first line.
        p.drawEllipse(QPointF(left - 8, y + 7), 2.5, 2.5);
        const QRect box(left, y, textWidth, height() - y - 4);
        QRect used;
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, paragraphs.at(i), &used);
        // used receives the rectangle the wrapped text took; if the first paragraph ends at y 70,
        // the second starts at 80.
        y = used.bottom() + 10;
    }
}
