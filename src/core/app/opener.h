#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Hands a web address, a mail link or a file to the desktop. Callers enclose
// a path or a mail link in double quotes to mark it as one argument; those
// quotes are removed and the rest is passed unchanged, as a single argument
// and without a shell, so nothing in a target is ever executed.
class TMisc {
public:
    static void Open(const QString& target);
    // The program and argument that Open starts for a target.
    static QString OpenerProgram();
    static QString OpenerArgument(const QString& target);
};

// Tests record what would be started instead of starting it.
void SetOpenerForTests(std::function<void(const QString& program, const QStringList& arguments)> opener);
