#include "core/platform/recordfile.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

// The rollback journal of an overwrite, beside the file (JournalPath):
//   0   8 bytes  "VERSJRN1"
//   8   8 bytes  byte offset of the record in the file, little-endian
//   16  4 bytes  record size, little-endian
//   20  the record's bytes before the overwrite
//   then 32 bytes: SHA-256 of everything before them.
// It is written and flushed, with its folder, before the file is touched, and
// removed once the new record is on disk. Only a journal that is whole, passes
// its checksum, and names a record of this size inside the file is put back;
// any other was cut short before the file was touched and is dropped.

namespace {

using Op = IoError::Op;

constexpr char kMagic[] = "VERSJRN1";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr qsizetype kHeaderSize = kMagicSize + 8 + 4;
constexpr qsizetype kChecksumSize = 32;

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Reads count bytes at offset; false when the file ends before them.
bool readExactly(int fd, char* into, qint64 count, qint64 offset, const QString& path)
{
    qint64 done = 0;
    while (done < count) {
        const qint64 got = fileio::ReadSome(fd, into + done, count - done, offset + done);
        if (got < 0)
            fileio::Fail(Op::Read, path, errno);
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

// The open protocol: an existing file as it is, a missing one created empty.
int openOrCreate(const QString& path)
{
    int fd = fileio::OpenExisting(path);
    if (fd >= 0)
        return fd;
    if (errno != ENOENT)
        fileio::Fail(Op::Open, path, errno);
    fd = fileio::CreateNew(path);
    if (fd < 0) {
        if (errno != EEXIST)
            fileio::Fail(Op::Create, path, errno);
        // Someone else created it in the meantime: open theirs, never replace it.
        fd = fileio::OpenExisting(path);
        if (fd < 0)
            fileio::Fail(Op::Open, path, errno);
        return fd;
    }
    try {
        fileio::SyncFolderOf(path);
    } catch (const IoError&) {
        fileio::CloseFile(fd);
        throw;
    }
    return fd;
}

// The offset of the record a journal holds, when it is one to put back.
std::optional<qint64> journalOffset(const QByteArray& journal, int recordSize, qint64 count)
{
    if (journal.size() != kHeaderSize + recordSize + kChecksumSize || !journal.startsWith(kMagic))
        return std::nullopt;
    const auto offset = qFromLittleEndian<quint64>(journal.constData() + kMagicSize);
    const auto size = qFromLittleEndian<quint32>(journal.constData() + kMagicSize + 8);
    if (size != quint32(recordSize) || checksum(journal.first(kHeaderSize + recordSize)) != journal.last(kChecksumSize))
        return std::nullopt;
    // A record past the end was never overwritten in place: the file is not grown for it.
    if (offset % quint64(recordSize) != 0 || offset / quint64(recordSize) >= quint64(count))
        return std::nullopt;
    return qint64(offset);
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize)
    : path_(path), journalPath_(JournalPath(path)), recordSize_(recordSize)
{
    if (recordSize_ <= 0)
        throw std::invalid_argument("record size must be positive");
    fd_ = openOrCreate(path_);
    try {
        restoreFromJournal();
    } catch (...) {
        fileio::CloseFile(fd_);
        fd_ = -1;
        throw;
    }
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        fileio::CloseFile(fd_);
}

qint64 RecordFile::Count() const
{
    qint64 size = 0;
    if (!fileio::FileSize(fd_, size))
        fileio::Fail(Op::Size, path_, errno);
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
    if (!readExactly(fd_, into, recordSize_, (n - 1) * recordSize_, path_))
        throw IoError(Op::Read, path_, QStringLiteral("the file ends inside record %1").arg(n));
}

void RecordFile::Overwrite(qint64 n, QByteArrayView record)
{
    checkSize(record);
    // A journal left by an overwrite that failed is put back before a new one replaces it.
    restoreFromJournal();
    if (n < 1 || n > Count())
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    writeJournal((n - 1) * recordSize_, Read(n));
    try {
        writeAt(n, record);
        fileio::Remove(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // The old record goes back now, or else at the next open.
        try {
            restoreFromJournal();
        } catch (const IoError&) {
        }
        throw;
    }
}

// No journal: a cut append leaves a partial tail, which is not counted and
// which the next append writes over.
qint64 RecordFile::Append(QByteArrayView record)
{
    checkSize(record);
    const qint64 n = Count() + 1;
    writeAt(n, record);
    return n;
}

void RecordFile::checkSize(QByteArrayView record) const
{
    if (record.size() != recordSize_)
        throw std::invalid_argument("record of the wrong size");
}

void RecordFile::writeAt(qint64 n, QByteArrayView record)
{
    fileio::WriteAll(fd_, record, (n - 1) * recordSize_, path_);
    fileio::Sync(fd_, path_);
}

void RecordFile::writeJournal(qint64 offset, QByteArrayView old) const
{
    QByteArray journal(kHeaderSize, '\0');
    std::memcpy(journal.data(), kMagic, kMagicSize);
    qToLittleEndian<quint64>(quint64(offset), journal.data() + kMagicSize);
    qToLittleEndian<quint32>(quint32(recordSize_), journal.data() + kMagicSize + 8);
    journal += old;
    journal += checksum(journal);
    try {
        fileio::Descriptor file(fileio::OpenEmptied(journalPath_));
        if (file.fd() < 0)
            fileio::Fail(Op::Create, journalPath_, errno);
        fileio::WriteAll(file.fd(), journal, 0, journalPath_);
        fileio::Sync(file.fd(), journalPath_);
        file.Close(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // The file is untouched: no overwrite without its journal on disk.
        fileio::TryRemove(journalPath_);
        throw;
    }
}

void RecordFile::restoreFromJournal()
{
    QByteArray journal;
    {
        fileio::Descriptor file(fileio::OpenForReading(journalPath_));
        if (file.fd() < 0) {
            if (errno == ENOENT)
                return;
            // It may hold the only whole copy of a record: better no archive than a torn one.
            fileio::Fail(Op::Open, journalPath_, errno);
        }
        qint64 size = 0;
        if (!fileio::FileSize(file.fd(), size))
            fileio::Fail(Op::Size, journalPath_, errno);
        if (size == kHeaderSize + recordSize_ + kChecksumSize) {
            journal.resize(size);
            if (!readExactly(file.fd(), journal.data(), size, 0, journalPath_))
                journal.clear();
        }
    }
    if (const std::optional<qint64> offset = journalOffset(journal, recordSize_, Count())) {
        fileio::WriteAll(fd_, QByteArrayView(journal).sliced(kHeaderSize, recordSize_), *offset, path_);
        fileio::Sync(fd_, path_);
    }
    try {
        fileio::Remove(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // A journal that stays does no harm: what it holds is in the file now,
        // or it was never whole, and the next overwrite replaces it first.
    }
}

void RecordFile::Close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1; // closed or not, the descriptor is gone
    if (!fileio::CloseFile(fd))
        fileio::Fail(Op::Close, path_, errno);
}
