#pragma once
#include "platform/navigation.h"

#include <QString>
#include <optional>

// The widget-free rules behind the slip window's fields and commands.

// How each field of the slip treats the keyboard.
enum class KeyUpAction { None, Words, CentsWords, Upper, TrimUpper };

// The amount in words shown while the euros are typed: empty for an empty
// or unreadable amount.
QString AmountInWords(const QString& importo);

// Cents completed as on leaving the field or saving: empty becomes "00", a
// single digit d becomes d followed by "0", more than two characters are cut.
QString CompleteCents(const QString& cents);

// The hint line: the text a control shows when the mouse moves over it, and
// the background controls over which the line empties.
std::optional<QString> HintOf(const QString& control);
bool ClearsHint(const QString& control);
