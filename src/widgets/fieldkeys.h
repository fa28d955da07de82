#pragma once
#include <QString>

class QKeyEvent;
class QLineEdit;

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

} // namespace FieldKeys
