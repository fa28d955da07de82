/*
 * Converts between UTF-16 text and Windows-1252 bytes with one 32-entry table for the bytes 0x80
 * to 0x9F; every other byte stands for the Unicode code of the same value. Decoding never fails
 * and gives one character per byte. Encoding gives one byte per character or surrogate pair, with
 * '?' where nothing matches.
 */
#include "core/platform/cp1252.h"

#include <array>

namespace {

// 0x80-0x9F; 0 marks the five bytes Windows-1252 leaves undefined, which
// map to the C1 control of the same code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::optional<char> Cp1252FromUnicode(char16_t c)
{
    // U+00E9 gives byte 0xE9 at once; only codes outside both ranges search the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        // A zero entry stands for U+0080+i itself, so those codes go out as the same byte they
        // decode from.
        const char16_t mapped = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
        if (mapped == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

char16_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80] ? kHigh[byte - 0x80] : char16_t(byte);
    return byte;
}

const std::array<char16_t, 256>& Cp1252Decoding()
{
    // Built once on the first call; every later call returns the same table.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = Cp1252ToUnicode(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

QByteArray ToCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(Cp1252FromUnicode(c.unicode()).value_or('?'));
    }
    return out;
}

QString FromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}
