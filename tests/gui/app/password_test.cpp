/*
 * Checks the password window, the change-password window and the password file unins000.dll.
 * PasswordWindow tests type into txtPassword, press OK, and read the warnings in
 * services.dialogs.shown and which windows are visible. They also damage the file in several ways
 * (removed, a dangling link, a bad stored value, a fifo, an oversized file, a folder path that is
 * not valid text) and expect the read error instead of a wrong-password warning. ChangePassword
 * opens the change window from the password window in SetUp, and fill sets all three fields before
 * OK is clicked. A completed change rewrites the file, while refusals and closing leave its bytes
 * as they were.
 */
#include "core/app/crypt.h"
#include "core/platform/formats.h"
#include "core/platform/programfolder.h"
#include "core/platform/terminate.h"
#include "gui/app/application.h"
#include "gui/app/avvio.h"
#include "gui/app/cambiapassword.h"
#include "gui/app/password.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/program.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {
// Shown for a password that does not match, and also when the file is missing.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
// Shown when the file cannot be read or its stored value cannot be used. In that case the typed
// text stays in the field.
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                          "password. Si consiglia di reinstallare il software.");
} // namespace

class PasswordWindow : public ProgramTest { };

TEST_F(PasswordWindow, OnlyThePasswordWindowIsShownAtStartWithTheProgramFormats)
{
    EXPECT_TRUE(flow->frmPassword()->isVisible());
    EXPECT_EQ(flow->frmPassword()->windowTitle(), QStringLiteral(" Versalio - Lampadinaverde"));
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    EXPECT_FALSE(flow->frmCambiaPassword()->isVisible());
    // Every other top-level widget, not only the two known windows, must be hidden at start.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != flow->frmPassword()) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
    }
    // The program-wide formats are in force: dates are day first, numbers use the comma.
    EXPECT_TRUE(IsDate(QStringLiteral("29/02/2024")));
    EXPECT_FALSE(IsDate(QStringLiteral("02/29/2024")));
    EXPECT_EQ(StrToFloat(QStringLiteral("2,5")), 2.5);
    // OK starts disabled because the field is empty.
    EXPECT_FALSE(flow->frmPassword()->cmdOK->isEnabled());
}

TEST_F(PasswordWindow, TheFocusFrameShowsAtStartUp)
{
    EXPECT_EQ(Focused(flow->frmPassword()), flow->frmPassword()->txtPassword);
    // The frame around the focused field is visible from the start, not only after the focus
    // moves.
    EXPECT_TRUE(Find(flow->frmPassword(), "effPassword")->isVisible());
}

TEST_F(PasswordWindow, AcceptsThePasswordWhateverTheCaseOfAsciiLettersAndOuterBlanks)
{
    // Lower case, upper case, and mixed case with leading spaces and a trailing tab are all
    // accepted. The comparison therefore ignores ASCII case and trims outer blanks.
    for (const QString& typed :
         {QStringLiteral("lampadinaverde"), QStringLiteral("LAMPADINAVERDE"), QStringLiteral("  LampadinaVerde \t")}) {
        // The windows are reset for each case, so every login starts from the same state.
        flow->frmPassword()->show();
        flow->frmAvvio()->hide();
        flow->frmPassword()->txtPassword->setText(typed);
        flow->frmPassword()->cmdOK->click();
        EXPECT_TRUE(flow->frmAvvio()->isVisible()) << typed.toStdString();
        EXPECT_FALSE(flow->frmPassword()->isVisible());
        // The start window opens maximised.
        EXPECT_TRUE(flow->frmAvvio()->windowState() & Qt::WindowMaximized);
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(PasswordWindow, WrongPasswordWarnsAndEmptiesTheField)
{
    // An inner space and one letter too many are both wrong, because trimming removes only outer
    // blanks.
    for (const QString& typed : {QStringLiteral("lampadina verde"), QStringLiteral("lampadinaverdee")}) {
        services.dialogs.shown.clear();
        Type(flow->frmPassword()->txtPassword, typed);
        EXPECT_TRUE(flow->frmPassword()->cmdOK->isEnabled());
        // Return in the field acts as OK once OK is enabled.
        Press(flow->frmPassword()->txtPassword, Qt::Key_Return);
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
        EXPECT_EQ(services.dialogs.shown[0].text, kWrong);
        // After the warning the field is cleared, and that in turn disables OK.
        EXPECT_EQ(flow->frmPassword()->txtPassword->text(), QString());
        EXPECT_FALSE(flow->frmPassword()->cmdOK->isEnabled());
        EXPECT_TRUE(flow->frmPassword()->isVisible());
        EXPECT_FALSE(flow->frmAvvio()->isVisible());
    }
}

TEST_F(PasswordWindow, AccentedLettersAreNotFolded)
{
    // Only ASCII letters are upper-cased. "città" becomes "CITTà", which does not match "CITTÀ",
    // while "cittÀ" becomes "CITTÀ" and matches.
    storePassword(QStringLiteral("CITTÀ"));
    Type(flow->frmPassword()->txtPassword, QStringLiteral("città"));
    EXPECT_EQ(flow->frmPassword()->txtPassword->text(), QStringLiteral("città"));
    flow->frmPassword()->cmdOK->click();
    EXPECT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_FALSE(flow->frmAvvio()->isVisible());

    Type(flow->frmPassword()->txtPassword, QStringLiteral("cittÀ"));
    flow->frmPassword()->cmdOK->click();
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
}

TEST_F(PasswordWindow, BlanksOnlyKeepOkDisabledAndReturnDoesNothing)
{
    // Three spaces trim to nothing, so OK stays disabled and Return is ignored. The field still
    // keeps the spaces.
    Type(flow->frmPassword()->txtPassword, QStringLiteral("   "));
    EXPECT_FALSE(flow->frmPassword()->cmdOK->isEnabled());
    Press(flow->frmPassword()->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    EXPECT_TRUE(flow->frmPassword()->isVisible());
    EXPECT_EQ(flow->frmPassword()->txtPassword->text(), QStringLiteral("   "));
}

TEST_F(PasswordWindow, MissingFileAnswersEveryPasswordAsWrong)
{
    // A file that is simply absent gives kWrong, not the read error.
    QFile::remove(services.path(QStringLiteral("unins000.dll")));
    flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
    flow->frmPassword()->cmdOK->click();
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].text, kWrong);
}

// A program folder whose path holds a byte that is no UTF-8 (a Latin-1 name)
// has lost it in Qt's text for the path, which names another folder: the
// program says so at start-up and stops. Were it started all the same, the
// password file it cannot reach there is a read error: the right password is
// never called wrong. A folder named in UTF-8, accented letters and all, is
// where the program works.
TEST_F(PasswordWindow, AFolderPathThatIsNoTextStopsTheStartAndNeverCallsTheRightPasswordWrong)
{
    // Each case builds a folder from raw bytes under the test folder and copies the password file
    // into it. The program folder is then pointed at Qt's decoding of those bytes.
    const struct {
        const char* what;
        QByteArray name;
        bool usable;
    } folders[] = {
        {"accented letters in UTF-8", "citt\xc3\xa0", true},
        {"a Latin-1 byte", "caf\xe9", false},
        {"a Latin-1 byte in the folder above", "caf\xe9/Versalio", false},
    };
    // The case's name bytes are appended unchanged, so a byte that is not UTF-8 reaches the file
    // system as it is.
    const QByteArray base = QFile::encodeName(services.folder());
    const QByteArray password = fileBytes(QStringLiteral("unins000.dll"));
    for (const auto& f : folders) {
        SCOPED_TRACE(f.what);
        const QByteArray folder = base + f.name;
        // The first folder created under base; removing it takes away the whole tree of the case.
        const QByteArray top = base + f.name.split('/').first();
        // A shared_ptr holding null with a custom deleter serves as a scope guard. The tree is
        // removed when the iteration ends, including when a failed ASSERT leaves the test early.
        const std::shared_ptr<void> removed(nullptr, [&](void*) { RemoveTree(top); });
        ASSERT_NO_FATAL_FAILURE(MakeFoldersAtBytes(base, f.name));
        ASSERT_NO_FATAL_FAILURE(WriteFileAtBytes(folder + "/unins000.dll", password));
        // What Qt makes of the executable's folder.
        SetProgramFolderForTests(QFile::decodeName(folder));
        services.dialogs.shown.clear();

        // ProgramFolderUsable shows its message itself when the path is unusable, so the dialog
        // count tells which way it went.
        EXPECT_EQ(ProgramFolderUsable(), f.usable);
        if (f.usable) {
            EXPECT_TRUE(services.dialogs.shown.isEmpty());
        } else {
            ASSERT_EQ(services.dialogs.shown.size(), 1);
            EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
            EXPECT_EQ(services.dialogs.shown[0].text,
                      QStringLiteral("Attenzione: il percorso della cartella del programma (%1) contiene caratteri "
                                     "non validi e il programma non può usarne i file. Cambiare il nome della "
                                     "cartella che li contiene, ad esempio togliendo le lettere accentate, e avviare "
                                     "di nuovo il programma.")
                          .arg(QFile::decodeName(folder)));
        }

        // The login is tried in both cases. For an unusable folder the right password must meet
        // the read error, never kWrong.
        services.dialogs.shown.clear();
        flow->frmAvvio()->hide();
        flow->frmPassword()->show();
        flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
        flow->frmPassword()->cmdOK->click();
        if (f.usable) {
            EXPECT_TRUE(services.dialogs.shown.isEmpty());
            EXPECT_TRUE(flow->frmAvvio()->isVisible());
        } else {
            ASSERT_EQ(services.dialogs.shown.size(), 1);
            EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
            EXPECT_EQ(services.dialogs.shown[0].text, kReadError);
            EXPECT_FALSE(flow->frmAvvio()->isVisible());
        }
    }
}

// Only a password file missing from its folder holds no password. One that
// is there and leads nowhere, or a folder not found under the program's
// name for it, is a file that cannot be read: the read error, not a wrong
// password.
TEST_F(PasswordWindow, APasswordFileThatCannotBeReachedGivesTheReadError)
{
    const QString path = services.path(QStringLiteral("unins000.dll"));
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a link that leads nowhere",
         [&] {
             ASSERT_TRUE(QFile::remove(path));
             // QFile::link makes a link at the file's name that points to manca.dll, which is
             // never created. The name exists but leads nowhere.
             ASSERT_TRUE(QFile::link(services.path(QStringLiteral("manca.dll")), path));
         }},
        {"a folder that is not there", [&] { SetProgramFolderForTests(services.path(QStringLiteral("manca"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside the lambda returns only from the lambda, so ASSERT_NO_FATAL_FAILURE is
        // what stops the test when the setup fails.
        ASSERT_NO_FATAL_FAILURE(c.make());
        services.dialogs.shown.clear();
        flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
        flow->frmPassword()->cmdOK->click();
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].text, kReadError);
        EXPECT_FALSE(flow->frmAvvio()->isVisible());
    }
}

TEST_F(PasswordWindow, DamagedStoredValueGivesTheReadErrorAndKeepsTheTypedText)
{
    // Two stored values the program must not accept: one with characters unlike its other stored
    // values, and one of 512 characters. Either must give the read error.
    const QByteArray damaged[] = {
        "[Accesso]\nValore=41ZZ\n",
        "[Accesso]\nValore=" + QByteArray(512, 'A') + "\n",
    };
    for (const QByteArray& content : damaged) {
        services.dialogs.shown.clear();
        writeFile(QStringLiteral("unins000.dll"), content);
        flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
        flow->frmPassword()->cmdOK->click();
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
        EXPECT_EQ(services.dialogs.shown[0].text, kReadError);
        // Unlike a wrong password, the read error leaves the typed text in the field.
        EXPECT_EQ(flow->frmPassword()->txtPassword->text(), QStringLiteral("lampadinaverde"));
        EXPECT_FALSE(flow->frmAvvio()->isVisible());
    }
}

// A password file that is no regular file, or far larger than any the
// program writes, is a file that cannot be read: the read error, at once.
TEST_F(PasswordWindow, AFifoOrAHugePasswordFileGivesTheReadErrorAtOnce)
{
    const QString path = services.path(QStringLiteral("unins000.dll"));
    // The first case puts a named pipe at the file's name. The second appends 2 << 20 = 2,097,152
    // spaces after a short entry.
    const std::function<void()> make[] = {
        [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
        [&] { writeFile(QStringLiteral("unins000.dll"), "[Accesso]\nValore=4149\n" + QByteArray(2 << 20, ' ')); },
    };
    for (const auto& damage : make) {
        services.dialogs.shown.clear();
        // The old file is removed first, so mkfifo, which fails on an existing name, can create
        // the pipe.
        QFile::remove(path);
        damage();
        flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
        {
            // The watchdog's scope covers only the click, the step that must finish at once even
            // on a fifo.
            const Watchdog watchdog(10);
            flow->frmPassword()->cmdOK->click();
        }
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].text, kReadError);
        EXPECT_FALSE(flow->frmAvvio()->isVisible());
    }
}

TEST_F(PasswordWindow, LoginNeverWritesThePasswordFile)
{
    // The file holds a comment line, and login must leave every byte, comment included, as it was.
    writeFile(QStringLiteral("unins000.dll"), "; nota\n[Accesso]\nValore=4149BF6CEF1C0B5EDB09DC623CF4\n");
    const QByteArray before = fileBytes(QStringLiteral("unins000.dll"));
    login();
    EXPECT_EQ(fileBytes(QStringLiteral("unins000.dll")), before);
}

TEST_F(PasswordWindow, EsciEndsTheProgram)
{
    flow->frmPassword()->cmdEsci->click();
    // At least one terminate request is expected from the button.
    EXPECT_GE(TerminateRequests(), 1);
    EXPECT_FALSE(flow->frmPassword()->isVisible());
}

class ChangePassword : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Text is typed before the change window opens, so later tests can see the password window
        // come back emptied.
        flow->frmPassword()->txtPassword->setText(QStringLiteral("qualcosa"));
        flow->frmPassword()->btnCambiaPassword->click();
        ASSERT_TRUE(flow->frmCambiaPassword()->isVisible());
        ASSERT_FALSE(flow->frmPassword()->isVisible());
    }
    // Sets the three fields directly, without key events.
    void fill(const QString& old, const QString& neu, const QString& conf)
    {
        TfrmCambiaPassword* w = flow->frmCambiaPassword();
        w->txtPasswordOld->setText(old);
        w->txtPasswordNew->setText(neu);
        w->txtConferma->setText(conf);
    }
};

TEST_F(ChangePassword, StartsEmptyAndOkNeedsAllThreeFields)
{
    TfrmCambiaPassword* w = flow->frmCambiaPassword();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Modifica Password"));
    EXPECT_TRUE(w->txtPasswordOld->text().isEmpty());
    EXPECT_FALSE(w->cmdOK->isEnabled());
    Type(w->txtPasswordOld, QStringLiteral("a"));
    Type(w->txtPasswordNew, QStringLiteral("b"));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    // A confirmation of only a space counts as empty, so OK stays disabled until it holds a real
    // character.
    Type(w->txtConferma, QStringLiteral(" "));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    Type(w->txtConferma, QStringLiteral("c"));
    EXPECT_TRUE(w->cmdOK->isEnabled());
}

TEST_F(ChangePassword, ReturnWalksTheThreeFieldsAndNeverPressesOk)
{
    TfrmCambiaPassword* w = flow->frmCambiaPassword();
    Activate(w);
    fill(QStringLiteral("lampadinaverde"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    w->txtPasswordOld->setFocus();
    // The last entry repeats the first, so Return in the confirmation must wrap back to the
    // old-password field. No Return press submits.
    QLineEdit* ring[] = {w->txtPasswordOld, w->txtPasswordNew, w->txtConferma, w->txtPasswordOld};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Focused(w), ring[i]);
        Press(ring[i], Qt::Key_Return);
        EXPECT_EQ(Focused(w), ring[i + 1]);
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ChangePassword, CompletedChangeRewritesTheFileAndOnlyTheNewPasswordWorks)
{
    // The file starts with a comment line that the rewrite drops.
    writeFile(QStringLiteral("unins000.dll"), "; commento\n[Accesso]\nValore=4149BF6CEF1C0B5EDB09DC623CF4\n");
    // The old password is in mixed case with outer spaces. The new value and the confirmation
    // differ only by a trailing space, which trimming removes, so they match.
    fill(QStringLiteral(" LAMPADINAverde "), QStringLiteral(" Nuova Pw "), QStringLiteral(" Nuova Pw"));
    flow->frmCambiaPassword()->cmdOK->click();

    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
    EXPECT_EQ(services.dialogs.shown[0].text, QStringLiteral("Modifica della password completata con successo."));
    // The rewritten file holds only the section and the value for the trimmed, ASCII-upper-cased
    // new password, followed by a blank line. " Nuova Pw " is stored as "NUOVA PW".
    EXPECT_EQ(fileBytes(QStringLiteral("unins000.dll")),
              "[Accesso]\nValore=" + TCrypt::Encripta(QStringLiteral("NUOVA PW")).toLatin1() + "\n\n");
    // The window closed and the password window came back empty.
    EXPECT_FALSE(flow->frmCambiaPassword()->isVisible());
    EXPECT_TRUE(flow->frmPassword()->isVisible());
    EXPECT_TRUE(flow->frmPassword()->txtPassword->text().isEmpty());
    EXPECT_TRUE(flow->frmPassword()->lblMemory->text().isEmpty());

    // The old password no longer opens the program, while the new one typed in lower case does.
    flow->frmPassword()->txtPassword->setText(QStringLiteral("lampadinaverde"));
    flow->frmPassword()->cmdOK->click();
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    flow->frmPassword()->txtPassword->setText(QStringLiteral("nuova pw"));
    flow->frmPassword()->cmdOK->click();
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
}

TEST_F(ChangePassword, RefusalsWriteNothing)
{
    // oldEmptied and newEmptied say which fields the refusal must clear. newEmptied covers both
    // the new password and the confirmation.
    struct Case {
        QString old, neu, conf;
        QString message;
        bool oldEmptied, newEmptied;
    };
    const QString notConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                                "E' necessario reinserire entrambi i valori.");
    const Case cases[] = {
        {QStringLiteral("sbagliata"), QStringLiteral("x"), QStringLiteral("x"),
         QStringLiteral("Attenzione: vecchia password errata."), true, false},
        // Letter case counts in the confirmation, although both would store the same text.
        {QStringLiteral("lampadinaverde"), QStringLiteral("Nuova"), QStringLiteral("nuova"), notConfirmed, false, true},
        {QStringLiteral("lampadinaverde"), QString(256, QLatin1Char('a')), QString(256, QLatin1Char('a')), QString(),
         false, true},
        {QStringLiteral("lampadinaverde"), QStringLiteral("costo€"), QStringLiteral("costo€"), QString(), false, true},
    };
    const QByteArray before = fileBytes(QStringLiteral("unins000.dll"));
    for (const Case& c : cases) {
        services.dialogs.shown.clear();
        fill(c.old, c.neu, c.conf);
        flow->frmCambiaPassword()->cmdOK->click();
        ASSERT_EQ(services.dialogs.shown.size(), 1) << c.neu.toStdString();
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
        if (!c.message.isEmpty())
            EXPECT_EQ(services.dialogs.shown[0].text, c.message);
        else
            EXPECT_TRUE(services.dialogs.shown[0].text.startsWith(QStringLiteral("Attenzione:")));
        EXPECT_EQ(flow->frmCambiaPassword()->txtPasswordOld->text().isEmpty(), c.oldEmptied);
        EXPECT_EQ(flow->frmCambiaPassword()->txtPasswordNew->text().isEmpty(), c.newEmptied);
        EXPECT_EQ(flow->frmCambiaPassword()->txtConferma->text().isEmpty(), c.newEmptied);
        EXPECT_TRUE(flow->frmCambiaPassword()->isVisible());
        // The file bytes must match the original after every refusal.
        EXPECT_EQ(fileBytes(QStringLiteral("unins000.dll")), before);
    }
}

TEST_F(ChangePassword, ChiudiLeavesTheFileUntouchedAndShowsTheEmptiedPasswordWindow)
{
    const QByteArray before = fileBytes(QStringLiteral("unins000.dll"));
    fill(QStringLiteral("lampadinaverde"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // cmdEsci closes the change window without writing.
    flow->frmCambiaPassword()->cmdEsci->click();
    EXPECT_FALSE(flow->frmCambiaPassword()->isVisible());
    EXPECT_TRUE(flow->frmPassword()->isVisible());
    EXPECT_TRUE(flow->frmPassword()->txtPassword->text().isEmpty());
    // The focus is back in the password field, and its frame with it.
    EXPECT_EQ(Focused(flow->frmPassword()), flow->frmPassword()->txtPassword);
    EXPECT_TRUE(Find(flow->frmPassword(), "effPassword")->isVisible());
    EXPECT_EQ(fileBytes(QStringLiteral("unins000.dll")), before);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    // Shown again, the window starts empty.
    flow->frmPassword()->btnCambiaPassword->click();
    EXPECT_TRUE(flow->frmCambiaPassword()->txtPasswordOld->text().isEmpty());
    EXPECT_TRUE(flow->frmCambiaPassword()->txtPasswordNew->text().isEmpty());
}

TEST_F(ChangePassword, UnwritableFileReportsTheChangeError)
{
    // A folder in place of the password file cannot be read or replaced.
    QFile::remove(services.path(QStringLiteral("unins000.dll")));
    // A folder created under the file's name.
    ASSERT_TRUE(QDir(services.folder()).mkdir(QStringLiteral("unins000.dll")));
    fill(QStringLiteral("lampadinaverde"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    flow->frmCambiaPassword()->cmdOK->click();
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(
        services.dialogs.shown[0].text,
        QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. Si "
                       "consiglia di reinstallare il software."));
    EXPECT_TRUE(flow->frmCambiaPassword()->isVisible());
    // After a write failure the window stays open and the new password stays in its field.
    EXPECT_EQ(flow->frmCambiaPassword()->txtPasswordNew->text(), QStringLiteral("nuova"));
}
