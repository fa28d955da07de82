#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// A file of fixed-size records without header, opened for one user action.
// Opening creates a missing file empty and never truncates an existing one.
// Records are numbered from 1. Every failure raises IoError. A write returns
// only once its record is on disk. An overwrite keeps the old record in a
// rollback journal beside the file (JournalPath) until the new one is on disk;
// a failed overwrite puts the old record back, and so does the next opening
// after a crash, so every record is left old or new, never a mix of the two.
// An append cut short leaves a partial tail that is not counted.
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
    void Close();

private:
    void checkSize(QByteArrayView record) const;
    void writeAt(qint64 n, QByteArrayView record);
    void writeJournal(qint64 offset, QByteArrayView old) const;
    void restoreFromJournal();
    QString path_;
    QString journalPath_;
    int recordSize_;
    int fd_ = -1;
};

// The typed view of a record file: Rec is a ShortStringRecord.
template <typename Rec>
class RecordArchive {
public:
    explicit RecordArchive(const QString& path) : file_(path, Rec::kSize) {}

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
