/*
 * Tests the ini file store end to end against real files in a temporary folder. Each test writes
 * the starting bytes, opens an IniFile on the path, reads or writes values through it, and then
 * compares the exact bytes that UpdateFile leaves on disk. The file is read when the IniFile is
 * constructed and written only by UpdateFile. Keys match without regard to case. The output is
 * LF-ended, each section is followed by a blank line, and new sections are appended in the order
 * they were written.
 */
#include "platform/errors.h"
#include "platform/inifile.h"
#include "support/readonly.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Reading a missing file gives the caller's default and creates nothing. UpdateFile then creates
// the file with zero bytes, because there are no sections.
TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(path));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray());
}

// The comment, the blank line and the line without '=' are dropped, and blanks around the
// brackets, keys and values are trimmed. Rewriting "Valore" keeps its place ahead of "altro", and
// the unknown section "Bis" goes after "Ter".
TEST(IniFile, ReadsTrimmedKeysSkipsCommentsAndWritesTheFixedLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    WriteFileBytes(path, "; commento\r\n\r\n  [Accesso]  \r\n  Valore =  ABC12 \r\naltro=1\r\n[Margini Stampa CH8 Ter]\r\n"
                   "Sinistro=-2\r\nsenza uguale\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Accesso"), QStringLiteral("Valore")), QStringLiteral("ABC12"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("accesso"), QStringLiteral("VALORE")), QStringLiteral("ABC12"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Margini Stampa CH8 Ter"), QStringLiteral("Sinistro")), QStringLiteral("-2"));

    ini.WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("FF00"));
    ini.WriteString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"), QStringLiteral("3"));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Accesso]\nValore=FF00\naltro=1\n\n"
                                        "[Margini Stampa CH8 Ter]\nSinistro=-2\n\n"
                                        "[Margini Stampa CH8 Bis]\nSuperiore=3\n\n"));
}

// A file already in the output layout comes back byte for byte, so blanks inside a section name
// are kept.
TEST(IniFile, SectionNamesWithBlanksSurviveUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Versalio.ini"));
    WriteFileBytes(path, "[Margini Stampa CH8 Bis]\nSuperiore=0\nSinistro=5\n\n");
    IniFile(path).UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Margini Stampa CH8 Bis]\nSuperiore=0\nSinistro=5\n\n"));
}

// Skipped where the folder cannot be made to refuse writes. The folder is released before the
// read-back so the old bytes can be compared.
TEST(IniFile, FailedWriteRaisesAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    WriteFileBytes(path, "[Accesso]\nValore=AA\n\n");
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
    // The error comes from the constructor, since the file is read when the object is built.
    EXPECT_THROW(IniFile{path}, IoError);
}
