#include "core/addressbook/cardline.h"
#include "core/platform/errors.h"
#include "core/platform/listcore.h"
#include "core/platform/record.h"
#include "core/platform/recordscan.h"
#include "core/slips/slipselection.h"
#include "support/files.h"
#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

TEST(SortListLines, FoldsAsciiLettersOnlyAndPutsAPrefixFirst)
{
    const QString a23 = QString(23, u'A');
    const QString a24 = QString(24, u'A');
    const QString long59 = QStringLiteral("CCP 12345678      Scad. 05/03/2024  \u20ac 1250,50      A: ROSSI");
    const QString nul(1, QChar(0));
    const struct {
        const char* what;
        QStringList in;
        QStringList out;
    } cases[] = {
        {"ASCII letters compare without case",
         {U(u"ROSSI b"), U(u"rossi A"), U(u"Rossi c")},
         {U(u"rossi A"), U(u"ROSSI b"), U(u"Rossi c")}},
        {"a line that begins a longer one comes first",
         {U(u"ROSSI MARIO"), U(u"ROSSI"), U(u"ROSSI "), U(u"ROSS")},
         {U(u"ROSS"), U(u"ROSSI"), U(u"ROSSI "), U(u"ROSSI MARIO")}},
        // Folded to upper case, so a letter sorts before '[' and '_' (91, 95).
        {"folding goes to upper case",
         {U(u"_X"), U(u"[X"), U(u"zX"), U(u"aX")},
         {U(u"aX"), U(u"zX"), U(u"[X"), U(u"_X")}},
        // Accented letters by their code: after every ASCII letter, upper
        // case (200) before lower case (232).
        {"accented letters by their code",
         {U(u"\u00e8LLE"), U(u"ZETA"), U(u"\u00c8LLE"), U(u"ELLE")},
         {U(u"ELLE"), U(u"ZETA"), U(u"\u00c8LLE"), U(u"\u00e8LLE")}},
        {"beyond the sixteenth character, alike",
         {U(u"ASSOCIAZIONE AMICI b"), U(u"associazione amici A"), U(u"Associazione Amici"), U(u"ASSOCIAZIONE AMICI [")},
         {U(u"Associazione Amici"), U(u"associazione amici A"), U(u"ASSOCIAZIONE AMICI b"),
          U(u"ASSOCIAZIONE AMICI [")}},
        {"a control character after a line's end still sorts after it",
         {U(u"AB\u0001"), U(u"AB")},
         {U(u"AB"), U(u"AB\u0001")}},
        {"equal lines keep their order",
         {U(u"abc 2"), U(u"ABC 1"), U(u"Abc 1"), U(u"aBC 1")},
         {U(u"ABC 1"), U(u"Abc 1"), U(u"aBC 1"), U(u"abc 2")}},
        {"nothing to sort", {}, {}},
        // Lines that agree on a long beginning: still the first character
        // that differs decides, however far in, or which line ends first.
        {"differing at the 24th, 25th and 26th character",
         {a23 + U(u"c"), a23 + U(u"B"), a24 + U(u"c"), a24 + U(u"B"), a24 + U(u"Ac"), a24 + U(u"aB")},
         {a24 + U(u"aB"), a24 + U(u"Ac"), a24 + U(u"B"), a24 + U(u"c"), a23 + U(u"B"), a23 + U(u"c")}},
        {"a line that ends where another goes on",
         {a24 + U(u"A"), a24, a23, a24 + U(u"\u0001")},
         {a23, a24, a24 + U(u"\u0001"), a24 + U(u"A")}},
        {"a NUL character past a long beginning still sorts after the end",
         {long59 + nul, long59, long59 + nul + nul},
         {long59, long59 + nul, long59 + nul + nul}},
        {"differing only far past the beginning, by case and by letter",
         {long59 + U(u" MARIO b"), long59 + U(u" mario A"), long59 + U(u" Mario a"), long59 + U(u" MARIO")},
         {long59 + U(u" MARIO"), long59 + U(u" mario A"), long59 + U(u" Mario a"), long59 + U(u" MARIO b")}},
        {"accented letters far in compare by code, after every ASCII letter",
         {long59 + U(u"\u00e8"), long59 + U(u"\u00c8"), long59 + U(u"z"), long59 + U(u"\u20ac")},
         {long59 + U(u"z"), long59 + U(u"\u00c8"), long59 + U(u"\u00e8"), long59 + U(u"\u20ac")}},
        {"empty lines come first",
         {U(u"B"), QString(), U(u"a"), QStringLiteral("")},
         {QString(), QStringLiteral(""), U(u"a"), U(u"B")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = c.in;
        SortListLines(lines);
        EXPECT_EQ(lines, c.out);
    }
}

// Many lines alike for most of their length, some equal but for letter case,
// against the plain rule: fold the ASCII letters, compare code by code, a
// beginning before the longer line, equal lines in their order.
TEST(SortListLines, ManyLinesAlikeForLongFollowTheRule)
{
    const char16_t alphabet[] = {u'a', u'A', u'b', u'B', u' ', u'[', u'\u0000', u'\u00e8', u'\u00c8', u'\u20ac'};
    const QString beginnings[] = {QString(), QString(30, u'R'), QString(47, u'x'), QString(48, u'X') + U(u"\u00e8"),
                                  QStringLiteral("CCP 12345678      Scad. 05/03/2024  ")};
    quint32 seed = 12345;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    const auto suffix = [&](quint32 longest) {
        QString text;
        for (quint32 n = next(longest + 1); n > 0; --n)
            text += alphabet[next(10)];
        return text;
    };
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines.append(beginnings[next(5)] + suffix(3));
    // And a few alike for long that differ further on.
    for (int i = 0; i < 12; ++i) {
        lines.append(QString(25, u'q') + suffix(5));
        lines.append(QString(70, u'K') + suffix(5));
    }
    const auto folded = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    QStringList expected = lines;
    std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](QChar x, QChar y) {
            return folded(x.unicode()) < folded(y.unicode());
        });
    });
    SortListLines(lines);
    EXPECT_EQ(lines, expected);
}

TEST(ContainsLowered, FindsARunOfCharactersWithAsciiLettersFolded)
{
    const struct {
        QString text;
        QString lowered;
        bool found;
    } cases[] = {
        {U(u"ROSSI MARIO"), U(u"ros"), true},
        {U(u"ROSSI MARIO"), U(u"ssi m"), true},
        {U(u"ROSSI MARIO"), U(u"rio"), true},
        {U(u"ROSSI MARIO"), U(u"rio "), false},  // the blank must occur too
        {U(u"ROSSI MARIO"), U(u" ross"), false}, // and so must a leading one
        {U(u"ROSSI MARIO"), U(u"rossi  mario"), false},
        {U(u"CITT\u00c0"), U(u"citt\u00e0"), false}, // accented letters keep their case
        {U(u"citt\u00e0"), U(u"citt\u00e0"), true},
        {U(u"AB"), U(u"abc"), false},
        {U(u"ABC"), QString(), false}, // an empty text occurs nowhere
        {U(u"aaab"), U(u"aab"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.lowered.toStdString());
        EXPECT_EQ(ContainsLowered(c.text, c.lowered), c.found);
    }
}

// The quick find looks at a line as the list shows it, one cell per
// character: a stored soft hyphen is found as the hyphen it shows, a control
// or zero-width character as the blank it shows; never as what is stored.
// Long lines take the fast path, short ones the plain one.
TEST(ShownContainsLowered, FindsTheTextAsTheLineShowsIt)
{
    const QString pad(20, QLatin1Char('.'));
    const struct {
        QString stored;
        QString lowered;
        bool asShown;  // found in the line as the list shows it
        bool asStored; // found in the stored text, as the search filters look
    } cases[] = {
        {U(u"ROS\u00adSI MARIO"), U(u"ros-si"), true, false},
        {U(u"ROS\u00adSI MARIO"), U(u"-si"), true, false},
        {U(u"ROS\u00adSI MARIO"), U(u"rossi"), false, false},
        {U(u"ROS\u00adSI MARIO"), U(u"s\u00adsi"), false, true},
        {U(u"TOSI\tCHI LUCA"), U(u"tosi chi"), true, false},
        {U(u"TOSI\tCHI LUCA"), U(u" chi"), true, false},
        {U(u"TOSI\tCHI LUCA"), U(u"\tchi"), false, true},
        {U(u"TOSI\r\nCHI"), U(u"tosi  chi"), true, false},
        {U(u"TOSI\u200bCHI"), U(u"tosi chi"), true, false},
        {U(u"TOSI\u0085CHI"), U(u"i c"), true, false},
        {U(u"TOSI CHI"), U(u"tosi chi"), true, true},
        {U(u"CITT\u00c0 \u20ac 10,00"), U(u"\u20ac 10"), true, true},
        {U(u"CITT\u00c0"), U(u"citt\u00e0"), false, false},
    };
    for (const auto& c : cases) {
        for (const QString& line : {c.stored, pad + c.stored + pad}) {
            SCOPED_TRACE(line.toStdString() + " / " + c.lowered.toStdString());
            EXPECT_EQ(ShownContainsLowered(line, c.lowered), c.asShown);
            EXPECT_EQ(ContainsLowered(line, c.lowered), c.asStored);
        }
    }
}

// Presses of the quick find, each from the current line the user left.
TEST(QuickFind, NewSearchContinuedSearchWrapAndTheUsersClick)
{
    const QStringList lines = {
        U(u"ANNA abc"),    // 0
        U(u"BRUNO"),       // 1
        U(u"CARLO ABC"),   // 2
        U(u"DARIO"),       // 3
        U(u"ELENA Abc"),   // 4
        U(u"FABIO"),       // 5
        U(u"GINO \u00c8"), // 6
    };
    const struct {
        const char* what;
        int current; // before the press; -2: where the previous press left it
        QString typed;
        int expected;
    } presses[] = {
        {"a new search tests line 0 first", -1, U(u"ABC"), 0},
        {"the same text goes on to the next match", -2, U(u"abc"), 2},
        {"and on", -2, U(u"Abc"), 4},
        {"after the last match it wraps to the first", -2, U(u"ABC"), 0},
        {"the user clicks line 3 and presses again", 3, U(u"abc"), 4},
        {"a changed text starts again from the top", 4, U(u"carlo"), 2},
        {"when only the current line matches it stays", -2, U(u"carlo"), 2},
        {"nothing found: the current line stays", 5, U(u"zeta"), 5},
        {"the text is not trimmed", -1, U(u" abc "), 0}, // nothing current: line 0, unfound
        {"accented letters are not folded", 1, U(u"gino \u00e8"), 1},
        {"an upper-case accented text finds its own", 1, U(u"GINO \u00c8"), 6},
    };
    QString remembered = U(u"earlier");
    int current = -1;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        if (p.current != -2)
            current = p.current;
        const QuickFindResult r = QuickFind(lines, current, p.typed, remembered);
        EXPECT_FALSE(r.emptyList);
        EXPECT_EQ(r.current, p.expected);
        EXPECT_EQ(remembered, AsciiLower(p.typed));
        current = r.current;
    }
}

// A line stored with a soft hyphen or a tab is found by what the list shows,
// typed or pasted; the index found is the stored line's, so its record is found.
TEST(QuickFind, FindsALineByWhatItShows)
{
    const QStringList lines = {U(u"BIANCHI ANNA"), U(u"ROS\u00adSI MARIO"), U(u"TOSI\tCHI LUCA")};
    QString remembered;
    EXPECT_EQ(QuickFind(lines, -1, U(u"ros-si"), remembered).current, 1);
    EXPECT_EQ(QuickFind(lines, -1, U(u"tosi chi"), remembered).current, 2);
    EXPECT_EQ(QuickFind(lines, 0, U(u"TOSI\tCHI"), remembered).current, 2); // pasted with its tab
    EXPECT_EQ(remembered, U(u"tosi chi"));
    EXPECT_EQ(QuickFind(lines, 2, U(u"rossi"), remembered).current, 2);
}

TEST(QuickFind, EmptyFieldSelectsTheFirstLineAndAnEmptyListSearchesNothing)
{
    QString remembered = U(u"abc");
    const QuickFindResult first = QuickFind({U(u"ABC"), U(u"DEF")}, -1, QString(), remembered);
    EXPECT_FALSE(first.emptyList);
    EXPECT_EQ(first.current, 0);
    EXPECT_TRUE(remembered.isEmpty());

    // A selected line stays selected: an empty text occurs nowhere.
    EXPECT_EQ(QuickFind({U(u"ABC"), U(u"DEF")}, 1, QString(), remembered).current, 1);

    remembered = U(u"abc");
    const QuickFindResult none = QuickFind({}, -1, U(u"ABC"), remembered);
    EXPECT_TRUE(none.emptyList);
    EXPECT_EQ(none.current, -1);
    EXPECT_EQ(remembered, U(u"abc"));
}

namespace {

constexpr int kRecord = 1000;

QByteArray numbered(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i).leftJustified(kRecord, '.');
    return bytes;
}

} // namespace

TEST(ScanRecordBlocks, VisitsEveryWholeRecordInOrderAcrossBlocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pro"));
    // Three blocks and a bit, and a partial tail that is not a record.
    const int count = 3 * 1048 + 7;
    WriteFileBytes(path, numbered(count) + QByteArray("TAIL"));
    std::vector<qint64> seen;
    bool inOrder = true;
    ScanRecordBlocks(path, kRecord, count, [&](const char* record, qint64 n) {
        inOrder = inOrder && QByteArray(record, kRecord) == QByteArray::number(n).leftJustified(kRecord, '.');
        seen.push_back(n);
    });
    ASSERT_EQ(seen.size(), size_t(count));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), count);
    EXPECT_TRUE(inOrder);
}

TEST(ScanRecordBlocks, AFileThatShrinksDuringTheScanEndsItWithAReadFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pro"));
    const int count = 3000;
    WriteFileBytes(path, numbered(count));
    qint64 last = 0;
    try {
        ScanRecordBlocks(path, kRecord, count, [&](const char*, qint64 n) {
            if (n == 5)
                QFile::resize(path, qint64(1500) * kRecord + 10);
            last = n;
        });
        ADD_FAILURE() << "the scan ended normally";
    } catch (const IoError& e) {
        EXPECT_EQ(e.op(), IoError::Op::Read);
        EXPECT_EQ(e.path(), path);
    }
    // The records that arrived whole were visited, the rest not.
    EXPECT_EQ(last, 1500);
}

TEST(ScanRecordBlocks, AFolderInPlaceOfTheFileRaisesIoError)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.pro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    int visits = 0;
    EXPECT_THROW(ScanRecordBlocks(folder, kRecord, 1, [&](const char*, qint64) { ++visits; }), IoError);
    EXPECT_EQ(visits, 0);
}

// A double-click on a line that several records give leaves the window as
// loading each of them in turn does: every field from the last, the check box
// from the last record whose flag is "Sì" or "No" (any other text leaves the
// box as it was), so it is as it was before when none has a valid flag. Both
// records with a box: the card's recontact flag, the slip's paid flag.
namespace {

struct CardTrace {
    using Rec = TSchedaEsecutore;
    static constexpr CardField kFlag = CardField::Ricontatta;
    static constexpr CardField kInLine = CardField::Esecutore;
    static constexpr CardField kNotInLine = CardField::Email;
    template <typename Load>
    static ArchiveOutcome Trace(const QString& path, const QString& chosen, Load load)
    {
        return TraceCardLine(path, chosen, load);
    }
    static QString Line(const Rec& r) { return CardLine(r); }
};

struct SlipTrace {
    using Rec = TSchedaBollettino;
    static constexpr SlipField kFlag = SlipField::Saldato;
    static constexpr SlipField kInLine = SlipField::Esecutore;
    static constexpr SlipField kNotInLine = SlipField::Note;
    template <typename Load>
    static ArchiveOutcome Trace(const QString& path, const QString& chosen, Load load)
    {
        return TraceSlipLine(path, chosen, load);
    }
    static QString Line(const Rec& r) { return SlipLine(r); }
};

template <typename T>
class TracedLine : public ::testing::Test {
protected:
    using Rec = typename T::Rec;
    // A record of the chosen line, told apart by a field the line does not show.
    static Rec Equal(const QString& flag, const QString& mark)
    {
        Rec r;
        r.Set(T::kInLine, QStringLiteral("ROSSI MARIO"));
        r.Set(T::kNotInLine, mark);
        r.Set(T::kFlag, flag);
        return r;
    }
    void write(const std::vector<Rec>& records)
    {
        QByteArray bytes;
        for (const Rec& r : records)
            bytes.append(r.raw().data(), Rec::kSize);
        WriteFileBytes(path, bytes);
    }
    // The box after loading the traced record once, from a box in state before.
    static bool boxAfter(const Rec& loaded, bool before) { return FlagFromText(loaded.Get(T::kFlag)).value_or(before); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("archivio"));
};

using Traces = ::testing::Types<CardTrace, SlipTrace>;
TYPED_TEST_SUITE(TracedLine, Traces);

} // namespace

TYPED_TEST(TracedLine, LeavesWhatLoadingEveryEqualRecordInTurnLeaves)
{
    using T = TypeParam;
    using Rec = typename T::Rec;
    const QString yes = FlagText(true), no = FlagText(false);
    // "" is a damaged flag, "Si" one written by another program.
    const struct {
        const char* what;
        QStringList flags; // of the equal records, in archive order
        bool fromClear;    // the box at the end, when it was clear before
        bool fromTicked;   // ... and when it was ticked
    } cases[] = {
        {"Sì, then damaged", {yes, QString()}, true, true},
        {"damaged, then Sì", {QString(), yes}, true, true},
        {"No, then damaged", {no, QString()}, false, false},
        {"Sì, No, then foreign", {yes, no, QStringLiteral("Si")}, false, false},
        {"No, Sì, then damaged twice", {no, yes, QString(), QString()}, true, true},
        {"damaged only", {QString(), QStringLiteral("Si")}, false, true},
        {"one damaged record", {QString()}, false, true},
        {"one Sì", {yes}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Another record before, between and after the equal ones.
        Rec other;
        other.Set(T::kInLine, QStringLiteral("ALTRO"));
        other.Set(T::kFlag, yes);
        std::vector<Rec> records = {other};
        for (int i = 0; i < c.flags.size(); ++i) {
            records.push_back(TestFixture::Equal(c.flags[i], QStringLiteral("copia %1").arg(i + 1)));
            records.push_back(other);
        }
        this->write(records);
        ASSERT_EQ(T::Line(records[1]), T::Line(records[records.size() - 2]));

        std::vector<std::pair<Rec, qint64>> loaded;
        const auto load = [&](const Rec& r, qint64 n) { loaded.emplace_back(r, n); };
        EXPECT_EQ(T::Trace(this->path, T::Line(records[1]), load), ArchiveOutcome::Loaded);
        ASSERT_EQ(loaded.size(), 1u);
        const auto& [record, number] = loaded[0];
        EXPECT_EQ(number, qint64(2 * c.flags.size()));
        EXPECT_EQ(record.Get(T::kNotInLine), QStringLiteral("copia %1").arg(c.flags.size()));
        EXPECT_EQ(TestFixture::boxAfter(record, false), c.fromClear);
        EXPECT_EQ(TestFixture::boxAfter(record, true), c.fromTicked);
        // Every field but the flag is the last equal record's, byte for byte.
        const Rec& last = records[records.size() - 2];
        for (int f = 0; f < Rec::kFieldCount; ++f) {
            const auto field = typename Rec::Field(f);
            if (field == T::kFlag)
                continue;
            EXPECT_EQ(record.Get(field), last.Get(field)) << Rec::Name(field);
        }
    }
}

TYPED_TEST(TracedLine, ALineNoRecordGivesOrAFailedReadLoadsNothing)
{
    using T = TypeParam;
    using Rec = typename T::Rec;
    const Rec chosen = TestFixture::Equal(FlagText(true), QStringLiteral("scelta"));
    this->write({chosen});
    int loads = 0;
    const auto load = [&](const Rec&, qint64) { ++loads; };
    // Changed in a column of its line by another copy, then cut off the archive.
    Rec changed = chosen;
    changed.Set(T::kInLine, QStringLiteral("ROSSI MARIA"));
    this->write({changed});
    EXPECT_EQ(T::Trace(this->path, T::Line(chosen), load), ArchiveOutcome::Reachable);
    this->write({});
    EXPECT_EQ(T::Trace(this->path, T::Line(chosen), load), ArchiveOutcome::Reachable);
    // A folder where the archive should be.
    QFile::remove(this->path);
    ASSERT_TRUE(QDir().mkdir(this->path));
    EXPECT_EQ(T::Trace(this->path, T::Line(chosen), load), ArchiveOutcome::Failed);
    EXPECT_EQ(loads, 0);
}
