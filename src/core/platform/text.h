#pragma once
#include <QString>

// Text helpers shared by every window. Case changes touch only the ASCII
// letters: accented letters keep their case, as the archives expect.

// Removes leading and trailing characters whose code is 32 or less.
QString Trim(const QString& s);
// The same, as a view into the text: nothing is copied.
QStringView TrimView(QStringView s);
QString AsciiUpper(QString s);
QString AsciiLower(QString s);

// The first count characters (all of them when the text is shorter).
QString LeftStr(const QString& s, int count);
// The last count characters (all of them when the text is shorter).
QString RightStr(const QString& s, int count);
// count characters from the 1-based position start; empty past the end.
QString MidStr(const QString& s, int start, int count);
// Trimmed text filled with blanks on the right and cut to exactly n characters.
QString PadStr(const QString& s, int n);

// The digits 0 to 9 and nothing else: no other script's digits, no blanks.
inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// A text that is not empty and holds only such digits.
bool AllAsciiDigits(QStringView s);

// Case-insensitive for ASCII letters only; other characters compare by code.
int CompareAsciiNoCase(const QString& a, const QString& b);

// A line as a list shows it and a report prints it: one cell per character,
// so that every column of a fixed-width line stays where it is. Control
// characters (line breaks of a damaged record among them) show as blanks, so
// it stays one line; a soft hyphen, which fonts draw with no width, as a
// hyphen; any other character of no width (a format character) as a blank.
// The text itself, not a copy, when it holds none of them.
QString OneCellPerCharacter(const QString& line);
// The character one character of a line shows as, by that rule.
QChar ShownCell(QChar c);
