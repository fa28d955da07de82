/*
 * Looks up a control's hint text in tables of rows, and whether a name is in a list.
 */
#include "core/platform/hints.h"

std::optional<QString> FindHint(std::span<const HintRow> rows, const QString& control)
{
    for (const HintRow& row : rows)
        if (control == QLatin1String(row.control))
            return QString::fromUtf8(row.text);
    return std::nullopt;
}

bool IsNamedIn(std::span<const char* const> names, const QString& name)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

std::optional<QString> HintTable::HintOf(const QString& control) const
{
    // The shared rows are asked first, so they win over an own row for the same control.
    if (std::optional<QString> hint = FindHint(shared, control))
        return hint;
    return FindHint(own, control);
}
