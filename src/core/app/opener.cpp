/*
 * Starts the platform's desktop opener with one argument: the target, with one pair of enclosing
 * double quotes removed. A recorder set through SetOpenerForTests is kept in a function-local
 * static, and while it is set it takes the place of the process.
 */
#include "core/app/opener.h"

#include <QProcess>

namespace {
std::function<void(const QString&, const QStringList&)>& testOpener()
{
    static std::function<void(const QString&, const QStringList&)> f;
    return f;
}
} // namespace

QString TMisc::OpenerProgram()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("open");
#elif defined(Q_OS_WIN)
    return QStringLiteral("explorer");
#else
    return QStringLiteral("xdg-open");
#endif
}

QString TMisc::OpenerArgument(const QString& target)
{
    // "a b" in quotes becomes a b. A lone quote has size 1 and passes unchanged, as does a target
    // quoted at one end only.
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        return target.mid(1, target.size() - 2);
    return target;
}

void TMisc::Open(const QString& target)
{
    const QString program = OpenerProgram();
    const QStringList arguments{OpenerArgument(target)};
    if (testOpener()) {
        testOpener()(program, arguments);
        return;
    }
    // Started detached; whether the desktop managed to open it is not looked at.
    QProcess::startDetached(program, arguments);
}

void SetOpenerForTests(std::function<void(const QString&, const QStringList&)> opener)
{
    testOpener() = std::move(opener);
}
