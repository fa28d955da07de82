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

struct HintTable {
    std::span<const HintRow> shared; // commands several windows have, under the same names
    std::span<const HintRow> own;
    std::span<const char* const> clearers;

    std::optional<QString> HintOf(const QString& control) const;
    bool Clears(const QString& control) const { return IsNamedIn(clearers, control); }
};
