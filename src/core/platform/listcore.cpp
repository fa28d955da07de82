#include "core/platform/listcore.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline char16_t upper(char16_t c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
}

// Asks for a line's characters ahead of their use: the lines lie all over
// memory, and waiting for each in turn is what a large sort would spend.
inline void prefetch([[maybe_unused]] const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#endif
}

// A line as the sort sees it: kHead of its characters from some offset on,
// folded, as numbers that compare as the characters do (a line that ends
// early is filled with zeros, below every character), with its own text and
// length beside them, so that going on past the head costs no look-up in the
// list. One key fills one cache line.
constexpr int kHeadWords = 6;
constexpr qsizetype kHead = kHeadWords * 4;
struct SortKey {
    quint64 head[kHeadWords];
    const char16_t* text;
    quint32 size;
    quint32 index;
};
static_assert(sizeof(SortKey) == 64);

void takeHead(SortKey& k, qsizetype from)
{
    const char16_t* t = k.text + from;
#if defined(__SSE2__)
    if (from + kHead <= k.size) {
        // Eight characters at a time, folded, each four turned so that the
        // first is the most significant.
        const __m128i belowA = _mm_set1_epi16('a' - 1);
        const __m128i aboveZ = _mm_set1_epi16('z' + 1);
        const __m128i toUpper = _mm_set1_epi16(32);
        for (int w = 0; w < kHeadWords; w += 2) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * w));
            const __m128i lower = _mm_and_si128(_mm_cmpgt_epi16(v, belowA), _mm_cmplt_epi16(v, aboveZ));
            v = _mm_sub_epi16(v, _mm_and_si128(lower, toUpper));
            v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(k.head + w), v);
        }
        return;
    }
#endif
    const qsizetype n = std::min<qsizetype>(k.size - from, kHead);
    for (int w = 0; w < kHeadWords; ++w) {
        quint64 word = 0;
        for (int i = 4 * w; i < 4 * w + 4; ++i)
            word = (word << 16) | (i < n ? upper(t[i]) : 0);
        k.head[w] = word;
    }
}

bool sameHead(const SortKey& a, const SortKey& b)
{
    for (int i = 0; i < kHeadWords; ++i)
        if (a.head[i] != b.head[i])
            return false;
    return true;
}

// Two lines alike before from, compared on the rest of their characters; the
// line that ends first is the beginning of the other. Equal lines keep their
// order.
bool tailLess(const SortKey& a, const SortKey& b, qsizetype from)
{
    const qsizetype n = std::min(a.size, b.size);
    for (qsizetype i = from; i < n; ++i) {
        const char16_t u = upper(a.text[i]);
        const char16_t v = upper(b.text[i]);
        if (u != v)
            return u < v;
    }
    if (a.size != b.size)
        return a.size < b.size;
    return a.index < b.index;
}

// Up to this many lines alike in a head are put in order by reading their
// rests straight away: they stay in the cache for the whole run.
constexpr qsizetype kShortRun = 16;

// Sorts keys that agree on everything before from, their heads taken from
// there. Heads that fold alike decide nothing when both lines go on past
// them (that is left to the rest); otherwise the line that ends first is the
// beginning of the other and comes first.
void sortFrom(SortKey* first, SortKey* last, qsizetype from)
{
    const qsizetype next = from + kHead;
    std::sort(first, last, [next](const SortKey& a, const SortKey& b) {
        for (int i = 0; i < kHeadWords; ++i)
            if (a.head[i] != b.head[i])
                return a.head[i] < b.head[i];
        const qsizetype x = std::min<qsizetype>(a.size, next + 1);
        const qsizetype y = std::min<qsizetype>(b.size, next + 1);
        if (x != y)
            return x < y;
        return a.index < b.index;
    });
    // The runs of lines alike so far that go on past the head.
    std::vector<std::pair<SortKey*, SortKey*>> runs;
    for (SortKey* run = first; run != last;) {
        SortKey* end = run + 1;
        if (run->size > next) {
            while (end != last && end->size > next && sameHead(*end, *run))
                ++end;
            if (end - run > 1)
                runs.emplace_back(run, end);
        }
        run = end;
    }
    constexpr std::size_t kRunsAhead = 8;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (r + kRunsAhead < runs.size())
            for (const SortKey* k = runs[r + kRunsAhead].first; k != runs[r + kRunsAhead].second; ++k) {
                prefetch(k->text + next);
                prefetch(k->text + std::min<qsizetype>(k->size, next + 32));
            }
        auto [run, end] = runs[r];
        if (end - run <= kShortRun) {
            std::sort(run, end, [next](const SortKey& a, const SortKey& b) { return tailLess(a, b, next); });
            continue;
        }
        for (SortKey* k = run; k != end; ++k)
            takeHead(*k, next);
        sortFrom(run, end, next);
    }
}

} // namespace

void SortListLines(QStringList& lines)
{
    // A list holds far fewer lines, and far shorter ones, than 32 bits count.
    Q_ASSERT(lines.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    const std::size_t count = std::size_t(lines.size());
    const std::unique_ptr<SortKey[]> keys(new SortKey[count]);
    constexpr std::size_t kLinesAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kLinesAhead < count)
            prefetch(lines.at(qsizetype(i + kLinesAhead)).constData());
        const QString& line = lines.at(qsizetype(i));
        SortKey& k = keys[i];
        k.text = reinterpret_cast<const char16_t*>(line.constData());
        k.size = quint32(line.size());
        k.index = quint32(i);
        takeHead(k, 0);
    }
    sortFrom(keys.get(), keys.get() + count, 0);
    QStringList sorted;
    sorted.reserve(lines.size());
    const QString* from = lines.constData();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kLinesAhead < count)
            prefetch(from + keys[i + kLinesAhead].index);
        sorted.append(std::move(lines[keys[i].index]));
    }
    lines = std::move(sorted);
}

namespace {
inline char16_t lower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}

inline char16_t itself(char16_t c)
{
    return c;
}

// What a character of a line shows as (OneCellPerCharacter); printable ASCII
// at once.
inline char16_t shown(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) ? c : ShownCell(QChar(c)).unicode();
}

// cell maps a character of the text to what is compared: itself, or what it
// shows as.
template <char16_t (*cell)(char16_t)>
bool containsLowered(QStringView text, QStringView lowered)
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
        if (char16_t(cell(t[i]) | fold) != first)
            return false;
        qsizetype k = 1;
        while (k < m && lower(cell(t[i + k])) == q[k])
            ++k;
        return k == m;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: most hold no first character at all. Only
    // a blank or a hyphen can be shown by another character than itself.
    const __m128i wantFold = _mm_set1_epi16(short(fold));
    const __m128i wantFirst = _mm_set1_epi16(short(first));
    const bool shownByOthers = cell != itself && (first == u' ' || first == u'-');
    for (; !shownByOthers && i + 8 <= last + 1; i += 8) {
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
} // namespace

bool ContainsLowered(QStringView text, QStringView lowered)
{
    return containsLowered<itself>(text, lowered);
}

bool ShownContainsLowered(QStringView text, QStringView lowered)
{
    return containsLowered<shown>(text, lowered);
}

QuickFindResult QuickFind(const QStringList& lines, int current, const QString& typed, QString& remembered)
{
    if (lines.isEmpty())
        return {true, current};
    const int count = int(lines.size());
    if (current < 0 || current >= count)
        current = 0;
    // Both as they are shown: the lines in the list, the text in its field.
    const QString q = AsciiLower(OneCellPerCharacter(typed));
    int start;
    bool found;
    if (q != remembered) {
        // A new search starts from the top, the first line included.
        start = 0;
        found = ShownContainsLowered(lines.at(0), q);
    } else {
        // Going on: the lines after the current one, round to it.
        start = current;
        found = false;
    }
    int i = start;
    while (!found) {
        if (++i >= count)
            i = 0;
        found = ShownContainsLowered(lines.at(i), q);
        if (i == start)
            break;
    }
    remembered = q;
    return {false, found ? i : current};
}
