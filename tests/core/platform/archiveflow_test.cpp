#include "core/platform/archiveflow.h"
#include "core/platform/record.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/readonly.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace {

// A record of one short field is enough to follow the flow.
enum class LineField : quint8 { Text };
inline constexpr FieldTable<1> kLineFields(std::array<FieldDef, 1>{{{"Text", 8}}});
using Line = ShortStringRecord<kLineFields, LineField>;

Line line(const QString& text)
{
    Line r;
    r.Set(LineField::Text, text);
    return r;
}

QByteArray bytes(const Line& r)
{
    return QByteArray(r.raw().data(), r.raw().size());
}

// An archive of `count` records named R1, R2, ... and an optional partial tail.
QByteArray archiveOf(int count, const QByteArray& tail = {})
{
    QByteArray all;
    for (int i = 1; i <= count; ++i)
        all += bytes(line(QStringLiteral("R%1").arg(i)));
    return all + tail;
}

class Flow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2024.bol"));
    ArchiveFlow<Line> flow{path};
};

} // namespace

TEST_F(Flow, NavigationOverEveryShapeOfArchive)
{
    const struct {
        const char* what;
        int records;     // -1: no file at all
        QByteArray tail; // a partial record after the whole ones
        Navigation command;
        const char* position;
        ArchiveOutcome outcome;
        qint64 number;
    } cases[] = {
        {"missing archive", -1, {}, Navigation::First, "", ArchiveOutcome::Empty, 0},
        {"empty archive, next", 0, {}, Navigation::Next, "", ArchiveOutcome::Empty, 0},
        {"empty archive, last", 0, {}, Navigation::Last, "3", ArchiveOutcome::Empty, 0},
        {"previous on record 1 looks at nothing", 0, {}, Navigation::Previous, "1", ArchiveOutcome::Nothing, 0},
        {"first", 3, {}, Navigation::First, "2", ArchiveOutcome::Loaded, 1},
        {"last", 3, {}, Navigation::Last, "", ArchiveOutcome::Loaded, 3},
        {"next from a new record", 3, {}, Navigation::Next, "", ArchiveOutcome::Loaded, 1},
        {"previous from a new record", 3, {}, Navigation::Previous, " ", ArchiveOutcome::Loaded, 1},
        {"next", 3, {}, Navigation::Next, "2", ArchiveOutcome::Loaded, 3},
        {"previous", 3, {}, Navigation::Previous, "3", ArchiveOutcome::Loaded, 2},
        {"next on the last", 3, {}, Navigation::Next, "3", ArchiveOutcome::Nothing, 0},
        {"next past the end", 3, {}, Navigation::Next, "7", ArchiveOutcome::Nothing, 0},
        {"a partial tail is no record", 2, "PART", Navigation::Last, "", ArchiveOutcome::Loaded, 2},
        // The file shrank under a shown record 5: the record before it is gone too.
        {"shrunk file", 3, {}, Navigation::Previous, "5", ArchiveOutcome::Failed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.records >= 0)
            WriteFileBytes(path, archiveOf(c.records, c.tail));
        const ArchiveStep<Line> step = flow.Navigate(c.command, QLatin1String(c.position));
        EXPECT_EQ(step.outcome, c.outcome);
        EXPECT_EQ(step.number, c.number);
        if (c.outcome == ArchiveOutcome::Loaded) {
            EXPECT_EQ(step.record.Get(LineField::Text), QStringLiteral("R%1").arg(c.number));
        }
        // Any arrow opens the archive, so a missing one exists afterwards; an
        // existing one is never changed.
        EXPECT_EQ(ReadFileBytes(path), c.records >= 0 ? archiveOf(c.records, c.tail) : QByteArray());
    }
}

TEST_F(Flow, SaveAppendsOverAPartialTailThenOverwritesInPlace)
{
    WriteFileBytes(path, archiveOf(2, "PART"));
    const ArchiveStep<Line> appended = flow.Save(QString(), line(QStringLiteral("NEW")));
    EXPECT_EQ(appended.outcome, ArchiveOutcome::Appended);
    EXPECT_EQ(appended.number, 3);
    EXPECT_EQ(ReadFileBytes(path), archiveOf(2) + bytes(line(QStringLiteral("NEW"))));

    const ArchiveStep<Line> overwritten = flow.Save(QStringLiteral(" 2 "), line(QStringLiteral("TWO")));
    EXPECT_EQ(overwritten.outcome, ArchiveOutcome::Overwritten);
    EXPECT_EQ(overwritten.number, 2);
    EXPECT_EQ(ReadFileBytes(path), bytes(line(QStringLiteral("R1"))) + bytes(line(QStringLiteral("TWO")))
                                       + bytes(line(QStringLiteral("NEW"))));
    EXPECT_EQ(flow.Probe().outcome, ArchiveOutcome::Reachable);
}

TEST_F(Flow, AFolderThatRefusesWritesFailsEveryActionAndCreatesNothing)
{
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    for (Navigation command : {Navigation::First, Navigation::Previous, Navigation::Next, Navigation::Last})
        EXPECT_EQ(flow.Navigate(command, QString()).outcome, ArchiveOutcome::Failed);
    const ArchiveStep<Line> saved = flow.Save(QString(), line(QStringLiteral("X")));
    EXPECT_EQ(saved.outcome, ArchiveOutcome::Failed);
    EXPECT_EQ(saved.number, 0);
    EXPECT_EQ(flow.Probe().outcome, ArchiveOutcome::Failed);
    EXPECT_EQ(flow.Scan([](const RecordView<Line>&, qint64) {}), ArchiveOutcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(Flow, ScanVisitsEveryWholeRecordInFileOrderAndChangesNothing)
{
    WriteFileBytes(path, archiveOf(3, "PART"));
    QStringList seen;
    std::vector<qint64> counted;
    bool whole = true;
    EXPECT_EQ(flow.Scan([&](qint64 count) { counted.push_back(count); },
                        [&](const RecordView<Line>& r, qint64 n) {
                            EXPECT_EQ(counted, std::vector<qint64>{3});
                            whole = whole && bytes(r.Copy()) == bytes(line(QStringLiteral("R%1").arg(n)));
                            seen << QStringLiteral("%1:%2").arg(n).arg(r.Get(LineField::Text));
                        }),
              ArchiveOutcome::Reachable);
    EXPECT_EQ(seen, QStringList({QStringLiteral("1:R1"), QStringLiteral("2:R2"), QStringLiteral("3:R3")}));
    EXPECT_TRUE(whole);
    EXPECT_EQ(ReadFileBytes(path), archiveOf(3, "PART"));

    QFile::remove(path);
    EXPECT_EQ(flow.Scan([&](const RecordView<Line>&, qint64) { ADD_FAILURE() << "a record in a new archive"; }),
              ArchiveOutcome::Reachable);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(Flow, AFileThatShrinksDuringTheScanFailsItAfterTheRecordsThatArrivedWhole)
{
    // Some megabytes, so that the scan goes on reading after the first visit.
    const qint64 count = 3 * (1 << 20) / Line::kSize;
    const qint64 left = count / 2;
    const QByteArray content = archiveOf(int(count));
    WriteFileBytes(path, content);
    const qint64 shrunk = left * Line::kSize + 4;
    qint64 last = 0;
    bool inOrder = true;
    EXPECT_EQ(flow.Scan([&](const RecordView<Line>&, qint64 n) {
        if (n == 1)
            QFile::resize(path, shrunk);
        inOrder = inOrder && n == last + 1;
        last = n;
    }),
              ArchiveOutcome::Failed);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(last, left);
    EXPECT_EQ(ReadFileBytes(path), content.left(shrunk));
}

TEST_F(Flow, AVisitThatRaisesFailsTheScanAfterTheRecordsBeforeIt)
{
    WriteFileBytes(path, archiveOf(3));
    std::vector<qint64> seen;
    EXPECT_EQ(flow.Scan([&](const RecordView<Line>&, qint64 n) {
        if (n == 2)
            throw std::runtime_error("not a date");
        seen.push_back(n);
    }),
              ArchiveOutcome::Failed);
    EXPECT_EQ(seen, std::vector<qint64>{1});
    EXPECT_EQ(ReadFileBytes(path), archiveOf(3));
}

namespace {
// Where a save's write meets a failing disk: the journal's flush, the
// record's write, a short write and its flush.
struct FaultPoint {
    const char* what;
    OneFault fault;
};
const std::vector<FaultPoint> kWriteFaults = {
    {"the write", {fileio::Step::Write, EIO}},
    {"a short write on a full disk", {fileio::Step::Write, ENOSPC, 5}},
    {"the flush", {fileio::Step::Flush, EIO}},
    {"the journal's flush", {fileio::Step::Flush, EIO, 0, OneFault::On::Journal}},
};
} // namespace

// A save that fails at any point of its write leaves the archive as it was, so the failure the user is
// shown is true and pressing Salva again stores the record exactly once.
TEST_F(Flow, AFailedSaveLeavesTheArchiveAsItWasAndTheRetryStoresItOnce)
{
    const QByteArray tail = QByteArray(3, 'z');
    for (const FaultPoint& point : kWriteFaults) {
        for (const QString& position : {QString(), QStringLiteral("2")}) {
            SCOPED_TRACE(testing::Message() << point.what << (position.isEmpty() ? ", append" : ", overwrite"));
            const QByteArray before = archiveOf(2, tail);
            WriteFileBytes(path, before);
            {
                OneFaultScope fault(path, point.fault);
                EXPECT_EQ(flow.Save(position, line(QStringLiteral("NEW"))).outcome, ArchiveOutcome::Failed);
                ASSERT_TRUE(fault.spent());
            }
            // The whole records as they were, and the length (the partial tail
            // of an earlier crash counts for nothing).
            EXPECT_EQ(ReadFileBytes(path).left(2 * Line::kSize), archiveOf(2));
            EXPECT_EQ(ReadFileBytes(path).size(), before.size());
            const ArchiveStep<Line> retry = flow.Save(position, line(QStringLiteral("NEW")));
            EXPECT_EQ(retry.outcome, position.isEmpty() ? ArchiveOutcome::Appended : ArchiveOutcome::Overwritten);
            EXPECT_EQ(retry.number, position.isEmpty() ? 3 : 2);
            const QByteArray after = ReadFileBytes(path);
            EXPECT_EQ(after.size() / Line::kSize, position.isEmpty() ? 3 : 2);
            EXPECT_EQ(after.left(Line::kSize * 2),
                      position.isEmpty() ? archiveOf(2) : archiveOf(1) + bytes(line(QStringLiteral("NEW"))));
            EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
        }
    }
}

// A disk that fails twice in a row: an append fails, and so does cutting the
// file back. Its journal keeps the old length, so whatever opens the archive
// next, a browser or the retry, puts it back first: the retry stores the
// record once.
TEST_F(Flow, AnAppendWhoseCutBackFailsTooIsStoredOnceByTheRetry)
{
    using fileio::Step;
    using On = OneFault::On;
    std::vector<FaultPoint> points = kWriteFaults;
    points.push_back({"the journal's removal", {Step::Remove, EIO, 0, On::Journal}});
    const QByteArray tail = QByteArray(3, 'z');
    for (const auto& point : points) {
        for (const bool browsedFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << point.what << (browsedFirst ? ", browsed first" : ""));
            WriteFileBytes(path, archiveOf(2, tail));
            {
                OneFaultScope fault(path, point.fault, true);
                const ArchiveStep<Line> failed = flow.Save(QString(), line(QStringLiteral("NEW")));
                ASSERT_TRUE(fault.spent());
                EXPECT_EQ(failed.outcome, ArchiveOutcome::Failed);
            }
            if (browsedFirst) {
                const ArchiveStep<Line> last = flow.Navigate(Navigation::Last, QString());
                EXPECT_EQ(last.number, 2);
                // Back at the old length; what the partial tail holds counts for nothing.
                EXPECT_EQ(ReadFileBytes(path).size(), archiveOf(2, tail).size());
                EXPECT_EQ(ReadFileBytes(path).left(2 * Line::kSize), archiveOf(2));
            }
            const ArchiveStep<Line> retry = flow.Save(QString(), line(QStringLiteral("NEW")));
            EXPECT_EQ(retry.outcome, ArchiveOutcome::Appended);
            EXPECT_EQ(retry.number, 3);
            EXPECT_EQ(ReadFileBytes(path), archiveOf(2) + bytes(line(QStringLiteral("NEW"))));
            EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
        }
    }
}

// The journal's removal answered done, the folder's flush after it fails: the
// record was flushed and every later opening reads it, so the save is made,
// said so, and stands once, however the disk fails after it.
TEST_F(Flow, AnAppendWhoseFolderDoesNotFlushAfterItsJournalWentIsMade)
{
    using On = OneFault::On;
    WriteFileBytes(path, archiveOf(2, QByteArray(3, 'z')));
    {
        OneFaultScope fault(path, {fileio::Step::Flush, EIO, 0, On::Folder, 2}, true);
        const ArchiveStep<Line> saved = flow.Save(QString(), line(QStringLiteral("NEW")));
        ASSERT_TRUE(fault.spent());
        EXPECT_EQ(saved.outcome, ArchiveOutcome::Appended);
        EXPECT_EQ(saved.number, 3);
    }
    EXPECT_EQ(flow.Navigate(Navigation::Last, QString()).number, 3);
    EXPECT_EQ(ReadFileBytes(path), archiveOf(2) + bytes(line(QStringLiteral("NEW"))));
    EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
}

// Whatever step of a save meets a failing disk, and whether the disk then
// recovers or fails every step after it, what the save reported is what the
// archive holds when it is opened again: reported failed, the old records;
// reported saved, the new one at its number.
TEST_F(Flow, WhatASaveReportedIsWhatTheArchiveHoldsWhenOpenedAgain)
{
    const Line saved = line(QStringLiteral("NEW"));
    const QByteArray before = archiveOf(2);
    for (const QString& position : {QString(), QStringLiteral("2")}) {
        const bool append = position.isEmpty();
        const QByteArray after = append ? archiveOf(2) + bytes(saved) : archiveOf(1) + bytes(saved);
        // Every step the save takes on the archive, its journal and its folder.
        std::vector<FileStepSeen> steps;
        WriteFileBytes(path, before);
        {
            FaultHookScope record(
                [&](fileio::Step step, const QString& at, qint64 size) -> std::optional<fileio::Fault> {
                    steps.push_back({step, at, size});
                    return std::nullopt;
                });
            ASSERT_EQ(flow.Save(position, saved).outcome,
                      append ? ArchiveOutcome::Appended : ArchiveOutcome::Overwritten);
        }
        ASSERT_FALSE(steps.empty());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool write = steps[i].step == fileio::Step::Write;
            for (const qint64 reached : write ? std::vector<qint64>{0, steps[i].bytes / 2} : std::vector<qint64>{0}) {
                for (const bool diskStaysBroken : {false, true}) {
                    SCOPED_TRACE(testing::Message() << (append ? "append" : "overwrite") << ", step " << i << " on "
                                                    << steps[i].path.toStdString() << ", " << reached << " bytes"
                                                    << (diskStaysBroken ? ", every step after failing too" : ""));
                    WriteFileBytes(path, before);
                    ArchiveOutcome reported;
                    {
                        std::size_t at = 0;
                        FaultHookScope fault([&](fileio::Step, const QString&, qint64) -> std::optional<fileio::Fault> {
                            const std::size_t n = at++;
                            if (n == i)
                                return fileio::Fault{EIO, reached};
                            if (n > i && diskStaysBroken)
                                return fileio::Fault{EIO};
                            return std::nullopt;
                        });
                        reported = flow.Save(position, saved).outcome;
                        ASSERT_GT(at, i) << "the save ended before the step";
                    }
                    ASSERT_TRUE(reported == ArchiveOutcome::Failed
                                || reported == (append ? ArchiveOutcome::Appended : ArchiveOutcome::Overwritten));
                    const QByteArray expected = reported == ArchiveOutcome::Failed ? before : after;
                    // Opened again as a list opens it, then as the arrows do.
                    QByteArray listed;
                    ASSERT_EQ(
                        flow.Scan([&](const RecordView<Line>& r, qint64) { listed.append(r.data(), Line::kSize); }),
                        ArchiveOutcome::Reachable);
                    EXPECT_EQ(listed, expected);
                    const ArchiveStep<Line> last = flow.Navigate(Navigation::Last, QString());
                    EXPECT_EQ(last.number, expected.size() / Line::kSize);
                    EXPECT_EQ(bytes(last.record), expected.right(Line::kSize));
                    EXPECT_EQ(ReadFileBytes(path), expected);
                    EXPECT_FALSE(QFileInfo::exists(RecordFile::JournalPath(path)));
                }
            }
        }
    }
}
