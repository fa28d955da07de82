#pragma once
#include <QString>
#include <optional>
#include <span>

// A window's hint line: the text each control shows when the mouse moves over
// it, and the background controls over which the line empties.
struct HintRow {
    const char* control;
    const char* text;
};
std::optional<QString> FindHint(std::span<const HintRow> rows, const QString& control);
bool IsNamedIn(std::span<const char* const> names, const QString& name);
