#include "core/platform/nativefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace fileio::native {

namespace {

using Op = IoError::Op;

// The bytes of a name, or nothing (errno EILSEQ) for a text that no longer
// holds them: encoded, it would name another file.
std::optional<QByteArray> encoded(const QString& path)
{
    if (!NameSurvivesText(path)) {
        errno = EILSEQ;
        return std::nullopt;
    }
    return QFile::encodeName(path);
}

// Opens without waiting and keeps only a regular file.
int openRegular(const QString& path, int flags, mode_t mode = 0666)
{
    const std::optional<QByteArray> name = encoded(path);
    if (!name)
        return -1;
    int fd;
    do
        fd = ::open(name->constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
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

} // namespace

int OpenExisting(const QString& path)
{
    return openRegular(path, O_RDWR);
}

// A new file that nobody else may see with wider permissions than it will keep.
int CreateNew(const QString& path, std::optional<int> mode)
{
    const int fd = openRegular(path, O_RDWR | O_CREAT | O_EXCL, mode ? mode_t(*mode & 0777) : 0666);
    // The creation mode passes through the umask; the old bits are set exactly.
    // A file system without permission bits cannot keep them and is no reason to fail.
    if (fd >= 0 && mode)
        (void)::fchmod(fd, mode_t(*mode));
    return fd;
}

int OpenForReading(const QString& path)
{
    return openRegular(path, O_RDONLY);
}

int OpenEntryForReading(const QString& path)
{
    return openRegular(path, O_RDONLY | O_NOFOLLOW);
}

int OpenForLock(const QString& path)
{
    const int fd = openRegular(path, O_RDWR);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM && errno != ETXTBSY))
        return fd;
    return openRegular(path, O_RDONLY);
}

bool Close(int fd)
{
    return ::close(fd) == 0;
}

bool Size(int fd, qint64& size)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

std::optional<qint64> NameCount(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return qint64(st.st_nlink);
}

qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset)
{
    ssize_t got;
    do
        got = ::pread(fd, into, size_t(count), off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

qint64 WriteSome(int fd, const char* from, qint64 count, qint64 offset)
{
    ssize_t put;
    do
        put = ::pwrite(fd, from, size_t(count), off_t(offset));
    while (put < 0 && errno == EINTR);
    return put;
}

bool Sync(int fd)
{
#ifdef Q_OS_MACOS
    // fsync leaves the data in the drive's cache on macOS.
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync(fd) == 0;
}

bool SyncFolder(const QString& path)
{
    const std::optional<QByteArray> folder = encoded(QFileInfo(path).absolutePath());
    if (!folder)
        return false;
    const int dir = ::open(folder->constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool done = ::fsync(dir) == 0 || errno == EINVAL; // EINVAL: the folder cannot be synced at all
    const int error = errno;
    ::close(dir);
    errno = error;
    return done;
}

bool Truncate(int fd, qint64 size)
{
    int done;
    do
        done = ::ftruncate(fd, off_t(size));
    while (done != 0 && errno == EINTR);
    return done == 0;
}

bool Remove(const QString& path)
{
    const std::optional<QByteArray> name = encoded(path);
    return name && ::unlink(name->constData()) == 0;
}

bool Rename(const QString& from, const QString& to)
{
    const std::optional<QByteArray> old = encoded(from);
    const std::optional<QByteArray> now = old ? encoded(to) : std::nullopt;
    return now && ::rename(old->constData(), now->constData()) == 0;
}

std::optional<FileId> IdOf(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<FileId> IdAt(const QString& path)
{
    const std::optional<QByteArray> name = encoded(path);
    struct stat st;
    if (!name || ::lstat(name->constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

bool EntryExists(const QString& path)
{
    const std::optional<QByteArray> name = encoded(path);
    struct stat st;
    return name && ::lstat(name->constData(), &st) == 0;
}

// A name that cannot be looked at is Unknown, never Missing.
Entry LookAt(const QString& path)
{
    const std::optional<QByteArray> name = encoded(path);
    struct stat st;
    if (!name || ::lstat(name->constData(), &st) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Entry::Kind::Missing : Entry::Kind::Unknown, 0};
    if (!S_ISREG(st.st_mode))
        return {Entry::Kind::Other, 0};
    return {Entry::Kind::File, qint64(st.st_size)};
}

bool EmptyOwnFileAt(const QString& path)
{
    const std::optional<QByteArray> name = encoded(path);
    struct stat st;
    return name && ::lstat(name->constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0
           && st.st_uid == ::geteuid();
}

std::optional<int> CheckReplaceable(const QString& target, const QString& path)
{
    const std::optional<QByteArray> encodedTarget = encoded(target);
    if (!encodedTarget)
        Fail(Op::Open, path, errno);
    const QByteArray& name = *encodedTarget;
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
    const std::optional<QByteArray> encodedFolder = encoded(entry.path());
    if (!encodedFolder)
        Fail(Op::Create, path, errno);
    const QByteArray& folder = *encodedFolder;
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

QString ReplacementTarget(const QString& path)
{
    // Link after link, each relative one read from its own folder, to the
    // first name that is no link (or does not exist yet: a dangling link's
    // target is created).
    QString at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const std::optional<QByteArray> name = encoded(at);
        if (!name)
            Fail(Op::Open, path, errno);
        struct stat st;
        if (::lstat(name->constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray to(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t got = ::readlink(name->constData(), to.data(), size_t(to.size()));
        if (got < 0 || got >= to.size())
            return at;
        to.truncate(got);
        // A link that names its file by bytes that are no UTF-8 is refused:
        // its text would lead to another name, where a new file would appear
        // while the file it names kept its old bytes.
        const QString next = QFile::decodeName(to);
        if (QFile::encodeName(next) != to || !NameSurvivesText(next))
            Fail(Op::Open, path, EILSEQ);
        at = QFileInfo(next).isAbsolute() ? next : QFileInfo(at).absolutePath() + u'/' + next;
    }
    Fail(Op::Open, path, ELOOP);
}

Lock TryLock(int fd, LockKind kind)
{
    int done;
    do
        done = ::flock(fd, (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (done != 0 && errno == EINTR);
    if (done == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
        return Lock::Had;
    return errno == EWOULDBLOCK || errno == EAGAIN ? Lock::Busy : Lock::Failed;
}

void Unlock(int fd)
{
    while (::flock(fd, LOCK_UN) != 0 && errno == EINTR) {
    }
}

#ifdef F_OFD_SETLK

// Byte-range locks of the open file description: they stay however the
// file's other descriptors are closed, and go with the process. The whole-file
// lock stays the flock, which older copies of the program know.
namespace {

off_t lineByte(int byte)
{
    return (sizeof(off_t) >= 8 ? off_t(0x7FFFFFFF00000000LL) : off_t(0x7FFFFFF0)) + byte;
}

bool setByte(int fd, int byte, short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = lineByte(byte);
    range.l_len = 1;
    int done;
    do
        done = ::fcntl(fd, F_OFD_SETLK, &range);
    while (done != 0 && errno == EINTR);
    return done == 0;
}

// On a network share Linux keeps a flock as a lock over the whole file (NFS,
// and SMB since Linux 5.5), which would meet the line's bytes: a copy holding
// its place would keep the lock from the copy whose turn it is. There the
// line is not kept.
bool flockCoversTheFile(int fd)
{
#ifdef Q_OS_LINUX
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return type == NFS_SUPER_MAGIC || type == CIFS_SUPER_MAGIC || type == SMB2_SUPER_MAGIC;
#else
    Q_UNUSED(fd);
    return false;
#endif
}

} // namespace

Lock LockByte(int fd, int byte, bool exclusive)
{
    if (flockCoversTheFile(fd)) {
        errno = ENOTSUP;
        return Lock::Failed;
    }
    if (setByte(fd, byte, exclusive ? F_WRLCK : F_RDLCK))
        return Lock::Had;
    return errno == EAGAIN || errno == EACCES ? Lock::Busy : Lock::Failed;
}

void UnlockByte(int fd, int byte)
{
    setByte(fd, byte, F_UNLCK);
}

#else

// Without locks of the open file description (macOS) there is no line.
Lock LockByte(int, int, bool)
{
    errno = ENOSYS;
    return Lock::Failed;
}

void UnlockByte(int, int)
{
}

#endif

} // namespace fileio::native
