/*
 * Tests RecordFile on a temporary folder. It treats a file as fixed-size records numbered from 1,
 * ignores a partial tail when counting, and allows only one change per opening. Failures are
 * raised as IoError, which carries the operation and the path; failureOf turns that into an
 * optional operation for the checks. Each test then reads the file's bytes back to confirm what
 * was written or left alone.
 */
#include "core/platform/errors.h"
#include "core/platform/recordfile.h"
#include "support/files.h"
#include "support/readonly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The content below is 3×10 + 4 = 34 bytes, so it counts as 3 records.
constexpr int kSize = 10;

QByteArray record(char c)
{
    return QByteArray(kSize, c);
}

// The operation of the IoError that f raises, if any.
template <typename F>
std::optional<IoError::Op> failureOf(F&& f)
{
    try {
        f();
    } catch (const IoError& e) {
        return e.op();
    }
    return std::nullopt;
}

class RecordFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This is declared after dir, so dir already exists when filePath is called.
    QString path = dir.filePath(QStringLiteral("2024.bol"));
    // Three records and a partial tail.
    const QByteArray content = record('a') + record('b') + record('c') + QByteArray("TAIL");
};

} // namespace

TEST_F(RecordFileTest, OpeningAMissingFileCreatesItEmpty)
{
    RecordFile file(path, kSize);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(file.Count(), 0);
    file.Close();
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(RecordFileTest, OpeningNeverTruncatesAndCountsWholeRecords)
{
    WriteFileBytes(path, content);
    {
        RecordFile file(path, kSize);
        // 34 bytes hold 3 whole records; the 4-byte tail is not counted, and numbering starts at
        // 1.
        EXPECT_EQ(file.Count(), 3);
        EXPECT_EQ(file.Read(1), record('a'));
        EXPECT_EQ(file.Read(3), record('c'));
        file.Close();
    }
    // Opening and closing leave even the partial tail in place.
    EXPECT_EQ(ReadFileBytes(path), content);
}

TEST_F(RecordFileTest, AppendWritesOverThePartialTail)
{
    WriteFileBytes(path, content);
    {
        RecordFile file(path, kSize);
        // The new record goes at offset 30, covering the 4 tail bytes and growing the file to 40.
        EXPECT_EQ(file.Append(record('d')), 4);
        file.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), record('a') + record('b') + record('c') + record('d'));
    RecordFile file(path, kSize);
    EXPECT_EQ(file.Append(record('e')), 5);
    EXPECT_EQ(file.Count(), 5);
    EXPECT_EQ(file.Read(4), record('d'));
    EXPECT_EQ(file.Read(5), record('e'));
}

TEST_F(RecordFileTest, OverwriteChangesOnlyItsRecord)
{
    WriteFileBytes(path, content);
    // Each Overwrite gets its own opening, since an opening allows only one change.
    for (const auto& [n, bytes] : {std::pair(2, QByteArray("0123456789")), std::pair(1, record('z'))}) {
        RecordFile file(path, kSize);
        file.Overwrite(n, bytes);
        EXPECT_EQ(file.Count(), 3);
        file.Close();
    }
    // Overwrite keeps the file's size, so the tail stays.
    EXPECT_EQ(ReadFileBytes(path), record('z') + QByteArray("0123456789") + record('c') + QByteArray("TAIL"));
}

// One change per opening: a second one, even after a first that failed, is a
// fault of the caller and writes nothing.
TEST_F(RecordFileTest, ASecondChangeInOneOpeningIsRefused)
{
    WriteFileBytes(path, content);
    RecordFile file(path, kSize);
    // Record 4 is refused at the seek, and the Overwrite of record 1 that follows still goes
    // through.
    EXPECT_EQ(failureOf([&] { file.Overwrite(4, record('x')); }), IoError::Op::Seek);
    file.Overwrite(1, record('x'));
    EXPECT_THROW(file.Append(record('y')), std::logic_error);
    EXPECT_THROW(file.Overwrite(2, record('y')), std::logic_error);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), record('x') + record('b') + record('c') + QByteArray("TAIL"));
    // An opening for reading refuses any change.
    RecordFile reading(path, kSize, RecordFile::Access::Read);
    EXPECT_THROW(reading.Append(record('y')), std::logic_error);
}

TEST_F(RecordFileTest, RecordNumbersOutsideTheFileRaiseAndChangeNothing)
{
    WriteFileBytes(path, content);
    RecordFile file(path, kSize);
    EXPECT_EQ(failureOf([&] { file.Read(0); }), IoError::Op::Seek);
    // Read fails at the seek for record 0 but at the read for record 4.
    EXPECT_EQ(failureOf([&] { file.Read(4); }), IoError::Op::Read); // only the partial tail is there
    EXPECT_EQ(failureOf([&] { file.Overwrite(0, record('x')); }), IoError::Op::Seek);
    // Overwrite accepts only counted records, so record 4 fails at the seek where Read got
    // further.
    EXPECT_EQ(failureOf([&] { file.Overwrite(4, record('x')); }), IoError::Op::Seek);
    EXPECT_EQ(ReadFileBytes(path), content);
}

TEST_F(RecordFileTest, FolderThatRefusesWritesRaisesCreate)
{
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    EXPECT_EQ(failureOf([&] { RecordFile file(path, kSize); }), IoError::Op::Create);
    readOnly.release();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RecordFileTest, PathThatIsAFolderRaisesOpen)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("2024.bol")));
    // A folder at the path raises Open, and the folder is left as it was and empty.
    EXPECT_EQ(failureOf([&] { RecordFile file(path, kSize); }), IoError::Op::Open);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(QDir(path).isEmpty());
}

TEST_F(RecordFileTest, FileThatShrinksAfterCountingRaisesRead)
{
    WriteFileBytes(path, content);
    RecordFile file(path, kSize);
    ASSERT_EQ(file.Count(), 3);
    // The count stays 3 from opening, but record 3 spans bytes 20–29 and only 5 of them remain.
    ASSERT_TRUE(QFile::resize(path, 25));
    QByteArray into(kSize, '-');
    EXPECT_EQ(failureOf([&] { file.Read(3, into.data()); }), IoError::Op::Read);
    // The failed read leaves the shortened file as it was.
    EXPECT_EQ(ReadFileBytes(path), content.left(25));
}

// Only a regular file is an archive: a device is refused at opening, before
// anything is written to it.
TEST_F(RecordFileTest, ADeviceIsRefusedAtOpening)
{
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(failureOf([&] { RecordFile file(full, kSize); }), IoError::Op::Open);
}

TEST_F(RecordFileTest, ErrorCarriesThePath)
{
    // A folder at the path is used only to provoke an error here.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("2024.bol")));
    try {
        RecordFile file(path, kSize);
        ADD_FAILURE() << "no error raised";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_FALSE(e.detail().isEmpty());
    }
}
