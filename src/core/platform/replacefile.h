#pragma once
#include <QString>

#include <functional>

// Whole-file replacement, for the files the program writes anew each time
// (exports, settings, password, PDF). The content goes to a temporary file of
// the program's own beside the file, "Versalio-" with eight letters or digits
// and ".tmp", created where no entry of that name is (so no file of the
// user's is ever touched, and a target name as long as the system allows
// works), is flushed, and is renamed over the file only when complete, so a
// failure or a crash leaves the old file whole. On failure the temporary file
// is removed again, while its name still holds it; one left by a crash stays
// for the user to see. What is reported is what the disk holds: written once
// the new file stands under the name, even when the folder's flush then
// fails. The new file keeps the old one's permission bits; a symbolic link
// stays and its target is replaced; a file the user may not write, one made
// read-only (no write bit at all, which stops root too), one that is not a
// regular file, one whose folder cannot take a new file, or a name, or a
// link's target, whose bytes its text does not hold (NameSurvivesText), is
// refused before anything is written. write(fd, temporaryPath) puts the content down.
// Every failure raises IoError.
namespace fileio {

void ReplaceFile(const QString& path, const std::function<void(int fd, const QString& temporary)>& write);
// Whether ReplaceFile would go ahead with path, by the same checks, found
// without opening or creating anything: a FIFO is not waited on, a dangling
// link's target not made. Only the writing itself meets a full disk.
bool CanReplace(const QString& path);
// The file a replacement of path writes: path, or where its links lead.
QString ReplacementTarget(const QString& path);
// Whether path is named as the temporary files of replacements are.
bool IsReplacementTemporary(const QString& path);

} // namespace fileio
