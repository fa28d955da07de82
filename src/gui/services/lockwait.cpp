/*
 * Registers itself as the fileio lock waiter for its lifetime. Started sets the busy cursor and
 * installs an application-wide event filter, Pause repaints and then sleeps, and Ended undoes
 * Started.
 */
#include "gui/services/lockwait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>

#include <chrono>
#include <thread>

LockWaitKeepingWindowsPainted::LockWaitKeepingWindowsPainted()
{
    fileio::SetLockWait(this);
}

LockWaitKeepingWindowsPainted::~LockWaitKeepingWindowsPainted()
{
    fileio::SetLockWait(nullptr);
}

void LockWaitKeepingWindowsPainted::Started()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::instance()->installEventFilter(this);
}

void LockWaitKeepingWindowsPainted::Pause(int milliseconds)
{
    // Exposures and repaints only; input from the window system waits in its queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The sleep blocks the thread, so windows repaint only between pauses.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LockWaitKeepingWindowsPainted::Ended()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool LockWaitKeepingWindowsPainted::eventFilter(QObject*, QEvent* event)
{
    // Returning true drops each input or close event that arrives while the filter is installed.
    return event->isInputEvent() || event->type() == QEvent::Close;
}
