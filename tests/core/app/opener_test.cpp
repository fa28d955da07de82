/*
 * Checks that TMisc::Open passes its target to TMisc::OpenerProgram() as exactly one argument,
 * with a pair of enclosing quotes removed. The lambda given to SetOpenerForTests records the
 * program and arguments of each call for the loop to compare.
 */
#include "core/app/opener.h"

#include "support/seams.h"

#include <gtest/gtest.h>

TEST(Opener, EnclosingQuotesMarkOneArgumentAndAreRemoved)
{
    QString program;
    QStringList args;
    const SeamGuard opener(&SetOpenerForTests, [&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
    });
    // Each target and the argument expected from it; a lone quote like "\"" is not a pair, so it
    // arrives unchanged.
    struct Case {
        QString target;
        QString argument;
    } cases[] = {
        {QStringLiteral("\"/home/a b/Guida.pdf\""), QStringLiteral("/home/a b/Guida.pdf")},
        {QStringLiteral("https://www.example.org"), QStringLiteral("https://www.example.org")},
        // Shell characters arrive unchanged: nothing is ever run by a shell.
        {QStringLiteral("\"/tmp/$(rm -rf x)`id`\\\"q.pdf\""), QStringLiteral("/tmp/$(rm -rf x)`id`\\\"q.pdf")},
        {QStringLiteral("\"/tmp/città è.pdf\""), QStringLiteral("/tmp/città è.pdf")},
        {QStringLiteral("\""), QStringLiteral("\"")},
    };
    for (const Case& c : cases) {
        TMisc::Open(c.target);
        EXPECT_EQ(program, TMisc::OpenerProgram());
        // A fatal check, so args.first() is never read from an empty list.
        ASSERT_EQ(args.size(), 1);
        EXPECT_EQ(args.first(), c.argument);
    }
}
