// Started by the tests from a copy in a folder of their choosing, as a user
// starts the program: writes whether the program would work in its folder,
// and that folder's bytes in hexadecimal.
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%d %s\n", int(ProgramFolderNameUsable()), QFile::encodeName(ProgramFolder()).toHex().constData());
    return 0;
}
