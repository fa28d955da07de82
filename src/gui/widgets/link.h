#pragma once
#include <QLabel>

class Picture;

// A text link: Tahoma 14 underlined, dark blue; orange while the mouse is
// pressed on it or on its icon, dark blue again when released there.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    static const QColor kNormal;  // dark blue
    static const QColor kPressed; // orange

    LinkLabel(QWidget* parent, const QString& name, const QString& text, int x, int y);
    // The icon beside the link shares its three behaviours.
    void attachIcon(Picture* icon);
    QColor color() const;
    void setColor(const QColor& color);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void press();
    void release();
};
