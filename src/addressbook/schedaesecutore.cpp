/*
 * Builds the path of the card archive file inside the program folder.
 */
#include "addressbook/schedaesecutore.h"

#include "platform/programfolder.h"

QString CardArchivePath()
{
    return ProgramFolder() + QStringLiteral("Esecutori.pro");
}
