#pragma once
#include <QString>
#include <QWidget>

class QSvgRenderer;

// A picture drawn from an SVG resource, scaled to its frame with its
// proportions kept. The picture is read when it is first painted: most
// windows are built long before they are shown, and some never are.
// Clickable pictures show the hand cursor and emit clicked(); pressed and
// released serve the link colour of text links.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget* parent, const QString& name, const QString& resource, int x, int y, int w, int h,
            bool clickable = false);
    QString resource() const { return resource_; }

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QString resource_;
    QSvgRenderer* renderer_ = nullptr;
};
