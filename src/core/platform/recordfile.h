#pragma once
#include "core/platform/fileio.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// A file of fixed-size records without header, opened for one user action.
// Opening creates a missing file empty and never truncates an existing one.
// Records are numbered from 1. Every failure raises IoError. A write returns
// only once its record is on disk.
//
// Every change keeps what it would take back in a rollback journal beside the
// file (JournalPath) until it is complete: an overwrite the old record, an
// append the file's old length. A change is complete once Close has closed the
// file and removed the journal for good (or the next change began); a change
// that fails before then is taken back at once, and one taken back by nobody
// (a crash, or a disk failing twice in a row) is taken back when the file is
// next opened, before anything else is read or written. So every record is
// left old or new, never a mix of the two; a change reported as failed is
// never in the file, and one that returned is there, also after the file is
// opened again. A journal is only ever created where no entry of its name
// exists, never through a link.
//
// Copies of the program share the file through a lock on it
// (fileio::FileLock), held from the opening to Close: shared for reading,
// exclusive for changes. So no copy reads a record while another writes it,
// and a journal is examined and put back only under the exclusive lock. A
// journal that cannot be removed blocks every further change.
class RecordFile {
public:
    enum class Access { Read, Change };
    RecordFile(const QString& path, int recordSize, Access access = Access::Change);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& path() const { return path_; }
    int recordSize() const { return recordSize_; }
    static QString JournalPath(const QString& path) { return path + QStringLiteral("-journal"); }

    // Whole records in the file; a partial tail is not counted.
    qint64 Count() const;
    QByteArray Read(qint64 n) const;
    void Read(qint64 n, char* into) const;
    // Changes need a file opened for them. n must name an existing record.
    void Overwrite(qint64 n, QByteArrayView record);
    // Writes after the last whole record (over a partial tail); returns its
    // number.
    qint64 Append(QByteArrayView record);
    // Closes the file, completes the change made and releases the lock. When
    // it raises, the change is taken back: at once, or by the next opening
    // when the file cannot be put back now.
    void Close();

private:
    qint64 size() const;
    void beginChange(QByteArrayView record);
    void writeAt(qint64 n, QByteArrayView record);
    void writeJournal(const QByteArray& journal) const;
    // Puts back what a journal holds when it belongs to the file as it is,
    // then removes it; strict raises when it cannot be removed.
    void settleJournal(bool strict);
    // The change under way: its journal and what puts the file back.
    struct Change {
        QByteArray journal;
        qint64 offset = 0;
        QByteArray old;              // an overwrite's old record
        std::optional<qint64> cutTo; // an append's old length
    };
    // Writes a change's record, its journal on disk already.
    void write(qint64 n, QByteArrayView record, Change change);
    // A change is complete once its journal is gone for good: at Close, or
    // before the next change. Raises when the change was taken back instead.
    void completeChange();
    // Takes a change back; false when it stays in the file (its journal was
    // gone and could not be written again). When the file cannot be put
    // back, the journal stays and the next opening puts it back.
    bool takeBack(const Change& change, bool journalGone) noexcept;
    QString path_;
    QString journalPath_;
    int recordSize_;
    Access access_;
    int fd_ = -1;
    std::unique_ptr<fileio::FileLock> lock_;
    // A change written whole and not yet complete.
    std::optional<Change> change_;
};

// The typed view of a record file: Rec is a ShortStringRecord.
template <typename Rec>
class RecordArchive {
public:
    explicit RecordArchive(const QString& path, RecordFile::Access access = RecordFile::Access::Change)
        : file_(path, Rec::kSize, access)
    {
    }

    const QString& path() const { return file_.path(); }
    qint64 Count() const { return file_.Count(); }
    Rec Read(qint64 n) const
    {
        Rec rec;
        file_.Read(n, rec.raw().data());
        return rec;
    }
    void Overwrite(qint64 n, const Rec& rec) { file_.Overwrite(n, view(rec)); }
    qint64 Append(const Rec& rec) { return file_.Append(view(rec)); }
    void Close() { file_.Close(); }

private:
    static QByteArrayView view(const Rec& rec) { return QByteArrayView(rec.raw().data(), rec.raw().size()); }
    RecordFile file_;
};
