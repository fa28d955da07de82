// Names are bytes. Qt's text for a name whose bytes are no UTF-8 (a Latin-1
// name from an older system) holds U+FFFD in their place, and encoded again
// it names another file: such a name is refused, never swapped for another,
// and the folder is looked at byte for byte to see that nothing else appeared.
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"
#include "support/files.h"
#include "support/messages.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name's bytes as text a failure can show: those past ASCII as \xNN.
QString shown(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes)
        out +=
            uchar(c) < 0x80 ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    return out;
}

// What a folder holds, by the entries' own bytes: a link with the bytes it
// names, a file with its content, a folder with what it holds.
QStringList rawEntries(const QByteArray& folder)
{
    QStringList out;
    for (const QByteArray& name : RawNames(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) {
            out << shown(name) + QStringLiteral(" ?");
        } else if (S_ISLNK(st.st_mode)) {
            char to[4096];
            const ssize_t got = ::readlink(path.constData(), to, sizeof to);
            out << shown(name) + QStringLiteral(" -> ") + shown(QByteArray(to, got > 0 ? qsizetype(got) : 0));
        } else if (S_ISDIR(st.st_mode)) {
            for (const QString& inner : rawEntries(path))
                out << shown(name) + u'/' + inner;
        } else {
            out << shown(name) + QStringLiteral(" = ") + shown(ReadFileAtBytes(path));
        }
    }
    return out;
}

class FileNames : public ::testing::Test {
protected:
    // A fresh folder for each case, by its bytes.
    QByteArray freshFolder()
    {
        const QByteArray folder = QFile::encodeName(dir_.path()) + '/' + QByteArray::number(++n_);
        EXPECT_EQ(::mkdir(folder.constData(), 0755), 0);
        return folder;
    }

    void TearDown() override { RemoveTree(QFile::encodeName(dir_.path())); }

    QTemporaryDir dir_;
    int n_ = 0;
};

} // namespace

// A name's text is taken only where it gives back the name's own bytes. One
// that does not is neither read as another file nor found "missing" (which
// the callers take as "nothing written yet"): the step fails as refused. A
// name really holding U+FFFD is refused too: its text cannot be told from a
// lost byte, and nobody types that character.
TEST_F(FileNames, ANameIsTakenOnlyWhereItsTextGivesBackItsBytes)
{
    const struct {
        const char* what;
        QByteArray name;
        bool survives;
    } cases[] = {
        {"plain letters", "lista.pdf", true},
        {"accented letters in UTF-8", "perch\xc3\xa9 citt\xc3\xa0.pdf", true},
        {"a Latin-1 byte", "caf\xe9 latin1.pdf", false},
        {"a byte that starts no character", "\x80\xff.pdf", false},
        {"U+FFFD written in UTF-8", "caf\xef\xbf\xbd.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray folder = freshFolder();
        ASSERT_NO_FATAL_FAILURE(WriteFileAtBytes(folder + '/' + c.name, "contenuto"));
        const QString text = QFile::decodeName(folder + '/' + c.name);
        EXPECT_EQ(fileio::NameSurvivesText(text), c.survives);

        const int fd = fileio::OpenForReading(text);
        const int error = errno;
        if (c.survives) {
            ASSERT_GE(fd, 0);
            char first[9] = {};
            EXPECT_EQ(fileio::ReadSome(fd, first, 9, 0, text), 9);
            EXPECT_EQ(QByteArray(first, 9), QByteArray("contenuto"));
            fileio::CloseFile(fd);
            EXPECT_EQ(fileio::LookAt(text).kind, fileio::Entry::Kind::File);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, EILSEQ);
            EXPECT_EQ(fileio::LookAt(text).kind, fileio::Entry::Kind::Unknown);
        }
    }
    // A text no name can give: half of a UTF-16 pair.
    EXPECT_FALSE(fileio::NameSurvivesText(QStringLiteral("lista") + QChar(0xD800) + QStringLiteral(".pdf")));
}

// A file replaced whole through a link is the file the link names, by its
// bytes: a link whose bytes are UTF-8 is followed and its file replaced; one
// whose bytes are not is refused, and so is a name chosen as text for a
// Latin-1 file (as a file dialog gives it). A refused name leaves every byte
// of the folder as it was: no file under another name appears beside it.
TEST_F(FileNames, AReplacementWritesTheFileItsNameGivesOrNothing)
{
    const QByteArray old = "vecchio";
    const QByteArray written = "nuovo contenuto";
    const struct {
        const char* what;
        // What the folder holds, '|' between entries: "folder/", "file" (holding
        // the old content), "link -> bytes it names", "link => its folder's
        // path and then these bytes".
        QByteArray make;
        QByteArray name;    // what is replaced, within the folder
        QByteArray changed; // the file then written, empty where refused
    } cases[] = {
        {"a link to a plain name", "destinazione.pdf|collegamento.pdf -> destinazione.pdf", "collegamento.pdf",
         "destinazione.pdf"},
        {"a link to a UTF-8 name", "caf\xc3\xa9.pdf|collegamento.pdf -> caf\xc3\xa9.pdf", "collegamento.pdf",
         "caf\xc3\xa9.pdf"},
        {"a link to a Latin-1 name", "caf\xe9 latin1.pdf|collegamento.pdf -> caf\xe9 latin1.pdf", "collegamento.pdf",
         ""},
        {"a link, by a whole path, to a name in a Latin-1 folder",
         "caf\xe9/|caf\xe9/lista.pdf|collegamento.pdf => caf\xe9/lista.pdf", "collegamento.pdf", ""},
        {"a dangling link to a Latin-1 name", "collegamento.pdf -> nuov\xe9.pdf", "collegamento.pdf", ""},
        {"a link to a link to a Latin-1 name",
         "caf\xe9 latin1.pdf|secondo.pdf -> caf\xe9 latin1.pdf|collegamento.pdf -> secondo.pdf", "collegamento.pdf",
         ""},
        {"the text of a Latin-1 name", "caf\xe9 latin1.pdf", "caf\xe9 latin1.pdf", ""},
        {"a new name in a Latin-1 folder beside one named by U+FFFD", "caf\xe9/|caf\xef\xbf\xbd/", "caf\xe9/lista.pdf",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray folder = freshFolder();
        for (const QByteArray& step : c.make.split('|')) {
            if (step.endsWith('/')) {
                ASSERT_EQ(::mkdir((folder + '/' + step).constData(), 0755), 0);
            } else if (const qsizetype arrow = step.indexOf(" -> "); arrow >= 0) {
                ASSERT_EQ(::symlink(step.sliced(arrow + 4).constData(), (folder + '/' + step.first(arrow)).constData()),
                          0);
            } else if (const qsizetype whole = step.indexOf(" => "); whole >= 0) {
                const QByteArray to = folder + '/' + step.sliced(whole + 4);
                ASSERT_EQ(::symlink(to.constData(), (folder + '/' + step.first(whole)).constData()), 0);
            } else {
                ASSERT_NO_FATAL_FAILURE(WriteFileAtBytes(folder + '/' + step, old));
            }
        }
        const QString name = QFile::decodeName(folder + '/' + c.name);
        const QStringList before = rawEntries(folder);
        const bool refused = c.changed.isEmpty();

        EXPECT_EQ(fileio::CanReplace(name), !refused);
        bool raised = false;
        try {
            fileio::ReplaceFile(name,
                                [&](int fd, const QString& temporary) { fileio::WriteAll(fd, written, 0, temporary); });
        } catch (const IoError&) {
            raised = true;
        }
        EXPECT_EQ(raised, refused);

        QStringList expected = before;
        if (!refused)
            expected.replaceInStrings(shown(c.changed + " = " + old), shown(c.changed + " = " + written));
        EXPECT_EQ(rawEntries(folder), expected);
        if (!refused) {
            EXPECT_NE(expected, before) << "the file the link names was not the one written";
        }
    }
}
