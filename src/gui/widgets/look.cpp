/*
 * Builds the parts of windows laid out at fixed pixel positions: fonts, gradient or solid
 * backgrounds, a centred panel, and labels, edits, buttons and read-only text boxes that carry the
 * object names the caller gives. Two event filters change how these parts behave: buttons press on
 * Return, and windows centre themselves each time the program shows them. FocusFrame links each
 * yellow frame to its edit through one FocusFrames object per window, which is made on first use
 * and found again by its object name. Memo text is kept on a property, so MemoText returns it
 * unchanged while the box shows plain line breaks.
 */
#include "gui/widgets/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// Return or Enter on a push button that has the focus presses it, as Space
// does. The button never becomes its window's default, so Return in an edit
// presses nothing.
class ReturnPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    // Button installs this filter only on push buttons, so the cast to QPushButton holds.
    // Returning true consumes every Return or Enter press, even on a disabled button, so the key
    // never reaches the button or its parents. Auto-repeats pass through, so holding the key
    // clicks only once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->isAutoRepeat())
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

// Paints its own gradient instead of using the palette: the gradient runs from y 0 to the widget's
// height, so a 72-pixel rectangle blends from the top colour at 0 to the bottom colour at 72.
class RectWidget final : public QWidget {
public:
    RectWidget(QWidget* parent, QColor top, QColor bottom, QColor border)
        : QWidget(parent), top_(top), bottom_(bottom), border_(border)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, top_);
        g.setColorAt(1, bottom_);
        p.fillRect(rect(), g);
        // A default QColor is invalid, so Rect's default border argument draws no border at all.
        if (border_.isValid()) {
            p.setPen(border_);
            // A one-pixel pen's rectangle covers one pixel more on the right and at the bottom;
            // shrinking by one keeps the outline inside, e.g. at x 63 and y 391 on a 64 x 392
            // rectangle.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor top_, bottom_, border_;
};

// Centres its window at every show, before it appears: a dialog would
// otherwise open over its owner.
class CenterWhenShown final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous shows come from the window system, for example on restoring a minimised
        // window; only the program's own show() or exec centres the window.
        if (event->type() == QEvent::Show && !event->spontaneous())
            center(static_cast<QWidget*>(watched));
        return false;
    }

private:
    // With its frame, as far as the frame is known by now.
    static void center(QWidget* window)
    {
        QWidget* owner = window->parentWidget();
        // Puts the frame's centre, not the client area's, on the centre of the available geometry:
        // frameGeometry().center() - pos() is the offset from the window's position to its frame's
        // centre. With a centre at (960, 520) and an offset of (300, 200), the window moves to
        // (660, 320). If no screen is known, the window does not move.
        if (QScreen* screen = owner ? owner->screen() : window->screen())
            window->move(screen->availableGeometry().center() - (window->frameGeometry().center() - window->pos()));
    }
};

} // namespace

namespace Look {

QFont Font(const QString& family, int pixels, bool bold, bool underline)
{
    QFont f(family);
    // Sizes are set in pixels to match the layouts' pixel coordinates.
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setUnderline(underline);
    // The windows' texts are Italian: letters drawn one by one need no
    // shaping, and a window lays its texts out faster without it.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont Verdana(int pixels, bool bold)
{
    return Font(QStringLiteral("Verdana"), pixels, bold);
}

void SetGradient(QWidget* w, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 0, 0, 1);
    // In ObjectMode the 0 to 1 coordinates are relative to the area being filled, so one gradient
    // spans the widget's full height at any size, even after a resize.
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(g));
    w->setPalette(pal);
    // Without auto-fill a child widget does not paint its Window role, and the brush would never
    // show.
    w->setAutoFillBackground(true);
}

void SetSolid(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QWidget* CenteredPanel(QWidget* window, int width, int height, const QString& name)
{
    // The grid fills the whole window with no margins, and its single cell centres the fixed
    // panel: a 995 x 692 panel in a 1016 x 713 window has about 10 pixels on each side. The window
    // must not have a layout yet; callers can later reach this grid through layout().
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(window);
    panel->setObjectName(name);
    panel->setFixedSize(width, height);
    layout->addWidget(panel, 0, 0, Qt::AlignCenter);
    return panel;
}

void CenterOnScreen(QWidget* window)
{
    // The filter is owned by the window and deleted with it; calling this twice installs two
    // filters.
    window->installEventFilter(new CenterWhenShown(window));
}

void FixClientSize(QWidget* window, int width, int height)
{
    window->setFixedSize(width, height);
}

QWidget* Rect(QWidget* parent, const QString& name, int x, int y, int w, int h, const QColor& top, const QColor& bottom,
              const QColor& border)
{
    auto* r = new RectWidget(parent, top, bottom, border);
    r->setObjectName(name);
    r->setGeometry(x, y, w, h);
    return r;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y, const QFont& font,
              const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    SetTextColor(l, color);
    l->move(x, y);
    // Sized after the font and text are set, so the label's width follows its text; FitWidth
    // measures that width.
    l->adjustSize();
    return l;
}

QLineEdit* Edit(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(font);
    e->setGeometry(x, y, w, h);
    return e;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h,
                    const QFont& font)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(font);
    b->setGeometry(x, y, w, h);
    b->setCursor(Qt::PointingHandCursor);
    // Without auto-default, a focused button would become its dialog's default and Return in an
    // edit would press it.
    b->setAutoDefault(false);
    // The filter is owned by the button.
    b->installEventFilter(new ReturnPresses(b));
    return b;
}

QLabel* Hidden(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

void FollowMouse(QWidget* window, QObject* filter)
{
    window->setMouseTracking(true);
    window->installEventFilter(filter);
    // Children are collected once, at this call: widgets added later neither track the mouse nor
    // reach the filter, so call this after the window is built. The same filter watches every
    // widget and must tell them apart by its watched argument.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(filter);
    }
}

void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    // Three roles, so one call colours labels (WindowText), edits (Text) and buttons (ButtonText)
    // alike.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

} // namespace Look

namespace {

// Shows the frame of the field that is its window's focus widget and hides
// the others. It listens to the application's focus changes and to the
// window's own focus object, which also changes while the window is inactive.
class FocusFrames final : public QObject {
public:
    static FocusFrames& Of(QWidget* window)
    {
        // Only the window's direct children are searched, by the fixed name, so each window has
        // one tracker, owned by the window.
        if (auto* existing = window->findChild<FocusFrames*>(QStringLiteral("focusFrames"), Qt::FindDirectChildrenOnly))
            return *existing;
        return *new FocusFrames(window);
    }
    void add(QWidget* edit, QWidget* frame)
    {
        // QPointer entries become null when the edit or the frame is deleted, and refresh checks
        // for that.
        frames_.append({QPointer<QWidget>(edit), QPointer<QWidget>(frame)});
        // Refreshed at once, so a new frame starts hidden unless its edit already has the focus.
        refresh();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A widget's QWindow may not exist before it is first shown, so the connection is made at
        // the first Show that finds one. windowHandle_ prevents a second connection, and it clears
        // itself if the handle is destroyed, so a later show connects to the new handle.
        if (event->type() == QEvent::Show && !windowHandle_ && window_->windowHandle()) {
            windowHandle_ = window_->windowHandle();
            connect(windowHandle_, &QWindow::focusObjectChanged, this, &FocusFrames::refresh);
        }
        return false;
    }

private:
    explicit FocusFrames(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("focusFrames"));
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &FocusFrames::refresh);
    }
    void refresh()
    {
        // focusWidget stays set while the window is inactive, so a background window keeps its
        // frame.
        const QWidget* focus = window_->focusWidget();
        // While the window is taken apart, its fields and frames go one by one.
        for (const auto& [edit, frame] : frames_)
            if (edit && frame)
                frame->setVisible(focus && (focus == edit || edit->isAncestorOf(focus)));
    }

    QWidget* window_;
    QPointer<QWindow> windowHandle_;
    QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> frames_;
};

} // namespace

namespace Look {
QWidget* FocusFrame(QWidget* parent, const QString& name, QWidget* edit)
{
    // The edit's geometry is in its parent's coordinates, so the frame lines up only when parent
    // is the edit's parent. A 361 x 26 edit at (80, 110) gets a 369 x 34 frame at (76, 106).
    const QRect g = edit->geometry().adjusted(-4, -4, 4, 4);
    QWidget* frame = Rect(parent, name, g.x(), g.y(), g.width(), g.height(), QColor(0xFF, 0xFF, 0x00),
                          QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFF, 0xE0));
    // Kept behind the edit, so only the 4-pixel margin shows.
    frame->stackUnder(edit);
    // Keyed by the top-level window, so all frames of one window share one tracker.
    FocusFrames::Of(edit->window()).add(edit, frame);
    return frame;
}
} // namespace Look

namespace Look {

QPlainTextEdit* Memo(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setFont(font);
    m->setGeometry(x, y, w, h);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    // The property keeps the exact text; only the shown copy is changed.
    memo->setProperty("memoText", text);
    QString shown = text;
    // "\r\n" is replaced first, so it becomes one break, not two: "a\r\nb\rc" shows as three
    // lines, and MemoText still returns it unchanged.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo->setPlainText(shown);
}

QString MemoText(const QPlainTextEdit* memo)
{
    // Empty until SetMemoText is called; text set on the box by other means is not returned.
    return memo->property("memoText").toString();
}

void FitWidth(QLabel* label, int maxWidth)
{
    QFont f = label->font();
    label->adjustSize();
    // Shrinks one pixel at a time and measures after each step; it stops at 8 pixels even if the
    // text is still too wide. A font sized in points reports -1, so such a label is never shrunk.
    while (label->width() > maxWidth && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        label->setFont(f);
        label->adjustSize();
    }
}

void InstructionLines(QWidget* parent, int first, std::initializer_list<const char*> lines, int x, int y, int pitch,
                      int maxWidth)
{
    int n = first;
    for (const char* line : lines) {
        // Names are two-digit and zero-padded: with first 4, the labels are lblRigo04, lblRigo05
        // and lblRigo06, each pitch pixels below the one before.
        FitWidth(Label(parent, QStringLiteral("lblRigo%1").arg(n, 2, 10, QLatin1Char('0')), QString::fromUtf8(line), x,
                       y, Verdana(12)),
                 maxWidth);
        ++n;
        y += pitch;
    }
}

} // namespace Look
