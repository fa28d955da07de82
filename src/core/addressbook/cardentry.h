#pragma once
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/fieldrules.h"
#include "core/platform/hints.h"

#include <span>

// The widget-free rules behind the card window's fields and buttons.

// The card's text fields, from the name to the note, each shown by the edit
// "txt" + its name; in this order they are also the window's Return chain,
// the note passing the focus back to the name.
inline constexpr int kCardTextFields = int(CardField::Note) + 1;

// The rule of every text field, in record order.
std::span<const FieldRule> CardFieldRules();

// The hint line: the text a control shows when the mouse moves over it, and
// the background controls over which the line empties.
const HintTable& CardHints();
