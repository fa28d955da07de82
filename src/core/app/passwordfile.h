#pragma once
#include <QString>

// The password file beside the executable: a key-value file despite its name.
QString PasswordFilePath();
// The stored cipher text (empty when the file, section or key is missing).
// Raises IoError when the file cannot be read, a dangling link or a folder
// not found under its name included, ConversionError when the stored value
// is longer than any password the cipher can hold.
QString ReadStoredCipher();
// Stores a cipher text, keeping the file's other sections and keys.
void WriteStoredCipher(const QString& cipher);
