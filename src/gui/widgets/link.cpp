/*
 * Makes a label behave as a link. A left press turns it orange; a left release inside it turns it
 * back and emits clicked. An attached Picture drives the same press, release and click through its
 * own signals.
 */
#include "gui/widgets/link.h"

#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QMouseEvent>

const QColor LinkLabel::kNormal = QColor(0x00, 0x00, 0x8B);
const QColor LinkLabel::kPressed = QColor(0xFF, 0xA5, 0x00);

LinkLabel::LinkLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) : QLabel(text, parent)
{
    setObjectName(name);
    setFont(Look::Font(QStringLiteral("Tahoma"), 14, false, true));
    setCursor(Qt::PointingHandCursor);
    setColor(kNormal);
    move(x, y);
    adjustSize();
}

void LinkLabel::attachIcon(Picture* icon)
{
    connect(icon, &Picture::pressed, this, &LinkLabel::press);
    connect(icon, &Picture::released, this, &LinkLabel::release);
    // The colour returns to normal before clicked is emitted, as it does on the label's own
    // release.
    connect(icon, &Picture::clicked, this, [this] {
        setColor(kNormal);
        emit clicked();
    });
}

QColor LinkLabel::color() const
{
    // The colour is read back from the palette's WindowText role.
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setColor(const QColor& color)
{
    Look::SetTextColor(this, color);
}

void LinkLabel::press()
{
    setColor(kPressed);
}

void LinkLabel::release()
{
    setColor(kNormal);
}

void LinkLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        press();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the label, or with another button, emits nothing and leaves the pressed
    // colour on.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
        return;
    release();
    setColor(kNormal);
    emit clicked();
}
