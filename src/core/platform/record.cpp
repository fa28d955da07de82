#include "core/platform/record.h"

#include "core/platform/cp1252.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

QStringView trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

} // namespace

// Reading every field of large archives is the hot path of the lists and the
// searches: one look-up per byte into a string allocated once per field.
QString ReadShortString(const char* field, int room)
{
    const int length = std::min(int(static_cast<unsigned char>(field[0])), room);
    if (length == 0)
        return QString();
    const std::array<char16_t, 256>& decode = Cp1252Decoding();
    QString text(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(field + 1);
    for (int i = 0; i < length; ++i)
        out[i] = decode[in[i]];
    return text;
}

void WriteShortString(char* field, int room, QStringView text)
{
    // A byte never takes more than two UTF-16 units (a surrogate pair is one
    // '?'), so twice the room is enough to convert.
    const QStringView kept = trimmed(text).left(2 * qsizetype(room));
    const QByteArray bytes = ToCp1252(kept);
    const int length = int(std::min<qsizetype>(bytes.size(), room));
    field[0] = char(length);
    std::memcpy(field + 1, bytes.constData(), std::size_t(length));
    std::memset(field + 1 + length, 0, std::size_t(room - length));
}

QString FlagText(bool on)
{
    return on ? QStringLiteral("S\u00ec") : QStringLiteral("No");
}

std::optional<bool> FlagFromText(const QString& text)
{
    const QStringView value = trimmed(text);
    if (value == FlagText(true))
        return true;
    if (value == FlagText(false))
        return false;
    return std::nullopt;
}
