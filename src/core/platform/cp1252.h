#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// Windows-1252, the code page of the archives and the spreadsheet files.
// A character it cannot represent becomes '?'.
QByteArray ToCp1252(QStringView text);
QString FromCp1252(QByteArrayView bytes);
char16_t Cp1252ToUnicode(unsigned char byte);
// The same for every byte at once, for loops that decode many.
const std::array<char16_t, 256>& Cp1252Decoding();
// The byte of one UTF-16 unit, or nothing when the code page lacks it (a
// surrogate is never in it).
std::optional<char> Cp1252FromUnicode(char16_t c);
