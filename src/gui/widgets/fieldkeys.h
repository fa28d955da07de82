#pragma once
#include "core/platform/fieldrules.h"

#include <QString>
#include <functional>
#include <span>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Keyboard rules the working windows' fields share.
namespace FieldKeys {

bool IsReturn(const QKeyEvent* key);
// Digit-only fields let through digits, Backspace, Delete and the left and
// right arrows; every other key, modifiers or not, is swallowed.
bool DigitKeyPasses(const QKeyEvent* key);
// Whether a typed character would take the text past a limit (0: none).
bool ExceedsTypingLimit(const QLineEdit* edit, const QKeyEvent* key, int limit);
// Replaces the text after a key release, the caret staying where it was.
void Rewrite(QLineEdit* edit, const QString& text);

// The edit that holds a field's text: the control itself, or the edit of an
// editable list.
QLineEdit* EditOf(QWidget* control);

// What a window adds to its fields' rules: run after a field's own rewrite on
// each key release, and after it is left.
struct Extras {
    std::function<void(QLineEdit*)> afterKeyUp;
    std::function<void(QLineEdit*)> afterExit;
};

// Puts the window's fields, found by name among its children, under their
// rules: the length and character limits hold for typing, pasting and
// dropping alike, while a text the program sets stays whole; Return moves
// along the chain.
void Apply(QWidget* window, std::span<const FieldRule> rules, const Extras& extras = {});
// Undoes the wiring; a window whose extras reach its own members calls it
// from its destructor, before the fields lose the focus for the last time.
void Release(QWidget* window, std::span<const FieldRule> rules);

} // namespace FieldKeys
