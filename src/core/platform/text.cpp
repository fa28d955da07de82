/*
 * Plain-text helpers over QString: trimming of codes 32 and below, case changes and comparison
 * that touch only ASCII letters, slicing with counts clamped at zero, and the
 * one-cell-per-character rule that lists and reports use to show a line.
 */
#include "core/platform/text.h"

#include <algorithm>

// Scans inward from both ends, so an all-blank text ends with first equal to last and gives an
// empty slice.
QStringView TrimView(QStringView s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first).unicode() <= 32)
        ++first;
    while (last > first && s.at(last - 1).unicode() <= 32)
        --last;
    return s.sliced(first, last - first);
}

QString Trim(const QString& s)
{
    // The view points into s, so its offset from s.data() selects the same span of s itself.
    const QStringView t = TrimView(s);
    // A text with nothing to remove is shared, not copied.
    return s.mid(t.data() - s.data(), t.size());
}

QString AsciiUpper(QString s)
{
    for (QChar& c : s)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return s;
}

QString AsciiLower(QString s)
{
    for (QChar& c : s)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

QString LeftStr(const QString& s, int count)
{
    return count <= 0 ? QString() : s.left(count);
}

QString RightStr(const QString& s, int count)
{
    return count <= 0 ? QString() : s.right(count);
}

// A start below 1 counts from the first character: MidStr("abcdef", 0, 2) gives "ab", and a count
// past the end is cut short by mid.
QString MidStr(const QString& s, int start, int count)
{
    if (start < 1)
        start = 1;
    if (count <= 0 || start > s.size())
        return QString();
    return s.mid(start - 1, count);
}

// Example: PadStr(" ab ", 4) trims to "ab" and adds two blanks, giving "ab  "; PadStr("abcdef", 3)
// gives "abc".
QString PadStr(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    QString t = Trim(s);
    if (t.size() >= n)
        return t.left(n);
    return t + QString(n - t.size(), QLatin1Char(' '));
}

// When the shared prefix is equal, the shorter text comes first: comparing "ab" with "AB c"
// returns -1.
int CompareAsciiNoCase(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool AllAsciiDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), IsAsciiDigit);
}

QChar ShownCell(QChar c)
{
    // The soft hyphen is tested before the category because it is itself Other_Format and would
    // otherwise become a blank.
    if (c == QChar::SoftHyphen)
        return QLatin1Char('-');
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return QLatin1Char(' ');
    default:
        return c;
    }
}

namespace {
// A character needs replacing exactly when ShownCell gives something else for it.
bool takesNoCell(QChar c)
{
    return ShownCell(c) != c;
}
} // namespace

// When no character needs replacing, line itself is returned. Otherwise the copy is rewritten only
// from the first such character on, because every character before it shows as itself.
QString OneCellPerCharacter(const QString& line)
{
    const auto first = std::find_if(line.cbegin(), line.cend(), takesNoCell);
    if (first == line.cend())
        return line;
    QString out = line;
    for (qsizetype i = first - line.cbegin(); i < out.size(); ++i)
        out[i] = ShownCell(out.at(i));
    return out;
}
