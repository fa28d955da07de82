/*
 * Builds the card archive's path: ProgramFolder() followed by Esecutori.pro.
 */
#include "core/addressbook/schedaesecutore.h"

#include "core/platform/programfolder.h"

QString CardArchivePath()
{
    return ProgramFolder() + QStringLiteral("Esecutori.pro");
}
