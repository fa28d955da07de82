#pragma once
#include "core/platform/errors.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The file steps the record and INI layers build on: descriptors, positioned
// reads and writes, flushes to the disk, removal, rename and locks, which the
// Qt file classes do not offer in this form. Every step that changes a file
// raises IoError on failure and passes the test seams below.
namespace fileio {

// Opening; -1 with errno set on failure. Only a regular file opens: a FIFO, a
// device or a folder fails with EINVAL, and opening never waits for another
// program to open the other end.
int OpenExisting(const QString& path); // read and write
int CreateNew(const QString& path);    // read and write; fails when the name exists
int OpenForReading(const QString& path);
// The entry itself, never what a symbolic link names: a link fails (ELOOP).
int OpenEntryForReading(const QString& path);
// Whether anything at all, a dangling link included, stands under the name.
bool EntryExists(const QString& path);
// What stands under the name itself (never what a link names), found by
// looking only: no step, no seam. After a step that failed, this tells what
// it left behind.
struct Entry {
    enum class Kind { Missing, File, Other, Unknown } kind = Kind::Missing;
    qint64 size = 0; // a file's
};
Entry LookAt(const QString& path);
// Whether the name stands for the very file open as fd: false once the name
// was removed, or stands for another file.
bool Names(const QString& path, int fd);
bool CloseFile(int fd);
bool FileSize(int fd, qint64& size);
// Bytes read, 0 at the end of the file, -1 on failure.
qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset);
// Reads count bytes at offset; false when the file ends before them. Raises
// IoError naming path on failure.
bool ReadExactly(int fd, char* into, qint64 count, qint64 offset, const QString& path);
// The whole file, refused (IoError) when it is not a regular file or is
// larger than limit bytes; nothing when the file does not exist.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit);

[[noreturn]] void Fail(IoError::Op op, const QString& path, int error);

// The steps that change a file; each raises IoError naming path.
void WriteAll(int fd, QByteArrayView bytes, qint64 offset, const QString& path);
void Sync(int fd, const QString& path);
void Truncate(int fd, qint64 size, const QString& path);
// A new, removed or renamed file's entry survives a crash only once its folder is on disk.
void SyncFolderOf(const QString& path);
void Remove(const QString& path);
// Removal whose failure the caller can live with; errno tells why it failed.
bool TryRemove(const QString& path);
// Replaces to with from.
void Rename(const QString& from, const QString& to);
// Closes fd (it is gone either way), raising IoError naming path on failure.
void Close(int fd, const QString& path);

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            CloseFile(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    // Closes now, raising IoError naming path when the close fails.
    void Close(const QString& path);
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Whole-file replacement, for the files the program writes anew each time
// (exports, settings, password, PDF). The content goes to a temporary file of
// the program's own beside the file, "Versalio-" with eight letters or digits
// and ".tmp", created where no entry of that name is (so no file of the
// user's is ever touched, and a target name as long as the system allows
// works), is flushed, and is renamed over the file only when complete, so a
// failure or a crash leaves the old file whole. On failure the temporary file
// is removed again, while its name still holds it; one left by a crash stays
// for the user to see. What is reported is what the disk holds: written once
// the new file stands under the name, even when the folder's flush then
// fails. The new file keeps the old one's permission bits; a symbolic link
// stays and its target is replaced; a file the user may not write, one made
// read-only (no write bit at all, which stops root too), one that is not a
// regular file, or one whose folder cannot take a new file, is refused
// before anything is written. write(fd, temporaryPath) puts the content down.
void ReplaceFile(const QString& path, const std::function<void(int fd, const QString& temporary)>& write);
// Whether ReplaceFile would go ahead with path, by the same checks, found
// without opening or creating anything: a FIFO is not waited on, a dangling
// link's target not made. Only the writing itself meets a full disk.
bool CanReplace(const QString& path);
// The file a replacement of path writes: path, or where its links lead.
QString ReplacementTarget(const QString& path);
// Whether path is named as the temporary files of replacements are.
bool IsReplacementTemporary(const QString& path);

// An advisory lock on a whole existing file, held until the object goes or
// the process ends (a crash never leaves a file locked): shared by the copies
// of the program that read the file, exclusive for the one that changes it.
// A copy that finds the lock taken waits for it, through the LockWait (the
// windows stay painted meanwhile); one that cannot have it within a few
// seconds raises LockBusy. Copies that wait are served in turn, as SQLite's
// pending lock serves them: a copy that waits says so, and a copy that comes
// fresh (one that just let the lock go included) then waits behind it
// instead of taking the lock again at once; of the copies waiting, the one
// whose turn is next alone tries the lock. So the lock is kept from a copy
// only by one that keeps it, not by copies taking it back to back. (Where
// the system cannot keep the line, as on macOS, or the file may only be
// read, a copy tries the lock as it comes.) It rides on a descriptor of its
// own, so closing the file's other descriptors keeps it.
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

// Test seam: a kill at a step that changes a file. When a hook is set, it is
// asked before every write, flush, truncation, removal and rename; it answers
// nothing to let the step run, or how many of the step's bytes reach the file
// (only a write has any) before the program stops there, which the step shows
// by throwing Stopped. Opens are asked only by the fault seam below.
enum class Step { Write, Flush, Remove, Rename, Truncate, Close, Open };
struct Stopped { };
using StepHook = std::function<std::optional<qint64>(Step step, const QString& path, qint64 bytes)>;
void SetStepHookForTests(StepHook hook);

// Test seam: an I/O error at a step, as a failing disk or a full one gives.
// The hook is asked before every step, closes and opens included (a file's,
// and its folder's before the folder is flushed); it answers nothing to let
// the step run, or the error (errno) the step meets once `bytes` of its bytes
// reached the file (a short write when fewer than all). With `done`, the step
// does all its work and only then reports the error, as a network file system
// may answer a call it retried: an open opens (or creates) the file and closes
// it again, a removal removes, a flush flushes.
struct Fault {
    int error;
    qint64 bytes = 0;
    bool done = false;
};
using FaultHook = std::function<std::optional<Fault>(Step step, const QString& path, qint64 bytes)>;
void SetFaultHookForTests(FaultHook hook);

// How long a lock is waited for, in milliseconds (tests shorten it).
void SetLockPatienceForTests(int milliseconds);

// Test seam: a slow disk. When set, every WriteAll and ReadExactly does the
// first half of its bytes, calls the stall with the path, then does the rest.
void SetSlowDiskForTests(std::function<void(const QString& path)> stall);

// The fuzz targets run thousands of saves a second only without flushes to
// the disk; nothing else may turn them off.
void SetSyncsSkippedForTests(bool skipped);

} // namespace fileio
