#include "platform/recordfile.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The file is reached through its descriptor: positioned reads and writes of
// whole records, the size from the descriptor, and a flush to the disk after
// every write, which the Qt file classes do not offer.

namespace {

using Op = IoError::Op;

[[noreturn]] void fail(Op op, const QString& path, int error)
{
    throw IoError(op, path, qt_error_string(error));
}

#ifdef Q_OS_WIN

int openExisting(const QString& path)
{
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDWR | _O_BINARY | _O_NOINHERIT);
}

int createNew(const QString& path)
{
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()),
                  _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}

bool syncFolderOf(const QString&)
{
    return true; // NTFS keeps a new file's entry with the file's own flush
}

bool fileSize(int fd, qint64& size)
{
    struct _stati64 st;
    if (_fstati64(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

// Bytes read, 0 at the end of the file, -1 on failure.
qint64 readSome(int fd, char* into, qint64 count, qint64 offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, into, unsigned(count));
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

bool closeFile(int fd)
{
    return _close(fd) == 0;
}

#else

int openExisting(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
}

int createNew(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
}

// A new file survives a crash only once its folder's entry is on disk too.
bool syncFolderOf(const QString& path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool done = ::fsync(dir) == 0 || errno == EINVAL; // EINVAL: the folder cannot be synced at all
    const int error = errno;
    ::close(dir);
    errno = error;
    return done;
}

bool fileSize(int fd, qint64& size)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

qint64 readSome(int fd, char* into, qint64 count, qint64 offset)
{
    ssize_t got;
    do
        got = ::pread(fd, into, size_t(count), off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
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

bool closeFile(int fd)
{
    return ::close(fd) == 0;
}

#endif

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize) : path_(path), recordSize_(recordSize)
{
    if (recordSize_ <= 0)
        throw std::invalid_argument("record size must be positive");
    fd_ = openExisting(path_);
    if (fd_ >= 0)
        return;
    if (errno != ENOENT)
        fail(Op::Open, path_, errno);
    fd_ = createNew(path_);
    if (fd_ < 0) {
        if (errno != EEXIST)
            fail(Op::Create, path_, errno);
        // Someone else created it in the meantime: open theirs, never replace it.
        fd_ = openExisting(path_);
        if (fd_ < 0)
            fail(Op::Open, path_, errno);
        return;
    }
    if (!syncFolderOf(path_)) {
        const int error = errno;
        closeFile(fd_);
        fd_ = -1;
        fail(Op::Flush, path_, error);
    }
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        closeFile(fd_);
}

qint64 RecordFile::Count() const
{
    qint64 size = 0;
    if (!fileSize(fd_, size))
        fail(Op::Size, path_, errno);
    return size / recordSize_;
}

QByteArray RecordFile::Read(qint64 n) const
{
    QByteArray record(recordSize_, Qt::Uninitialized);
    Read(n, record.data());
    return record;
}

void RecordFile::Read(qint64 n, char* into) const
{
    if (n < 1)
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    const qint64 offset = (n - 1) * recordSize_;
    qint64 done = 0;
    while (done < recordSize_) {
        const qint64 got = readSome(fd_, into + done, recordSize_ - done, offset + done);
        if (got < 0)
            fail(Op::Read, path_, errno);
        if (got == 0)
            throw IoError(Op::Read, path_, QStringLiteral("the file ends inside record %1").arg(n));
        done += got;
    }
}

void RecordFile::Overwrite(qint64 n, QByteArrayView record)
{
    if (n < 1 || n > Count())
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    writeAt(n, record);
}

qint64 RecordFile::Append(QByteArrayView record)
{
    const qint64 n = Count() + 1;
    writeAt(n, record);
    return n;
}

void RecordFile::writeAt(qint64 n, QByteArrayView record)
{
    if (record.size() != recordSize_)
        throw std::invalid_argument("record of the wrong size");
    // One write of the whole record: a record is never left half old, half new
    // by a write that we report as done.
    const qint64 put = writeOnce(fd_, record.data(), recordSize_, (n - 1) * recordSize_);
    if (put < 0)
        fail(Op::Write, path_, errno);
    if (put != recordSize_)
        throw IoError(Op::Write, path_, QStringLiteral("only %1 of %2 bytes written").arg(put).arg(recordSize_));
    if (!syncFile(fd_))
        fail(Op::Flush, path_, errno);
}

void RecordFile::Scan(const std::function<void(const char* record, qint64 n)>& visit) const
{
    QByteArray record(recordSize_, Qt::Uninitialized);
    const qint64 count = Count();
    for (qint64 n = 1; n <= count; ++n) {
        Read(n, record.data());
        visit(record.constData(), n);
    }
}

void RecordFile::Close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1; // closed or not, the descriptor is gone
    if (!closeFile(fd))
        fail(Op::Close, path_, errno);
}
