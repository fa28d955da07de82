#include "core/platform/programfolder.h"

#include "core/platform/fileio.h"

#include <QCoreApplication>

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
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSeparator(QCoreApplication::applicationDirPath());
}

bool ProgramFolderNameUsable()
{
    return fileio::NameSurvivesText(ProgramFolder());
}

void SetProgramFolderForTests(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSeparator(folder);
}
