#include "core/platform/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileio {

namespace {

using Op = IoError::Op;

StepHook& hook()
{
    static StepHook h;
    return h;
}

FaultHook& faultHook()
{
    static FaultHook h;
    return h;
}

std::atomic<int> lockPatience{5000};
std::atomic<bool> syncsSkipped{false};
LockWait* lockWait = nullptr;

std::function<void(const QString&)>& slowDisk()
{
    static std::function<void(const QString&)> stall;
    return stall;
}

// How many bytes the step may put down before the program stops, if it stops.
std::optional<qint64> stopAt(Step step, const QString& path, qint64 bytes)
{
    if (!hook())
        return std::nullopt;
    const std::optional<qint64> cut = hook()(step, path, bytes);
    if (!cut)
        return std::nullopt;
    return std::clamp<qint64>(*cut, 0, bytes);
}

void stopIfAsked(Step step, const QString& path)
{
    if (stopAt(step, path, 0))
        throw Stopped{};
}

// The error a test makes the step meet, with the bytes that reach the file first.
std::optional<Fault> faultAt(Step step, const QString& path, qint64 bytes)
{
    if (!faultHook())
        return std::nullopt;
    std::optional<Fault> fault = faultHook()(step, path, bytes);
    if (fault)
        fault->bytes = fault->done ? bytes : std::clamp<qint64>(fault->bytes, 0, bytes);
    return fault;
}

// Both seams for a step without bytes, before it: a kill stops it, a fault
// fails it. What comes back is a fault to report once the step did its work.
std::optional<Fault> passSeams(Step step, const QString& path, Op op)
{
    stopIfAsked(step, path);
    const std::optional<Fault> fault = faultAt(step, path, 0);
    if (fault && !fault->done)
        Fail(op, path, fault->error);
    return fault;
}

// After the step's work: the error of a fault that lets the work be done.
void reportDone(const std::optional<Fault>& fault, Op op, const QString& path)
{
    if (fault)
        Fail(op, path, fault->error);
}

// The fault seam of an open: -1 with errno set when a test fails it; an open
// that does its work first is left to the caller (opened, then closed).
struct OpenFault {
    bool failNow = false;
    std::optional<int> afterwards;
};

OpenFault openFault(const QString& path)
{
    const std::optional<Fault> fault = faultAt(Step::Open, path, 0);
    if (!fault)
        return {};
    if (!fault->done) {
        errno = fault->error;
        return {true, std::nullopt};
    }
    return {false, fault->error};
}

// Which file an entry or a descriptor is: its device and its number there.
struct FileId {
    quint64 device = 0;
    quint64 file = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

#ifdef Q_OS_WIN

const wchar_t* native(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// Only a regular file is taken; anything else fails with EINVAL.
int keepRegular(int fd)
{
    if (fd < 0)
        return -1;
    struct _stati64 st;
    if (_fstati64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

qint64 writeOnce(int fd, const char* from, qint64 count, qint64 offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _write(fd, from, unsigned(count));
}

bool syncFile(int fd)
{
    return _commit(fd) == 0;
}

bool syncFolder(const QString&)
{
    return true; // NTFS keeps a file's entry with the file's own flush
}

bool truncateFile(int fd, qint64 size)
{
    return _chsize_s(fd, size) == 0;
}

bool removeFile(const QString& path)
{
    return _wunlink(native(path)) == 0;
}

bool renameFile(const QString& from, const QString& to)
{
    if (MoveFileExW(native(from), native(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EIO;
    return false;
}

int createWithMode(const QString& path, std::optional<int>)
{
    return keepRegular(
        _wopen(native(path), _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE));
}

// What a replacement must keep of the file it replaces: nothing on Windows
// but whether it may be written at all. Opens nothing.
std::optional<int> checkReplaceable(const QString& target, const QString& path)
{
    struct _stati64 st;
    const bool exists = _wstati64(native(target), &st) == 0;
    if (!exists && errno != ENOENT)
        Fail(Op::Open, path, errno);
    if (exists && (st.st_mode & _S_IFMT) != _S_IFREG)
        Fail(Op::Create, path, EINVAL);
    if (exists && _waccess(native(target), 2) != 0)
        Fail(Op::Open, path, errno);
    const QFileInfo name(target);
    if (name.fileName().isEmpty() || !QFileInfo(name.path()).isDir())
        Fail(Op::Create, path, ENOENT);
    return std::nullopt;
}

std::optional<FileId> idOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<FileId> idOf(int fd)
{
    return idOfHandle(HANDLE(_get_osfhandle(fd)));
}

// The entry under the name itself, a link not followed.
std::optional<FileId> idAt(const QString& path)
{
    const HANDLE handle =
        CreateFileW(native(path), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileId> id = idOfHandle(handle);
    CloseHandle(handle);
    return id;
}

bool emptyOwnFileAt(const QString& path)
{
    struct _stati64 st;
    return _wstati64(native(path), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG && st.st_size == 0;
}

// Windows locks are mandatory: the lock and the line of copies waiting for
// it are bytes far past any archive's end, so the records themselves are
// never refused to a read.
constexpr DWORD kLockByte = 0;
constexpr DWORD kWaitingByte = 1;
constexpr DWORD kPendingByte = 2;

bool lockByte(int fd, DWORD byte, bool exclusive)
{
    OVERLAPPED past = {};
    past.Offset = byte;
    past.OffsetHigh = 0x7FFFFFFF;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(HANDLE(_get_osfhandle(fd)), flags, 0, 1, 0, &past);
}

void unlockByte(int fd, DWORD byte)
{
    OVERLAPPED past = {};
    past.Offset = byte;
    past.OffsetHigh = 0x7FFFFFFF;
    UnlockFileEx(HANDLE(_get_osfhandle(fd)), 0, 1, 0, &past);
}

bool tryLock(int fd, LockKind kind)
{
    return lockByte(fd, kLockByte, kind == LockKind::Exclusive);
}

bool lockIsBusy()
{
    return GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING;
}

bool locksUnsupported()
{
    return GetLastError() == ERROR_NOT_SUPPORTED || GetLastError() == ERROR_INVALID_FUNCTION;
}

// The line for the lock, as FileLock describes it: the waiting byte is held
// shared by every copy that waits, the pending byte by the one whose turn
// is next. Windows cannot ask who holds a byte: a fresh copy tries the
// waiting byte exclusively for an instant (a copy joining the line then
// fails once and tries again at its next pause).
class Line {
public:
    explicit Line(int fd) : fd_(fd) { }
    ~Line() { Leave(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    bool OthersWaiting()
    {
        if (!usable_)
            return false;
        if (lockByte(fd_, kWaitingByte, true)) {
            unlockByte(fd_, kWaitingByte);
            return false;
        }
        if (!lockIsBusy())
            usable_ = false;
        return usable_;
    }

    bool MyTurn()
    {
        if (!usable_)
            return true;
        if (!waiting_ && !(waiting_ = lockByte(fd_, kWaitingByte, false)))
            return giveUpUnlessBusy();
        if (!pending_ && !(pending_ = lockByte(fd_, kPendingByte, true)))
            return giveUpUnlessBusy();
        return true;
    }

    void Leave()
    {
        if (pending_)
            unlockByte(fd_, kPendingByte);
        if (waiting_)
            unlockByte(fd_, kWaitingByte);
        pending_ = waiting_ = false;
    }

private:
    // A byte held by another copy: not yet this copy's turn. Any other
    // failure leaves the line, and the lock is tried as it comes.
    bool giveUpUnlessBusy()
    {
        if (lockIsBusy())
            return false;
        Leave();
        usable_ = false;
        return true;
    }

    int fd_;
    bool usable_ = true;
    bool waiting_ = false;
    bool pending_ = false;
};

#else

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Opens without waiting (a FIFO would block until another program opens its
// other end) and keeps only a regular file; anything else fails with EINVAL.
int openRegular(const QString& path, int flags, mode_t mode = 0666)
{
    int fd;
    do
        fd = ::open(native(path).constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

qint64 writeOnce(int fd, const char* from, qint64 count, qint64 offset)
{
    ssize_t put;
    do
        put = ::pwrite(fd, from, size_t(count), off_t(offset));
    while (put < 0 && errno == EINTR);
    return put;
}

bool syncFile(int fd)
{
#ifdef Q_OS_MACOS
    // fsync leaves the data in the drive's cache on macOS.
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync(fd) == 0;
}

bool syncFolder(const QString& path)
{
    const int dir = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool done = ::fsync(dir) == 0 || errno == EINVAL; // EINVAL: the folder cannot be synced at all
    const int error = errno;
    ::close(dir);
    errno = error;
    return done;
}

bool truncateFile(int fd, qint64 size)
{
    int done;
    do
        done = ::ftruncate(fd, off_t(size));
    while (done != 0 && errno == EINTR);
    return done == 0;
}

bool removeFile(const QString& path)
{
    return ::unlink(native(path).constData()) == 0;
}

bool renameFile(const QString& from, const QString& to)
{
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

// A new file that nobody else may see with wider permissions than it will keep.
int createWithMode(const QString& path, std::optional<int> mode)
{
    const int fd = openRegular(path, O_RDWR | O_CREAT | O_EXCL, mode ? mode_t(*mode & 0777) : 0666);
    // The creation mode passes through the umask; the old bits are set exactly.
    // A file system without permission bits cannot keep them and is no reason to fail.
    if (fd >= 0 && mode)
        (void)::fchmod(fd, mode_t(*mode));
    return fd;
}

std::optional<FileId> idOf(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

// The entry under the name itself, a link not followed.
std::optional<FileId> idAt(const QString& path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

bool emptyOwnFileAt(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0
           && st.st_uid == ::geteuid();
}

// What ReplaceFile refuses before it writes anything, found by looking only:
// nothing is opened or created. target is where path's links lead. Gives the
// permission bits of the file replaced, nothing for a new file.
std::optional<int> checkReplaceable(const QString& target, const QString& path)
{
    const QByteArray name = native(target);
    struct stat st;
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        Fail(Op::Open, path, errno);
    if (exists) {
        if (!S_ISREG(st.st_mode))
            Fail(Op::Create, path, EINVAL);
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            Fail(Op::Open, path, errno);
        // A file that nobody may write was made read-only on purpose: root,
        // whom the permissions do not stop, leaves it alone too.
        if ((st.st_mode & 0222) == 0)
            Fail(Op::Open, path, EACCES);
    }
    // The new content goes to a temporary file beside the target and is
    // renamed over it: the folder must take a new file.
    const QFileInfo entry(target);
    if (entry.fileName().isEmpty())
        Fail(Op::Create, path, ENOENT);
    const QByteArray folder = native(entry.path());
    struct stat dir;
    if (::stat(folder.constData(), &dir) != 0)
        Fail(Op::Create, path, errno);
    if (!S_ISDIR(dir.st_mode))
        Fail(Op::Create, path, ENOTDIR);
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        Fail(Op::Create, path, errno);
    // In a sticky folder (/tmp) only the owner of a file or of the folder may
    // rename over it.
    const uid_t user = ::geteuid();
    if (exists && (dir.st_mode & S_ISVTX) && user != 0 && st.st_uid != user && dir.st_uid != user)
        Fail(Op::Rename, path, EPERM);
    return exists ? std::optional<int>(int(st.st_mode & 07777)) : std::nullopt;
}

bool tryLock(int fd, LockKind kind)
{
    int done;
    do
        done = ::flock(fd, (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (done != 0 && errno == EINTR);
    return done == 0;
}

bool lockIsBusy()
{
    return errno == EWOULDBLOCK || errno == EAGAIN;
}

bool locksUnsupported()
{
    return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS;
}

#ifdef F_OFD_SETLK

// The line is kept in byte-range locks of the open file description (they
// stay however the file's other descriptors are closed, and go with the
// process), on bytes far past any archive's end; the lock itself stays the
// whole-file flock, which older copies of the program know.
constexpr off_t kWaitingByte = sizeof(off_t) >= 8 ? off_t(0x7FFFFFFF00000001LL) : off_t(0x7FFFFFF1);
constexpr off_t kPendingByte = kWaitingByte + 1;

struct flock byteRange(short type, off_t byte)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return range;
}

// 1 when had, 0 when another copy holds the byte, -1 on any other failure.
int lockByte(int fd, off_t byte, short type)
{
    struct flock range = byteRange(type, byte);
    int done;
    do
        done = ::fcntl(fd, F_OFD_SETLK, &range);
    while (done != 0 && errno == EINTR);
    if (done == 0)
        return 1;
    return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

// The line for the lock, as FileLock describes it: the waiting byte is held
// shared by every copy that waits, the pending byte exclusively by the one
// whose turn is next. A descriptor that cannot be written (an archive the
// user may only read) cannot hold the pending byte: such a copy tries the
// lock as it comes, as do copies where the system has no such locks.
class Line {
public:
    explicit Line(int fd) : fd_(fd)
    {
        const int mode = ::fcntl(fd, F_GETFL);
        usable_ = mode >= 0 && (mode & O_ACCMODE) == O_RDWR;
    }
    ~Line() { Leave(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    bool OthersWaiting()
    {
        if (!usable_)
            return false;
        struct flock range = byteRange(F_WRLCK, kWaitingByte);
        if (::fcntl(fd_, F_OFD_GETLK, &range) != 0) {
            usable_ = false;
            return false;
        }
        return range.l_type != F_UNLCK;
    }

    bool MyTurn()
    {
        if (!usable_)
            return true;
        if (!waiting_ && !take(waiting_, kWaitingByte, F_RDLCK))
            return !usable_;
        if (!pending_ && !take(pending_, kPendingByte, F_WRLCK))
            return !usable_;
        return true;
    }

    void Leave()
    {
        if (pending_)
            lockByte(fd_, kPendingByte, F_UNLCK);
        if (waiting_)
            lockByte(fd_, kWaitingByte, F_UNLCK);
        pending_ = waiting_ = false;
    }

private:
    // Whether the byte was had; any failure but another copy holding it
    // leaves the line for good.
    bool take(bool& held, off_t byte, short type)
    {
        const int got = lockByte(fd_, byte, type);
        held = got == 1;
        if (got < 0) {
            Leave();
            usable_ = false;
        }
        return held;
    }

    int fd_;
    bool usable_ = false;
    bool waiting_ = false;
    bool pending_ = false;
};

#else

// Without locks of the open file description (macOS), a copy that waits
// keeps no place in a line: it tries the lock as it comes.
class Line {
public:
    explicit Line(int) { }
    bool OthersWaiting() { return false; }
    bool MyTurn() { return true; }
    void Leave() { }
};

#endif

#endif

#ifdef Q_OS_WIN

int openExistingNow(const QString& path)
{
    return keepRegular(_wopen(native(path), _O_RDWR | _O_BINARY | _O_NOINHERIT));
}

int createNewNow(const QString& path)
{
    return createWithMode(path, std::nullopt);
}

int openForReadingNow(const QString& path)
{
    return keepRegular(_wopen(native(path), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
}

int openEntryForReadingNow(const QString& path)
{
    // A link on Windows is the file system's business, and rare.
    return openForReadingNow(path);
}

// LockFileEx takes any of the locks on a descriptor opened for reading.
int openForLockNow(const QString& path)
{
    return openForReadingNow(path);
}

} // namespace

bool EntryExists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

Entry LookAt(const QString& path)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return {};
    if (entry.isSymLink() || !entry.isFile())
        return {Entry::Kind::Other, 0};
    return {Entry::Kind::File, entry.size()};
}

bool CloseFile(int fd)
{
    return _close(fd) == 0;
}

bool FileSize(int fd, qint64& size)
{
    struct _stati64 st;
    if (_fstati64(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, into, unsigned(count));
}

QString ReplacementTarget(const QString& path)
{
    const QFileInfo link(path);
    return link.isSymLink() ? link.symLinkTarget() : path;
}

#else

int openExistingNow(const QString& path)
{
    return openRegular(path, O_RDWR);
}

int createNewNow(const QString& path)
{
    return createWithMode(path, std::nullopt);
}

int openForReadingNow(const QString& path)
{
    return openRegular(path, O_RDONLY);
}

// A lock's own descriptor is opened for writing where the file allows it:
// only such a one takes its place in the line of copies waiting.
int openForLockNow(const QString& path)
{
    const int fd = openRegular(path, O_RDWR);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM && errno != ETXTBSY))
        return fd;
    return openRegular(path, O_RDONLY);
}

int openEntryForReadingNow(const QString& path)
{
    return openRegular(path, O_RDONLY | O_NOFOLLOW);
}

} // namespace

bool EntryExists(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

Entry LookAt(const QString& path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Entry::Kind::Missing : Entry::Kind::Unknown, 0};
    if (!S_ISREG(st.st_mode))
        return {Entry::Kind::Other, 0};
    return {Entry::Kind::File, qint64(st.st_size)};
}

bool CloseFile(int fd)
{
    return ::close(fd) == 0;
}

bool FileSize(int fd, qint64& size)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset)
{
    ssize_t got;
    do
        got = ::pread(fd, into, size_t(count), off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

QString ReplacementTarget(const QString& path)
{
    // Link after link, each relative one read from its own folder, to the
    // first name that is no link (or does not exist yet: a dangling link's
    // target is created).
    QString at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(native(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray to(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t got = ::readlink(native(at).constData(), to.data(), size_t(to.size()));
        if (got < 0 || got >= to.size())
            return at;
        to.truncate(got);
        const QString next = QFile::decodeName(to);
        at = QFileInfo(next).isAbsolute() ? next : QFileInfo(at).absolutePath() + u'/' + next;
    }
    Fail(Op::Open, path, ELOOP);
}

#endif

namespace {

// An open through the fault seam: one failed by a test does nothing, one
// that does its work first opens (or creates) the file and closes it again.
template <typename Open>
int throughSeam(const QString& path, Open&& open)
{
    const OpenFault fault = openFault(path);
    if (fault.failNow)
        return -1;
    const int fd = open(path);
    if (fd >= 0 && fault.afterwards) {
        CloseFile(fd);
        errno = *fault.afterwards;
        return -1;
    }
    return fd;
}

} // namespace

int OpenExisting(const QString& path)
{
    return throughSeam(path, openExistingNow);
}

int CreateNew(const QString& path)
{
    return throughSeam(path, createNewNow);
}

int OpenForReading(const QString& path)
{
    return throughSeam(path, openForReadingNow);
}

int OpenEntryForReading(const QString& path)
{
    return throughSeam(path, openEntryForReadingNow);
}

bool Names(const QString& path, int fd)
{
    if (fd < 0)
        return false;
    const std::optional<FileId> open = idOf(fd);
    return open && idAt(path) == open;
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit)
{
    Descriptor file(OpenForReading(path));
    if (file.fd() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail(Op::Open, path, errno);
    }
    qint64 size = 0;
    if (!FileSize(file.fd(), size))
        Fail(Op::Size, path, errno);
    if (size > limit)
        Fail(Op::Read, path, EFBIG);
    // The size is a hint: the file may change while it is read.
    QByteArray content(std::min(size, limit) + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 got = ReadSome(file.fd(), content.data() + done, content.size() - done, done);
        if (got < 0)
            Fail(Op::Read, path, errno);
        if (got == 0)
            break;
        done += got;
        if (done > limit)
            Fail(Op::Read, path, EFBIG);
        if (done == content.size())
            content.resize(std::min(content.size() * 2, limit + 1));
    }
    content.truncate(done);
    return content;
}

bool ReadExactly(int fd, char* into, qint64 count, qint64 offset, const QString& path)
{
    const qint64 half = slowDisk() ? count / 2 : count;
    qint64 done = 0;
    while (done < count) {
        if (done == half && half > 0)
            slowDisk()(path);
        const qint64 got = ReadSome(fd, into + done, (done < half ? half : count) - done, offset + done);
        if (got < 0)
            Fail(Op::Read, path, errno);
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

void Fail(IoError::Op op, const QString& path, int error)
{
    throw IoError(op, path, qt_error_string(error));
}

namespace {

// Puts down bytes [from, to) of a write.
void writeRange(int fd, QByteArrayView bytes, qint64 from, qint64 to, qint64 offset, const QString& path)
{
    for (qint64 done = from; done < to;) {
        const qint64 put = writeOnce(fd, bytes.data() + done, to - done, offset + done);
        if (put < 0)
            Fail(Op::Write, path, errno);
        if (put == 0)
            throw IoError(Op::Write, path, QStringLiteral("only %1 of %2 bytes written").arg(done).arg(to));
        done += put;
    }
}

} // namespace

void WriteAll(int fd, QByteArrayView bytes, qint64 offset, const QString& path)
{
    const std::optional<qint64> cut = stopAt(Step::Write, path, bytes.size());
    const std::optional<Fault> fault = cut ? std::nullopt : faultAt(Step::Write, path, bytes.size());
    const qint64 count = cut ? *cut : fault ? fault->bytes : bytes.size();
    const qint64 half = slowDisk() ? count / 2 : count;
    writeRange(fd, bytes, 0, half, offset, path);
    if (half < count) {
        slowDisk()(path);
        writeRange(fd, bytes, half, count, offset, path);
    }
    if (cut)
        throw Stopped{};
    if (fault)
        Fail(Op::Write, path, fault->error);
}

void Sync(int fd, const QString& path)
{
    const std::optional<Fault> fault = passSeams(Step::Flush, path, Op::Flush);
    if (!syncsSkipped && !syncFile(fd))
        Fail(Op::Flush, path, errno);
    reportDone(fault, Op::Flush, path);
}

void Truncate(int fd, qint64 size, const QString& path)
{
    const std::optional<Fault> fault = passSeams(Step::Truncate, path, Op::Truncate);
    if (!truncateFile(fd, size))
        Fail(Op::Truncate, path, errno);
    reportDone(fault, Op::Truncate, path);
}

void SyncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Opening the folder meets the fault seam only; one that opened yet
    // reported an error was closed again unflushed.
    if (const std::optional<Fault> opened = faultAt(Step::Open, folder, 0))
        Fail(Op::Flush, path, opened->error);
    const std::optional<Fault> fault = passSeams(Step::Flush, folder, Op::Flush);
    if (!syncsSkipped && !syncFolder(path))
        Fail(Op::Flush, path, errno);
    reportDone(fault, Op::Flush, path);
}

bool TryRemove(const QString& path)
{
    stopIfAsked(Step::Remove, path);
    const std::optional<Fault> fault = faultAt(Step::Remove, path, 0);
    if (fault && !fault->done) {
        errno = fault->error;
        return false;
    }
    const bool removed = removeFile(path);
    if (removed && fault) {
        errno = fault->error;
        return false;
    }
    return removed;
}

void Remove(const QString& path)
{
    if (!TryRemove(path))
        Fail(Op::Remove, path, errno);
}

void Rename(const QString& from, const QString& to)
{
    const std::optional<Fault> fault = passSeams(Step::Rename, to, Op::Rename);
    if (!renameFile(from, to))
        Fail(Op::Rename, to, errno);
    reportDone(fault, Op::Rename, to);
}

void Close(int fd, const QString& path)
{
    if (fd < 0)
        return;
    const std::optional<Fault> fault = faultAt(Step::Close, path, 0);
    // The descriptor is gone whatever the close answers.
    if (!CloseFile(fd))
        Fail(Op::Close, path, errno);
    if (fault)
        Fail(Op::Close, path, fault->error);
}

void Descriptor::Close(const QString& path)
{
    fileio::Close(Release(), path);
}

namespace {

constexpr char kTemporaryPrefix[] = "Versalio-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kTemporaryLetters = 8;

// A temporary file of a replacement: the descriptor, the name and which file
// it is, to know it again.
struct Temporary {
    int fd = -1;
    QString path;
    FileId id;
};

QString temporaryNameIn(const QString& folder)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = folder + u'/' + QLatin1String(kTemporaryPrefix);
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name + QLatin1String(kTemporarySuffix);
}

// Removes a file the program made, only while its name still holds that file;
// a removal that fails while the file stays is tried again.
void removeOwn(const QString& path, const FileId& id)
{
    for (int tries = 0; tries < 3; ++tries) {
        if (idAt(path) != std::optional<FileId>(id) || TryRemove(path))
            return;
    }
}

// A new file of the program's own in the target's folder (the rename then
// stays within one file system), under a name that nothing had: created
// exclusively, and another name tried when one is taken. The name is short,
// so any name of the target can be replaced.
Temporary createTemporary(const QString& target, std::optional<int> mode)
{
    const QString folder = QFileInfo(target).path();
    for (int tries = 0; tries < 100; ++tries) {
        const QString name = temporaryNameIn(folder);
        if (EntryExists(name))
            continue;
        const int fd = throughSeam(name, [mode](const QString& at) { return createWithMode(at, mode); });
        if (fd >= 0) {
            if (const std::optional<FileId> id = idOf(fd))
                return {fd, name, *id};
            const int error = errno;
            CloseFile(fd);
            TryRemove(name); // made a moment ago, and not to be known again
            Fail(Op::Create, name, error);
        }
        const int error = errno;
        // A create can make the file and still answer an error (a network file
        // system that retried it). The name was free a moment ago: an empty
        // file of this user's under it now is that create's.
        if (emptyOwnFileAt(name))
            if (const std::optional<FileId> id = idAt(name))
                removeOwn(name, *id);
        if (error != EEXIST)
            Fail(Op::Create, name, error);
    }
    Fail(Op::Create, target, EEXIST);
}

} // namespace

bool IsReplacementTemporary(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix - 1);
    const qsizetype suffix = qsizetype(sizeof kTemporarySuffix - 1);
    if (name.size() != prefix + kTemporaryLetters + suffix || !name.startsWith(QLatin1String(kTemporaryPrefix))
        || !name.endsWith(QLatin1String(kTemporarySuffix)))
        return false;
    const QStringView letters = QStringView(name).sliced(prefix, kTemporaryLetters);
    return std::all_of(letters.begin(), letters.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; });
}

bool CanReplace(const QString& path)
{
    try {
        checkReplaceable(ReplacementTarget(path), path);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

// After a failing call the program looks at what the call left, rather than
// trusting its answer: a rename can be done and still answer an error.
void ReplaceFile(const QString& path, const std::function<void(int fd, const QString& temporary)>& write)
{
    const QString target = ReplacementTarget(path);
    const std::optional<int> mode = checkReplaceable(target, path);
    const Temporary temporary = createTemporary(target, mode);
    Descriptor file(temporary.fd);
    try {
        write(file.fd(), temporary.path);
        Sync(file.fd(), temporary.path);
        file.Close(temporary.path);
    } catch (const IoError&) {
        if (const int fd = file.Release(); fd >= 0)
            CloseFile(fd); // an open file cannot be removed everywhere
        removeOwn(temporary.path, temporary.id);
        throw;
    }
    try {
        Rename(temporary.path, target);
    } catch (const IoError&) {
        if (idAt(target) != std::optional<FileId>(temporary.id)) {
            removeOwn(temporary.path, temporary.id);
            throw;
        }
    }
    // The new file is in place for every reader now. A folder that cannot be
    // flushed leaves the rename to the system's own writing back: no reason
    // to call the file unwritten.
    try {
        SyncFolderOf(target);
    } catch (const IoError&) {
    }
}

LockBusy::LockBusy(const QString& path) : IoError(Op::Lock, path, QStringLiteral("held by another copy of the program"))
{
}

namespace {

enum class Try { Had, Busy, Failed };

// One try for the lock; a file system without locks leaves the program as it
// was before locks: usable by one copy at a time.
Try tryFor(int fd, LockKind kind)
{
    if (tryLock(fd, kind) || locksUnsupported())
        return Try::Had;
    return lockIsBusy() ? Try::Busy : Try::Failed;
}

} // namespace

FileLock::FileLock(const QString& path, LockKind kind)
{
    fd_ = throughSeam(path, openForLockNow);
    if (fd_ < 0)
        Fail(Op::Lock, path, errno);
    Line line(fd_);
    // A copy that comes fresh (the one that just let the lock go among them)
    // takes its place behind the copies already waiting.
    Try got = line.OthersWaiting() ? Try::Busy : tryFor(fd_, kind);
    int error = got == Try::Failed ? errno : 0;
    if (got == Try::Busy) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockPatience.load());
        LockWait* const wait = lockWait;
        if (wait)
            wait->Started();
        for (;;) {
            if (line.MyTurn()) {
                got = tryFor(fd_, kind);
                if (got == Try::Failed)
                    error = errno;
                if (got != Try::Busy)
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
    if (got == Try::Had)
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

void SetSlowDiskForTests(std::function<void(const QString& path)> stall)
{
    slowDisk() = std::move(stall);
}

void SetStepHookForTests(StepHook h)
{
    hook() = std::move(h);
}

void SetFaultHookForTests(FaultHook h)
{
    faultHook() = std::move(h);
}

void SetLockPatienceForTests(int milliseconds)
{
    lockPatience = milliseconds > 0 ? milliseconds : 5000;
}

void SetSyncsSkippedForTests(bool skipped)
{
    syncsSkipped = skipped;
}

} // namespace fileio
