/*
 * Checks the fixed-layout slip record TSchedaBollettino and the per-year archive that holds such
 * records. The record tests pin each field's name, offset and room. They show that Set cuts text
 * to a field's room and that Get reads any byte pattern without leaving its field. The archive
 * tests run in a temporary folder that is set as the program folder, where SlipArchivePath turns a
 * year into a file name. SlipArchive opens or creates that file, then counts, appends, reads and
 * overwrites whole 2968-byte records by 1-based number, and reports a refused creation as IoError.
 */
#include "core/platform/cp1252.h"
#include "core/platform/errors.h"
#include "core/platform/programfolder.h"
#include "core/slips/schedabollettino.h"
#include "support/readonly.h"

#include "support/seams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace {

// Yields the marker text instead of empty bytes when the file cannot be opened, so a comparison
// with an empty QByteArray, as after the first access, proves the file exists and is empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Copies exactly kSize bytes, the span one record takes in the archive, so the result can be
// compared with slices of the file.
QByteArray bytesOf(const TSchedaBollettino& slip)
{
    return QByteArray(slip.raw().data(), TSchedaBollettino::kSize);
}

// Builds a slip whose amount fields agree: for importo "1250" and cents "50", Intero becomes
// "1250,50". The cents digits also fill CentLettere, and the paid flag gets its false text.
TSchedaBollettino slip(const QString& importo, const QString& cents)
{
    TSchedaBollettino s;
    s.Set(SlipField::Importo, importo);
    s.Set(SlipField::Cents, cents);
    s.Set(SlipField::CentLettere, cents);
    s.Set(SlipField::Intero, importo + QLatin1Char(',') + cents);
    s.Set(SlipField::Saldato, FlagText(false));
    return s;
}

class SlipArchiveTest : public ::testing::Test {
protected:
    // dir is declared before folder, so the temporary directory already exists when SeamGuard
    // hands its path to SetProgramFolderForTests, and SlipArchivePath then resolves inside it.
    QTemporaryDir dir;
    SeamGuard folder{&SetProgramFolderForTests, dir.path()};
};

} // namespace

TEST(TSchedaBollettino, FieldsFollowOneAnotherAsInTheArchive)
{
    struct Row {
        SlipField field;
        std::string_view name;
        int offset;
        int room;
    };
    using F = SlipField;
    // Each field is one length byte followed by room bytes, and the next field starts right after
    // it: Importo at 0 with room 8 ends at 8, so Cents starts at 9. Desc03 at 2717 with room 250
    // ends at 2967, which makes the record 2968 bytes.
    const Row rows[] = {
        {F::Importo, "Importo", 0, 8},
        {F::Cents, "Cents", 9, 2},
        {F::ImpLettere, "ImpLettere", 12, 250},
        {F::CentLettere, "CentLettere", 263, 2},
        {F::Intero, "Intero", 266, 11},
        {F::CCP, "CCP", 278, 12},
        {F::Intestatario, "Intestatario", 291, 34},
        {F::IndirizzoInt, "IndirizzoInt", 326, 34},
        {F::Causale01, "Causale01", 361, 250},
        {F::Causale02, "Causale02", 612, 250},
        {F::Esecutore, "Esecutore", 863, 23},
        {F::IndirizzoRes, "IndirizzoRes", 887, 23},
        {F::CapRes, "CapRes", 911, 5},
        {F::ComuneRes, "ComuneRes", 917, 17},
        {F::DataScade, "DataScade", 935, 10},
        {F::DataPaga, "DataPaga", 946, 10},
        {F::Timbro, "Timbro", 957, 250},
        {F::Note, "Note", 1208, 250},
        {F::Saldato, "Saldato", 1459, 2},
        {F::File01, "File01", 1462, 250},
        {F::File02, "File02", 1713, 250},
        {F::File03, "File03", 1964, 250},
        {F::Desc01, "Desc01", 2215, 250},
        {F::Desc02, "Desc02", 2466, 250},
        {F::Desc03, "Desc03", 2717, 250},
    };
    ASSERT_EQ(std::size(rows), std::size_t(TSchedaBollettino::kFieldCount));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(std::string(r.name));
        // The enum value is also the field's index in this table, so the rows must stay in
        // declaration order.
        EXPECT_EQ(std::size_t(r.field), i);
        EXPECT_EQ(TSchedaBollettino::Name(r.field), r.name);
        EXPECT_EQ(TSchedaBollettino::Offset(r.field), r.offset);
        EXPECT_EQ(TSchedaBollettino::Room(r.field), r.room);
    }
    EXPECT_EQ(TSchedaBollettino::kSize, 2968);
    EXPECT_EQ(sizeof(TSchedaBollettino::Bytes), 2968u);
}

TEST(TSchedaBollettino, TextsFromThePickerAreCutToTheirFields)
{
    // A street of 23, a blank and a municipality of 17 as the payee address;
    // a card's name of 34 as the payer.
    const QString address = QString(23, QLatin1Char('V')) + QLatin1Char(' ') + QString(17, QLatin1Char('C'));
    const QString name = QStringLiteral("Abcdefghijklmnopqrstuvwxyz01234567");
    ASSERT_EQ(address.size(), 41);
    ASSERT_EQ(name.size(), 34);
    TSchedaBollettino s;
    // Set keeps only the first Room characters. IndirizzoInt has room 34, so the 41-character
    // address loses its last 7; Esecutore has room 23, so the 34-character name keeps 23.
    s.Set(SlipField::IndirizzoInt, address);
    s.Set(SlipField::Esecutore, name);
    EXPECT_EQ(s.Get(SlipField::IndirizzoInt), address.left(34));
    EXPECT_EQ(s.Get(SlipField::Esecutore), name.left(23));
}

TEST(TSchedaBollettino, PaidFlagSitsAtItsOffset)
{
    TSchedaBollettino s;
    s.Set(SlipField::Saldato, FlagText(true));
    // The field's first byte holds the text's length, 2 for both flag texts, followed by the
    // stored bytes; only the bytes after the length change between true and false.
    EXPECT_EQ(bytesOf(s).mid(1459, 3), QByteArray("\x02\x53\xEC"));
    s.Set(SlipField::Saldato, FlagText(false));
    EXPECT_EQ(bytesOf(s).mid(1459, 3), QByteArray("\x02\x4E\x6F"));
}

TEST(TSchedaBollettino, DamagedRecordsReadWithinTheirFields)
{
    // A fixed seed makes the 2000 random records the same on every run, so a failure reproduces.
    std::mt19937 random(1968);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        TSchedaBollettino s;
        for (char& b : s.raw())
            b = char(byte(random));
        for (int i = 0; i < TSchedaBollettino::kFieldCount; ++i) {
            const auto f = SlipField(i);
            const int room = TSchedaBollettino::Room(f);
            const int at = TSchedaBollettino::Offset(f);
            // The length byte may exceed the field's room, and Get must clamp it: a byte of 200 at
            // Cents (room 2) reads only 2 characters and never reaches the next field.
            const int length = std::min(int(static_cast<unsigned char>(s.raw()[at])), room);
            const QString text = s.Get(f);
            ASSERT_EQ(text.size(), length) << TSchedaBollettino::Name(f);
            // Every byte value, read and then encoded again with ToCp1252, must give back the
            // stored bytes, so reading loses no byte.
            ASSERT_EQ(ToCp1252(text), QByteArray(s.raw().data() + at + 1, length)) << TSchedaBollettino::Name(f);
        }
    }
}

TEST_F(SlipArchiveTest, PathIsTheTrimmedYearInTheProgramFolder)
{
    // Blanks and tabs around the year are trimmed before the year becomes the .bol file name in
    // the program folder.
    EXPECT_EQ(SlipArchivePath(QStringLiteral(" 2024\t")), dir.filePath(QStringLiteral("2024.bol")));
}

TEST_F(SlipArchiveTest, OnlyFourDigitsNameAnArchive)
{
    // Nothing else gives a path, so no text can lead out of the program's folder.
    for (const char* year : {"../z", "..", "/tmp", "202", "20245", "2O24", "", "    ", "２０２４", "20 4"})
        EXPECT_EQ(SlipArchivePath(QString::fromUtf8(year)), QString()) << year;
    EXPECT_EQ(SlipArchivePath(QStringLiteral("0000")), dir.filePath(QStringLiteral("0000.bol")));
}

TEST_F(SlipArchiveTest, FirstAccessCreatesAnEmptyArchive)
{
    const QString path = SlipArchivePath(QStringLiteral("2031"));
    ASSERT_FALSE(QFileInfo::exists(path));
    // Opening an archive that does not exist creates it with zero records, and after Close the
    // file is there with no bytes.
    SlipArchive archive(path);
    EXPECT_EQ(archive.Count(), 0);
    archive.Close();
    EXPECT_EQ(readAll(path), QByteArray());
}

TEST_F(SlipArchiveTest, ThreeNewSlipsThenAnEditOfTheSecond)
{
    const QString path = SlipArchivePath(QStringLiteral("2024"));
    int number = 0;
    for (const auto& [euros, cents] : {std::pair(QStringLiteral("10"), QStringLiteral("00")),
                                       std::pair(QStringLiteral("1250"), QStringLiteral("50")),
                                       std::pair(QStringLiteral("0"), QStringLiteral("00"))}) {
        // Each slip is appended through a fresh archive that is closed again, and Append returns
        // the new record's 1-based number: 1, 2, 3.
        SlipArchive archive(path);
        EXPECT_EQ(archive.Append(slip(euros, cents)), ++number);
        archive.Close();
    }
    const QByteArray before = readAll(path);
    // Three records of 2968 bytes: 3 × 2968 = 8904.
    ASSERT_EQ(before.size(), 8904);

    SlipArchive archive(path);
    TSchedaBollettino second = archive.Read(2);
    EXPECT_EQ(second.Get(SlipField::Intero), QStringLiteral("1250,50"));
    second.Set(SlipField::Saldato, FlagText(true));
    second.Set(SlipField::DataPaga, QStringLiteral("03/06/2024"));
    // Overwriting number 2 replaces bytes 2968 to 5935 only; the first and third records and the
    // file size stay as they were.
    archive.Overwrite(2, second);
    archive.Close();

    const QByteArray after = readAll(path);
    ASSERT_EQ(after.size(), 8904);
    EXPECT_EQ(after.left(2968), before.left(2968));
    EXPECT_EQ(after.mid(2968, 2968), bytesOf(second));
    EXPECT_NE(after.mid(2968, 2968), before.mid(2968, 2968));
    EXPECT_EQ(after.mid(5936), before.mid(5936));
}

TEST_F(SlipArchiveTest, ExistingArchiveIsNeverEmptied)
{
    const QString path = SlipArchivePath(QStringLiteral("2023"));
    // One whole record followed by five extra bytes that do not fill a record.
    const QByteArray content = bytesOf(slip(QStringLiteral("7"), QStringLiteral("05"))) + QByteArray("resto");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    for (int i = 0; i < 2; ++i) {
        SlipArchive archive(path);
        // The trailing partial record is not counted, and opening and closing twice leaves every
        // byte in place, the extra five included.
        EXPECT_EQ(archive.Count(), 1);
        EXPECT_EQ(archive.Read(1).Get(SlipField::Intero), QStringLiteral("7,05"));
        archive.Close();
    }
    EXPECT_EQ(readAll(path), content);
}

TEST_F(SlipArchiveTest, FolderThatRefusesWritesLeavesNoArchive)
{
    const QString path = SlipArchivePath(QStringLiteral("2025"));
    ReadOnlyFolder readOnly(dir.path());
    // Where a folder cannot be made read-only, the test is skipped rather than failed.
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    try {
        SlipArchive archive(path);
        ADD_FAILURE() << "the archive was opened";
    } catch (const IoError& e) {
        // Creation is refused, so the constructor throws IoError naming the Create operation and
        // leaves no file behind.
        EXPECT_EQ(e.op(), IoError::Op::Create);
    }
    readOnly.release();
    EXPECT_FALSE(QFileInfo::exists(path));
}
