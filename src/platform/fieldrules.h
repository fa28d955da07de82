#pragma once
#include <QString>
#include <QStringView>

// How a field rewrites its text after a key release or when it is left.
enum class Rewrite { None, Upper, TrimUpper, Trim };
QString Rewritten(Rewrite rule, const QString& text);

// One editable field of a window, as the user meets it: the most it takes and
// which characters, however the text arrives (typed, pasted, dropped); how it
// rewrites its text; where Return moves the focus. A text the program itself
// puts into the field is never cut: the save cuts each field to its room.
struct FieldRule {
    QString control;  // the edit's object name
    int maxLength;    // from the record field's room; 0 for no limit
    bool digitsOnly;  // 0 to 9 and nothing else
    Rewrite onKeyUp;
    Rewrite onExit;
    QString next;     // the control Return moves the focus to
};

// Whether a text the user typed, pasted or dropped keeps to the rule.
bool Admits(const FieldRule& rule, QStringView text);
