// Two copies of the program on one folder: changes to an archive are
// serialised by a lock on the archive, so neither copy loses or reverts what
// the other reported as saved.
#include "core/platform/archiveflow.h"
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"
#include "core/platform/fileseams.h"
#include "core/platform/recordfile.h"
#include "core/platform/recordscan.h"
#include "core/slips/schedabollettino.h"
#include "support/files.h"
#include "support/journals.h"
#include "support/seams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSlip = 2968;

// A record that says who wrote it and when, all through: a torn one shows.
QByteArray image(quint32 writer, quint32 serial)
{
    QByteArray bytes(kSlip, Qt::Uninitialized);
    for (int at = 0; at + 8 <= kSlip; at += 8) {
        qToLittleEndian<quint32>(writer, bytes.data() + at);
        qToLittleEndian<quint32>(serial, bytes.data() + at + 4);
    }
    return bytes;
}

// A slip of the archive made of image's bytes.
TSchedaBollettino slipOf(const QByteArray& bytes)
{
    TSchedaBollettino::Bytes raw;
    std::memcpy(raw.data(), bytes.constData(), raw.size());
    return TSchedaBollettino(raw);
}

// Whether a slip is one image all through, not parts of two.
bool whole(const TSchedaBollettino& slip)
{
    const QByteArray bytes(slip.raw().data(), slip.raw().size());
    return bytes
           == image(qFromLittleEndian<quint32>(bytes.constData()), qFromLittleEndian<quint32>(bytes.constData() + 4));
}

// What a writer reports once a save returned: the record's number and content.
struct Saved {
    qint64 number;
    quint32 writer;
    quint32 serial;
};

// One copy of the program making `saves` saves as the windows do, each save
// opening and closing the archive: a new record, then every third save an
// overwrite of one of its own. Reports each save that returned through the pipe.
[[noreturn]] void writer(const QString& path, quint32 id, int report, int saves)
{
    std::vector<qint64> mine;
    for (quint32 serial = 1; serial <= quint32(saves); ++serial) {
        try {
            RecordFile file(path, kSlip);
            const bool overwrite = serial % 3 == 0 && !mine.empty();
            const qint64 number = overwrite ? mine[serial % mine.size()] : file.Append(image(id, serial));
            if (overwrite)
                file.Overwrite(number, image(id, serial));
            file.Close();
            if (!overwrite)
                mine.push_back(number);
            const Saved saved{number, id, serial};
            if (::write(report, &saved, sizeof saved) != sizeof saved)
                ::_exit(3);
        } catch (const IoError&) {
            // Reported to the user as a failure: nothing is promised.
        }
    }
    ::_exit(0);
}

// A copy that only browses: opens the archive `reads` times and reads its last record.
[[noreturn]] void browser(const QString& path, int reads)
{
    for (int i = 0; i < reads; ++i) {
        try {
            RecordFile file(path, kSlip, RecordFile::Access::Read);
            if (file.Count() > 0)
                file.Read(file.Count());
        } catch (const IoError&) {
        }
    }
    ::_exit(0);
}

} // namespace

TEST(TwoCopies, EverySaveEitherCopyReportedIsWholeAtItsNumberAndNoneIsReverted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    WriteFileBytes(path, QByteArray());
    constexpr int kSaves = 120;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::vector<pid_t> children;
    for (quint32 id = 1; id <= 2; ++id) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            writer(path, id, report[1], kSaves);
        }
        children.push_back(child);
    }
    const pid_t browsing = ::fork();
    ASSERT_GE(browsing, 0);
    if (browsing == 0) {
        ::close(report[0]);
        ::close(report[1]);
        browser(path, 2 * kSaves);
    }
    children.push_back(browsing);
    ::close(report[1]);

    // The last save reported for each number, in the order each writer made them.
    std::map<qint64, Saved> last;
    std::map<qint64, quint32> appendedBy;
    qint64 saves = 0;
    Saved saved;
    while (::read(report[0], &saved, sizeof saved) == sizeof saved) {
        ++saves;
        const auto owner = appendedBy.find(saved.number);
        if (owner == appendedBy.end())
            appendedBy[saved.number] = saved.writer;
        else
            EXPECT_EQ(owner->second, saved.writer) << "both copies were told they saved record " << saved.number;
        last[saved.number] = saved;
    }
    ::close(report[0]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ended badly";
    }
    // Neither copy waited for the other past its patience: every save was made.
    EXPECT_EQ(saves, 2 * kSaves);

    RecordFile file(path, kSlip);
    EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
    EXPECT_EQ(file.Count(), qint64(last.size())) << "a save was stored that nobody reported, or one went missing";
    for (const auto& [number, save] : last)
        EXPECT_EQ(file.Read(number), image(save.writer, save.serial))
            << "record " << number << " is not the last save reported for it";
}

// A copy that cannot have the lock within its patience changes nothing and
// says so; the lock is free again as soon as its holder lets it go.
TEST(TwoCopies, AChangeThatCannotHaveTheLockWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Esecutori.pro"));
    const QByteArray before = image(1, 1) + image(1, 2);
    WriteFileBytes(path, before);
    {
        const SeamGuard patience(&fileio::SetLockPatienceForTests, 200);
        // The other copy, in the middle of a change: a lock of its own on the archive.
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        for (const bool append : {true, false}) {
            SCOPED_TRACE(append ? "append" : "overwrite");
            try {
                RecordFile file(path, kSlip);
                if (append)
                    file.Append(image(2, 1));
                else
                    file.Overwrite(1, image(2, 1));
                ADD_FAILURE() << "the change went ahead under another copy's lock";
            } catch (const IoError& e) {
                EXPECT_EQ(e.op(), IoError::Op::Lock);
            }
            EXPECT_EQ(ReadFileBytes(path), before);
            EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
        }
        ::close(other);
    }
    RecordFile file(path, kSlip);
    EXPECT_EQ(file.Append(image(2, 1)), 3);
}

// A copy that only browses never touches a journal that another copy is
// writing under its lock: it waits for the lock, and once the writer has
// finished there is no journal left to put back over the saved record.
TEST(TwoCopies, AReaderWaitsForTheWritersLockAndNeverRestoresItsLiveJournal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    WriteFileBytes(path, image(1, 1) + image(1, 2));
    // The other copy, half way through overwriting record 2: the new record
    // already written, its journal (the old record) still on disk, its lock held.
    {
        RecordFile writer(path, kSlip);
        writer.Overwrite(2, image(2, 9));
    }
    const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    WriteFileBytes(RecordFile::JournalPath(path), MakeJournal(kSlip, kSlip, image(1, 2), 2 * kSlip));

    {
        const SeamGuard patience(&fileio::SetLockPatienceForTests, 200);
        try {
            RecordFile reader(path, kSlip, RecordFile::Access::Read);
            ADD_FAILURE() << "the reader opened past the writer's lock";
        } catch (const IoError& e) {
            EXPECT_EQ(e.op(), IoError::Op::Lock);
        }
    }
    EXPECT_EQ(ReadFileBytes(path), image(1, 1) + image(2, 9)) << "the live journal was put back";

    // The writer finishes: its journal goes, then its lock.
    ASSERT_TRUE(QFile::remove(RecordFile::JournalPath(path)));
    ::close(other);
    RecordFile reader(path, kSlip, RecordFile::Access::Read);
    EXPECT_EQ(reader.Read(2), image(2, 9));
}

// Two copies on a slow disk, each stalled half way through every read and
// write: one saves slip 2 again and again, the other opens slip 2 over and
// over, as its arrows do, and now and then saves what it shows. A read waits
// for the change under way and a change for the reads, so no copy ever shows
// a torn slip, nor stores one.
TEST(TwoCopies, ASlipOpenedWhileAnotherCopyWritesItIsNeverShownOrStoredTorn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    WriteFileBytes(path, image(1, 0) + image(1, 0));
    const ArchiveFlow<TSchedaBollettino> flow(path);
    // The writer's saves (two stalled steps each) outlast the reader's reads,
    // so every read meets the writer at work.
    constexpr int kSaves = 100;
    constexpr int kReads = 30;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(started[0]);
        const SeamGuard slowDisk(&fileio::SetSlowDiskForTests, [&](const QString& at) {
            if (at == path)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        for (quint32 serial = 1; serial <= kSaves; ++serial) {
            if (flow.Save(QStringLiteral("2"), slipOf(image(2, serial))).outcome != ArchiveOutcome::Overwritten)
                ::_exit(1);
            if (serial == 1 && ::write(started[1], "", 1) != 1)
                ::_exit(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::_exit(0);
    }
    ::close(started[1]);
    char go = 0;
    ASSERT_EQ(::read(started[0], &go, 1), 1) << "the writing copy did not start";
    ::close(started[0]);

    const SeamGuard slowDisk(&fileio::SetSlowDiskForTests, [&](const QString& at) {
        if (at == path)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
    });
    int torn = 0;
    for (int shown = 1; shown <= kReads; ++shown) {
        const ArchiveStep<TSchedaBollettino> step = flow.Navigate(Navigation::Next, QStringLiteral("1"));
        ASSERT_EQ(step.outcome, ArchiveOutcome::Loaded);
        ASSERT_EQ(step.number, 2);
        if (!whole(step.record)) {
            ++torn;
        } else if (shown % 4 == 0) {
            EXPECT_EQ(flow.Save(QStringLiteral("2"), step.record).outcome, ArchiveOutcome::Overwritten);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writing copy failed a save";

    EXPECT_EQ(torn, 0) << "of " << kReads << " slips shown";
    const QByteArray stored = ReadFileBytes(path);
    ASSERT_EQ(stored.size(), 2 * kSlip);
    EXPECT_TRUE(whole(slipOf(stored.mid(kSlip)))) << "a torn slip was stored";
    EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
}

namespace {

// What the copies that read tell the copy that saves, across processes.
struct Reading {
    std::atomic<int> scans[2];
    std::atomic<int> refused;
    std::atomic<int> failed;
    std::atomic<bool> done;
};

} // namespace

// Two copies reading a year's archive back to back, as two lists opened over
// and over, hold its shared lock between them without a break. A third copy
// saving beside them waits for its turn, and has it: every save is made
// within its wait, and neither reader is ever refused.
TEST(ThreeCopies, ASaveBesideTwoCopiesReadingBackToBackIsMadeEveryTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    constexpr int kSlips = 2000;
    constexpr int kSaves = 10;
    QByteArray archive;
    for (int n = 1; n <= kSlips; ++n)
        archive += image(1, quint32(n));
    WriteFileBytes(path, archive);
    const ArchiveFlow<TSchedaBollettino> flow(path);

    void* const shared = ::mmap(nullptr, sizeof(Reading), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    Reading* const reading = new (shared) Reading{};
    std::vector<pid_t> readers;
    for (int r = 0; r < 2; ++r) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            while (!reading->done) {
                qint64 seen = 0;
                const ArchiveOutcome outcome = flow.Scan([&](const RecordView<TSchedaBollettino>&, qint64) { ++seen; });
                if (outcome == ArchiveOutcome::Busy)
                    ++reading->refused;
                else if (outcome != ArchiveOutcome::Reachable || seen < kSlips)
                    ++reading->failed;
                ++reading->scans[r];
            }
            ::_exit(0);
        }
        readers.push_back(child);
    }

    // Before each save both readers are at it again, back to back.
    const auto readingAgain = [&] {
        const int from[2] = {reading->scans[0], reading->scans[1]};
        while (reading->scans[0] < from[0] + 2 || reading->scans[1] < from[1] + 2) {
            for (const pid_t reader : readers)
                if (::waitpid(reader, nullptr, WNOHANG) != 0)
                    return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    std::vector<std::pair<qint64, quint32>> saved;
    for (quint32 save = 1; save <= kSaves; ++save) {
        if (!readingAgain()) {
            ADD_FAILURE() << "a reading copy ended early";
            break;
        }
        const ArchiveStep<TSchedaBollettino> step = flow.Save(QString(), slipOf(image(3, save)));
        EXPECT_EQ(step.outcome, ArchiveOutcome::Appended) << "save " << save << " of " << kSaves;
        if (step.outcome == ArchiveOutcome::Appended)
            saved.emplace_back(step.number, save);
    }
    reading->done = true;
    for (const pid_t reader : readers) {
        int status = 0;
        ASSERT_EQ(::waitpid(reader, &status, 0), reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reading copy ended badly";
    }
    EXPECT_EQ(reading->refused, 0) << "a reading copy was told the archive is in use";
    EXPECT_EQ(reading->failed, 0) << "a reading copy did not read the whole archive";
    ::munmap(shared, sizeof(Reading));

    RecordFile file(path, kSlip, RecordFile::Access::Read);
    EXPECT_EQ(file.Count(), qint64(kSlips + saved.size()));
    for (const auto& [number, save] : saved)
        EXPECT_EQ(file.Read(number), image(3, save)) << "record " << number;
}

namespace {

// Tells, through a pipe, once the copy has paused in its wait: by then it
// has taken its place in the line.
class SaysItWaits : public fileio::LockWait {
public:
    explicit SaysItWaits(int pipe) : pipe_(pipe) { }
    void Started() override { }
    void Pause(int milliseconds) override
    {
        if (!said_ && ::write(pipe_, "w", 1) == 1)
            said_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void Ended() override { }

private:
    int pipe_;
    bool said_ = false;
};

} // namespace

// A copy that lets the lock go and asks for it again at once, as a copy
// saving or reading back to back does, finds another copy waiting: it waits
// behind it, so the waiting copy has the lock first.
TEST(TwoCopies, ACopyThatComesBackAtOnceForTheLockWaitsBehindTheCopyWaiting)
{
    using fileio::LockKind;
    const struct {
        const char* what;
        LockKind holds;
        LockKind waits;
    } cases[] = {
        {"a save back to back beside a save", LockKind::Exclusive, LockKind::Exclusive},
        {"a read back to back beside a save", LockKind::Shared, LockKind::Exclusive},
        {"a save back to back beside a read", LockKind::Exclusive, LockKind::Shared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2024.bol"));
        WriteFileBytes(path, image(1, 1));
        // The other copy starts before this one holds the lock, so it shares no descriptor of it.
        int go[2];
        int said[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(said), 0);
        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            ::close(go[1]);
            ::close(said[0]);
            char byte = 0;
            if (::read(go[0], &byte, 1) != 1)
                ::_exit(3);
            SaysItWaits wait(said[1]);
            fileio::SetLockWait(&wait);
            try {
                const fileio::FileLock mine(path, c.waits);
                if (::write(said[1], "h", 1) != 1)
                    ::_exit(2);
            } catch (const IoError&) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(go[0]);
        auto first = std::make_unique<fileio::FileLock>(path, c.holds);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        ::close(go[1]);
        ::close(said[1]);
        char got = 0;
        ASSERT_EQ(::read(said[0], &got, 1), 1);
        ASSERT_EQ(got, 'w');

        first.reset();
        const fileio::FileLock again(path, c.holds);
        // The other copy had the lock, and let it go, before this one had it again.
        pollfd had = {said[0], POLLIN, 0};
        EXPECT_EQ(::poll(&had, 1, 0), 1) << "the copy coming back took the lock before the copy waiting";
        if (had.revents & POLLIN) {
            EXPECT_EQ(::read(said[0], &got, 1), 1);
            EXPECT_EQ(got, 'h');
        }
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the waiting copy did not have the lock";
        ::close(said[0]);
    }
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Whether a byte comes through the pipe within the time; the byte in got.
bool readWithin(int pipe, char& got, milliseconds time)
{
    pollfd ready = {pipe, POLLIN, 0};
    return ::poll(&ready, 1, int(time.count())) == 1 && ::read(pipe, &got, 1) == 1;
}

// A child that a failed assertion would leave stopped or waiting goes with the test.
struct Reaped {
    pid_t child;
    ~Reaped()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
};

} // namespace

// A copy stopped while it waits in line (in a debugger, by Ctrl+Z, its
// machine suspended) keeps no one out once the archive is free: a save and a
// read of other copies are made within a moment, not refused as in use. Going
// on long past its patience, the stopped copy waits afresh and makes its save,
// which is stored once.
TEST(ThreeCopies, ACopyStoppedWhileItWaitsKeepsNoOneOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    WriteFileBytes(path, image(1, 1));
    const ArchiveFlow<TSchedaBollettino> flow(path);
    constexpr milliseconds kPatience{1000};
    int go[2];
    int said[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(said), 0);
    const pid_t stopped = ::fork();
    ASSERT_GE(stopped, 0);
    // A process group of its own: the system ends the stopped members of a
    // group that loses its last tie to the session (the shell that ran the
    // tests gone), and this copy is not to end so.
    ::setpgid(stopped, stopped);
    if (stopped == 0) {
        ::close(go[1]);
        ::close(said[0]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(3);
        fileio::SetLockPatienceForTests(int(kPatience.count()));
        SaysItWaits wait(said[1]);
        fileio::SetLockWait(&wait);
        const ArchiveOutcome outcome = flow.Save(QString(), slipOf(image(2, 1))).outcome;
        ::_exit(::write(said[1], outcome == ArchiveOutcome::Appended ? "s" : "n", 1) == 1 ? 0 : 2);
    }
    Reaped reaped{stopped};
    ::close(go[0]);
    ::close(said[1]);
    auto holder = std::make_unique<fileio::FileLock>(path, fileio::LockKind::Exclusive);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    char got = 0;
    ASSERT_TRUE(readWithin(said[0], got, milliseconds(5000)));
    ASSERT_EQ(got, 'w') << "the copy to stop did not wait in line";
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    const Clock::time_point stoppedAt = Clock::now();
    holder.reset();

    Clock::time_point asked = Clock::now();
    const ArchiveStep<TSchedaBollettino> saved = flow.Save(QString(), slipOf(image(3, 1)));
    const auto saving = Clock::now() - asked;
    EXPECT_EQ(saved.outcome, ArchiveOutcome::Appended);
    EXPECT_LT(saving, milliseconds(1500)) << "the save waited for the stopped copy";
    asked = Clock::now();
    qint64 seen = 0;
    EXPECT_EQ(flow.Scan([&](const RecordView<TSchedaBollettino>&, qint64) { ++seen; }), ArchiveOutcome::Reachable);
    const auto reading = Clock::now() - asked;
    EXPECT_EQ(seen, 2);
    EXPECT_LT(reading, milliseconds(1500)) << "the read waited for the stopped copy";

    // Long past its patience the stopped copy goes on, and finds the archive
    // taken again: it waits afresh rather than give up.
    holder = std::make_unique<fileio::FileLock>(path, fileio::LockKind::Exclusive);
    std::this_thread::sleep_until(stoppedAt + 2 * kPatience);
    ASSERT_EQ(::kill(stopped, SIGCONT), 0);
    std::this_thread::sleep_for(milliseconds(200));
    holder.reset();
    EXPECT_TRUE(readWithin(said[0], got, milliseconds(5000)));
    EXPECT_EQ(got, 's') << "the copy that went on did not save";
    ASSERT_EQ(::waitpid(stopped, &status, 0), stopped);
    reaped.child = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the stopped copy ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
    ::close(said[0]);

    const QByteArray stored = ReadFileBytes(path);
    EXPECT_EQ(stored.size(), 3 * kSlip);
    EXPECT_EQ(stored.count(image(2, 1)), 1) << "the stopped copy's save is not stored once";
    EXPECT_TRUE(stored.left(2 * kSlip) == image(1, 1) + image(3, 1)) << "the other copies' records changed";
    EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
}

// Copies that come for the lock while another holds it have it in the order
// they came, each in its turn, none refused.
TEST(SevenCopies, CopiesWaitingForTheLockHaveItInTheOrderTheyCame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.bol"));
    WriteFileBytes(path, image(1, 1));
    constexpr int kCopies = 7;
    int go[kCopies][2];
    int said[2];
    int had[2];
    ASSERT_EQ(::pipe(said), 0);
    ASSERT_EQ(::pipe(had), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        ASSERT_EQ(::pipe(go[copy]), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char byte = 0;
            if (::read(go[copy][0], &byte, 1) != 1)
                ::_exit(3);
            SaysItWaits wait(said[1]);
            fileio::SetLockWait(&wait);
            try {
                const fileio::FileLock mine(path, fileio::LockKind::Exclusive);
                const char name = char('1' + copy);
                if (::write(had[1], &name, 1) != 1)
                    ::_exit(2);
                // Long enough for the next in line to look, and to wait again.
                std::this_thread::sleep_for(milliseconds(30));
            } catch (const IoError&) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(go[copy][0]);
        copies.push_back(child);
    }
    ::close(said[1]);
    ::close(had[1]);
    auto holder = std::make_unique<fileio::FileLock>(path, fileio::LockKind::Exclusive);
    for (int copy = 0; copy < kCopies; ++copy) {
        ASSERT_EQ(::write(go[copy][1], "g", 1), 1);
        ::close(go[copy][1]);
        char got = 0;
        ASSERT_TRUE(readWithin(said[0], got, milliseconds(5000)));
        ASSERT_EQ(got, 'w') << "copy " << copy + 1 << " did not wait";
    }
    holder.reset();

    std::string order;
    char name = 0;
    while (::read(had[0], &name, 1) == 1)
        order += name;
    EXPECT_EQ(order, "1234567");
    for (const pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy was refused the lock";
    }
    ::close(said[0]);
    ::close(had[0]);
}
