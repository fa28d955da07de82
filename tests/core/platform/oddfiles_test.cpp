// Files in the program folder that are not what the program expects: a FIFO
// or a device under one of its names, a settings file far too large, one
// saved with a byte-order mark; and files the program replaces whole, which
// keep what the user set on them.
#include "core/app/passwordfile.h"
#include "core/platform/archiveflow.h"
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/inifile.h"
#include "core/platform/programfolder.h"
#include "core/platform/replacefile.h"
#include "core/platform/spreadsheet.h"
#include "core/printing/calibration.h"
#include "core/slips/schedabollettino.h"
#include "support/files.h"
#include "support/ordinaryuser.h"
#include "support/readonly.h"
#include "support/seams.h"
#include "support/watchdog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether action raised IoError.
bool raisesIoError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const IoError&) {
        return true;
    }
    return false;
}

class OddFiles : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
    SeamGuard folder{&SetProgramFolderForTests, dir.path()};
};

} // namespace

// A FIFO or a device under a name the program opens takes the failure path of
// a file that cannot be read, at once, instead of waiting for ever.
TEST_F(OddFiles, AFifoUnderAnyOfTheProgramsNamesFailsAtOnce)
{
    const ArchiveFlow<TSchedaBollettino> slips(file("2024.bol"));
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"2024.bol",
         [&] {
             if (slips.Probe().outcome == ArchiveOutcome::Failed)
                 throw IoError(IoError::Op::Open, QString(), QString());
         }},
        {"2024.bol-journal",
         [&] {
             WriteFileBytes(file("2024.bol"), QByteArray(2 * TSchedaBollettino::kSize, 'a'));
             if (slips.Navigate(Navigation::First, QString()).outcome == ArchiveOutcome::Failed)
                 throw IoError(IoError::Op::Open, QString(), QString());
         }},
        {"Versalio.ini",
         [] {
             CalibrationTexts values;
             LoadCalibration(SlipModel::Bis, values);
         }},
        {"unins000.dll", [] { ReadStoredCipher(); }},
        {"Esecutori.xls",
         [&] {
             WriteSpreadsheet(file("Esecutori.xls"), QStringLiteral("Esecutori"), {}, std::span<const QStringList>());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(file(c.name)).constData(), 0644), 0);
        {
            const Watchdog watchdog(10);
            EXPECT_TRUE(raisesIoError(c.action));
        }
        EXPECT_FALSE(QFileInfo(file(c.name)).isFile());
        QFile::remove(file(c.name));
        QFile::remove(file("2024.bol"));
    }
}

// A settings or password file is a few hundred bytes: a larger one than a
// mebibyte is refused unread (a sparse gigabyte took seconds and gigabytes),
// and left as it is.
TEST_F(OddFiles, ASettingsOrPasswordFileOverAMebibyteIsRefusedUnread)
{
    const QByteArray valid = "[Margini Stampa CH8 Bis]\nSuperiore=3\n;";
    const QByteArray fits = valid + QByteArray(IniFile::kMaxFileBytes - valid.size(), ' ');
    WriteFileBytes(file("Versalio.ini"), fits);
    CalibrationTexts values;
    LoadCalibration(SlipModel::Bis, values);
    EXPECT_EQ(values.top, QStringLiteral("3"));

    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"Versalio.ini",
         [] {
             CalibrationTexts v;
             LoadCalibration(SlipModel::Bis, v);
         }},
        {"unins000.dll", [] { ReadStoredCipher(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray big = valid + QByteArray(2 * IniFile::kMaxFileBytes, ' ');
        WriteFileBytes(file(c.name), big);
        EXPECT_TRUE(raisesIoError(c.action));
        EXPECT_EQ(ReadFileBytes(file(c.name)), big);
        EXPECT_TRUE(ReplacementTemporariesIn(dir.path()).isEmpty());

        QFile sparse(file(c.name));
        ASSERT_TRUE(sparse.resize(qint64(1) << 30));
        const Watchdog watchdog(10);
        EXPECT_TRUE(raisesIoError(c.action));
        EXPECT_EQ(QFileInfo(file(c.name)).size(), qint64(1) << 30);
    }
}

// An old editor ends its lines with a lone carriage return: the values are
// read, and a rewrite keeps every byte but the changed value, in one section.
TEST_F(OddFiles, ASettingsFileWithLoneCarriageReturnsIsReadAndRewrittenInPlace)
{
    const QByteArray before = "[Margini Stampa CH8 Bis]\rSuperiore=4\rSinistro=-2\r\r"
                              "[Margini Stampa CH8 Ter]\rSuperiore=1\r";
    WriteFileBytes(file("Versalio.ini"), before);
    CalibrationTexts values;
    LoadCalibration(SlipModel::Bis, values);
    EXPECT_EQ(values.top, QStringLiteral("4"));
    EXPECT_EQ(values.left, QStringLiteral("-2"));

    StoreCalibration(SlipModel::Ter, kLeftKey, QStringLiteral("7"));
    EXPECT_EQ(ReadFileBytes(file("Versalio.ini")), before + "Sinistro=7\r");
    StoreCalibration(SlipModel::Bis, kLeftKey, QStringLiteral("5"));
    QByteArray after = before + "Sinistro=7\r";
    after.replace("Sinistro=-2", "Sinistro=5");
    EXPECT_EQ(ReadFileBytes(file("Versalio.ini")), after);
}

// An editor that saves as UTF-8 puts a byte-order mark first: the first
// section is still read, and a rewrite keeps every byte but the changed value.
TEST_F(OddFiles, ASettingsFileWithAByteOrderMarkIsReadAndRewrittenInPlace)
{
    const QByteArray before = "\xEF\xBB\xBF[Margini Stampa CH8 Bis]\r\nSuperiore=4\r\nSinistro=-2\r\n\r\n"
                              "[Margini Stampa CH8 Ter]\r\nSuperiore=1\r\n";
    WriteFileBytes(file("Versalio.ini"), before);
    CalibrationTexts values;
    LoadCalibration(SlipModel::Bis, values);
    EXPECT_EQ(values.top, QStringLiteral("4"));
    EXPECT_EQ(values.left, QStringLiteral("-2"));
    EXPECT_EQ(ReadFileBytes(file("Versalio.ini")), before);

    StoreCalibration(SlipModel::Bis, kLeftKey, QStringLiteral("7"));
    QByteArray after = before;
    after.replace("Sinistro=-2", "Sinistro=7");
    EXPECT_EQ(ReadFileBytes(file("Versalio.ini")), after);

    // The password file likewise.
    WriteFileBytes(file("unins000.dll"), "\xEF\xBB\xBF[Accesso]\nValore=4149BF\n\n");
    EXPECT_EQ(ReadStoredCipher(), QStringLiteral("4149BF"));
    WriteStoredCipher(QStringLiteral("12AB"));
    EXPECT_EQ(ReadFileBytes(file("unins000.dll")), QByteArray("\xEF\xBB\xBF[Accesso]\nValore=12AB\n\n"));
}

namespace {

// A file the program replaces whole, and how it writes it anew.
struct Replaced {
    const char* name;
    QByteArray before;
    std::function<void(const QString& path)> write;
};

std::vector<Replaced> replacedFiles()
{
    return {
        {"Esecutori.xls", "<html>vecchio</html>",
         [](const QString& path) {
             const SheetColumn columns[] = {{QStringLiteral("Esecutore"), 100}};
             const QStringList rows[] = {{QStringLiteral("ROSSI MARIO")}};
             WriteSpreadsheet(path, QStringLiteral("Esecutori"), columns, rows);
         }},
        {"Versalio.ini", "[Margini Stampa CH8 Bis]\nSuperiore=1\n",
         [](const QString& path) {
             IniFile ini(path);
             ini.WriteString(QStringLiteral("Margini Stampa CH8 Bis"), QStringLiteral("Superiore"),
                             QStringLiteral("2"));
             ini.UpdateFile();
         }},
    };
}

mode_t modeOf(const QString& path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

} // namespace

// An export kept private (it holds tax codes, card numbers and IBANs) stays
// private, and so does every file the program replaces.
TEST_F(OddFiles, AReplacedFileKeepsItsPermissionBits)
{
    for (const Replaced& r : replacedFiles()) {
        SCOPED_TRACE(r.name);
        for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
            WriteFileBytes(file(r.name), r.before);
            ASSERT_EQ(::chmod(QFile::encodeName(file(r.name)).constData(), mode), 0);
            r.write(file(r.name));
            EXPECT_NE(ReadFileBytes(file(r.name)), r.before);
            EXPECT_EQ(modeOf(file(r.name)) & 07777, mode);
        }
        // A new file takes the usual bits.
        QFile::remove(file(r.name));
        const mode_t mask = ::umask(022);
        r.write(file(r.name));
        ::umask(mask);
        EXPECT_EQ(modeOf(file(r.name)) & 07777, mode_t(0644));
    }
}

// A symbolic link stays a link and its target receives the new content.
TEST_F(OddFiles, AReplacedSymbolicLinkStaysALinkAndItsTargetIsWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("altrove")));
    for (const Replaced& r : replacedFiles()) {
        SCOPED_TRACE(r.name);
        const QString target = dir.filePath(QStringLiteral("altrove/") + QLatin1String(r.name));
        WriteFileBytes(target, r.before);
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        // Relative, as a user makes it.
        ASSERT_EQ(::symlink(QByteArray("altrove/") + r.name, QFile::encodeName(file(r.name)).constData()), 0);
        r.write(file(r.name));
        EXPECT_TRUE(S_ISLNK(modeOf(file(r.name))));
        EXPECT_EQ(QFileInfo(file(r.name)).symLinkTarget(), target);
        EXPECT_NE(ReadFileBytes(target), r.before);
        EXPECT_EQ(ReadFileBytes(file(r.name)), ReadFileBytes(target));
        EXPECT_EQ(modeOf(target) & 07777, mode_t(0600));
        EXPECT_TRUE(ReplacementTemporariesIn(QFileInfo(target).path()).isEmpty());
        EXPECT_TRUE(ReplacementTemporariesIn(dir.path()).isEmpty());
    }
}

// A file made read-only is refused, untouched, even though the folder would
// let a new file take its place: by an ordinary user, who may not write it,
// and by root, who could.
TEST_F(OddFiles, AReadOnlyFileIsRefusedAndLeftUntouched)
{
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    std::vector<bool> asRoot{false};
    if (::geteuid() == 0)
        asRoot.push_back(true);
    for (const bool root : asRoot)
        for (const Replaced& r : replacedFiles()) {
            SCOPED_TRACE(testing::Message() << r.name << (root ? " as root" : " as an ordinary user"));
            WriteFileBytes(file(r.name), r.before);
            ASSERT_EQ(::chmod(QFile::encodeName(file(r.name)).constData(), 0444), 0);
            const bool becomeNobody = ::geteuid() == 0 && !root;
            if (becomeNobody) {
                ASSERT_EQ(::chown(QFile::encodeName(file(r.name)).constData(), kNobody, kNobody), 0);
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (becomeNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                    ::_exit(3);
                ::_exit(raisesIoError([&] { r.write(file(r.name)); }) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-only file was replaced";
            EXPECT_EQ(ReadFileBytes(file(r.name)), r.before);
            EXPECT_EQ(modeOf(file(r.name)) & 07777, mode_t(0444));
            EXPECT_TRUE(ReplacementTemporariesIn(dir.path()).isEmpty());
            QFile::remove(file(r.name));
        }
}

namespace {

// A name given to a replacement, made in a folder of its own.
struct NameCase {
    const char* what;
    const char* name; // within the folder
    std::function<void(const QString& folder)> make;
    bool replaceable;
    bool readOnlyFolder = false;
    // Made by root and tried by an ordinary user: another user's files.
    bool othersFiles = false;
};

QString in(const QString& folder, const char* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void symlinkTo(const char* target, const QString& name)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(name).constData()), 0);
}

void fileWithMode(const QString& path, mode_t mode)
{
    WriteFileBytes(path, "vecchio");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The longest name the system allows for a file: 255 bytes.
const std::string kLongest = std::string(251, 'n') + ".pdf";

std::vector<NameCase> nameCases()
{
    return {
        {"a new name", "nuovo.pdf", [](const QString&) {}, true},
        {"a regular file", "file.pdf", [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0644); }, true},
        {"a link to a regular file", "link.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0644);
             symlinkTo("file.pdf", in(f, "link.pdf"));
         },
         true},
        {"a dangling link into a folder that exists", "link.pdf",
         [](const QString& f) { symlinkTo("manca.pdf", in(f, "link.pdf")); }, true},
        {"a file with a file of the user's under its name and .tmp", "file.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0644);
             fileWithMode(in(f, "file.pdf.tmp"), 0644);
         },
         true},
        {"a file with a link of the user's under its name and .tmp", "file.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0644);
             symlinkTo("manca.pdf", in(f, "file.pdf.tmp"));
         },
         true},
        {"a read-only file", "file.pdf", [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0444); }, false},
        {"a link to a read-only file", "link.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0444);
             symlinkTo("file.pdf", in(f, "link.pdf"));
         },
         false},
        {"a FIFO", "coda.pdf",
         [](const QString& f) { ASSERT_EQ(::mkfifo(QFile::encodeName(in(f, "coda.pdf")).constData(), 0666), 0); },
         false},
        {"a link to a FIFO", "link.pdf",
         [](const QString& f) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(in(f, "coda.pdf")).constData(), 0666), 0);
             symlinkTo("coda.pdf", in(f, "link.pdf"));
         },
         false},
        {"a folder", "cartella.pdf",
         [](const QString& f) { ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("cartella.pdf"))); }, false},
        {"a name ending in a separator", "manca/", [](const QString&) {}, false},
        {"a new name in a missing folder", "manca/nuovo.pdf", [](const QString&) {}, false},
        {"a dangling link into a missing folder", "link.pdf",
         [](const QString& f) { symlinkTo("manca/file.pdf", in(f, "link.pdf")); }, false},
        {"a link to itself", "giro.pdf", [](const QString& f) { symlinkTo("giro.pdf", in(f, "giro.pdf")); }, false},
        {"a name under a regular file", "file.pdf/nuovo.pdf",
         [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0644); }, false},
        {"a file with a folder of the user's under its name and .tmp", "file.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0644);
             ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("file.pdf.tmp")));
         },
         true},
        {"a new name of 255 bytes, the longest the system allows", kLongest.c_str(), [](const QString&) {}, true},
        {"a file named with 255 bytes", kLongest.c_str(),
         [](const QString& f) { fileWithMode(in(f, kLongest.c_str()), 0644); }, true},
        {"a regular file in a folder that cannot be written", "file.pdf",
         [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0644); }, false, true},
        {"a new name in a folder that cannot be written", "nuovo.pdf", [](const QString&) {}, false, true},
        {"another user's file that this one may not write", "file.pdf",
         [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0644); }, false, false, true},
        {"another user's file open to all, in a folder open to all", "file.pdf",
         [](const QString& f) { fileWithMode(in(f, "file.pdf"), 0666); }, true, false, true},
        {"another user's file open to all, in a sticky folder open to all", "file.pdf",
         [](const QString& f) {
             fileWithMode(in(f, "file.pdf"), 0666);
             ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 01777), 0);
         },
         false, false, true},
    };
}

// What stands in a folder, looked at without opening anything that could wait.
QStringList entriesOf(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        QString line = entry.fileName();
        if (entry.isSymLink())
            line += QStringLiteral(" -> ") + entry.symLinkTarget();
        else if (entry.isFile())
            line += QStringLiteral(" = ") + QString::fromLatin1(ReadFileBytes(entry.filePath()));
        out << line;
    }
    out.sort();
    return out;
}

} // namespace

// Whether a name can be replaced is known before anything is written or even
// opened (the print dialog asks it before its question), and the replacement
// then does exactly that: writes what it said it could, refuses the rest
// untouched. As the user running the tests and, when that is root, also as an
// ordinary user.
TEST_F(OddFiles, WhatCanBeReplacedIsKnownWithoutOpeningAndIsWhatIsWritten)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    int n = 0;
    std::string notRun;
    for (const bool ordinary : OrdinaryUserPasses(QFile::encodeName(dir.path()).toStdString(), notRun))
        for (const NameCase& c : nameCases()) {
            if (c.othersFiles && !ordinary)
                continue;
            SCOPED_TRACE(testing::Message() << c.what << (ordinary ? " (ordinary user)" : ""));
            const QString folder = dir.filePath(QString::number(++n));
            const QString name = in(folder, c.name);
            std::optional<AsOrdinaryUser> user;
            if (ordinary && !c.othersFiles)
                user.emplace();
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
            ASSERT_NO_FATAL_FAILURE(c.make(folder));
            if (ordinary && c.othersFiles)
                user.emplace();
            ASSERT_TRUE(user ? user->ok() : true);
            std::optional<ReadOnlyFolder> readOnly;
            if (c.readOnlyFolder) {
                readOnly.emplace(folder);
                if (!readOnly->ok()) {
                    ADD_FAILURE() << "the file system cannot make a folder read-only";
                    continue;
                }
            }
            const QStringList before = entriesOf(folder);
            const Watchdog watchdog(10);
            EXPECT_EQ(fileio::CanReplace(name), c.replaceable);
            EXPECT_EQ(entriesOf(folder), before) << "looking changed the folder";
            const bool written = !raisesIoError([&] {
                fileio::ReplaceFile(
                    name, [](int fd, const QString& temporary) { fileio::WriteAll(fd, "nuovo", 0, temporary); });
            });
            EXPECT_EQ(written, c.replaceable);
            if (written) {
                EXPECT_EQ(ReadFileBytes(name), QByteArray("nuovo"));
                EXPECT_EQ(QFileInfo(name).isSymLink(), before.join(u'\n').contains(QStringLiteral("link.pdf ->")));
                // Nothing else in the folder changed: no file of the user's
                // was touched, no temporary file is left.
                const QString written = QFileInfo(fileio::ReplacementTarget(name)).fileName() + QStringLiteral(" = ");
                const auto others = [&written](QStringList entries) {
                    entries.removeIf([&written](const QString& e) { return e.startsWith(written); });
                    return entries;
                };
                EXPECT_EQ(others(entriesOf(folder)), others(before));
            } else {
                EXPECT_EQ(entriesOf(folder), before) << "a refused name was touched";
            }
        }
    if (!notRun.empty())
        GTEST_SKIP() << notRun;
}
