#pragma once
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Routes a widget's focus and key events to plain functions, so
// that each window handler stays a named method of its window.
class Hooks final : public QObject {
    Q_OBJECT
public:
    // The hooks object of a widget, created on first use and owned by it.
    static Hooks& Of(QWidget* widget);

    // Return true from a key-down hook to swallow the key.
    std::function<bool(QKeyEvent*)> keyDown;
    std::function<void(QKeyEvent*)> keyUp;
    std::function<void()> exit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Hooks(QWidget* widget);
};
