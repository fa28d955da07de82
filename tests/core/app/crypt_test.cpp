/*
 * Checks the password cipher: Encripta turns each character into two upper-case hex digits and
 * Desencripta reverses it, for a known value, empty and one-character input, every code from 1 to
 * 0xFF and malformed hex, and which passwords IsStorablePassword accepts.
 */
#include "core/app/crypt.h"
#include "core/platform/errors.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(Crypt, KnownValueOfTheFirstAccessPassword)
{
    EXPECT_EQ(TCrypt::Encripta(QStringLiteral("LAMPADINAVERDE")), QStringLiteral("4149BF6CEF1C0B5EDB09DC623CF4"));
    EXPECT_EQ(TCrypt::Desencripta(QStringLiteral("4149BF6CEF1C0B5EDB09DC623CF4")), QStringLiteral("LAMPADINAVERDE"));
    // Lower-case hex digits decode the same as upper-case ones.
    EXPECT_EQ(TCrypt::Desencripta(QStringLiteral("4149bf6cef1c0b5edb09dc623cf4")), QStringLiteral("LAMPADINAVERDE"));
}

TEST(Crypt, EmptyAndSingleCharacter)
{
    EXPECT_EQ(TCrypt::Encripta(QString()), QString());
    EXPECT_EQ(TCrypt::Desencripta(QString()), QString());
    const QString one = TCrypt::Encripta(QStringLiteral("A"));
    EXPECT_EQ(one.size(), 2);
    EXPECT_EQ(one, one.toUpper());
    // Encrypting the same text twice gives the same cipher.
    EXPECT_EQ(TCrypt::Encripta(QStringLiteral("A")), one);
}

TEST(Crypt, RoundTripOfEveryLengthAndCharacterUpToFF)
{
    QRandomGenerator rng(1234);
    for (int length = 1; length <= 255; ++length) {
        QString plain;
        for (int i = 0; i < length; ++i)
            plain += QChar(char16_t(1 + rng.bounded(255)));
        const QString cipher = TCrypt::Encripta(plain);
        ASSERT_EQ(cipher.size(), 2 * length);
        ASSERT_EQ(TCrypt::Desencripta(cipher), plain) << length;
    }
    EXPECT_EQ(TCrypt::Desencripta(TCrypt::Encripta(QStringLiteral("PERCHé àèì"))), QStringLiteral("PERCHé àèì"));
}

TEST(Crypt, OddDigitIgnoredAndNonHexRaises)
{
    // A trailing odd digit is dropped rather than rejected.
    EXPECT_EQ(TCrypt::Desencripta(QStringLiteral("4149BF6CEF1C0B5EDB09DC623CF4A")), QStringLiteral("LAMPADINAVERDE"));
    EXPECT_THROW(TCrypt::Desencripta(QStringLiteral("41G9")), ConversionError);
}

TEST(Crypt, StorablePasswords)
{
    // Accepts 1 to 255 characters with codes up to 0xFF, the range the cipher round-trips; the
    // euro sign's code is above 0xFF.
    EXPECT_TRUE(IsStorablePassword(QString(255, QLatin1Char('A'))));
    EXPECT_FALSE(IsStorablePassword(QString(256, QLatin1Char('A'))));
    EXPECT_FALSE(IsStorablePassword(QString()));
    EXPECT_TRUE(IsStorablePassword(QStringLiteral("ÿ")));
    EXPECT_FALSE(IsStorablePassword(QStringLiteral("€")));
}
