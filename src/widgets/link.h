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

// A read-only, word-wrapping text box that keeps its text exactly as given
// ("\r\n" line ends included) and shows it with plain line breaks.
class QPlainTextEdit;
namespace Ui {
QPlainTextEdit* Memo(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font);
void SetMemoText(QPlainTextEdit* memo, const QString& text);
QString MemoText(const QPlainTextEdit* memo);
// Lowers a label's font size until its text fits the width (substituted
// fonts can be wider than the ones the layout was designed with).
void FitWidth(QLabel* label, int maxWidth);
} // namespace Ui
