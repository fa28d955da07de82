#include "core/platform/text.h"

#include <gtest/gtest.h>

TEST(Text, TrimRemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t\r\n abc d \x01")), QStringLiteral("abc d"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // U+00A0 is above 32 and stays.
    EXPECT_EQ(Trim(QString(QChar(0xA0)) + QStringLiteral("x ")), QString(QChar(0xA0)) + QStringLiteral("x"));
}

TEST(Text, CaseChangesTouchOnlyAsciiLetters)
{
    EXPECT_EQ(AsciiUpper(QStringLiteral("città forlì abz")), QStringLiteral("CITTà FORLì ABZ"));
    EXPECT_EQ(AsciiLower(QStringLiteral("ÀBC XYZ")), QStringLiteral("Àbc xyz"));
}

TEST(Text, LeftRightMid)
{
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(LeftStr(s, 3), QStringLiteral("abc"));
    EXPECT_EQ(LeftStr(s, 10), s);
    EXPECT_EQ(LeftStr(s, 0), QString());
    EXPECT_EQ(RightStr(s, 2), QStringLiteral("ef"));
    EXPECT_EQ(RightStr(s, 10), s);
    EXPECT_EQ(MidStr(s, 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(MidStr(s, 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(MidStr(s, 7, 1), QString());
}

TEST(Text, PadStrColumns)
{
    const QString eleven = QStringLiteral("ROSSIMARIOX");
    EXPECT_EQ(PadStr(QStringLiteral("  ") + eleven + QStringLiteral(" "), 23), eleven + QString(12, QLatin1Char(' ')));
    const QString exact(23, QLatin1Char('A'));
    EXPECT_EQ(PadStr(exact, 23), exact);
    EXPECT_EQ(PadStr(QString(30, QLatin1Char('B')), 23), QString(23, QLatin1Char('B')));
    EXPECT_EQ(PadStr(QString(), 5), QStringLiteral("     "));
}

TEST(Text, CompareAsciiNoCase)
{
    EXPECT_EQ(CompareAsciiNoCase(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(CompareAsciiNoCase(QStringLiteral("ab"), QStringLiteral("ABC")), 0);
    // Accented letters compare by code: à (E0) sorts after Z and differs from À (C0).
    EXPECT_NE(CompareAsciiNoCase(QStringLiteral("à"), QStringLiteral("À")), 0);
    EXPECT_GT(CompareAsciiNoCase(QStringLiteral("à"), QStringLiteral("z")), 0);
}

TEST(Text, EveryCharacterOfAShownLineTakesOneCell)
{
    // Nothing to change: the very text comes back, not a copy.
    const QString plain = QString::fromUtf8("ROSSI MARIO   ROMA RM  1.500,00 €");
    EXPECT_EQ(OneCellPerCharacter(plain).constData(), plain.constData());

    // Control characters and line breaks are blanks, the soft hyphen (byte
    // 0xAD of a Windows-1252 record) a hyphen, other characters of no width
    // blanks; the line keeps its length.
    const QString damaged = QStringLiteral("A\tB\rC\nD\u0085E\u2028F\u00ADG\u200BH\uFEFFI");
    const QString shown = OneCellPerCharacter(damaged);
    EXPECT_EQ(shown, QStringLiteral("A B C D E F-G H I"));
    EXPECT_EQ(shown.size(), damaged.size());
    // Visible characters keep their look, accented letters and the euro sign among them.
    EXPECT_EQ(OneCellPerCharacter(QStringLiteral("àèé€-\u00A0")), QStringLiteral("àèé€-\u00A0"));
}
