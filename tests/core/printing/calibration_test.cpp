/*
 * Tests reading and storing the print margins in Versalio.ini, which is kept in the program
 * folder. Each slip model has its own section, whose keys Superiore and Sinistro hold the top and
 * left margin. Loading reports "0" for a value that is absent or empty and writes the file back
 * byte for byte, creating an empty one when it is missing. Storing changes or adds one key,
 * leaving every other byte as it was. The remaining tests cover stepping a margin by whole numbers
 * and reading it in millimetres with the decimal comma.
 */
#include "core/platform/formats.h"
#include "core/platform/programfolder.h"
#include "core/printing/calibration.h"
#include "support/seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CalibrationFile : public ::testing::Test {
protected:
    // Program format settings are set before each test, since the parsing tests below depend on
    // the decimal comma.
    void SetUp() override { SetProgramFormatSettings(); }
    QByteArray content() const
    {
        QFile f(dir.filePath(QStringLiteral("Versalio.ini")));
        // A missing file reads as "<missing>", so an absent file is told apart from the empty one
        // a load creates.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QByteArray& bytes)
    {
        QFile f(dir.filePath(QStringLiteral("Versalio.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    // Declared after dir, so the folder exists before the program folder is pointed at it, and it
    // is restored before the folder is removed.
    SeamGuard folder{&SetProgramFolderForTests, dir.path()};
};

TEST_F(CalibrationFile, AMissingFileShowsZerosAndIsCreated)
{
    // The starting texts are not "0", so the test sees that the load overwrites both values.
    CalibrationTexts values{QStringLiteral("x"), QStringLiteral("y")};
    LoadCalibration(SlipModel::Bis, values);
    EXPECT_EQ(values.top, QStringLiteral("0"));
    EXPECT_EQ(values.left, QStringLiteral("0"));
    EXPECT_EQ(content(), QByteArray(""));
    EXPECT_EQ(SettingsPath(), dir.path() + QStringLiteral("/Versalio.ini"));
}

TEST_F(CalibrationFile, ValuesAreReadPerModelAndTheFileIsWrittenBackUnchanged)
{
    const QByteArray stored = "[Margini Stampa CH8 Ter]\nSuperiore=5\nSinistro=-1\n\n"
                              "[Margini Stampa CH8 Bis]\nSuperiore=-3\nSinistro=\n\n";
    write(stored);
    CalibrationTexts bis, ter;
    LoadCalibration(SlipModel::Bis, bis);
    LoadCalibration(SlipModel::Ter, ter);
    EXPECT_EQ(bis.top, QStringLiteral("-3"));
    // An empty "Sinistro=" reads as "0", the same as a missing key.
    EXPECT_EQ(bis.left, QStringLiteral("0"));
    EXPECT_EQ(ter.top, QStringLiteral("5"));
    EXPECT_EQ(ter.left, QStringLiteral("-1"));
    // Both loads write the file back, and the bytes come out exactly as stored, including the Ter
    // section placed first.
    EXPECT_EQ(content(), stored);
}

TEST_F(CalibrationFile, StoringOneKeyKeepsEverythingElse)
{
    write("[Margini Stampa CH8 Ter]\nSuperiore=5\n\n[Margini Stampa CH8 Bis]\nSinistro=2\n\n");
    // The value is stored trimmed and added as a new line at the end of its section, before the
    // blank line that closes the section.
    StoreCalibration(SlipModel::Bis, kTopKey, QStringLiteral("  -3 "));
    EXPECT_EQ(content(), QByteArray("[Margini Stampa CH8 Ter]\nSuperiore=5\n\n"
                                    "[Margini Stampa CH8 Bis]\nSinistro=2\nSuperiore=-3\n\n"));
    // A text that is not a number is stored as given. The Ter section gains the missing key inside
    // itself, not at the end of the file.
    StoreCalibration(SlipModel::Ter, kLeftKey, QStringLiteral("abc"));
    EXPECT_EQ(content(), QByteArray("[Margini Stampa CH8 Ter]\nSuperiore=5\nSinistro=abc\n\n"
                                    "[Margini Stampa CH8 Bis]\nSinistro=2\nSuperiore=-3\n\n"));
}

// A file edited by hand keeps its comment, CRLF line ends, blanks around "=",
// repeated key and other sections with their Windows-1252 text: showing a
// printing window writes it back as it was, "Applica" changes one value.
TEST_F(CalibrationFile, AHandEditedFileKeepsEveryByteButTheValueStored)
{
    // The file holds a comment line, CRLF line ends, blanks and a tab around "=", a second
    // lowercase "superiore" key, and another section with code-page bytes in its text.
    const QByteArray edited = "; margini della stampante dell'ufficio\r\n"
                              "[Margini Stampa CH8 Bis]\r\n"
                              "Superiore = 4\r\n"
                              "Sinistro\t=  2\r\n"
                              "superiore=9\r\n"
                              "\r\n"
                              "[Sede]\r\n"
                              "Localit\xE0 = Citt\xE0 alta\r\n";
    write(edited);
    CalibrationTexts bis;
    LoadCalibration(SlipModel::Bis, bis);
    // The values come from the spaced lines, with the blanks around them dropped.
    EXPECT_EQ(bis.top, QStringLiteral("4"));
    EXPECT_EQ(bis.left, QStringLiteral("2"));
    EXPECT_EQ(content(), edited);

    StoreCalibration(SlipModel::Bis, kTopKey, QStringLiteral("-3"));
    QByteArray expected = edited;
    // Only the value on the "Superiore = 4" line changes; its blanks, its CRLF and the lowercase
    // line stay as they were.
    expected.replace("Superiore = 4\r\n", "Superiore = -3\r\n");
    EXPECT_EQ(content(), expected);

    StoreCalibration(SlipModel::Ter, kLeftKey, QStringLiteral("1"));
    // A section the file lacks is added at the end, in CRLF like the rest of the file.
    expected += "[Margini Stampa CH8 Ter]\r\nSinistro=1\r\n";
    EXPECT_EQ(content(), expected);
}

TEST(CalibrationValues, StepsWholeNumbersOnly)
{
    SetProgramFormatSettings();
    struct Case {
        const char* text;
        int delta;
        std::optional<QString> result;
    };
    // Steps work on whole numbers only: a leading zero parses ("007" plus 1 gives "8"), while a
    // decimal comma, letters, an empty text or a lone minus give no result.
    const Case cases[] = {
        {"0", -1, QStringLiteral("-1")},  {"-1", 1, QStringLiteral("0")},  {"12", 1, QStringLiteral("13")},
        {"-3", -1, QStringLiteral("-4")}, {"007", 1, QStringLiteral("8")}, {"2,5", 1, std::nullopt},
        {"abc", -1, std::nullopt},        {"", 1, std::nullopt},           {"-", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCalibration(QString::fromUtf8(c.text), c.delta), c.result) << c.text;
}

TEST(CalibrationValues, MarginsAcceptTheDecimalComma)
{
    SetProgramFormatSettings();
    EXPECT_EQ(CalibrationMillimetres(QStringLiteral("3")), 3.0);
    EXPECT_EQ(CalibrationMillimetres(QStringLiteral("-2")), -2.0);
    EXPECT_EQ(CalibrationMillimetres(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(CalibrationMillimetres(QStringLiteral("abc")), std::nullopt);
    // With the program settings the comma is the decimal mark, so "2.5" is refused.
    EXPECT_EQ(CalibrationMillimetres(QStringLiteral("2.5")), std::nullopt);
}
