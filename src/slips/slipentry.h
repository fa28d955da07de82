#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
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

// The four navigation commands. Given the number shown (empty for a new
// slip) and the slips in the archive, the slip to load, if any. The count is
// asked for only when the command needs the archive at all.
enum class Navigation { First, Previous, Next, Last };
struct NavigationStep {
    std::optional<qint64> load;  // the slip to load
    bool emptyArchive = false;   // tell the user the archive holds no slip
};
NavigationStep Navigate(Navigation command, const QString& position, const std::function<qint64()>& count);

// The hint line: the text a control shows when the mouse moves over it, and
// the background controls over which the line empties.
std::optional<QString> HintOf(const QString& control);
bool ClearsHint(const QString& control);
