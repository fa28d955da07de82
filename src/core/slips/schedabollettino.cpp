#include "core/slips/schedabollettino.h"

#include "core/platform/programfolder.h"
#include "core/platform/text.h"

#include <algorithm>

QString SlipArchivePath(const QString& year)
{
    // Only a year of four digits names an archive: any other text could lead
    // the path out of the program's folder.
    const QString y = Trim(year);
    if (y.size() != 4 || !AllAsciiDigits(y))
        return QString();
    return ProgramFolder() + y + QStringLiteral(".bol");
}
