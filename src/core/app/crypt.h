#pragma once
#include <QString>

// The 16-bit running-key cipher of the access password. Plain characters are
// taken as their low byte; the cipher text is two upper-case hexadecimal
// digits per character.
class TCrypt {
public:
    static QString Encripta(const QString& plain);
    // Raises ConversionError when a pair of digits is not hexadecimal.
    static QString Desencripta(const QString& cipher);
};

// What the cipher can store: 1 to 255 characters, each from U+0001 to U+00FF.
bool IsStorablePassword(const QString& password);
