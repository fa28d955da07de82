#include "core/platform/fileio.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileio {

namespace {

StepHook& hook()
{
    static StepHook h;
    return h;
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

#ifdef Q_OS_WIN

const wchar_t* native(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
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

#else

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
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
    const int dir = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool done = ::fsync(dir) == 0 || errno == EINVAL; // EINVAL: the folder cannot be synced at all
    const int error = errno;
    ::close(dir);
    errno = error;
    return done;
}

bool removeFile(const QString& path)
{
    return ::unlink(native(path).constData()) == 0;
}

bool renameFile(const QString& from, const QString& to)
{
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

#endif

} // namespace

#ifdef Q_OS_WIN

int OpenExisting(const QString& path)
{
    return _wopen(native(path), _O_RDWR | _O_BINARY | _O_NOINHERIT);
}

int CreateNew(const QString& path)
{
    return _wopen(native(path), _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}

int OpenForReading(const QString& path)
{
    return _wopen(native(path), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int OpenEmptied(const QString& path)
{
    return _wopen(native(path), _O_WRONLY | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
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

#else

int OpenExisting(const QString& path)
{
    return ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
}

int CreateNew(const QString& path)
{
    return ::open(native(path).constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
}

int OpenForReading(const QString& path)
{
    return ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
}

int OpenEmptied(const QString& path)
{
    return ::open(native(path).constData(), O_WRONLY | O_CLOEXEC | O_CREAT | O_TRUNC, 0666);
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

#endif

void Fail(IoError::Op op, const QString& path, int error)
{
    throw IoError(op, path, qt_error_string(error));
}

void WriteAll(int fd, QByteArrayView bytes, qint64 offset, const QString& path)
{
    const std::optional<qint64> cut = stopAt(Step::Write, path, bytes.size());
    const qint64 count = cut ? *cut : bytes.size();
    qint64 done = 0;
    while (done < count) {
        const qint64 put = writeOnce(fd, bytes.data() + done, count - done, offset + done);
        if (put < 0)
            Fail(IoError::Op::Write, path, errno);
        if (put == 0)
            throw IoError(IoError::Op::Write, path, QStringLiteral("only %1 of %2 bytes written").arg(done).arg(count));
        done += put;
    }
    if (cut)
        throw Stopped{};
}

void Sync(int fd, const QString& path)
{
    stopIfAsked(Step::Flush, path);
    if (!syncFile(fd))
        Fail(IoError::Op::Flush, path, errno);
}

void SyncFolderOf(const QString& path)
{
    stopIfAsked(Step::Flush, QFileInfo(path).absolutePath());
    if (!syncFolder(path))
        Fail(IoError::Op::Flush, path, errno);
}

bool TryRemove(const QString& path)
{
    stopIfAsked(Step::Remove, path);
    return removeFile(path);
}

void Remove(const QString& path)
{
    if (!TryRemove(path))
        Fail(IoError::Op::Remove, path, errno);
}

void Rename(const QString& from, const QString& to)
{
    stopIfAsked(Step::Rename, to);
    if (!renameFile(from, to))
        Fail(IoError::Op::Rename, to, errno);
}

void Descriptor::Close(const QString& path)
{
    const int fd = fd_;
    fd_ = -1; // closed or not, the descriptor is gone
    if (fd >= 0 && !CloseFile(fd))
        Fail(IoError::Op::Close, path, errno);
}

void SetStepHookForTests(StepHook h)
{
    hook() = std::move(h);
}

} // namespace fileio
