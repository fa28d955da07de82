/*
 * Maps a navigation arrow, the shown record number and a lazily asked record count to the record
 * to load, or to an empty-archive notice.
 */
#include "core/platform/navigation.h"

#include "core/platform/text.h"

NavigationStep Navigate(Navigation command, const QString& position, const std::function<qint64()>& records)
{
    const QString p = Trim(position);
    // Text that is no number gives 0 from toLongLong.
    const qint64 n = p.isEmpty() ? 0 : p.toLongLong();
    NavigationStep step;
    // On record 1 "previous" does nothing, before the archive is even looked at.
    if (command == Navigation::Previous && p == QLatin1String("1"))
        return step;
    const qint64 count = records();
    switch (command) {
    case Navigation::First:
    case Navigation::Last:
        if (count == 0)
            step.emptyArchive = true;
        else
            step.load = command == Navigation::First ? 1 : count;
        break;
    case Navigation::Next:
        if (count == 0)
            step.emptyArchive = true;
        else if (n < count)
            step.load = n + 1;
        break;
    case Navigation::Previous:
        if (count == 0)
            step.emptyArchive = true;
        else
            step.load = p.isEmpty() ? 1 : qMax<qint64>(1, n - 1);
        break;
    }
    return step;
}
