#pragma once
// Readable failure messages: texts are printed as UTF-8 in quotes instead of
// as lists of bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
