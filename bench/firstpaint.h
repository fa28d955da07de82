#pragma once
// The start-up probes end as soon as their first window has been painted.
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdlib>

// Ends the process once the window and all it holds are on its surface: the
// first paint event starts the drawing, the call queued behind it runs when
// the drawing is done.
class EndOnFirstPaint : public QObject {
public:
    explicit EndOnFirstPaint(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool ending_ = false;
};
