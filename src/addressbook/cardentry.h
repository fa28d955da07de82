#pragma once
#include "addressbook/schedaesecutore.h"

#include <QString>
#include <optional>

// The widget-free rules behind the card window's fields and buttons.

// The card's text fields, from the name to the note, are also the window's
// Return chain: each field passes the focus to the next, the note to the name.
inline constexpr int kCardTextFields = int(CardField::Note) + 1;
CardField NextInChain(CardField field);

// How a field rewrites its text after a key release or when it is left.
enum class Rewrite { None, Upper, TrimUpper, Trim };
QString Rewritten(Rewrite rule, const QString& text);

struct CardFieldRule {
    bool digitsOnly;
    Rewrite onKeyUp;
    Rewrite onExit;
};
CardFieldRule RuleOf(CardField field);

// The hint line: the text a control shows when the mouse moves over it, and
// the background controls over which the line empties.
std::optional<QString> CardHintOf(const QString& control);
bool CardClearsHint(const QString& control);
