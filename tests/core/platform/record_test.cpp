/*
 * Tests a fixed-layout record type whose fields each hold one length byte followed by a fixed room
 * of bytes. The tests build a three-field record, then check three things: how Set trims,
 * converts, cuts and zero-fills text; how Get reads only the stored bytes and clamps a damaged
 * length byte to the room; and how flag text maps to and from a bool. The helpers reach into raw()
 * to check or plant bytes directly.
 */
#include "core/platform/record.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>

namespace {

enum class TestField : quint8 { Flag, Name, Long };
constexpr FieldTable<3> kTestFields({{{"Flag", 1}, {"Name", 5}, {"Long", 250}}});
using TestRecord = ShortStringRecord<kTestFields, TestField>;

// Each field takes one length byte plus its room: 1+1, 1+5 and 1+250, so 259 bytes in all.
static_assert(TestRecord::kSize == 2 + 6 + 251);
// Name starts after Flag's 2 bytes, and Long starts after 2+6 = 8 bytes.
static_assert(TestRecord::Offset(TestField::Flag) == 0);
static_assert(TestRecord::Offset(TestField::Name) == 2);
static_assert(TestRecord::Offset(TestField::Long) == 8);

QByteArray fieldBytes(const TestRecord& rec, TestField f)
{
    // This returns the length byte and the whole room, so bytes past the text are compared too.
    return QByteArray(rec.raw().data() + TestRecord::Offset(f), 1 + TestRecord::Room(f));
}

void putBytes(TestRecord& rec, TestField f, const QByteArray& bytes)
{
    // This writes raw bytes at the field's offset without going through Set, to plant stale or
    // damaged data.
    std::memcpy(rec.raw().data() + TestRecord::Offset(f), bytes.constData(), std::size_t(bytes.size()));
}

// The length byte, the text and zeros up to the room.
QByteArray stored(TestField f, const QByteArray& text)
{
    // For Name and "ciao", this gives the length byte 4, then "ciao", then one zero to fill the
    // room of 5.
    QByteArray out(1, char(text.size()));
    out += text;
    out += QByteArray(TestRecord::Room(f) - text.size(), '\0');
    return out;
}

} // namespace

TEST(Record, StoringTrimsConvertsCutsAndZeroFills)
{
    struct Case {
        TestField field;
        QString text;
        QByteArray text1252; // what the field holds afterwards
        QString readBack;
    };
    const Case cases[] = {
        {TestField::Name, QStringLiteral("  ciao  "), "ciao", QStringLiteral("ciao")},
        {TestField::Name, QStringLiteral("\t\r\n x\x01\x1f"), "x", QStringLiteral("x")},
        {TestField::Name, QStringLiteral("abcdefgh"), "abcde", QStringLiteral("abcde")},
        // Cut after trimming: a blank inside the text may end up last.
        {TestField::Name, QStringLiteral("abcd efg"), "abcd ", QStringLiteral("abcd ")},
        {TestField::Name, QString::fromUtf16(u"a\u03B1b"), "a?b", QStringLiteral("a?b")},
        {TestField::Name, QString::fromUtf8("\xF0\x9F\x98\x80x"), "?x", QStringLiteral("?x")},
        {TestField::Name, QString::fromUtf16(u"\u20ACperci\u00F2"), "\x80perc", QString::fromUtf16(u"\u20ACperc")},
        {TestField::Name, QString(), "", QString()},
        {TestField::Name, QStringLiteral("    "), "", QString()},
        {TestField::Flag, QStringLiteral("xyz"), "x", QStringLiteral("x")},
        {TestField::Long, QString(300, QLatin1Char('z')), QByteArray(250, 'z'), QString(250, QLatin1Char('z'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TestRecord rec;
        // The 0xAA fill shows any byte that Set leaves untouched, both in the zero-filled room and
        // in the other fields.
        rec.raw().fill(char(0xAA));
        rec.Set(c.field, c.text);
        EXPECT_EQ(fieldBytes(rec, c.field), stored(c.field, c.text1252));
        // Get converts the stored bytes back, so the byte 0x80 reads back as the euro sign.
        EXPECT_EQ(rec.Get(c.field), c.readBack);
        // The neighbours stay as they were.
        for (TestField other : {TestField::Flag, TestField::Name, TestField::Long}) {
            if (other != c.field) {
                // Set writes only its own field's 1 + Room bytes.
                EXPECT_EQ(fieldBytes(rec, other), QByteArray(1 + TestRecord::Room(other), char(0xAA)));
            }
        }
    }
}

TEST(Record, ReadingTakesTheStoredBytesOnly)
{
    struct Case {
        QByteArray field; // length byte, then the room
        QString text;
    };
    const Case cases[] = {
        // Stale bytes after the text are ignored.
        {QByteArray("\x02NoXYZ", 6), QStringLiteral("No")},
        {QByteArray("\x00lungo", 6), QString()},
        // Not trimmed: the callers decide.
        {QByteArray("\x03 a Z", 6), QStringLiteral(" a ")},
        {QByteArray("\x02\x53\xEC\x00\x00\x00", 6), QString::fromUtf16(u"S\u00ec")},
        {QByteArray("\x04\x80\x93\x94\x81\x00", 6), QString::fromUtf16(u"\u20AC\u201C\u201D\u0081")},
        // A damaged length byte never reads past the room.
        {QByteArray("\x06"
                    "abcde",
                    6),
         QStringLiteral("abcde")},
        {QByteArray("\xFF"
                    "abcde",
                    6),
         QStringLiteral("abcde")},
    };
    for (const Case& c : cases) {
        TestRecord rec;
        // The bytes around Name are '#', so a read past the room of 5 would pick them up.
        rec.raw().fill('#');
        putBytes(rec, TestField::Name, c.field);
        EXPECT_EQ(rec.Get(TestField::Name), c.text) << c.field.toHex().toStdString();
    }
}

TEST(Record, DamagedLengthOfTheLastFieldStaysInsideTheRecord)
{
    // Long is the last field and ends exactly at kSize, so a length of 255 would run past the
    // whole record if it were not clamped to 250.
    TestRecord rec;
    rec.raw().fill('w');
    rec.raw()[TestRecord::Offset(TestField::Long)] = char(0xFF);
    EXPECT_EQ(rec.Get(TestField::Long), QString(250, QLatin1Char('w')));
}

TEST(Record, ShorterTextOverALongerOneLeavesNoTrace)
{
    TestRecord rec;
    rec.Set(TestField::Long, QStringLiteral("una causale piuttosto lunga"));
    rec.Set(TestField::Long, QStringLiteral("breve"));
    EXPECT_EQ(rec.Get(TestField::Long), QStringLiteral("breve"));
    // The old longer text must be zeroed beyond "breve", not just covered by it.
    EXPECT_EQ(fieldBytes(rec, TestField::Long), stored(TestField::Long, "breve"));
}

TEST(Record, Flags)
{
    // FlagText is compared through toLatin1 so that the exact bytes are checked.
    EXPECT_EQ(FlagText(true).toLatin1(), QByteArray("\x53\xEC"));
    EXPECT_EQ(FlagText(false).toLatin1(), QByteArray("No"));

    struct Case {
        QString text;
        std::optional<bool> state;
    };
    // Surrounding whitespace is ignored, but spelling and case must match exactly; anything else
    // gives no state.
    const Case cases[] = {
        {QString::fromUtf16(u"S\u00ec"), true},
        {QString::fromUtf16(u"  S\u00ec\t"), true},
        {QStringLiteral("No"), false},
        {QStringLiteral(" No "), false},
        {QString(), std::nullopt},
        {QStringLiteral("Si"), std::nullopt},
        {QString::fromUtf16(u"S\u00cc"), std::nullopt},
        {QStringLiteral("no"), std::nullopt},
        {QStringLiteral("N"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagFromText(c.text), c.state) << c.text.toStdString();
}
