#pragma once
#include <QStringList>
#include <QWidget>

// The instruction picture of the printing windows: a desktop printer and two
// bulleted paragraphs on how to set the margins.
class MarginiPicture final : public QWidget {
public:
    MarginiPicture(QWidget* parent, const QString& name, int x, int y, int w, int h);
    // The paragraphs in the order shown, the first in black, the second in dark red.
    static QStringList Paragraphs();

protected:
    void paintEvent(QPaintEvent*) override;
};
