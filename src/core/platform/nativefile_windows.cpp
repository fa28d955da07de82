/*
 * Windows side of the native file layer: files are opened through the C runtime with wide paths,
 * and a descriptor is handed back only if it names a regular file. Reads and writes seek to an
 * explicit offset first. Identity, link count and entry questions go to Win32 or Qt. Locks are
 * one-byte ranges at a high offset: byte 0 is the main lock, and LockByte and UnlockByte work on
 * the other bytes. Failures come back as -1 or false with errno or GetLastError set, except
 * CheckReplaceable, which throws through Fail.
 */
#include "core/platform/nativefile.h"

#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

namespace fileio::native {

namespace {

using Op = IoError::Op;

const wchar_t* wide(const QString& path)
{
    // On Windows QString's UTF-16 units have the same layout as wchar_t; the pointer lives only as
    // long as path, so it is used within the one call.
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// Only a regular file is taken; anything else fails with EINVAL.
int keepRegular(int fd)
{
    if (fd < 0)
        return -1;
    struct _stati64 st;
    // The descriptor is closed here on refusal, so the caller only ever receives -1 and has
    // nothing to close.
    if (_fstati64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::optional<FileId> idOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    // The file index is joined from its two halves: high 1 and low 2 give 0x100000002, paired with
    // the volume serial.
    return FileId{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Windows locks are mandatory: the lock and the line of copies waiting for
// it are bytes far past any archive's end, so the records themselves are
// never refused to a read. Byte 0 is the lock itself.
bool lockAt(int fd, DWORD byte, bool exclusive)
{
    OVERLAPPED past = {};
    past.Offset = byte;
    past.OffsetHigh = 0x7FFFFFFF;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    // With LOCKFILE_FAIL_IMMEDIATELY a lock held elsewhere fails at once instead of waiting, and
    // answer() reads the reason.
    return LockFileEx(HANDLE(_get_osfhandle(fd)), flags, 0, 1, 0, &past);
}

Lock answer(bool had)
{
    if (had)
        return Lock::Had;
    const DWORD error = GetLastError();
    // Only these two errors mean another holder; every other error is reported as Failed.
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        return Lock::Busy;
    return Lock::Failed;
}

} // namespace

int OpenExisting(const QString& path)
{
    // _O_NOINHERIT keeps the descriptor out of child processes.
    return keepRegular(_wopen(wide(path), _O_RDWR | _O_BINARY | _O_NOINHERIT));
}

int CreateNew(const QString& path, std::optional<int>)
{
    // The permission argument is ignored here; a new file is always readable and writable.
    return keepRegular(
        _wopen(wide(path), _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE));
}

int OpenForReading(const QString& path)
{
    return keepRegular(_wopen(wide(path), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
}

int OpenEntryForReading(const QString& path)
{
    // A link on Windows is the file system's business, and rare.
    return OpenForReading(path);
}

// LockFileEx takes any of the locks on a descriptor opened for reading.
int OpenForLock(const QString& path)
{
    return OpenForReading(path);
}

bool Close(int fd)
{
    return _close(fd) == 0;
}

bool Size(int fd, qint64& size)
{
    struct _stati64 st;
    if (_fstati64(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

std::optional<qint64> NameCount(int fd)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(HANDLE(_get_osfhandle(fd)), &info))
        return std::nullopt;
    return qint64(info.nNumberOfLinks);
}

qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    // Seeks then reads, so the descriptor's position is left just after the bytes read; a short
    // count is returned as is.
    return _read(fd, into, unsigned(count));
}

qint64 WriteSome(int fd, const char* from, qint64 count, qint64 offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _write(fd, from, unsigned(count));
}

bool Sync(int fd)
{
    return _commit(fd) == 0;
}

bool SyncFolder(const QString&)
{
    return true; // NTFS keeps a file's entry with the file's own flush
}

bool Truncate(int fd, qint64 size)
{
    // _chsize_s both shrinks and grows, growing with zero bytes.
    return _chsize_s(fd, size) == 0;
}

bool Remove(const QString& path)
{
    return _wunlink(wide(path)) == 0;
}

bool Rename(const QString& from, const QString& to)
{
    if (MoveFileExW(wide(from), wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The Win32 error is replaced by EIO so that callers reading errno get a value.
    errno = EIO;
    return false;
}

std::optional<FileId> IdOf(int fd)
{
    return idOfHandle(HANDLE(_get_osfhandle(fd)));
}

std::optional<FileId> IdAt(const QString& path)
{
    // FILE_FLAG_OPEN_REPARSE_POINT gives the identity of a link itself rather than its target,
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, and the share flags keep other handles
    // from blocking the look.
    const HANDLE handle =
        CreateFileW(wide(path), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileId> id = idOfHandle(handle);
    CloseHandle(handle);
    return id;
}

bool EntryExists(const QString& path)
{
    // A link whose target is gone still counts as an entry.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

Entry LookAt(const QString& path)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return {};
    // A link or anything but a regular file is Other, with size 0.
    if (entry.isSymLink() || !entry.isFile())
        return {Entry::Kind::Other, 0};
    return {Entry::Kind::File, entry.size()};
}

bool EmptyOwnFileAt(const QString& path)
{
    struct _stati64 st;
    return _wstati64(wide(path), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG && st.st_size == 0;
}

// Nothing of the file replaced is kept on Windows but whether it may be
// written at all.
std::optional<int> CheckReplaceable(const QString& target, const QString& path)
{
    struct _stati64 st;
    const bool exists = _wstati64(wide(target), &st) == 0;
    // A missing target is accepted; any other failure to look fails as an open.
    if (!exists && errno != ENOENT)
        Fail(Op::Open, path, errno);
    if (exists && (st.st_mode & _S_IFMT) != _S_IFREG)
        Fail(Op::Create, path, EINVAL);
    // Mode 2 asks whether the existing target may be written.
    if (exists && _waccess(wide(target), 2) != 0)
        Fail(Op::Open, path, errno);
    const QFileInfo name(target);
    // A path with no file name or with a parent that is not a folder fails as ENOENT.
    if (name.fileName().isEmpty() || !QFileInfo(name.path()).isDir())
        Fail(Op::Create, path, ENOENT);
    return std::nullopt;
}

QString ReplacementTarget(const QString& path)
{
    const QFileInfo link(path);
    return link.isSymLink() ? link.symLinkTarget() : path;
}

Lock TryLock(int fd, LockKind kind)
{
    if (lockAt(fd, 0, kind == LockKind::Exclusive))
        return Lock::Had;
    const DWORD error = GetLastError();
    // A file system without locking counts as held, so work goes on without a lock.
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        return Lock::Had;
    return answer(false);
}

void Unlock(int fd)
{
    UnlockByte(fd, 0);
}

Lock LockByte(int fd, int byte, bool exclusive)
{
    return answer(lockAt(fd, DWORD(byte), exclusive));
}

void UnlockByte(int fd, int byte)
{
    OVERLAPPED past = {};
    past.Offset = DWORD(byte);
    past.OffsetHigh = 0x7FFFFFFF;
    // The result is not checked: unlocking a byte not held changes nothing.
    UnlockFileEx(HANDLE(_get_osfhandle(fd)), 0, 1, 0, &past);
}

} // namespace fileio::native
