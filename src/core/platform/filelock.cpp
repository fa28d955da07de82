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

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the lock may stay free while the copy whose turn it is does not
// take it: a copy that waits looks every 10 ms, so one that lets the lock
// lie this long is not looking (stopped in a debugger or by Ctrl+Z, its
// machine suspended).
constexpr milliseconds kGrace{300};
// A copy that did not look for this long cannot say the lock stayed free.
constexpr milliseconds kUnwatched{kGrace / 4};
// A pause this far past its 10 ms: the copy itself was stopped meanwhile.
constexpr milliseconds kStopped{1000};

// The line for the lock, as FileLock describes it, in single bytes past the
// file's end. The waiting byte is held shared by every copy in line, so that
// a copy coming fresh sees that others wait. Each copy in line holds one of
// the places, exclusively if it is to change the file, shared if to read it:
// it takes the one just above the highest held and moves down into one just
// below that is free (or, for a copy that reads, that copies reading share),
// so the places held, from the lowest up, are the copies in the order they
// came, and they do not run out while copies keep coming. A copy's turn comes
// when no place below its own is held, or, for a copy that reads, only
// shared: the copies reading at the head of the line go together. A place
// lasts only while its holder uses it: a copy whose turn it is takes the
// lock within a look of its coming free, so when every look of a copy behind
// it finds the lock free for kGrace, the places below unchanged, the first
// of them is held by a copy not looking, and is passed over. Were that ever
// wrong, a copy would only have the lock before its turn: the lock itself
// keeps copies apart. A descriptor or a system that cannot hold the bytes (an
// archive the user may only read, macOS) keeps no place: such a copy tries
// the lock as it comes.
class Line {
public:
    Line(int fd, LockKind kind) : fd_(fd), exclusive_(kind == LockKind::Exclusive) { }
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

    // Takes or keeps this copy's place at a look made at now; whether its
    // turn has come.
    bool MyTurn(Clock::time_point now)
    {
        if (!usable_)
            return true;
        const bool watched = now - lastLook_ < kUnwatched;
        lastLook_ = now;
        if (!waiting_ && !take(waiting_, kWaitingByte, false))
            return !usable_;
        if (place_ == 0) {
            if (join() == Joined::Full)
                return true; // no place to keep: tries as it comes
            if (place_ == 0)
                return !usable_;
        }
        moveDown();
        return usable_ ? noneAhead(now, watched) : true;
    }

    void Leave()
    {
        if (place_ > 0)
            native::UnlockByte(fd_, byteOf(place_));
        if (waiting_)
            native::UnlockByte(fd_, kWaitingByte);
        place_ = 0;
        waiting_ = false;
    }

private:
    static constexpr int kWaitingByte = 1;
    static constexpr int kPlaces = 32;
    static int byteOf(int place) { return kWaitingByte + place; }
    static quint64 bit(int place) { return quint64(1) << place; }
    static constexpr Clock::time_point kNotFree = Clock::time_point::max();

    // Whether the byte was had; any failure but another copy holding it
    // leaves the line for good.
    bool take(bool& held, int byte, bool exclusive)
    {
        const Lock got = native::LockByte(fd_, byte, exclusive);
        held = got == Lock::Had;
        if (got == Lock::Failed)
            fail();
        return held;
    }

    void fail()
    {
        Leave();
        usable_ = false;
    }

    // Whether the byte could be had as asked, and was let go again.
    bool free(int byte, bool exclusive)
    {
        bool had = false;
        if (take(had, byte, exclusive))
            native::UnlockByte(fd_, byte);
        return had;
    }

    enum class Holder { None, Reading, Changing };
    // Who holds a place (never this copy's own: a look at it would change
    // it). Two copies looking at once may each see the other's look as a
    // copy reading: a look later it is gone.
    Holder holderOf(int place)
    {
        if (free(byteOf(place), true) || !usable_)
            return Holder::None;
        return free(byteOf(place), false) || !usable_ ? Holder::Reading : Holder::Changing;
    }

    enum class Joined { Yes, Full, Not };
    // Takes the place just above the highest held; a copy taking it at the
    // same time sends this one a place further up.
    Joined join()
    {
        for (int tries = 0; tries < 4 && usable_; ++tries) {
            int top = kPlaces;
            while (top > 0 && free(byteOf(top), true) && usable_)
                --top;
            if (!usable_)
                break;
            if (top == kPlaces)
                return Joined::Full;
            bool had = false;
            if (take(had, byteOf(top + 1), exclusive_)) {
                place_ = top + 1;
                return Joined::Yes;
            }
        }
        return Joined::Not;
    }

    // Into each place just below that this copy can hold beside who holds
    // it: the line closes up behind a copy gone, and keeps its order.
    void moveDown()
    {
        while (place_ > 1) {
            bool had = false;
            if (!take(had, byteOf(place_ - 1), exclusive_))
                return;
            native::UnlockByte(fd_, byteOf(place_));
            --place_;
        }
    }

    // Whether every place below this copy's is free or passed over, or, for
    // a copy that reads, held by copies reading.
    bool noneAhead(Clock::time_point now, bool watched)
    {
        quint64 below = 0;
        quint64 changing = 0;
        for (int place = 1; place < place_ && usable_; ++place) {
            const Holder holder = holderOf(place);
            if (holder != Holder::None)
                below |= bit(place);
            if (holder == Holder::Changing)
                changing |= bit(place);
        }
        if (!usable_)
            return true;
        // A place found free again is a new copy's when next taken.
        passed_ &= below;
        const quint64 ahead = below & ~passed_;
        if (ahead == 0 || (!exclusive_ && (ahead & changing) == 0))
            return true;
        const bool lockFree = this->lockFree();
        if (!watched || !lockFree || below != seen_)
            freeSince_ = kNotFree;
        seen_ = below;
        if (!lockFree)
            return false;
        if (freeSince_ == kNotFree) {
            freeSince_ = now;
            return false;
        }
        if (now - freeSince_ < kGrace)
            return false;
        // The first copy ahead lets the lock lie: passed over, and the next
        // ahead, if any, has a grace of its own.
        freeSince_ = kNotFree;
        passed_ |= ahead & ~(ahead - 1);
        const quint64 still = below & ~passed_;
        return still == 0 || (!exclusive_ && (still & changing) == 0);
    }

    // Whether no copy holds the lock: had and let go at once.
    bool lockFree()
    {
        if (native::TryLock(fd_, LockKind::Exclusive) != Lock::Had)
            return false;
        native::Unlock(fd_);
        return true;
    }

    int fd_;
    bool exclusive_;
    bool usable_ = true;
    bool waiting_ = false;
    int place_ = 0;
    quint64 passed_ = 0; // places below held by copies passed over
    quint64 seen_ = 0;   // places below held at the last look
    // Since when every look found the lock free, the places below the same.
    Clock::time_point freeSince_ = kNotFree;
    Clock::time_point lastLook_;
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
    Line line(fd_, kind);
    // A copy that comes fresh (the one that just let the lock go among them)
    // takes its place behind the copies already waiting.
    Lock got = line.OthersWaiting() ? Lock::Busy : native::TryLock(fd_, kind);
    int error = got == Lock::Failed ? errno : 0;
    if (got == Lock::Busy) {
        const milliseconds patience{lockPatience.load()};
        Clock::time_point last = Clock::now();
        Clock::time_point deadline = last + patience;
        LockWait* const wait = lockWait;
        if (wait)
            wait->Started();
        for (;;) {
            const Clock::time_point now = Clock::now();
            // A pause far past its time: this copy was stopped meanwhile, and
            // the copies it waited for may all be gone. It waits afresh rather
            // than give up at once.
            if (now - last >= kStopped)
                deadline = now + patience;
            last = now;
            if (line.MyTurn(now)) {
                got = native::TryLock(fd_, kind);
                if (got == Lock::Failed)
                    error = errno;
                if (got != Lock::Busy)
                    break;
            }
            if (Clock::now() >= deadline) {
                error = EWOULDBLOCK;
                break;
            }
            if (wait)
                wait->Pause(10);
            else
                std::this_thread::sleep_for(milliseconds(10));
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
