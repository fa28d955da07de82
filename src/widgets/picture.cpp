/*
 * Draws an SVG resource scaled into the widget while keeping its aspect ratio, with an optional
 * white bold caption, and turns left mouse presses and releases into pressed, released and clicked
 * signals. Mouse tracking makes every move emit hovered, even with no button held. While
 * unavailable the picture is drawn at 35% opacity, shows an arrow cursor and emits neither
 * released nor clicked, although pressed still fires.
 */
#include "widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(QWidget* parent, const QString& name, const QString& resource, int x, int y, int w, int h,
                 bool clickable)
    : QWidget(parent), resource_(resource), renderer_(new QSvgRenderer(resource, this))
{
    setObjectName(name);
    setGeometry(x, y, w, h);
    // Without tracking, move events, and so hovered, would arrive only while a button is held.
    setMouseTracking(true);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
}

void Picture::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Picture::setUnavailable(bool unavailable)
{
    unavailable_ = unavailable;
    // Making it available again always restores the pointing hand, even for a picture built as not
    // clickable.
    setCursor(unavailable ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (unavailable_)
        p.setOpacity(0.35);
    // A resource that fails to load draws nothing, but the caption is still painted.
    if (renderer_->isValid())
        renderer_->render(&p, rect());
    if (!caption_.isEmpty()) {
        QFont f(QStringLiteral("Verdana"));
        // Caption size is a third of the height, at least 10 pixels: 32 high gives 10, 45 high
        // gives 15.
        f.setPixelSize(qMax(10, height() / 3));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The caption starts one height in from the left, leaving a square area for the icon, and
        // keeps 4 pixels clear on the right.
        p.drawText(rect().adjusted(height(), 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
    }
}

void Picture::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed();
}

void Picture::mouseReleaseEvent(QMouseEvent* e)
{
    // Released away from the picture: no click, and a pressed link stays pressed.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || unavailable_)
        return;
    // released goes out before clicked, so a link's colour is restored before the click handler
    // runs.
    emit released();
    emit clicked();
}

void Picture::mouseMoveEvent(QMouseEvent*)
{
    emit hovered();
}
