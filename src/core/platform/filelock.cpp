#include "core/platform/filelock.h"

#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"
#include "core/platform/nativefile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace fileio {

namespace {

using Op = IoError::Op;
using native::Lock;

std::atomic<int> lockPatience{5000};
LockWait* lockWait = nullptr;

// The line for the lock, as FileLock describes it, in two bytes past the
// file's end: the waiting byte is held shared by every copy that waits, the
// pending byte exclusively by the one whose turn is next. A descriptor or a
// system that cannot hold them (an archive the user may only read, macOS)
// keeps no place: such a copy tries the lock as it comes.
class Line {
public:
    explicit Line(int fd) : fd_(fd) { }
    ~Line() { Leave(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Whether other copies wait: the waiting byte cannot be had alone.
    bool OthersWaiting()
    {
        if (!usable_)
            return false;
        switch (native::LockByte(fd_, kWaitingByte, true)) {
        case Lock::Had:
            native::UnlockByte(fd_, kWaitingByte);
            return false;
        case Lock::Busy:
            return true;
        case Lock::Failed:
            break;
        }
        usable_ = false;
        return false;
    }

    bool MyTurn()
    {
        if (!usable_)
            return true;
        if (!waiting_ && !take(waiting_, kWaitingByte, false))
            return !usable_;
        if (!pending_ && !take(pending_, kPendingByte, true))
            return !usable_;
        return true;
    }

    void Leave()
    {
        if (pending_)
            native::UnlockByte(fd_, kPendingByte);
        if (waiting_)
            native::UnlockByte(fd_, kWaitingByte);
        pending_ = waiting_ = false;
    }

private:
    static constexpr int kWaitingByte = 1;
    static constexpr int kPendingByte = 2;

    // Whether the byte was had; any failure but another copy holding it
    // leaves the line for good.
    bool take(bool& held, int byte, bool exclusive)
    {
        const Lock got = native::LockByte(fd_, byte, exclusive);
        held = got == Lock::Had;
        if (got == Lock::Failed) {
            Leave();
            usable_ = false;
        }
        return held;
    }

    int fd_;
    bool usable_ = true;
    bool waiting_ = false;
    bool pending_ = false;
};

} // namespace

LockBusy::LockBusy(const QString& path) : IoError(Op::Lock, path, QStringLiteral("held by another copy of the program"))
{
}

FileLock::FileLock(const QString& path, LockKind kind)
{
    fd_ = seam::Open(path, native::OpenForLock);
    if (fd_ < 0)
        Fail(Op::Lock, path, errno);
    Line line(fd_);
    // A copy that comes fresh (the one that just let the lock go among them)
    // takes its place behind the copies already waiting.
    Lock got = line.OthersWaiting() ? Lock::Busy : native::TryLock(fd_, kind);
    int error = got == Lock::Failed ? errno : 0;
    if (got == Lock::Busy) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockPatience.load());
        LockWait* const wait = lockWait;
        if (wait)
            wait->Started();
        for (;;) {
            if (line.MyTurn()) {
                got = native::TryLock(fd_, kind);
                if (got == Lock::Failed)
                    error = errno;
                if (got != Lock::Busy)
                    break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                error = EWOULDBLOCK;
                break;
            }
            if (wait)
                wait->Pause(10);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Had or given up: the next in line may go.
        line.Leave();
        if (wait)
            wait->Ended();
    }
    if (got == Lock::Had)
        return;
    CloseFile(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
        throw LockBusy(path);
    Fail(Op::Lock, path, error);
}

FileLock::~FileLock()
{
    // Closing the lock's own descriptor releases the lock.
    if (fd_ >= 0)
        CloseFile(fd_);
}

void SetLockWait(LockWait* wait)
{
    lockWait = wait;
}

void SetLockPatienceForTests(int milliseconds)
{
    lockPatience = milliseconds > 0 ? milliseconds : 5000;
}

} // namespace fileio
