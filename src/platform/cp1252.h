#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of the archives and the spreadsheet files.
// A character it cannot represent becomes '?'.
QByteArray ToCp1252(QStringView text);
QString FromCp1252(QByteArrayView bytes);
char16_t Cp1252ToUnicode(unsigned char byte);
