#include "core/platform/recordfile.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

// The rollback journal of an overwrite, beside the file (JournalPath):
//   0   8 bytes  "VERSJRN2"
//   8   8 bytes  byte offset of the record in the file, little-endian
//   16  4 bytes  record size, little-endian
//   20  8 bytes  length of the file when the journal was written, little-endian
//   28  the record's bytes before the overwrite
//   then 32 bytes: SHA-256 of everything before them.
// It is written and flushed, with its folder, before the file is touched, and
// removed once the new record is on disk. Only a journal that is whole, passes
// its checksum, names a record of this size inside the file, and was written
// for the file at its present length (an overwrite never changes the length)
// is put back; any other was cut short before the file was touched, or is
// stale, and is dropped. A journal of the earlier layout ("VERSJRN1", without
// the length) is still put back when it names a record inside the file.

namespace {

using Op = IoError::Op;

constexpr QByteArrayView kMagic = "VERSJRN2";
constexpr QByteArrayView kOldMagic = "VERSJRN1";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kOldHeaderSize = kMagicSize + 8 + 4;
constexpr qsizetype kHeaderSize = kOldHeaderSize + 8;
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

// Where a journal's record goes and what it holds, when it is one to put back
// into a file of this record size and length.
struct Restore {
    qint64 offset;
    QByteArrayView old;
};

std::optional<Restore> journalRestore(const QByteArray& journal, int recordSize, qint64 length)
{
    const bool current = journal.startsWith(kMagic);
    const qsizetype header = current ? kHeaderSize : kOldHeaderSize;
    if ((!current && !journal.startsWith(kOldMagic)) || journal.size() != header + recordSize + kChecksumSize)
        return std::nullopt;
    const auto offset = qFromLittleEndian<quint64>(journal.constData() + kMagicSize);
    const auto size = qFromLittleEndian<quint32>(journal.constData() + kMagicSize + 8);
    if (size != quint32(recordSize) || checksum(journal.first(header + recordSize)) != journal.last(kChecksumSize))
        return std::nullopt;
    // A record past the end was never overwritten in place: the file is not grown for it.
    if (offset % quint64(recordSize) != 0 || offset / quint64(recordSize) >= quint64(length / recordSize))
        return std::nullopt;
    // Written for another length: the file changed since, so it is not the
    // file this journal was written for.
    if (current && qFromLittleEndian<quint64>(journal.constData() + kOldHeaderSize) != quint64(length))
        return std::nullopt;
    return Restore{qint64(offset), QByteArrayView(journal).sliced(header, recordSize)};
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize)
    : path_(path), journalPath_(JournalPath(path)), recordSize_(recordSize)
{
    if (recordSize_ <= 0)
        throw std::invalid_argument("record size must be positive");
    fd_ = openOrCreate(path_);
    try {
        // A journal is examined only under the lock: a live one belongs to a
        // change that another copy of the program is making right now, and is
        // gone once the lock comes free.
        if (QFileInfo::exists(journalPath_)) {
            const fileio::FileLock lock(path_);
            settleJournal(false);
        }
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

qint64 RecordFile::size() const
{
    qint64 bytes = 0;
    if (!fileio::FileSize(fd_, bytes))
        fileio::Fail(Op::Size, path_, errno);
    return bytes;
}

qint64 RecordFile::Count() const
{
    return size() / recordSize_;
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

void RecordFile::lockForChange()
{
    if (!lock_)
        lock_ = std::make_unique<fileio::FileLock>(path_);
    // A journal left by a crash or a failed overwrite is settled before the
    // file changes again; one that cannot be removed stops the change.
    settleJournal(true);
}

void RecordFile::Overwrite(qint64 n, QByteArrayView record)
{
    checkSize(record);
    lockForChange();
    const qint64 length = size();
    if (n < 1 || n > length / recordSize_)
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    writeJournal((n - 1) * recordSize_, Read(n), length);
    try {
        writeAt(n, record);
        fileio::Remove(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // The old record goes back now, or else at the next open.
        try {
            settleJournal(false);
        } catch (const IoError&) {
        }
        throw;
    }
}

// No journal: a failure cuts the file back to its old length at once; a kill
// leaves a partial tail, which is not counted and which the next append
// writes over.
qint64 RecordFile::Append(QByteArrayView record)
{
    checkSize(record);
    lockForChange();
    const qint64 length = size();
    const qint64 n = length / recordSize_ + 1;
    try {
        writeAt(n, record);
    } catch (const IoError&) {
        cutBack(fd_, length);
        throw;
    }
    lengthBeforeAppend_ = length;
    return n;
}

void RecordFile::cutBack(int fd, qint64 length) const
{
    // Best effort: the failure being reported is the write's.
    try {
        fileio::Truncate(fd, length, path_);
        fileio::Sync(fd, path_);
    } catch (const IoError&) {
    }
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

void RecordFile::writeJournal(qint64 offset, QByteArrayView old, qint64 length) const
{
    QByteArray journal(kHeaderSize, '\0');
    std::memcpy(journal.data(), kMagic.data(), kMagicSize);
    qToLittleEndian<quint64>(quint64(offset), journal.data() + kMagicSize);
    qToLittleEndian<quint32>(quint32(recordSize_), journal.data() + kMagicSize + 8);
    qToLittleEndian<quint64>(quint64(length), journal.data() + kOldHeaderSize);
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

void RecordFile::settleJournal(bool strict)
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
        qint64 bytes = 0;
        if (!fileio::FileSize(file.fd(), bytes))
            fileio::Fail(Op::Size, journalPath_, errno);
        if (bytes == kHeaderSize + recordSize_ + kChecksumSize
            || bytes == kOldHeaderSize + recordSize_ + kChecksumSize) {
            journal.resize(bytes);
            if (!readExactly(file.fd(), journal.data(), bytes, 0, journalPath_))
                journal.clear();
        }
    }
    if (const std::optional<Restore> restore = journalRestore(journal, recordSize_, size())) {
        fileio::WriteAll(fd_, restore->old, restore->offset, path_);
        fileio::Sync(fd_, path_);
    }
    try {
        fileio::Remove(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // What it holds is in the file now, or it was never whole or is
        // stale; while it stays, no change may be made, since a later change
        // could make a stale journal look current.
        if (strict)
            throw;
    }
}

void RecordFile::Close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1; // closed or not, the descriptor is gone
    try {
        fileio::Close(fd, path_);
    } catch (const IoError&) {
        // Still under the lock: the append reported as failed is taken out.
        if (lengthBeforeAppend_) {
            fileio::Descriptor again(fileio::OpenExisting(path_));
            if (again.fd() >= 0)
                cutBack(again.fd(), *lengthBeforeAppend_);
        }
        lock_.reset();
        throw;
    }
    lock_.reset();
}
