#include "slips/slipentry.h"

#include "platform/formats.h"
#include "platform/text.h"
#include "slips/importo.h"

QString AmountInWords(const QString& importo)
{
    if (Trim(importo).isEmpty())
        return QString();
    const std::optional<Currency> amount = StrToCurr(importo);
    return amount ? NumeroToStringa(*amount) : QString();
}

QString CompleteCents(const QString& cents)
{
    QString c = cents.size() > 2 ? LeftStr(cents, 2) : cents;
    if (Trim(c).isEmpty())
        return QStringLiteral("00");
    if (c.size() == 1)
        return Trim(c) + QLatin1Char('0');
    return c;
}

NavigationStep Navigate(Navigation command, const QString& position, qint64 count)
{
    const QString p = Trim(position);
    const qint64 n = p.isEmpty() ? 0 : p.toLongLong();
    NavigationStep step;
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
        // On slip 1 nothing happens, before the archive is even looked at.
        if (p == QLatin1String("1"))
            break;
        if (count == 0)
            step.emptyArchive = true;
        else
            step.load = p.isEmpty() ? 1 : qMax<qint64>(1, n - 1);
        break;
    }
    return step;
}
