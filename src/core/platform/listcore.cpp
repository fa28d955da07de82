#include "core/platform/listcore.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline char16_t upper(char16_t c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
}

// The first kHead characters of a line, folded, as numbers that compare as
// the characters do; a line that ends early is filled with zeros, below every
// character. Most lines differ within them.
constexpr qsizetype kHead = 16;
struct SortKey {
    quint64 head[kHead / 4];
    qsizetype line;
};

SortKey keyOf(const QString& line, qsizetype index)
{
    SortKey k{{}, index};
    const auto* p = reinterpret_cast<const char16_t*>(line.constData());
    const qsizetype n = std::min(line.size(), kHead);
    for (qsizetype i = 0; i < n; ++i)
        k.head[i / 4] |= quint64(upper(p[i])) << (16 * (3 - i % 4));
    return k;
}

// The rest of two lines whose heads fold alike (a shorter line first).
int compareTail(const QString& a, const QString& b)
{
    const auto* x = reinterpret_cast<const char16_t*>(a.constData());
    const auto* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = kHead; i < n; ++i) {
        const char16_t u = upper(x[i]);
        const char16_t v = upper(y[i]);
        if (u != v)
            return u < v ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void SortListLines(QStringList& lines)
{
    std::vector<SortKey> keys;
    keys.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.push_back(keyOf(lines.at(i), i));
    // Equal lines keep their order: the index decides last.
    std::sort(keys.begin(), keys.end(), [&lines](const SortKey& a, const SortKey& b) {
        for (qsizetype i = 0; i < kHead / 4; ++i)
            if (a.head[i] != b.head[i])
                return a.head[i] < b.head[i];
        if (const int c = compareTail(lines.at(a.line), lines.at(b.line)))
            return c < 0;
        return a.line < b.line;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const SortKey& k : keys)
        sorted.append(std::move(lines[k.line]));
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
    const qsizetype last = text.size() - m;
    // A lower-case ASCII letter also matches its capital: OR-ing 0x20 maps
    // exactly those two onto it. Any other first character matches itself.
    const char16_t first = q[0];
    const char16_t fold = (first >= 'a' && first <= 'z') ? 0x20 : 0;
    const auto matchesAt = [&](qsizetype i) {
        if (char16_t(t[i] | fold) != first)
            return false;
        qsizetype k = 1;
        while (k < m && lower(t[i + k]) == q[k])
            ++k;
        return k == m;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: most hold no first character at all.
    const __m128i wantFold = _mm_set1_epi16(short(fold));
    const __m128i wantFirst = _mm_set1_epi16(short(first));
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        // Two bits per character that equals the first one.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(chars, wantFold), wantFirst)));
        while (mask != 0) {
            if (matchesAt(i + qCountTrailingZeroBits(mask) / 2))
                return true;
            mask &= mask - 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i)
        if (matchesAt(i))
            return true;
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
    while (!found) {
        if (++i >= count)
            i = 0;
        found = ContainsLowered(lines.at(i), q);
        if (i == start)
            break;
    }
    remembered = q;
    return {false, found ? i : current};
}
