#pragma once
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// A file of fixed-size records without header, opened for one user action.
// Opening creates a missing file empty and never truncates an existing one.
// Records are numbered from 1. Every failure raises IoError.
//
// One change, an overwrite or an append, is made per opening. It keeps what
// would take it back in a rollback journal beside the file (JournalPath): an
// overwrite the old record, an append the file's old length. The journal is on
// disk before the file is touched, and its removal at Close makes the change.
// A step that fails before then takes the change back: at once, or, when the
// file cannot be put back now, by the next opening, which puts back a whole
// journal before anything else is read or written. After a failing step the
// file reasons from the steps whose success was answered (the journal written
// and flushed, the record flushed, the journal removed), and where a step's
// answer leaves it open (a removal can do its work and answer an error), from
// what a look at the disk finds; so it tells what the next opening will find.
// A change reported as failed is not in the file, one that returned is there,
// also after the file is opened again, and every record is left old or new,
// never a mix. A journal is only ever created where no entry of its
// name exists, never through a link.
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
    // The change of a file opened for it; n must name an existing record.
    // Raises when the change is not in the file.
    void Overwrite(qint64 n, QByteArrayView record);
    // Writes after the last whole record (over a partial tail); returns its
    // number.
    qint64 Append(QByteArrayView record);
    // Makes the change (its journal goes), closes the file and releases the
    // lock. Raises when the change was taken back instead: now, or by the next
    // opening.
    void Close();

private:
    // The change of this opening.
    struct Change {
        qint64 offset = 0;
        qint64 length = 0; // the file's before the change: an append cuts back to it
        bool append = false;
        QByteArray record;
        QByteArray old; // an overwrite's record as it was
        QByteArray journal;
    };
    // Written: the record is flushed behind its whole journal, and the
    // journal's removal at Close makes the change.
    enum class Stage { None, Written, Made, TakenBack };
    // Whether the journal stands under its name, by what the disk answers.
    enum class Journal { Gone, Stays, Unknown };

    qint64 size() const;
    void beginChange(QByteArrayView record);
    void make(Change change);
    void commit();
    // Removes the journal, which makes the change, and tells what the disk
    // then holds: a removal can do its work and still answer an error.
    Journal removeJournal();
    // What the looks that answer find under the journal's name.
    Journal lookForJournal() const;
    // With the journal whole on disk: writes the old file back, then removes
    // the journal; what fails is left to the next opening, which puts back
    // what the journal holds.
    void putBackBehindJournal();
    // Removes what a journal's failed writing left, while its name still
    // holds this opening's file.
    void dropJournalOfThisOpening();
    void writeJournal();
    void closeJournal() noexcept;
    // Puts back what a journal holds when it belongs to the file as it is,
    // then removes it; strict raises when it cannot be removed.
    void settleJournal(bool strict);
    void release() noexcept;

    QString path_;
    QString journalPath_;
    int recordSize_;
    Access access_;
    int fd_ = -1;
    int journalFd_ = -1; // the journal written, held while it may be on disk
    std::unique_ptr<fileio::FileLock> lock_;
    std::optional<Change> change_;
    Stage stage_ = Stage::None;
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
