/*
 * Exercises IniFile, which reads a settings file once on construction and answers ReadString and
 * WriteString from memory. UpdateFile writes the changes back. By default it keeps the file's own
 * bytes, line ends and layout. Layout::Fixed rewrites the whole file in the program's layout. Text
 * is Windows-1252, and section and key names match without regard to case or surrounding blanks. A
 * failed write throws IoError and leaves the old file. The replacement survives a kill at any
 * step.
 */
#include "core/platform/errors.h"
#include "core/platform/inifile.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/readonly.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

// Constructing on a missing file neither fails nor creates it. UpdateFile then writes an empty
// file.
TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    IniFile ini(path);
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"), QStringLiteral("x")),
        QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(path));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray());
}

// Covers CRLF input, blanks around names and values, a comment, a blank line and a line without
// '='. Fixed layout drops the comment, the blank line and the line without '='. It writes LF and a
// blank line after each section, and appends the new section at the end.
TEST(IniFile, ReadsTrimmedKeysSkipsCommentsAndWritesTheFixedLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    WriteFileBytes(path,
                   "; commento\r\n\r\n  [Accesso]  \r\n  Valore =  ABC12 \r\naltro=1\r\n[Margini Stampa CH8 Ter]\r\n"
                   "Sinistro=-2\r\nsenza uguale\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Accesso"), QStringLiteral("Valore")), QStringLiteral("ABC12"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("accesso"), QStringLiteral("VALORE")), QStringLiteral("ABC12"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Margini Stampa CH8 Ter"), QStringLiteral("Sinistro")),
              QStringLiteral("-2"));

    ini.WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("FF00"));
    ini.WriteString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"), QStringLiteral("3"));
    ini.UpdateFile(IniFile::Layout::Fixed);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Accesso]\nValore=FF00\naltro=1\n\n"
                                              "[Margini Stampa CH8 Ter]\nSinistro=-2\n\n"
                                              "[Margini Stampa CH8 Bis]\nSuperiore=3\n\n"));
}

// With nothing changed, the default layout writes the same bytes back.
TEST(IniFile, SectionNamesWithBlanksSurviveUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    WriteFileBytes(path, "[Margini Stampa CH8 Bis]\nSuperiore=0\nSinistro=5\n\n");
    IniFile(path).UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Margini Stampa CH8 Bis]\nSuperiore=0\nSinistro=5\n\n"));
}

TEST(IniFile, FailedWriteRaisesAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    WriteFileBytes(path, "[Accesso]\nValore=AA\n\n");
    // Makes the folder, not the file, read-only. Where the file system cannot do that the case is
    // skipped.
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    IniFile ini(path);
    ini.WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("BB"));
    EXPECT_THROW(ini.UpdateFile(), IoError);
    readOnly.release();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Accesso]\nValore=AA\n\n"));
}

TEST(IniFile, PathThatIsAFolderRaises)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Versalio.ini")));
    // The constructor itself throws, since the file is read when the object is built.
    EXPECT_THROW(IniFile{path}, IoError);
}

// A missing key goes after the last key of the first section of that name, a
// missing section at the end of the file; the rest keeps its bytes.
TEST(IniFile, AMissingKeyOrSectionIsAddedInTheFilesOwnLayout)
{
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    };
    // Worked row: "[A]\r\nx=1" has no final line end, so adding section C first ends "x=1" with
    // the file's CRLF and then writes "[C]\r\nz=3\r\n". Other rows cover a key matched by case and
    // blanks, whose value is replaced in place ("Z = 3 "). They also cover a repeated section,
    // where only the first gets the key, and a key before any section, which belongs to none.
    const Case cases[] = {
        {"", "C", "z", "[C]\nz=3\n\n"},
        {"[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "z", "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
        {"[A]\nx=1\n\n; about B\n[B]\n", "A", "z", "[A]\nx=1\nz=3\n\n; about B\n[B]\n"},
        {"[A]", "A", "z", "[A]\nz=3\n"},
        {"[A]\r\nx=1", "C", "z", "[A]\r\nx=1\r\n[C]\r\nz=3\r\n"},
        {"[A]\nx=1\n\n", "C", "z", "[A]\nx=1\n\n[C]\nz=3\n\n"},
        {"[a]\nZ = 1 \n", "A", "z", "[a]\nZ = 3 \n"},
        {"[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "z", "[A]\nx=1\nz=3\n[B]\n[A]\ny=2\n"},
        {"[A]\nx=1\n[B]\n[A]\ny=2\n", "a", "Y", "[A]\nx=1\n[B]\n[A]\ny=3\n"},
        {"z=1\n[A]\n", "A", "z", "z=1\n[A]\nz=3\n"},
        // Lone carriage returns, as old editors end their lines.
        {"[A]\rz=1\r[B]\ry=2\r", "A", "z", "[A]\rz=3\r[B]\ry=2\r"},
        {"[A]\rx=1\r[B]\ry=2\r", "A", "z", "[A]\rx=1\rz=3\r[B]\ry=2\r"},
        {"[A]\rx=1", "C", "z", "[A]\rx=1\r[C]\rz=3\r"},
        {"[A]\r\r[B]\r\r", "B", "z", "[A]\r\r[B]\rz=3\r\r"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WriteFileBytes(path, c.before);
        // A fresh object for each row, so it reads the bytes just written.
        IniFile ini(path);
        ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("3"));
        // WriteString is visible to ReadString before anything reaches the file.
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QStringLiteral("3"));
        ini.UpdateFile();
        EXPECT_EQ(ReadFileBytes(path), QByteArray(c.after));
    }
}

// Reading and writing touch only the first match. Fixed layout then drops the second "A" section
// and the "K = 2" line.
TEST(IniFile, TheFirstOfARepeatedKeyIsReadAndWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    WriteFileBytes(path, "[A]\nk=1\nK = 2\n[A]\nk=3\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("K")), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("9"));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\nk=9\nK = 2\n[A]\nk=3\n"));
    // The program's own layout keeps one section of a name and one key of a name.
    ini.UpdateFile(IniFile::Layout::Fixed);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\nk=9\n\n"));
}

// Section lookup ignores case for non-ASCII letters as well: "CITTà" finds "Città".
TEST(IniFile, TextIsWindows1252BothWays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    WriteFileBytes(path, "[Citt\xE0]\nVia=Piazza Citt\xE0 \x80\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("CITTà"), QStringLiteral("via")), QStringLiteral("Piazza Città €"));
    ini.WriteString(QStringLiteral("Città"), QStringLiteral("Nota"), QStringLiteral("è"));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Citt\xE0]\nVia=Piazza Citt\xE0 \x80\nNota=\xE8\n"));
    ini.UpdateFile(IniFile::Layout::Fixed);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Citt\xE0]\nVia=Piazza Citt\xE0 \x80\nNota=\xE8\n\n"));
}

namespace {
// The names in a folder.
QStringList entries(const QTemporaryDir& dir)
{
    // Hidden is included so names starting with a dot are listed too.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}
} // namespace

// A file of the user's under the settings file's name followed by ".tmp" is
// no temporary file of the program's: it is left as it was.
TEST(IniFile, AUsersFileNamedAfterTheFileWithTmpIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    WriteFileBytes(path, "[A]\nx=1\n");
    WriteFileBytes(path + QStringLiteral(".tmp"), QByteArray(5000, '#'));
    IniFile ini(path);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\nx=2\n"));
    EXPECT_EQ(ReadFileBytes(path + QStringLiteral(".tmp")), QByteArray(5000, '#'));
    // The list comes back sorted by name, ignoring case, which is QDir's default order.
    EXPECT_EQ(entries(dir), QStringList({QStringLiteral("Versalio.ini"), QStringLiteral("Versalio.ini.tmp")}));
}

// A kill at any step of a rewrite leaves the file old or new, never in part,
// and the next rewrite leaves nothing but the file behind.
TEST(IniFile, AKillAtAnyStepOfARewriteLeavesTheOldOrTheNewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    const QByteArray before = "; calibrazione\r\n[Margini Stampa CH8 Bis]\r\nSuperiore = 1\r\n";
    const QByteArray after = "; calibrazione\r\n[Margini Stampa CH8 Bis]\r\nSuperiore = 2\r\n";
    const auto rewrite = [&](const char* value) {
        IniFile ini(path);
        ini.WriteString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"),
                        QString::fromUtf8(value));
        ini.UpdateFile();
    };
    WriteFileBytes(path, before);
    // StepsOf records the file steps one full rewrite takes. KilledAt then stops a rewrite at step
    // i after a given number of bytes.
    const std::vector<FileStepSeen> steps = StepsOf([&] { rewrite("2"); });
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const qint64 cut : CutsOf(steps[i])) {
            SCOPED_TRACE(testing::Message() << "step " << i << ", " << cut << " bytes");
            WriteFileBytes(path, before);
            ASSERT_TRUE(KilledAt(i, cut, [&] { rewrite("2"); }));
            // Only steps strictly before i count, so a kill at the rename step itself must still
            // leave the old file.
            const bool renamed = std::any_of(steps.begin(), steps.begin() + i,
                                             [](const FileStepSeen& s) { return s.step == fileio::Step::Rename; });
            EXPECT_EQ(ReadFileBytes(path), renamed ? after : before);
            // A kill before the rename leaves the temporary file, under a name
            // the user knows as the program's; the next rewrite leaves it be.
            const QStringList left = ReplacementTemporariesIn(dir.path());
            // Exactly one temporary file is left by a kill before the rename, and none after it.
            EXPECT_EQ(left.size(), renamed ? 0 : 1);
            rewrite("3");
            QStringList expected = QStringList{QStringLiteral("Versalio.ini")} + left;
            expected.sort(Qt::CaseInsensitive);
            EXPECT_EQ(entries(dir), expected);
            // Removes the leftover so the next kill starts with only the settings file.
            for (const QString& name : left)
                QFile::remove(dir.filePath(name));
            // A new object reads the value the recovering rewrite wrote.
            EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore")),
                      QStringLiteral("3"));
        }
    }
}
