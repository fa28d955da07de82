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
// only once its record is on disk. An overwrite keeps the old record in a
// rollback journal beside the file (JournalPath) until the new one is on disk;
// a failed overwrite puts the old record back, and so does the next opening
// after a crash, so every record is left old or new, never a mix of the two.
// A failed append (or a failed close after it) cuts the file back to its old
// length, so a save reported as failed is not in the file; an append cut
// short by a crash leaves a partial tail that is not counted.
//
// Changes are serialised across processes: from the first Append or
// Overwrite until Close, the file is held under an exclusive lock
// (fileio::FileLock), and a journal is examined and put back only under it.
// A journal that cannot be removed blocks every further change.
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);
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
    // n must name an existing record.
    void Overwrite(qint64 n, QByteArrayView record);
    // Writes after the last whole record (over a partial tail); returns its number.
    qint64 Append(QByteArrayView record);
    // Closes the file and releases the lock; when the close fails after an
    // append, the append is taken back first.
    void Close();

private:
    qint64 size() const;
    void checkSize(QByteArrayView record) const;
    void lockForChange();
    void writeAt(qint64 n, QByteArrayView record);
    void writeJournal(qint64 offset, QByteArrayView old, qint64 length) const;
    // Puts back what a journal holds when it belongs to the file as it is,
    // then removes it; strict raises when it cannot be removed.
    void settleJournal(bool strict);
    void cutBack(int fd, qint64 length) const;
    QString path_;
    QString journalPath_;
    int recordSize_;
    int fd_ = -1;
    std::unique_ptr<fileio::FileLock> lock_;
    std::optional<qint64> lengthBeforeAppend_;
};

// The typed view of a record file: Rec is a ShortStringRecord.
template <typename Rec>
class RecordArchive {
public:
    explicit RecordArchive(const QString& path) : file_(path, Rec::kSize) { }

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
