#pragma once
#include "core/platform/errors.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The file steps the record and INI layers build on: descriptors, positioned
// reads and writes, flushes to the disk, removal and rename, which the Qt file
// classes do not offer in this form. Every step that changes a file raises
// IoError on failure and passes a test seam that can stop the program there.
namespace fileio {

// Opening; -1 with errno set on failure.
int OpenExisting(const QString& path); // read and write
int CreateNew(const QString& path);    // read and write; fails when the file exists
int OpenForReading(const QString& path);
int OpenEmptied(const QString& path); // write only; created, or emptied when it exists
bool CloseFile(int fd);
bool FileSize(int fd, qint64& size);
// Bytes read, 0 at the end of the file, -1 on failure.
qint64 ReadSome(int fd, char* into, qint64 count, qint64 offset);

[[noreturn]] void Fail(IoError::Op op, const QString& path, int error);

// The steps that change a file; each raises IoError naming path.
void WriteAll(int fd, QByteArrayView bytes, qint64 offset, const QString& path);
void Sync(int fd, const QString& path);
// A new, removed or renamed file's entry survives a crash only once its folder is on disk.
void SyncFolderOf(const QString& path);
void Remove(const QString& path);
// Removal whose failure the caller can live with; errno tells why it failed.
bool TryRemove(const QString& path);
// Replaces to with from.
void Rename(const QString& from, const QString& to);

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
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

private:
    int fd_;
};

// Test seam: a kill at any step that changes a file. When a hook is set, it is
// asked before every step; it answers nothing to let the step run, or how many
// of the step's bytes reach the file (only a write has any) before the program
// stops there, which the step shows by throwing Stopped.
enum class Step { Write, Flush, Remove, Rename };
struct Stopped {};
using StepHook = std::function<std::optional<qint64>(Step step, const QString& path, qint64 bytes)>;
void SetStepHookForTests(StepHook hook);

} // namespace fileio
