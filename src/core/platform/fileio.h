#pragma once
#include "core/platform/errors.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The file steps the record and INI layers build on: descriptors, positioned
// reads and writes, flushes to the disk, removal and rename, which the Qt file
// classes do not offer in this form. Every step that changes a file raises
// IoError on failure and passes the test seams (fileseams.h). The locks of the
// copies of the program are in filelock.h, whole-file replacement in
// replacefile.h, the system's own calls in nativefile_*.cpp.
namespace fileio {

// Whether a name's text gives back, encoded, the very bytes it stands for.
// Names are bytes; Qt's text for one whose bytes are no UTF-8 (Latin-1, from
// older systems and media) holds U+FFFD in their place, and encoded again
// names another file. The steps below refuse such a text (EILSEQ), and a
// replacement follows no link to such a name, rather than reach another file.
bool NameSurvivesText(const QString& path);

// Opening; -1 with errno set on failure. Only a regular file opens: a FIFO, a
// device or a folder fails with EINVAL, and opening never waits for another
// program to open the other end.
int OpenExisting(const QString& path); // read and write
int CreateNew(const QString& path);    // read and write; fails when the name exists
int OpenForReading(const QString& path);
// The entry itself, never what a symbolic link names: a link fails (ELOOP).
int OpenEntryForReading(const QString& path);
// What stands under the name itself (never what a link names), found by
// looking only. After a step that failed, this tells what it left behind;
// Unknown when the look itself fails.
struct Entry {
    enum class Kind { Missing, File, Other, Unknown } kind = Kind::Missing;
    qint64 size = 0; // a file's
};
Entry LookAt(const QString& path);
// Whether the name stands for the very file open as fd: false once the name
// was removed, or stands for another file, or when the look fails.
bool Names(const QString& path, int fd);
// How many names the file open as fd has: 0 once its last name was removed.
// Nothing when the look fails. path names it for the seams.
std::optional<qint64> NameCount(int fd, const QString& path);
bool CloseFile(int fd);
// The size of the file open as fd (path names it for the seams); false with
// errno set on failure.
bool FileSize(int fd, qint64& size, const QString& path);
// Bytes read, 0 at the end of the file, -1 on failure.
qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset, const QString& path);
// Reads count bytes at offset; false when the file ends before them. Raises
// IoError naming path on failure.
bool ReadExactly(int fd, char* into, qint64 count, qint64 offset, const QString& path);
// The whole file, refused (IoError) when it is not a regular file or is
// larger than limit bytes; nothing when the file does not exist.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit);

[[noreturn]] void Fail(IoError::Op op, const QString& path, int error);

// The steps that change a file; each raises IoError naming path.
void WriteAll(int fd, QByteArrayView bytes, qint64 offset, const QString& path);
void Sync(int fd, const QString& path);
void Truncate(int fd, qint64 size, const QString& path);
// A new, removed or renamed file's entry survives a crash only once its folder is on disk.
void SyncFolderOf(const QString& path);
void Remove(const QString& path);
// Removal whose failure the caller can live with; errno tells why it failed.
bool TryRemove(const QString& path);
// Replaces to with from.
void Rename(const QString& from, const QString& to);
// Closes fd (it is gone either way), raising IoError naming path on failure.
void Close(int fd, const QString& path);

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            CloseFile(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    // Closes now, raising IoError naming path when the close fails.
    void Close(const QString& path);
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace fileio
