#pragma once
#include "core/platform/errors.h"

#include <QString>

// An advisory lock on a whole existing file, held until the object goes or
// the process ends (a crash never leaves a file locked): shared by the copies
// of the program that read the file, exclusive for the one that changes it.
// A copy that finds the lock taken waits for it, through the LockWait (the
// windows stay painted meanwhile); one that cannot have it within a few
// seconds raises LockBusy. Copies that wait are served in the order they
// came, as SQLite's pending lock serves them: a copy that waits says so, and a
// copy that comes fresh (one that just let the lock go included) then waits
// behind it instead of taking the lock again at once; of the copies waiting,
// the one whose turn is next alone tries the lock (the copies reading at the
// head of the line together). So the lock is kept from a copy only by one
// that keeps it, not by copies taking it back to back. A turn lasts only
// while its copy uses it: one stopped while it waits (a debugger, Ctrl+Z, a
// suspended machine) is passed over once the lock lies free a moment, and
// going on it waits afresh. (Where the system cannot keep the line, as on
// macOS, or the file may only be read, a copy tries the lock as it comes.)
// It rides on a descriptor of its own, so closing the file's other
// descriptors keeps it.
namespace fileio {

enum class LockKind { Shared, Exclusive };

class FileLock {
public:
    FileLock(const QString& path, LockKind kind);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// The lock could not be had in time: another copy of the program holds it.
class LockBusy : public IoError {
public:
    explicit LockBusy(const QString& path);
};

// What the program does while it waits for a lock: Started once before the
// first pause, Pause between two tries, Ended once when the wait is over,
// however it ends. Without one, a pause just sleeps.
class LockWait {
public:
    virtual ~LockWait() = default;
    virtual void Started() = 0;
    virtual void Pause(int milliseconds) = 0;
    virtual void Ended() = 0;
};
// nullptr goes back to sleeping.
void SetLockWait(LockWait* wait);

// How long a lock is waited for, in milliseconds (tests shorten it).
void SetLockPatienceForTests(int milliseconds);

} // namespace fileio
