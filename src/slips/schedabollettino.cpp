/*
 * Builds a year's slip archive path: program folder, trimmed year, ".bol".
 */
#include "slips/schedabollettino.h"

#include "platform/programfolder.h"
#include "platform/text.h"

QString SlipArchivePath(const QString& year)
{
    return ProgramFolder() + Trim(year) + QStringLiteral(".bol");
}
