#pragma once
#include "gui/services/lockwait.h"

#include <QApplication>

// The application object: Italian texts for Qt's own dialogs, a last error
// box for anything a handler failed to catch, so no failure ends the program
// silently, and windows kept painted while an archive is waited for.
class VersalioApplication : public QApplication {
public:
    VersalioApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    LockWaitKeepingWindowsPainted lockWait_;
};

// At start-up, before any window: whether the program can work in its
// folder. Where it cannot, a box has said why and what to do, and the
// program stops.
bool ProgramFolderUsable();
