/*
 * Sorts list lines by their ASCII upper-cased text and searches lines for typed text with ASCII
 * letters folded to lower case. QuickFind builds on ContainsLowered. It keeps the last query in
 * the caller's remembered string, so repeated calls with the same text step through successive
 * matches.
 */
#include "platform/listcore.h"

#include <algorithm>
#include <numeric>
#include <vector>

void SortListLines(QStringList& lines)
{
    // The folded key is made once per line, not once per comparison.
    std::vector<QString> keys;
    keys.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        keys.push_back(AsciiUpper(line));
    std::vector<qsizetype> order(size_t(lines.size()));
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of the strings, and the sort is stable, so lines whose folded
    // keys are equal, such as "abc" and "ABC", keep their original order.
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return QStringView(keys[size_t(a)]).compare(QStringView(keys[size_t(b)])) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (qsizetype i : order)
        sorted.append(std::move(lines[i]));
    lines = std::move(sorted);
}

namespace {
inline char16_t lower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}
} // namespace

bool ContainsLowered(QStringView text, QStringView lowered)
{
    const qsizetype m = lowered.size();
    if (m == 0 || m > text.size())
        return false;
    const char16_t* t = text.utf16();
    const char16_t* q = lowered.utf16();
    const char16_t first = q[0];
    // The first character is tested against both of its cases, so most positions are rejected
    // without calling lower. The rest of the query must already be lower case, because only the
    // text side is folded.
    const char16_t firstUpper = (first >= 'a' && first <= 'z') ? char16_t(first - 32) : first;
    // last is the final start at which the query still fits: a text of 5 and a query of 2 gives
    // starts 0 to 3.
    const qsizetype last = text.size() - m;
    for (qsizetype i = 0; i <= last; ++i) {
        if (t[i] != first && t[i] != firstUpper)
            continue;
        qsizetype k = 1;
        while (k < m && lower(t[i + k]) == q[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

QuickFindResult QuickFind(const QStringList& lines, int current, const QString& typed, QString& remembered)
{
    if (lines.isEmpty())
        return {true, current};
    const int count = int(lines.size());
    if (current < 0 || current >= count)
        current = 0;
    const QString q = AsciiLower(typed);
    int start;
    bool found;
    if (q != remembered) {
        // A new search starts from the top, the first line included.
        start = 0;
        found = ContainsLowered(lines.at(0), q);
    } else {
        // Going on: the lines after the current one, round to it.
        start = current;
        found = false;
    }
    int i = start;
    // Each other line is tested once, wrapping past the end, and the loop stops on coming back to
    // start. With a single line and the same query, i wraps to 0, which is start, so that line is
    // tested again.
    while (!found) {
        if (++i >= count)
            i = 0;
        found = ContainsLowered(lines.at(i), q);
        if (i == start)
            break;
    }
    remembered = q;
    // When nothing matches, the current line is returned unchanged.
    return {false, found ? i : current};
}
