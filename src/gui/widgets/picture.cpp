#include "gui/widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(QWidget* parent, const QString& name, const QString& resource, int x, int y, int w, int h,
                 bool clickable)
    : QWidget(parent), resource_(resource)
{
    setObjectName(name);
    setGeometry(x, y, w, h);
    setMouseTracking(true);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!renderer_) {
        renderer_ = new QSvgRenderer(resource_, this);
        renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    if (renderer_->isValid())
        renderer_->render(&p, rect());
}

void Picture::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed();
}

void Picture::mouseReleaseEvent(QMouseEvent* e)
{
    // Released away from the picture: no click, and a pressed link stays pressed.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
        return;
    emit released();
    emit clicked();
}

void Picture::mouseMoveEvent(QMouseEvent* e)
{
    // A picture takes the mouse moves over it: what lies below never sees them.
    e->accept();
}
