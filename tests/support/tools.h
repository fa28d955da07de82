#pragma once
// Helpers for tests that read what the program wrote with outside tools
// (pdftotext, pdfinfo) or that need a fixed "now".
#include "core/platform/clock.h"

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// What a tool prints; a tool that cannot be started or that fails fails the
// test (./test installs the tools, so a missing one is a fault).
inline QString ToolOutput(const QString& program, const QStringList& args, int timeoutMs = 30000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << program.toStdString() << " cannot be run (is it installed?)";
        return {};
    }
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString() << " did not finish";
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, as pdftotext -layout reads it.
inline QStringList PdfPages(const QString& path)
{
    const QString text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The program's clock stands still at one moment for the length of a test.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& at)
    {
        SetClockForTests([at] { return at; });
    }
    ~FixedClock() { SetClockForTests(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
