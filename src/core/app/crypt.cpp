/*
 * Encrypts and decrypts the access password with a running 16-bit key. Each byte is XORed with the
 * key's high byte, then the key advances from the cipher byte, so decryption regenerates the same
 * keys from the cipher text. Cipher text has two upper-case hex digits per byte, and both
 * directions stop after 255 characters.
 */
#include "core/app/crypt.h"

#include "core/platform/errors.h"

#include <cstdint>

namespace {
constexpr std::uint16_t kStartKey = 3581;
constexpr std::uint16_t kMultiplier = 40319;
constexpr std::uint16_t kAddend = 61937;
constexpr int kMaxLength = 255;

std::uint16_t nextKey(std::uint8_t c, std::uint16_t key)
{
    // The sum wraps to 16 bits before the multiplication, and the result is reduced modulo 65536.
    return std::uint16_t((std::uint16_t(c + key) * std::uint32_t(kMultiplier) + kAddend) & 0xFFFF);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
} // namespace

QString TCrypt::Encripta(const QString& plain)
{
    static const char digits[] = "0123456789ABCDEF";
    std::uint16_t key = kStartKey;
    // The counter of the cipher is one byte: at most 255 characters.
    const int n = int(qMin<qsizetype>(plain.size(), kMaxLength));
    QString out;
    out.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t p = std::uint8_t(plain.at(i).unicode() & 0xFF);
        // Example: the start key's high byte is 13, so 'A' (0x41) becomes 0x4C and is written as
        // "4C".
        const std::uint8_t c = std::uint8_t(p ^ (key >> 8));
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0x0F]);
        key = nextKey(c, key);
    }
    return out;
}

QString TCrypt::Desencripta(const QString& cipher)
{
    // A trailing odd digit is ignored.
    const int m = int(qMin<qsizetype>(cipher.size() / 2, kMaxLength));
    QString out;
    out.reserve(m);
    std::uint16_t key = kStartKey;
    for (int i = 0; i < m; ++i) {
        const int hi = hexValue(cipher.at(2 * i));
        const int lo = hexValue(cipher.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw ConversionError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(cipher.mid(2 * i, 2)));
        const std::uint8_t b = std::uint8_t(hi * 16 + lo);
        out += QChar(char16_t(b ^ (key >> 8)));
        key = nextKey(b, key);
    }
    return out;
}

bool IsStorablePassword(const QString& password)
{
    // Each accepted password comes back unchanged from Encripta followed by Desencripta, because
    // each of its characters fits in one byte.
    if (password.isEmpty() || password.size() > kMaxLength)
        return false;
    for (QChar c : password)
        if (c.unicode() < 1 || c.unicode() > 0xFF)
            return false;
    return true;
}
