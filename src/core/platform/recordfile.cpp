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
#include <utility>

// The rollback journal of a change, beside the file (JournalPath):
//   0   8 bytes  "VERSJRN2" for an overwrite, "VERSJRNA" for an append
//   8   8 bytes  byte offset of the record in the file, little-endian
//   16  4 bytes  record size, little-endian
//   20  8 bytes  length of the file when the journal was written, little-endian
//   28  an overwrite's record as it was before; nothing for an append
//   then 32 bytes: SHA-256 of everything before them.
// It is written and flushed, with its folder, before the file is touched, and
// removed once the change is on disk and the file closed. Only a journal that is whole, passes its
// checksum and belongs to the file as it is now is acted on; any other was cut
// short before the file was touched, or is stale, and is dropped:
// - an overwrite's journal names a record of this size inside the file, and
//   was written for the file at its present length (an overwrite never
//   changes it); its record is written back;
// - an append's journal names the record after the old length, and the file
//   is no shorter than that length nor longer than the appended record's end;
//   the file is cut back to the old length.
// A journal of the earlier layout ("VERSJRN1", an overwrite's, without the
// length) is still put back when it names a record inside the file.

namespace {

using Op = IoError::Op;

constexpr QByteArrayView kMagic = "VERSJRN2";
constexpr QByteArrayView kAppendMagic = "VERSJRNA";
constexpr QByteArrayView kOldMagic = "VERSJRN1";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kOldHeaderSize = kMagicSize + 8 + 4;
constexpr qsizetype kHeaderSize = kOldHeaderSize + 8;
constexpr qsizetype kChecksumSize = 32;

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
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

QByteArray makeJournal(QByteArrayView magic, qint64 offset, int recordSize, qint64 length, QByteArrayView old)
{
    QByteArray journal(kHeaderSize, '\0');
    std::memcpy(journal.data(), magic.data(), kMagicSize);
    qToLittleEndian<quint64>(quint64(offset), journal.data() + kMagicSize);
    qToLittleEndian<quint32>(quint32(recordSize), journal.data() + kMagicSize + 8);
    qToLittleEndian<quint64>(quint64(length), journal.data() + kOldHeaderSize);
    journal += old;
    return journal + checksum(journal);
}

// What a journal takes back in a file of this record size and length, when
// it is one to act on: an overwrite's old record at its offset, or an
// append's old length.
struct Restore {
    qint64 offset = 0;
    QByteArrayView old;
    std::optional<qint64> cutTo;
};

std::optional<Restore> journalRestore(const QByteArray& journal, int recordSize, qint64 length)
{
    const bool append = journal.startsWith(kAppendMagic);
    const bool current = append || journal.startsWith(kMagic);
    const qsizetype header = current ? kHeaderSize : kOldHeaderSize;
    const qsizetype old = append ? 0 : recordSize;
    if ((!current && !journal.startsWith(kOldMagic)) || journal.size() != header + old + kChecksumSize)
        return std::nullopt;
    const auto offset = qFromLittleEndian<quint64>(journal.constData() + kMagicSize);
    const auto size = qFromLittleEndian<quint32>(journal.constData() + kMagicSize + 8);
    if (size != quint32(recordSize) || checksum(journal.first(header + old)) != journal.last(kChecksumSize))
        return std::nullopt;
    if (offset % quint64(recordSize) != 0)
        return std::nullopt;
    const quint64 written = current ? qFromLittleEndian<quint64>(journal.constData() + kOldHeaderSize) : 0;
    if (append) {
        // The record went after the old length's whole records; a file of
        // another length than the append could leave has changed since.
        if (offset != written / quint64(recordSize) * quint64(recordSize) || quint64(length) < written
            || quint64(length) > offset + quint64(recordSize))
            return std::nullopt;
        return Restore{0, {}, qint64(written)};
    }
    // A record past the end was never overwritten in place: the file is not grown for it.
    if (offset / quint64(recordSize) >= quint64(length / recordSize))
        return std::nullopt;
    // Written for another length: the file changed since, so it is not the
    // file this journal was written for.
    if (current && written != quint64(length))
        return std::nullopt;
    return Restore{qint64(offset), QByteArrayView(journal).sliced(header, recordSize), std::nullopt};
}

// Puts the file back as a journal says: the old record at its offset, or the
// old length.
void putBack(int fd, qint64 offset, QByteArrayView old, std::optional<qint64> cutTo, const QString& path)
{
    if (cutTo)
        fileio::Truncate(fd, *cutTo, path);
    else
        fileio::WriteAll(fd, old, offset, path);
    fileio::Sync(fd, path);
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize, Access access)
    : path_(path), journalPath_(JournalPath(path)), recordSize_(recordSize), access_(access)
{
    if (recordSize_ <= 0)
        throw std::invalid_argument("record size must be positive");
    fd_ = openOrCreate(path_);
    try {
        lock_ = std::make_unique<fileio::FileLock>(path_, access_ == Access::Change ? fileio::LockKind::Exclusive
                                                                                    : fileio::LockKind::Shared);
        if (access_ == Access::Change) {
            // A journal left by a crash or a failed change is settled before
            // anything else; one that cannot be removed stops every change.
            settleJournal(true);
        } else if (fileio::EntryExists(journalPath_)) {
            // Under the shared lock no change is under way, so a journal is a
            // crash's: it is put back under the exclusive lock, which then
            // stays for the rest of the reading.
            lock_.reset();
            lock_ = std::make_unique<fileio::FileLock>(path_, fileio::LockKind::Exclusive);
            settleJournal(false);
        }
    } catch (...) {
        lock_.reset();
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
    if (!fileio::ReadExactly(fd_, into, recordSize_, (n - 1) * recordSize_, path_))
        throw IoError(Op::Read, path_, QStringLiteral("the file ends inside record %1").arg(n));
}

void RecordFile::beginChange(QByteArrayView record)
{
    if (access_ != Access::Change)
        throw std::logic_error("a record file opened for reading is not changed");
    if (record.size() != recordSize_)
        throw std::invalid_argument("record of the wrong size");
    completeChange();
    // And again before each change: one that failed before may have left its journal.
    settleJournal(true);
}

void RecordFile::Overwrite(qint64 n, QByteArrayView record)
{
    beginChange(record);
    const qint64 length = size();
    if (n < 1 || n > length / recordSize_)
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    Change change;
    change.offset = (n - 1) * recordSize_;
    change.old = Read(n);
    change.journal = makeJournal(kMagic, change.offset, recordSize_, length, change.old);
    writeJournal(change.journal);
    write(n, record, std::move(change));
}

qint64 RecordFile::Append(QByteArrayView record)
{
    beginChange(record);
    const qint64 length = size();
    const qint64 n = length / recordSize_ + 1;
    Change change;
    change.offset = (n - 1) * recordSize_;
    change.cutTo = length;
    change.journal = makeJournal(kAppendMagic, change.offset, recordSize_, length, {});
    writeJournal(change.journal);
    write(n, record, std::move(change));
    return n;
}

void RecordFile::write(qint64 n, QByteArrayView record, Change change)
{
    try {
        writeAt(n, record);
    } catch (const IoError&) {
        takeBack(change, false);
        throw;
    }
    // Only a change written whole waits for its completion; one cut short
    // any other way is left to its journal.
    change_ = std::move(change);
}

void RecordFile::completeChange()
{
    if (!change_)
        return;
    const Change change = std::move(*change_);
    change_.reset();
    try {
        fileio::Remove(journalPath_);
    } catch (const IoError&) {
        takeBack(change, false);
        throw;
    }
    try {
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // The removal may not last, and a journal back after a crash would
        // undo a change reported as saved: the change is taken back. One that
        // cannot be is in the file with no journal to undo it, and complete.
        if (takeBack(change, true))
            throw;
    }
}

bool RecordFile::takeBack(const Change& change, bool journalGone) noexcept
{
    // The failure being reported is the change's. Without its journal on
    // disk a write that fails half way would tear the record it puts back:
    // the journal comes first.
    if (journalGone) {
        try {
            writeJournal(change.journal);
        } catch (const IoError&) {
            return false;
        }
    }
    // Until the file is put back, the journal stays, and puts it back before
    // anything else is read or written.
    try {
        fileio::Descriptor again(fd_ >= 0 ? -1 : fileio::OpenExisting(path_));
        const int fd = fd_ >= 0 ? fd_ : again.fd();
        if (fd < 0)
            return true;
        putBack(fd, change.offset, change.old, change.cutTo, path_);
    } catch (const IoError&) {
        return true;
    }
    // Put back; a journal that stays only says so again.
    try {
        if (fileio::TryRemove(journalPath_))
            fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
    }
    return true;
}

void RecordFile::writeAt(qint64 n, QByteArrayView record)
{
    fileio::WriteAll(fd_, record, (n - 1) * recordSize_, path_);
    fileio::Sync(fd_, path_);
}

void RecordFile::writeJournal(const QByteArray& journal) const
{
    // Only a new entry of its own: never through a link, never over anything
    // that stands under the name (settleJournal has cleared a journal of ours).
    fileio::Descriptor file(fileio::CreateNew(journalPath_));
    if (file.fd() < 0)
        fileio::Fail(Op::Create, journalPath_, errno);
    try {
        fileio::WriteAll(file.fd(), journal, 0, journalPath_);
        fileio::Sync(file.fd(), journalPath_);
        file.Close(journalPath_);
        fileio::SyncFolderOf(journalPath_);
    } catch (const IoError&) {
        // The file is untouched: no change without its journal on disk.
        fileio::TryRemove(journalPath_);
        throw;
    }
}

void RecordFile::settleJournal(bool strict)
{
    QByteArray journal;
    {
        fileio::Descriptor file(fileio::OpenEntryForReading(journalPath_));
        if (file.fd() < 0) {
            if (errno == ENOENT)
                return;
            // A journal that cannot be read may hold the only whole copy of
            // a record: better no archive than a torn one. A link or anything
            // else but a file under its name is no journal of ours: it is
            // left alone, and the archive is not used beside it.
            fileio::Fail(Op::Open, journalPath_, errno);
        }
        qint64 bytes = 0;
        if (!fileio::FileSize(file.fd(), bytes))
            fileio::Fail(Op::Size, journalPath_, errno);
        if (bytes == kHeaderSize + recordSize_ + kChecksumSize || bytes == kOldHeaderSize + recordSize_ + kChecksumSize
            || bytes == kHeaderSize + kChecksumSize) {
            journal.resize(bytes);
            if (!fileio::ReadExactly(file.fd(), journal.data(), bytes, 0, journalPath_))
                journal.clear();
        }
    }
    if (const std::optional<Restore> restore = journalRestore(journal, recordSize_, size()))
        putBack(fd_, restore->offset, restore->old, restore->cutTo, path_);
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
        try {
            fileio::Close(fd, path_);
        } catch (const IoError&) {
            // A change reported as failed is taken out.
            if (change_)
                takeBack(*std::exchange(change_, std::nullopt), false);
            throw;
        }
        // Still under the lock: the change is complete once its journal is gone.
        completeChange();
    } catch (const IoError&) {
        lock_.reset();
        throw;
    }
    lock_.reset();
}
