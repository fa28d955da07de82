#include "core/platform/errors.h"
#include "core/platform/recordfile.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/journals.h"
#include "support/readonly.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSlip = 2968;

QByteArray record(char c, int size = kSlip)
{
    return QByteArray(size, c);
}

// A journal for an archive of three records unless told otherwise.
QByteArray journal(quint64 offset, quint32 size, const QByteArray& old, quint64 length = 3 * kSlip,
                   const QByteArray& magic = "VERSJRN2")
{
    return MakeJournal(offset, size, old, length, magic);
}

class Journal : public ::testing::Test {
protected:
    void SetUp() override { WriteFileBytes(path, original); }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2024.bol"));
    QString journalPath = RecordFile::JournalPath(path);
    const QByteArray original = record('a') + record('b') + record('c');

    // Kills save at every cut of every step it takes, each time on the archive
    // `start` opened and made ready by `before`; `check` looks at what the next
    // opening finds, told whether the journal's removal came before the kill.
    void killAtEveryStep(const QByteArray& start, const std::function<void(RecordFile&)>& before,
                         const std::function<void(RecordFile&)>& save, const std::function<void(bool)>& check)
    {
        std::vector<FileStepSeen> steps;
        {
            WriteFileBytes(path, start);
            RecordFile file(path, kSlip);
            before(file);
            steps = StepsOf([&] { save(file); });
        }
        ASSERT_FALSE(steps.empty());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            for (const qint64 cut : CutsOf(steps[i])) {
                SCOPED_TRACE(testing::Message() << "step " << i << ", " << cut << " bytes");
                WriteFileBytes(path, start);
                {
                    RecordFile file(path, kSlip);
                    before(file);
                    ASSERT_TRUE(KilledAt(i, cut, [&] { save(file); }));
                }
                check(std::any_of(steps.begin(), steps.begin() + i,
                                  [](const FileStepSeen& s) { return s.step == fileio::Step::Remove; }));
            }
        }
    }
};

} // namespace

// An overwrite keeps the old record in its journal, an append the old length,
// until the file is closed.
TEST_F(Journal, LivesBesideTheArchiveOnlyWhileTheRecordIsWritten)
{
    using fileio::Step;
    const struct {
        const char* what;
        std::function<void(RecordFile&)> change;
        qint64 journalBytes;
        QByteArray after;
    } changes[] = {
        {"overwrite", [](RecordFile& file) { file.Overwrite(2, record('x')); }, 28 + kSlip + 32,
         record('a') + record('x') + record('c')},
        {"append", [](RecordFile& file) { file.Append(record('d')); }, 28 + 32,
         record('a') + record('b') + record('c') + record('d')},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, original);
        RecordFile file(path, kSlip);
        const std::vector<FileStepSeen> steps = StepsOf([&] {
            c.change(file);
            EXPECT_TRUE(QFileInfo::exists(journalPath));
            file.Close();
        });
        std::vector<std::pair<fileio::Step, QString>> seen;
        for (const FileStepSeen& s : steps)
            seen.emplace_back(s.step, s.path);
        const std::vector<std::pair<fileio::Step, QString>> expected = {
            {Step::Write, journalPath},  {Step::Flush, journalPath}, {Step::Flush, dir.path()}, // the journal, durable
            {Step::Write, path},         {Step::Flush, path},                                   // the record
            {Step::Remove, journalPath}, {Step::Flush, dir.path()}, // once closed, the journal gone for good
        };
        EXPECT_EQ(seen, expected);
        ASSERT_EQ(steps.size(), expected.size());
        EXPECT_EQ(steps[0].bytes, c.journalBytes);
        EXPECT_EQ(steps[3].bytes, kSlip);
        EXPECT_FALSE(QFileInfo::exists(journalPath));
        EXPECT_EQ(ReadFileBytes(path), c.after);
    }
}

// A save that returned (x) is never lost, and one cut short by a kill leaves
// its record whole: the old one up to the journal's removal, the new one after.
TEST_F(Journal, AKillAtAnyStepOfAnOverwriteLeavesEveryRecordWhole)
{
    killAtEveryStep(
        record('a') + record('x') + record('c'), [](RecordFile&) {},
        [&](RecordFile& file) {
            file.Overwrite(2, record('y'));
            file.Close();
        },
        [&](bool journalRemoved) {
            RecordFile file(path, kSlip);
            EXPECT_FALSE(QFileInfo::exists(journalPath));
            EXPECT_EQ(ReadFileBytes(path), record('a') + record(journalRemoved ? 'y' : 'x') + record('c'));
        });
}

// An append killed at any step, its close included, leaves the archive as it
// was or with the new record whole: the record stays only once its journal is
// gone, and the next opening takes back any other.
TEST_F(Journal, AKillAtAnyStepOfAnAppendLeavesTheOldArchiveOrTheNewRecordWhole)
{
    const QByteArray tail(5, 'z');
    killAtEveryStep(
        original + tail, [](RecordFile&) {},
        [&](RecordFile& file) {
            file.Append(record('d'));
            file.Close();
        },
        [&](bool journalRemoved) {
            RecordFile file(path, kSlip, RecordFile::Access::Read);
            EXPECT_FALSE(QFileInfo::exists(journalPath));
            EXPECT_EQ(file.Count(), journalRemoved ? 4 : 3);
            EXPECT_EQ(ReadFileBytes(path).left(3 * kSlip), original);
            if (journalRemoved) {
                EXPECT_EQ(file.Read(4), record('d'));
            } else {
                EXPECT_EQ(ReadFileBytes(path).size(), original.size() + tail.size());
            }
        });
}

// A kill while a journal is put back leaves it for the next open, which finishes the work.
TEST_F(Journal, AKillWhileRestoringIsFinishedByTheNextOpen)
{
    const auto killedSave = [&] {
        WriteFileBytes(path, original);
        RecordFile file(path, kSlip);
        ASSERT_TRUE(KilledAt(3, 1320, [&] { file.Overwrite(2, record('y')); })); // inside the record's write
    };
    killedSave();
    ASSERT_EQ(ReadFileBytes(path).mid(kSlip, kSlip), record('y').left(1320) + record('b').mid(1320));
    const std::vector<FileStepSeen> steps = StepsOf([&] { RecordFile file(path, kSlip, RecordFile::Access::Read); });
    ASSERT_EQ(steps.size(), 4u); // write, flush, remove, folder flush
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const qint64 cut : CutsOf(steps[i])) {
            SCOPED_TRACE(testing::Message() << "step " << i << ", " << cut << " bytes");
            killedSave();
            ASSERT_TRUE(KilledAt(i, cut, [&] { RecordFile file(path, kSlip, RecordFile::Access::Read); }));
            RecordFile file(path, kSlip);
            EXPECT_FALSE(QFileInfo::exists(journalPath));
            EXPECT_EQ(ReadFileBytes(path), original);
        }
    }
}

// Only a whole journal with a good checksum, for a record of this size inside
// the file, written for the file at its present length, is put back; any
// other is dropped without touching the archive.
TEST_F(Journal, OnlyAWholeJournalOfThisArchiveIsPutBack)
{
    const QByteArray good = journal(kSlip, kSlip, record('o'));
    QByteArray badRecord = good;
    badRecord[28 + 100] = 'p';
    QByteArray badChecksum = good;
    badChecksum[badChecksum.size() - 1] ^= 1;
    struct Case {
        const char* what;
        QByteArray journal;
        QByteArray archive;
    };
    const QByteArray restored = record('a') + record('o') + record('c');
    const Case cases[] = {
        {"whole", good, restored},
        {"first record", journal(0, kSlip, record('o')), record('o') + record('b') + record('c')},
        {"last record", journal(2 * kSlip, kSlip, record('o')), record('a') + record('b') + record('o')},
        {"empty", QByteArray(), original},
        {"header only", good.left(28), original},
        {"cut in the record", good.left(28 + 1320), original},
        {"without its checksum", good.left(28 + kSlip), original},
        {"one byte short", good.chopped(1), original},
        {"one byte more", good + 'z', original},
        {"a changed byte", badRecord, original},
        {"a changed checksum", badChecksum, original},
        {"another magic", journal(kSlip, kSlip, record('o'), 3 * kSlip, "XERSJRN2"), original},
        {"another record size", journal(2997, 2997, record('o', 2997)), original},
        {"a size field that disagrees", journal(kSlip, 2997, record('o')), original},
        {"past the end", journal(3 * kSlip, kSlip, record('o')), original},
        {"far past the end", journal(quint64(kSlip) << 40, kSlip, record('o')), original},
        {"not on a record", journal(kSlip + 1, kSlip, record('o')), original},
        {"written when the archive was shorter", journal(kSlip, kSlip, record('o'), 2 * kSlip), original},
        {"written when the archive was longer", journal(kSlip, kSlip, record('o'), 4 * kSlip), original},
        {"garbage", QByteArray(1 << 20, '\xff'), original},
        // Left by the earlier layout: put back by its own rule.
        {"earlier layout", MakeOldJournal(kSlip, kSlip, record('o')), restored},
        {"earlier layout, past the end", MakeOldJournal(3 * kSlip, kSlip, record('o')), original},
        {"earlier layout, cut", MakeOldJournal(kSlip, kSlip, record('o')).chopped(1), original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, original);
        WriteFileBytes(journalPath, c.journal);
        RecordFile file(path, kSlip);
        EXPECT_EQ(ReadFileBytes(path), c.archive);
        EXPECT_EQ(file.Count(), 3);
        EXPECT_FALSE(QFileInfo::exists(journalPath));
    }
}

// A journal that cannot be removed is never put back over what was saved
// after it: while it stays, no change is made, and once it can go, it goes
// without touching the archive.
TEST_F(Journal, AJournalThatCannotBeRemovedBlocksChangesAndNeverFiresLater)
{
    // Names record 4, past the end of the 3 records: stale from the start.
    WriteFileBytes(journalPath, journal(3 * kSlip, kSlip, record('o')));
    {
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.ok())
            GTEST_SKIP() << "this file system cannot refuse writes";
        {
            RecordFile file(path, kSlip, RecordFile::Access::Read); // a reader still opens
            EXPECT_EQ(file.Count(), 3);
            EXPECT_EQ(file.Read(2), record('b'));
        }
        for (const auto& change :
             std::vector<std::function<void()>>{[&] { RecordFile(path, kSlip).Append(record('d')); },
                                                [&] { RecordFile(path, kSlip).Overwrite(2, record('x')); }}) {
            try {
                change();
                ADD_FAILURE() << "a change went ahead past a journal that stays";
            } catch (const IoError& e) {
                EXPECT_EQ(e.op(), IoError::Op::Remove);
            }
        }
        EXPECT_EQ(ReadFileBytes(path), original);
        EXPECT_TRUE(QFileInfo::exists(journalPath));
    }
    // The folder is writable again: the stale journal goes unapplied, and the
    // slips saved after it stay as saved.
    for (const char c : {'d', 'e'}) {
        RecordFile file(path, kSlip);
        EXPECT_FALSE(QFileInfo::exists(journalPath));
        EXPECT_EQ(file.Append(record(c)), c == 'd' ? 4 : 5);
        file.Close();
    }
    RecordFile again(path, kSlip);
    EXPECT_EQ(ReadFileBytes(path), original + record('d') + record('e'));
}

// The same for a journal that the append-era rule would have taken for valid:
// an overwrite whose journal could not be removed, and appends after it.
TEST_F(Journal, AStaleJournalIsNotPutBackAfterTheArchiveGrew)
{
    // Record 2's old bytes, written when the archive held 2 records; a third
    // was appended since, and record 2 saved anew.
    WriteFileBytes(journalPath, journal(kSlip, kSlip, record('o'), 2 * kSlip));
    RecordFile file(path, kSlip);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_FALSE(QFileInfo::exists(journalPath));
}

TEST_F(Journal, ANewOverwriteFirstPutsBackTheRecordOfOneThatWasCutShort)
{
    {
        RecordFile killed(path, kSlip);
        ASSERT_TRUE(KilledAt(3, 1320, [&] { killed.Overwrite(2, record('y')); }));
    }
    RecordFile file(path, kSlip);
    file.Overwrite(3, record('z'));
    EXPECT_EQ(file.Read(2), record('b'));
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), record('a') + record('b') + record('z'));
    EXPECT_FALSE(QFileInfo::exists(journalPath));
}

TEST_F(Journal, NoChangeWhereTheJournalCannotBeCreated)
{
    {
        // Opened before the folder refuses writes: only the journal meets it.
        RecordFile overwriting(path, kSlip);
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.ok())
            GTEST_SKIP() << "this file system cannot refuse writes";
        for (const auto& change :
             std::vector<std::function<void()>>{[&] { overwriting.Overwrite(2, record('x')); }, [&] {
                                                    overwriting.Close();
                                                    RecordFile again(path, kSlip);
                                                    again.Append(record('d'));
                                                }}) {
            try {
                change();
                ADD_FAILURE() << "the change went ahead without its journal";
            } catch (const IoError& e) {
                EXPECT_EQ(e.op(), IoError::Op::Create);
                EXPECT_EQ(e.path(), journalPath);
            }
            EXPECT_EQ(ReadFileBytes(path), original);
        }
    }
    RecordFile file(path, kSlip);
    EXPECT_EQ(file.Append(record('d')), 4);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), original + record('d'));
    EXPECT_FALSE(QFileInfo::exists(journalPath));
}

// A writer killed for real at random moments: every record is whole after the
// next open, and holds the last generation whose save returned or the next one.
TEST_F(Journal, AWriterKilledAtRandomLeavesEveryRecordWhole)
{
    constexpr int kRecords = 3;
    constexpr qint64 kRound = 1'000'000;
    const auto image = [](qint64 n, qint64 generation) {
        QByteArray bytes(kSlip, Qt::Uninitialized);
        for (int at = 0; at < kSlip; at += 8)
            qToLittleEndian<quint64>(quint64(n << 40 | generation), bytes.data() + at);
        return bytes;
    };
    for (qint64 n = 1; n <= kRecords; ++n) {
        RecordFile file(path, kSlip);
        file.Overwrite(n, image(n, 0));
        file.Close();
    }
    qint64 returned[kRecords + 1] = {};
    std::mt19937 random(20240612);
    for (qint64 round = 1; round <= 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            try {
                // Each save as the windows make it: opened, written, closed.
                for (qint64 g = round * kRound;; ++g)
                    for (qint64 n = 1; n <= kRecords; ++n) {
                        RecordFile file(path, kSlip);
                        file.Overwrite(n, image(n, g));
                        file.Close();
                        const qint64 done[2] = {n, g};
                        if (::write(report[1], done, sizeof done) != sizeof done)
                            ::_exit(1);
                    }
            } catch (...) {
            }
            ::_exit(2);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        qint64 pending[kRecords + 1];
        for (qint64 n = 1; n <= kRecords; ++n)
            pending[n] = round * kRound;
        qint64 done[2];
        while (::read(report[0], done, sizeof done) == sizeof done) {
            returned[done[0]] = done[1];
            pending[done[0]] = done[1] + 1;
        }
        ::close(report[0]);

        RecordFile file(path, kSlip);
        EXPECT_FALSE(QFileInfo::exists(journalPath));
        ASSERT_EQ(file.Count(), kRecords);
        for (qint64 n = 1; n <= kRecords; ++n) {
            const QByteArray bytes = file.Read(n);
            const qint64 generation = qint64(qFromLittleEndian<quint64>(bytes.constData()) & ((quint64(1) << 40) - 1));
            EXPECT_EQ(bytes, image(n, generation)) << "record " << n << " is torn";
            EXPECT_TRUE(generation == returned[n] || generation == pending[n])
                << "record " << n << " holds " << generation << ", saved " << returned[n];
            returned[n] = generation;
        }
    }
}

// Anything but a file of ours under the journal's name (a link, dangling or
// not, or a folder) is no journal: the archive is neither read nor changed
// beside it, nothing is written through it, and it stays as it was.
TEST_F(Journal, ALinkOrAFolderUnderTheJournalsNameIsNeverWrittenThrough)
{
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("elsewhere"));
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    } entries[] = {
        {"a dangling link", [&] { ASSERT_TRUE(QFile::link(target, journalPath)); },
         [&] {
             EXPECT_TRUE(QFileInfo(journalPath).isSymLink());
             EXPECT_FALSE(QFileInfo::exists(target)) << "the link's target was created";
         }},
        {"a link to a file outside the folder",
         [&] {
             WriteFileBytes(target, "not a journal");
             ASSERT_TRUE(QFile::link(target, journalPath));
         },
         [&] {
             EXPECT_TRUE(QFileInfo(journalPath).isSymLink());
             EXPECT_EQ(ReadFileBytes(target), QByteArray("not a journal"));
         }},
        {"a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(journalPath).fileName())); },
         [&] {
             EXPECT_TRUE(QFileInfo(journalPath).isDir());
             EXPECT_TRUE(QDir(journalPath).isEmpty());
         }},
    };
    const struct {
        const char* what;
        std::function<void()> run;
    } actions[] = {
        {"a read", [&] { RecordFile(path, kSlip, RecordFile::Access::Read).Read(2); }},
        {"an overwrite", [&] { RecordFile(path, kSlip).Overwrite(2, record('x')); }},
        {"an append", [&] { RecordFile(path, kSlip).Append(record('d')); }},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.what);
        entry.make();
        for (const auto& action : actions) {
            SCOPED_TRACE(action.what);
            try {
                action.run();
                ADD_FAILURE() << "the archive was used beside it";
            } catch (const IoError& e) {
                EXPECT_EQ(e.path(), journalPath);
            }
            EXPECT_EQ(ReadFileBytes(path), original);
            entry.check();
        }
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(),
                  QFileInfo::exists(target) ? 1 : 0);
        QFile::remove(journalPath);
        QDir(dir.path()).rmdir(QFileInfo(journalPath).fileName());
        QFile::remove(target);
    }
}
