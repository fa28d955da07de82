#pragma once
#include <QCursor>
#include <QGuiApplication>

// The busy cursor over the whole program while it reads an archive through
// or lays out a long report: the event loop waits meanwhile, and the user
// sees that the program works. Scoped, so that no message box or dialog shown
// afterwards comes up under it.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
