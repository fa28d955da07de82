#include "core/platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
    // One character per byte, each the byte's own meaning.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text.at(b).unicode(), Cp1252ToUnicode(static_cast<unsigned char>(b))) << b;
}

TEST(Cp1252, KnownCharacters)
{
    struct Case {
        const char16_t* text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"S\u00ec", QByteArray("\x53\xEC")},
        {u"\u20AC", QByteArray("\x80")},
        {u"\u201Cvirgolette\u201D", QByteArray("\x93virgolette\x94")},
        {u"\u0152\u0161\u017D\u0178", QByteArray("\x8C\x9A\x8E\x9F")},
        {u"\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9", QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9")},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ToCp1252(text), c.bytes) << text.toStdString();
        EXPECT_EQ(FromCp1252(c.bytes), text) << text.toStdString();
    }
}

TEST(Cp1252, WhatTheCodePageCannotHoldBecomesAQuestionMark)
{
    // A Greek letter, a C1 control that Windows-1252 uses for the euro sign,
    // a character outside the basic plane (one '?', not two) and a lone surrogate.
    EXPECT_EQ(ToCp1252(u"a\u03B1b"), QByteArray("a?b"));
    EXPECT_EQ(ToCp1252(u"\u0080"), QByteArray("?"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(ToCp1252(QString(QChar(0xD800))), QByteArray("?"));
}
