#include "core/platform/programfolder.h"

#include "core/platform/fileio.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <limits.h>
#include <unistd.h>
#endif

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Qt gives no folder at all for an executable whose path holds bytes that are
// no UTF-8: it looks for the file under its own text for the path, which has
// lost them. An empty folder would make the program folder "/", a real folder
// of someone else's: the system's link to the executable gives the path
// instead, its text holding U+FFFD where bytes were lost, which the file steps
// refuse.
QString executableFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    if (folder.isEmpty()) {
        QByteArray path(PATH_MAX, Qt::Uninitialized);
        const ssize_t got = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (got > 0 && got < path.size())
            folder = QFileInfo(QFile::decodeName(path.first(got))).path();
    }
#endif
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSeparator(executableFolder());
}

bool ProgramFolderNameUsable()
{
    const QString folder = overrideFolder().isEmpty() ? executableFolder() : overrideFolder();
    return !folder.isEmpty() && fileio::NameSurvivesText(folder);
}

void SetProgramFolderForTests(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSeparator(folder);
}
