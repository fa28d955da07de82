#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// How a field rewrites its text after a key release or when it is left.
enum class Rewrite { None, Upper, TrimUpper, Trim };
QString Rewritten(Rewrite rule, const QString& text);

// What becomes of a change by the user (a paste, a drop) that would break the
// field's rule.
enum class Unruly {
    Cut, // what goes past the maximum length is left out; a forbidden character refuses it all
    Fit, // forbidden characters are left out, the rest reads as after a key release, cut to the room
};

// One editable field of a window, as the user meets it: the most it takes and
// which characters, however the text arrives (typed, pasted, dropped); how it
// rewrites its text; where Return moves the focus. A text the program itself
// puts into the field is never cut: the save cuts each field to its room.
struct FieldRule {
    QString control; // the edit's object name
    int maxLength;   // from the record field's room; 0 for no limit
    bool digitsOnly; // 0 to 9 and nothing else
    Rewrite onKeyUp;
    Rewrite onExit;
    QString next; // the control Return moves the focus to
    Unruly unruly = Unruly::Cut;
    bool tabLeaves = false; // a digits-only field still lets Tab, Shift+Tab and Escape do their work
};

// Whether a text the user typed, pasted or dropped keeps to the rule.
bool Admits(const FieldRule& rule, QStringView text);
// The text the field takes when the user turns `before` into `after`, the
// caret following what is left out; nothing when the change is refused.
std::optional<QString> Taken(const FieldRule& rule, const QString& before, const QString& after, int& caret);
