#pragma once
#include "core/platform/fieldrules.h"
#include "core/platform/hints.h"
#include "core/platform/navigation.h"

#include <QString>
#include <optional>
#include <span>

// The widget-free rules behind the slip window's fields and commands.

// The year field of the year panel, then the slip's fields in Return-chain
// order. The slip fields take what their record rooms hold.
std::span<const FieldRule> SlipFieldRules();

// The amount in words shown while the euros are typed: empty for an empty
// or unreadable amount.
QString AmountInWords(const QString& importo);

// Cents completed as on leaving the field or saving: empty becomes "00", a
// single digit d becomes d followed by "0", more than two characters are cut.
QString CompleteCents(const QString& cents);

// The hint line: the text a control shows when the mouse moves over it, and
// the background controls over which the line empties.
const HintTable& SlipHints();
