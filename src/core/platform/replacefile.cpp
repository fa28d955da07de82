#include "core/platform/replacefile.h"

#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"
#include "core/platform/nativefile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace fileio {

namespace {

using Op = IoError::Op;
using native::FileId;

constexpr char kTemporaryPrefix[] = "Versalio-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kTemporaryLetters = 8;

// A temporary file of a replacement: the descriptor, the name and which file
// it is, to know it again.
struct Temporary {
    int fd = -1;
    QString path;
    FileId id;
};

QString temporaryNameIn(const QString& folder)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = folder + u'/' + QLatin1String(kTemporaryPrefix);
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name + QLatin1String(kTemporarySuffix);
}

// Removes a file the program made, only while its name still holds that file;
// a removal that fails while the file stays is tried again.
void removeOwn(const QString& path, const FileId& id)
{
    for (int tries = 0; tries < 3; ++tries) {
        if (native::IdAt(path) != std::optional<FileId>(id) || TryRemove(path))
            return;
    }
}

// A new file of the program's own in the target's folder (the rename then
// stays within one file system), under a name that nothing had: created
// exclusively, and another name tried when one is taken. The name is short,
// so any name of the target can be replaced.
Temporary createTemporary(const QString& target, std::optional<int> mode)
{
    const QString folder = QFileInfo(target).path();
    for (int tries = 0; tries < 100; ++tries) {
        const QString name = temporaryNameIn(folder);
        if (native::EntryExists(name))
            continue;
        const int fd = seam::Open(name, [mode](const QString& at) { return native::CreateNew(at, mode); });
        if (fd >= 0) {
            if (const std::optional<FileId> id = native::IdOf(fd))
                return {fd, name, *id};
            const int error = errno;
            CloseFile(fd);
            TryRemove(name); // made a moment ago, and not to be known again
            Fail(Op::Create, name, error);
        }
        const int error = errno;
        // A create can make the file and still answer an error (a network file
        // system that retried it). The name was free a moment ago: an empty
        // file of this user's under it now is that create's.
        if (native::EmptyOwnFileAt(name))
            if (const std::optional<FileId> id = native::IdAt(name))
                removeOwn(name, *id);
        if (error != EEXIST)
            Fail(Op::Create, name, error);
    }
    Fail(Op::Create, target, EEXIST);
}

} // namespace

QString ReplacementTarget(const QString& path)
{
    return native::ReplacementTarget(path);
}

bool IsReplacementTemporary(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix - 1);
    const qsizetype suffix = qsizetype(sizeof kTemporarySuffix - 1);
    if (name.size() != prefix + kTemporaryLetters + suffix || !name.startsWith(QLatin1String(kTemporaryPrefix))
        || !name.endsWith(QLatin1String(kTemporarySuffix)))
        return false;
    const QStringView letters = QStringView(name).sliced(prefix, kTemporaryLetters);
    return std::all_of(letters.begin(), letters.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; });
}

bool CanReplace(const QString& path)
{
    try {
        native::CheckReplaceable(ReplacementTarget(path), path);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

// After a failing call the program looks at what the call left, rather than
// trusting its answer: a rename can be done and still answer an error.
void ReplaceFile(const QString& path, const std::function<void(int fd, const QString& temporary)>& write)
{
    const QString target = ReplacementTarget(path);
    const std::optional<int> mode = native::CheckReplaceable(target, path);
    const Temporary temporary = createTemporary(target, mode);
    Descriptor file(temporary.fd);
    try {
        write(file.fd(), temporary.path);
        Sync(file.fd(), temporary.path);
        file.Close(temporary.path);
    } catch (const IoError&) {
        if (const int fd = file.Release(); fd >= 0)
            CloseFile(fd); // an open file cannot be removed everywhere
        removeOwn(temporary.path, temporary.id);
        throw;
    }
    try {
        Rename(temporary.path, target);
    } catch (const IoError&) {
        if (native::IdAt(target) != std::optional<FileId>(temporary.id)) {
            removeOwn(temporary.path, temporary.id);
            throw;
        }
    }
    // The new file is in place for every reader now. A folder that cannot be
    // flushed leaves the rename to the system's own writing back: no reason
    // to call the file unwritten.
    try {
        SyncFolderOf(target);
    } catch (const IoError&) {
    }
}

} // namespace fileio
