#pragma once
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <initializer_list>

class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;

// Small builders for windows laid out at fixed positions inside a centred
// panel. Font sizes are pixels, as the window designs give them.
namespace Look {

QFont Font(const QString& family, int pixels, bool bold = false, bool underline = false);
QFont Verdana(int pixels = 12, bool bold = false);

// Fills a widget's background with a vertical gradient, top to bottom.
void SetGradient(QWidget* w, const QColor& top, const QColor& bottom);
void SetSolid(QWidget* w, const QColor& color);

// The working windows' design: a client area of 1016 x 713, maximized in use,
// and the panel of 995 x 692 centred in it that holds their controls.
inline constexpr QSize kDesignClient(1016, 713);
inline constexpr QSize kDesignPanel(995, 692);

// A fixed-size panel kept in the centre of the window, whatever its size.
QWidget* CenteredPanel(QWidget* window, int width, int height, const QString& name = QStringLiteral("panContainer"));
inline QWidget* CenteredPanel(QWidget* window, QSize size, const QString& name = QStringLiteral("panContainer"))
{
    return CenteredPanel(window, size.width(), size.height(), name);
}
// Places a top-level window, frame included, in the middle of the screen its
// owner is on (its own screen when it has no owner), every time it is shown.
void CenterOnScreen(QWidget* window);
// A window whose client area has a fixed size.
void FixClientSize(QWidget* window, int width, int height);

// A rectangle with a vertical gradient fill and an optional border.
QWidget* Rect(QWidget* parent, const QString& name, int x, int y, int w, int h, const QColor& top, const QColor& bottom,
              const QColor& border = QColor());

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y, const QFont& font,
              const QColor& color = Qt::black);
QLineEdit* Edit(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font);
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h,
                    const QFont& font = Verdana());
// A hidden label used as a working value holder.
QLabel* Hidden(QWidget* parent, const QString& name, const QString& text = QString());

void SetTextColor(QWidget* w, const QColor& color);

// Every control of the window, and the window itself, reports mouse moves,
// without a button held, to the filter: the hint lines follow the mouse.
void FollowMouse(QWidget* window, QObject* filter);

} // namespace Look

class QLineEdit;
namespace Look {
// The yellow frame that marks the field with the focus: 4 pixels larger than
// the edit on every side, behind it. It shows while the edit is its window's
// focus widget, however the focus got there (a click, Tab, Return, or the
// program moving it, also while the window is not yet active).
QWidget* FocusFrame(QWidget* parent, const QString& name, QWidget* edit);
} // namespace Look

class QPlainTextEdit;
namespace Look {
// A read-only, word-wrapping text box that keeps its text exactly as given
// ("\r\n" line ends included) and shows it with plain line breaks.
QPlainTextEdit* Memo(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font);
void SetMemoText(QPlainTextEdit* memo, const QString& text);
QString MemoText(const QPlainTextEdit* memo);
// Lowers a label's font size until its text fits the width (substituted
// fonts can be wider than the ones the layout was designed with).
void FitWidth(QLabel* label, int maxWidth);
// Instruction lines in Verdana 12, one under the other from (x, y), pitch
// apart, named lblRigo<first>, lblRigo<first + 1>, ... (two digits), each
// fitted to the width.
void InstructionLines(QWidget* parent, int first, std::initializer_list<const char*> lines, int x, int y, int pitch,
                      int maxWidth);
} // namespace Look
