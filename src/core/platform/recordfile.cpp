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
// It is written and flushed, with its folder, before the file is touched; its
// removal, once the record is flushed, makes the change. Only a journal that
// is whole, passes its checksum and belongs to the file as it is now is acted
// on; any other was cut short before the file was touched, or is stale, and
// is dropped:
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
        } else if (fileio::LookAt(journalPath_).kind != fileio::Entry::Kind::Missing) {
            // Under the shared lock no change is under way, so a journal is a
            // crash's (or one that cannot be looked for may be): it is put
            // back under the exclusive lock, which then stays for the rest of
            // the reading.
            lock_.reset();
            lock_ = std::make_unique<fileio::FileLock>(path_, fileio::LockKind::Exclusive);
            settleJournal(false);
        }
    } catch (...) {
        release();
        throw;
    }
}

RecordFile::~RecordFile()
{
    // A change never made (Close was not reached) keeps its journal: the next
    // opening takes it back, as after a crash.
    release();
}

void RecordFile::release() noexcept
{
    closeJournal();
    if (fd_ >= 0)
        fileio::CloseFile(fd_);
    fd_ = -1;
    lock_.reset();
}

qint64 RecordFile::size() const
{
    qint64 bytes = 0;
    if (!fileio::FileSize(fd_, bytes, path_))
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
    if (change_ || fd_ < 0)
        throw std::logic_error("one change per opening");
}

void RecordFile::Overwrite(qint64 n, QByteArrayView record)
{
    beginChange(record);
    Change change;
    change.length = size();
    if (n < 1 || n > change.length / recordSize_)
        throw IoError(Op::Seek, path_, QStringLiteral("no record %1").arg(n));
    change.offset = (n - 1) * recordSize_;
    change.record = record.toByteArray();
    change.old = Read(n);
    change.journal = makeJournal(kMagic, change.offset, recordSize_, change.length, change.old);
    make(std::move(change));
}

qint64 RecordFile::Append(QByteArrayView record)
{
    beginChange(record);
    Change change;
    change.length = size();
    change.append = true;
    const qint64 n = change.length / recordSize_ + 1;
    change.offset = (n - 1) * recordSize_;
    change.record = record.toByteArray();
    change.journal = makeJournal(kAppendMagic, change.offset, recordSize_, change.length, {});
    make(std::move(change));
    return n;
}

void RecordFile::make(Change change)
{
    change_ = std::move(change);
    try {
        // No change without its journal on disk.
        writeJournal();
    } catch (const IoError&) {
        // The file was never touched: whatever stands of the journal, the
        // next opening finds the old file (a whole journal puts back only
        // what is there).
        stage_ = Stage::TakenBack;
        dropJournalOfThisOpening();
        throw;
    }
    try {
        fileio::WriteAll(fd_, change_->record, change_->offset, path_);
        fileio::Sync(fd_, path_);
    } catch (const IoError&) {
        // Its writing confirmed, the journal stands whole: the next opening
        // puts the old file back, whatever the record now holds.
        stage_ = Stage::TakenBack;
        putBackBehindJournal();
        throw;
    }
    stage_ = Stage::Written;
}

void RecordFile::commit()
{
    switch (removeJournal()) {
    case Journal::Gone:
        // The record was flushed and its journal is gone: every later
        // opening reads the new record. A folder that does not flush leaves
        // the removal to the system's own writing back.
        stage_ = Stage::Made;
        closeJournal();
        try {
            fileio::SyncFolderOf(journalPath_);
        } catch (const IoError&) {
        }
        return;
    case Journal::Stays:
        stage_ = Stage::TakenBack;
        putBackBehindJournal();
        throw IoError(Op::Remove, journalPath_, QStringLiteral("the journal stays"));
    case Journal::Unknown:
        // Neither the removal nor any look answers. A removal that failed
        // most likely left the journal, which puts the old file back; and a
        // save said to have failed is made again, never lost.
        stage_ = Stage::TakenBack;
        throw IoError(Op::Remove, journalPath_, QStringLiteral("the journal cannot be seen"));
    }
}

RecordFile::Journal RecordFile::removeJournal()
{
#ifdef Q_OS_WIN
    closeJournal(); // an open file cannot be removed there
#endif
    // Tried again only while no look can tell where the last try left it.
    Journal seen = Journal::Unknown;
    for (int tries = 0; tries < 3 && seen == Journal::Unknown; ++tries)
        seen = fileio::TryRemove(journalPath_) || errno == ENOENT ? Journal::Gone : lookForJournal();
    return seen;
}

RecordFile::Journal RecordFile::lookForJournal() const
{
    // Its own descriptor, still open: a file whose last name is gone has none.
    if (journalFd_ >= 0)
        if (const std::optional<qint64> names = fileio::NameCount(journalFd_, journalPath_))
            return *names == 0 ? Journal::Gone : Journal::Stays;
    // Under the exclusive lock nothing but this opening's journal is made there.
    switch (fileio::LookAt(journalPath_).kind) {
    case fileio::Entry::Kind::Missing:
        return Journal::Gone;
    case fileio::Entry::Kind::File:
        return Journal::Stays;
    case fileio::Entry::Kind::Other:
    case fileio::Entry::Kind::Unknown:
        break;
    }
    // Opened as the next opening opens it.
    const fileio::Descriptor journal(fileio::OpenEntryForReading(journalPath_));
    if (journal.fd() >= 0)
        return Journal::Stays;
    return errno == ENOENT ? Journal::Gone : Journal::Unknown;
}

void RecordFile::putBackBehindJournal()
{
    // Only behind its whole journal: a write that fails half way would tear
    // the record, which the journal still puts back.
    try {
        putBack(fd_, change_->offset, change_->old,
                change_->append ? std::optional<qint64>(change_->length) : std::nullopt, path_);
    } catch (const IoError&) {
        return; // the next opening puts it back
    }
    // The file is as it was: the journal has nothing left to put back.
    closeJournal();
    if (fileio::TryRemove(journalPath_)) {
        try {
            fileio::SyncFolderOf(journalPath_);
        } catch (const IoError&) {
        }
    }
}

void RecordFile::dropJournalOfThisOpening()
{
    // Only the journal this opening made, while its name still holds it.
    const bool ours = fileio::Names(journalPath_, journalFd_);
    closeJournal();
    if (ours)
        fileio::TryRemove(journalPath_);
}

void RecordFile::writeJournal()
{
    closeJournal();
    // Only a new entry of its own: never through a link, never over anything
    // that stands under the name. Its descriptor is kept, so that what it
    // holds can be looked at whatever else fails.
    journalFd_ = fileio::CreateNew(journalPath_);
    if (journalFd_ < 0)
        fileio::Fail(Op::Create, journalPath_, errno);
    fileio::WriteAll(journalFd_, change_->journal, 0, journalPath_);
    fileio::Sync(journalFd_, journalPath_);
    fileio::SyncFolderOf(journalPath_);
}

void RecordFile::closeJournal() noexcept
{
    if (journalFd_ >= 0)
        fileio::CloseFile(journalFd_);
    journalFd_ = -1;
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
        if (!fileio::FileSize(file.fd(), bytes, journalPath_))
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
        // Gone is gone, whatever the removal said.
        if (!fileio::TryRemove(journalPath_)) {
            const int error = errno;
            if (fileio::LookAt(journalPath_).kind != fileio::Entry::Kind::Missing)
                fileio::Fail(Op::Remove, journalPath_, error);
        }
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
    try {
        // Still under the lock: the change is made once its journal is gone.
        if (stage_ == Stage::Written)
            commit();
    } catch (const IoError&) {
        release();
        throw;
    }
    // The record was flushed before its journal went: closing changes nothing on disk.
    release();
}
