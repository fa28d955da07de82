#pragma once
// The start-up probes end as soon as their first window is on the screen,
// and say when that was.
#include "firstframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// Ends the process once the window's first frame is shown. The first paint
// event starts the drawing; the call queued behind it runs once the drawing
// has been handed to the window system. Under an X server it then waits for
// a round trip, so the server has put the frame up; headless there is
// nothing more to wait for. That moment is written to the descriptor of
// kFirstFrameFd, which stops the clock: the process's ending is not timed.
class EndOnFirstFrame : public QObject {
public:
    explicit EndOnFirstFrame(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QMetaObject::invokeMethod(this, &EndOnFirstFrame::shown, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void shown()
    {
        QGuiApplication::sync();
        const std::int64_t at =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        const char* fd = std::getenv(kFirstFrameFd);
        const bool told = fd && ::write(std::atoi(fd), &at, sizeof at) == ssize_t(sizeof at);
        std::_Exit(told ? 0 : 1);
    }
    bool ending_ = false;
};
