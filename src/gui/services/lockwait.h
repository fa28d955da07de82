#pragma once
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"

#include <QObject>

// While the program waits for an archive that another copy holds, the
// windows stay painted and the busy cursor shows. Nothing starts in the
// middle of the action that waits: the user's clicks and keys are handled
// only once it is over, and a window is not closed meanwhile. Installed for
// the life of the object.
class LockWaitKeepingWindowsPainted final : public QObject, public fileio::LockWait {
public:
    LockWaitKeepingWindowsPainted();
    ~LockWaitKeepingWindowsPainted() override;

    void Started() override;
    void Pause(int milliseconds) override;
    void Ended() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
