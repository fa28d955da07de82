// The program folder is the executable's own, by its bytes. The program is
// started as a user starts it, from a copy in a folder of each kind, and
// tells which folder it takes and whether it would work there.
#include "core/platform/programfolder.h"
#include "support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Told {
    bool usable = false;
    QByteArray folder; // its bytes
};

// Copies the probe into folder (by its bytes), starts it there and reads what it tells.
Told probeIn(const QByteArray& folder)
{
    QFile probe(QStringLiteral(VERSALIO_FOLDER_PROBE));
    EXPECT_TRUE(probe.open(QIODevice::ReadOnly));
    const QByteArray program = folder + "/versalio";
    WriteFileAtBytes(program, probe.readAll());
    EXPECT_EQ(::chmod(program.constData(), 0755), 0);

    int out[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t child = -1;
    EXPECT_EQ(::posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray said;
    char block[512];
    for (ssize_t got; (got = ::read(out[0], block, sizeof block)) > 0;)
        said.append(block, qsizetype(got));
    ::close(out[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said.constData();

    const QList<QByteArray> words = said.trimmed().split(' ');
    if (words.size() != 2) {
        ADD_FAILURE() << "the probe said: " << said.constData();
        return {};
    }
    return {words[0] == "1", QByteArray::fromHex(words[1])};
}

} // namespace

// A folder named in UTF-8 is the program folder, byte for byte. One whose
// path holds a Latin-1 byte, which Qt cannot find the executable under, is
// not usable, and its program folder is never another folder ("/", where
// Qt's empty answer would lead): it is the path's text, which every file
// step refuses.
TEST(ProgramFolder, IsTheExecutablesOwnAndUsableOnlyWhereItsPathIsText)
{
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const std::shared_ptr<void> removed(nullptr, [&](void*) { RemoveTree(base); });
    const struct {
        const char* what;
        QByteArray name;
        bool usable;
    } cases[] = {
        {"plain letters", "Versalio", true},
        {"accented letters in UTF-8", "citt\xc3\xa0", true},
        {"a Latin-1 byte", "caf\xe9", false},
        {"a Latin-1 byte in the folder above", "caf\xe8/Versalio", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray folder = base + '/' + c.name;
        ASSERT_NO_FATAL_FAILURE(MakeFoldersAtBytes(base, c.name));

        const Told told = probeIn(folder);
        EXPECT_EQ(told.usable, c.usable);
        EXPECT_EQ(told.folder, QFile::encodeName(QFile::decodeName(folder)) + '/');
        if (c.usable) {
            EXPECT_EQ(told.folder, folder + '/');
        }
    }
}
