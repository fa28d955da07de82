/*
 * Puts the native file calls behind descriptors and positioned reads and writes, passing steps
 * through the test seams so a test can fail, cut short, slow or stop them. Looks and reads answer
 * failure with a return value and errno. The changing steps raise IoError through Fail, which
 * turns an errno into the system's message. Descriptor owns one descriptor until it is released or
 * closed.
 */
#include "core/platform/fileio.h"

#include "core/platform/fileseams.h"
#include "core/platform/nativefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace fileio {

using Op = IoError::Op;

bool NameSurvivesText(const QString& path)
{
#ifdef Q_OS_WIN
    // Names are UTF-16 there, as the text holds them.
    Q_UNUSED(path);
    return true;
#else
    // U+FFFD is what decoding puts for bytes it cannot read; nobody types it.
    return !path.contains(QChar::ReplacementCharacter) && QFile::decodeName(QFile::encodeName(path)) == path;
#endif
}

int OpenExisting(const QString& path)
{
    return seam::Open(path, native::OpenExisting);
}

int CreateNew(const QString& path)
{
    return seam::Open(path, [](const QString& at) { return native::CreateNew(at); });
}

int OpenForReading(const QString& path)
{
    return seam::Open(path, native::OpenForReading);
}

int OpenEntryForReading(const QString& path)
{
    return seam::Open(path, native::OpenEntryForReading);
}

namespace {

// A read or a look that a test fails: it answers the error and tells nothing.
bool lookFails(Step step, const QString& path)
{
    // A fault the seam reports sets errno to its error, so the caller reads the same errno a real
    // failure leaves.
    const std::optional<Fault> fault = seam::FaultAt(step, path, 0);
    if (fault)
        errno = fault->error;
    return bool(fault);
}

} // namespace

Entry LookAt(const QString& path)
{
    // A failed look answers Unknown, never Missing, so a caller cannot take it for an absent file.
    if (lookFails(Step::Stat, path))
        return {Entry::Kind::Unknown, 0};
    return native::LookAt(path);
}

bool Names(const QString& path, int fd)
{
    if (fd < 0 || lookFails(Step::FStat, path) || lookFails(Step::Stat, path))
        return false;
    const std::optional<native::FileId> open = native::IdOf(fd);
    return open && native::IdAt(path) == open;
}

std::optional<qint64> NameCount(int fd, const QString& path)
{
    if (lookFails(Step::FStat, path))
        return std::nullopt;
    return native::NameCount(fd);
}

bool CloseFile(int fd)
{
    return native::Close(fd);
}

bool FileSize(int fd, qint64& size, const QString& path)
{
    return !lookFails(Step::FStat, path) && native::Size(fd, size);
}

qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset, const QString& path)
{
    if (lookFails(Step::Read, path))
        return -1;
    return native::ReadSome(fd, into, count, offset);
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit)
{
    Descriptor file(OpenForReading(path));
    if (file.fd() < 0) {
        // Only a missing file gives nothing; any other open failure raises.
        if (errno == ENOENT)
            return std::nullopt;
        Fail(Op::Open, path, errno);
    }
    qint64 size = 0;
    if (!FileSize(file.fd(), size, path))
        Fail(Op::Size, path, errno);
    if (size > limit)
        Fail(Op::Read, path, EFBIG);
    // The size is a hint: the file may change while it is read.
    QByteArray content(std::min(size, limit) + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 got = ReadSome(file.fd(), content.data() + done, content.size() - done, done, path);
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
    const auto& stall = seam::SlowDisk();
    // With a slow-disk seam, the read splits at count/2 and stalls once between the halves. Count
    // 10 reads bytes 0 to 4, stalls, then reads 5 to 9; count 1 gives half 0 and never stalls.
    const qint64 half = stall ? count / 2 : count;
    qint64 done = 0;
    while (done < count) {
        if (done == half && half > 0)
            stall(path);
        const qint64 got = ReadSome(fd, into + done, (done < half ? half : count) - done, offset + done, path);
        if (got < 0)
            Fail(Op::Read, path, errno);
        // The file ended before count bytes: false, not an error, with the bytes read so far left
        // in into.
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
        // Each piece starts at offset+done, so a short write resumes where it stopped. A write of
        // zero bytes raises, since done would never advance.
        const qint64 put = native::WriteSome(fd, bytes.data() + done, to - done, offset + done);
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
    // A stop seam cuts the write to its count and takes precedence over a fault, which writes its
    // own count. Either way, those first bytes are really written before Stopped or the IoError is
    // raised.
    const std::optional<qint64> cut = seam::StopAt(Step::Write, path, bytes.size());
    const std::optional<Fault> fault = cut ? std::nullopt : seam::FaultAt(Step::Write, path, bytes.size());
    const qint64 count = cut ? *cut : fault ? fault->bytes : bytes.size();
    const auto& stall = seam::SlowDisk();
    const qint64 half = stall ? count / 2 : count;
    writeRange(fd, bytes, 0, half, offset, path);
    if (half < count) {
        stall(path);
        writeRange(fd, bytes, half, count, offset, path);
    }
    if (cut)
        throw Stopped{};
    if (fault)
        Fail(Op::Write, path, fault->error);
}

void Sync(int fd, const QString& path)
{
    // The seam is asked before the flush and told through ReportDone after it. With syncs skipped,
    // no real flush happens, but the seams are still passed.
    const std::optional<Fault> fault = seam::Pass(Step::Flush, path, Op::Flush);
    if (!seam::SyncsSkipped() && !native::Sync(fd))
        Fail(Op::Flush, path, errno);
    seam::ReportDone(fault, Op::Flush, path);
}

void Truncate(int fd, qint64 size, const QString& path)
{
    const std::optional<Fault> fault = seam::Pass(Step::Truncate, path, Op::Truncate);
    if (!native::Truncate(fd, size))
        Fail(Op::Truncate, path, errno);
    seam::ReportDone(fault, Op::Truncate, path);
}

void SyncFolderOf(const QString& path)
{
    // The seams see the absolute folder, while the native call and any IoError name the file
    // itself.
    const QString folder = QFileInfo(path).absolutePath();
    // Opening the folder meets the fault seam only; one that opened yet
    // reported an error was closed again unflushed.
    if (const std::optional<Fault> opened = seam::FaultAt(Step::Open, folder, 0))
        Fail(Op::Flush, path, opened->error);
    const std::optional<Fault> fault = seam::Pass(Step::Flush, folder, Op::Flush);
    if (!seam::SyncsSkipped() && !native::SyncFolder(path))
        Fail(Op::Flush, path, errno);
    seam::ReportDone(fault, Op::Flush, path);
}

bool TryRemove(const QString& path)
{
    seam::StopIfAsked(Step::Remove, path);
    // A fault not marked done fails before removal. One marked done removes the file yet still
    // reports failure with the fault's error.
    const std::optional<Fault> fault = seam::FaultAt(Step::Remove, path, 0);
    if (fault && !fault->done) {
        errno = fault->error;
        return false;
    }
    const bool removed = native::Remove(path);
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
    const std::optional<Fault> fault = seam::Pass(Step::Rename, to, Op::Rename);
    if (!native::Rename(from, to))
        Fail(Op::Rename, to, errno);
    seam::ReportDone(fault, Op::Rename, to);
}

void Close(int fd, const QString& path)
{
    if (fd < 0)
        return;
    const std::optional<Fault> fault = seam::FaultAt(Step::Close, path, 0);
    // The descriptor is gone whatever the close answers.
    if (!CloseFile(fd))
        Fail(Op::Close, path, errno);
    // A fault the seam chose is raised only after the real close succeeded.
    if (fault)
        Fail(Op::Close, path, fault->error);
}

void Descriptor::Close(const QString& path)
{
    // Release empties this object first, so its destructor never closes the descriptor again, even
    // when Close raises.
    fileio::Close(Release(), path);
}

} // namespace fileio
