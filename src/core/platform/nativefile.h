#pragma once
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The system's own file calls under the file layer, one source per platform
// (nativefile_posix.cpp, nativefile_windows.cpp). Nothing here passes the test
// seams: the steps, locks and replacements call these once the seams let them.
// Failures answer -1 or false with errno set.
namespace fileio::native {

// Opening never waits (a FIFO would block until another program opens its
// other end), and only a regular file is kept: anything else fails with EINVAL.
int OpenExisting(const QString& path); // read and write
// Read and write, only where no entry of the name exists; with a mode, the new
// file has exactly those permission bits.
int CreateNew(const QString& path, std::optional<int> mode = std::nullopt);
int OpenForReading(const QString& path);
int OpenEntryForReading(const QString& path); // a symbolic link fails (ELOOP)
// A lock's own descriptor: for writing where the file allows it, since only
// such a one can hold a place in the line for the lock.
int OpenForLock(const QString& path);
bool Close(int fd);

bool Size(int fd, qint64& size);
// How many names the file has; nothing when the system cannot tell.
std::optional<qint64> NameCount(int fd);
// Bytes read or written, -1 on failure; a read answers 0 at the end of the file.
qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset);
qint64 WriteSome(int fd, const char* from, qint64 count, qint64 offset);
bool Sync(int fd);
// Flushes the folder that holds path, so that an entry made, removed or
// renamed there survives a crash.
bool SyncFolder(const QString& path);
bool Truncate(int fd, qint64 size);
bool Remove(const QString& path);
bool Rename(const QString& from, const QString& to);

// Which file an entry or a descriptor is: its device and its number there.
struct FileId {
    quint64 device = 0;
    quint64 file = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};
std::optional<FileId> IdOf(int fd);
std::optional<FileId> IdAt(const QString& path); // the entry itself, a link not followed
bool EntryExists(const QString& path);
Entry LookAt(const QString& path);
// An empty regular file of this user's under the name itself.
bool EmptyOwnFileAt(const QString& path);

// What a replacement refuses before it writes anything, found by looking
// only; raises IoError naming path. target is where path's links lead. Gives
// the permission bits to keep, nothing for a new file.
std::optional<int> CheckReplaceable(const QString& target, const QString& path);
// path, or the file its links lead to; raises IoError naming path when they
// go round in a circle.
QString ReplacementTarget(const QString& path);

// The locks. The whole-file lock of the copies of the program (a file system
// without locks answers Had: it is used by one copy at a time, as before
// locks), and single bytes far past any file's end, numbered from 1, that keep
// the line of copies waiting for it. A byte lock answers Failed where the
// system has no such locks, or the descriptor cannot hold them.
enum class Lock { Had, Busy, Failed };
Lock TryLock(int fd, LockKind kind);
// Lets the whole-file lock go, the descriptor kept.
void Unlock(int fd);
Lock LockByte(int fd, int byte, bool exclusive);
void UnlockByte(int fd, int byte);

} // namespace fileio::native
