/*
 * Drives the slip window through its widgets and checks what it shows, which dialogs it raises and
 * the bytes it writes to the yearly archive, a file named after the opened year plus ".bol" in the
 * services folder. The SlipWindow fixture opens the window from the start menu in SetUp. Its
 * helpers open a year, click named children, fill the fields the save checks demand, and read a
 * stored slip back by cutting the archive into fixed-size TSchedaBollettino blocks counted from 1.
 * ThreeSlips builds on it by saving three slips before each test, so sizes and positions there
 * start from three stored slips. Dialogs are collected by the test services, so checks compare the
 * kind and text of the last one shown.
 */
#include "core/platform/cp1252.h"
#include "core/slips/schedabollettino.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"
#include "support/messages.h"
#include "support/program.h"
#include "support/readonly.h"
#include "support/scriptedprint.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

// Every test starts with the slip window on its year panel, and all helpers act on that one window
// through w.
class SlipWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, since flow, services and openFromMenu come from it; if
        // opening from the menu fails, SetUp stops there and w stays null.
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgBollettino"));
        w = flow->frmBollettino();
    }
    // The default year is the one the year panel already offers, so a bare open() works on
    // 2024.bol.
    void open(const QString& year = QStringLiteral("2024"))
    {
        w->txtAnno->setText(year);
        w->btnApri->click();
    }
    // Finds the child by object name and sends a real mouse press and release at its centre, so
    // focus and event handlers run as for a user.
    void click(const char* name) { QTest::mouseClick(Find(w, name), Qt::LeftButton); }
    // A slip that passes the save checks.
    void fillValid(const QString& payer = QStringLiteral("ROSSI MARIO"))
    {
        // Account, holder, payer and due date are the four fields the save refuses to skip, in
        // that order; 29/02/2024 is a leap day, so the date check passes.
        w->txtCCP->setText(QStringLiteral("123456789012"));
        w->txtIntestatario->setText(QStringLiteral("ASSOCIAZIONE AMICI"));
        w->txtEsecutore->setText(payer);
        w->txtDataScade->setText(QStringLiteral("29/02/2024"));
    }
    QByteArray archive(const QString& year = QStringLiteral("2024")) const
    {
        // Yields an empty array where nothing has been written, which several tests compare
        // against QByteArray().
        return fileBytes(year + QStringLiteral(".bol"));
    }
    TSchedaBollettino record(qint64 n) const
    {
        // Slips are counted from 1: record(2) with a slip size of 2968 bytes reads mid(2968,
        // 2968), the second block.
        const QByteArray bytes = archive().mid((n - 1) * TSchedaBollettino::kSize, TSchedaBollettino::kSize);
        TSchedaBollettino r;
        // A short read is reported as a failure, but a record is still returned, holding only the
        // bytes that were copied over a default-built one.
        EXPECT_EQ(bytes.size(), TSchedaBollettino::kSize);
        // Overwrites the record's raw bytes in place, so Get reads exactly what the window stored
        // on disk.
        std::copy(bytes.begin(), bytes.end(), r.raw().begin());
        return r;
    }
    // Set once in SetUp from the flow and never reset, since the window is reused when reopened
    // from the menu.
    TfrmBollettino* w = nullptr;
};

TEST_F(SlipWindow, ShowingOffersTheCurrentYearOnTheYearPanel)
{
    // Opening the slip window hides the start menu; only the year panel is visible until a year is
    // opened.
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    EXPECT_TRUE(w->panAvvio->isVisible());
    EXPECT_FALSE(w->panContainer->isVisible());
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2024"));
    // The year field gets the focus so the year can be typed at once.
    EXPECT_EQ(Focused(w), w->txtAnno);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Versalio - Compilazione e stampa bollettini postali"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
}

TEST_F(SlipWindow, OpeningAYear)
{
    // Three digits fail the four-digit rule: one warning, and the window stays on the year panel.
    w->txtAnno->setText(QStringLiteral("202"));
    w->btnApri->click();
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(services.dialogs.shown[0].text,
              QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    EXPECT_TRUE(w->panAvvio->isVisible());

    open(QStringLiteral("2024"));
    EXPECT_TRUE(w->panContainer->isVisible());
    EXPECT_FALSE(w->panAvvio->isVisible());
    EXPECT_EQ(w->lblFile->text(), services.path(QStringLiteral("2024.bol")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Versalio - Compilazione e stampa bollettini postali anno 2024"));
    // Opening a year does not create its archive; only a successful save writes the file.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));
    // After opening, input starts from the account number.
    EXPECT_EQ(Focused(w), w->txtCCP);
}

TEST_F(SlipWindow, YearZeroOpensItsOwnArchive)
{
    // "0000" has four digits, so year zero is accepted and gets its own 0000.bol rather than a
    // warning.
    open(QStringLiteral("0000"));
    EXPECT_EQ(w->lblFile->text(), services.path(QStringLiteral("0000.bol")));
    click("cmdPrimo");
    // With nothing stored, Primo shows the empty-archive text as an information message and writes
    // no bytes.
    EXPECT_EQ(lastMessage(), kEmpty);
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Information);
    EXPECT_EQ(fileBytes(QStringLiteral("0000.bol")), QByteArray());
}

TEST_F(SlipWindow, YearFieldTakesFourDigitsAndReturnGoesToApri)
{
    w->txtAnno->clear();
    w->txtAnno->setFocus();
    // Letters and spaces are dropped as typed and a fifth digit is refused: from "2a0 2 45" only
    // 2, 0, 2, 4 remain.
    Type(w->txtAnno, QStringLiteral("2a0 2 45"));
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2024"));
    // Return on the year field only moves the focus to Apri; it does not open the year.
    Press(w->txtAnno, Qt::Key_Return);
    EXPECT_EQ(Focused(w), w->btnApri);
    EXPECT_TRUE(w->panAvvio->isVisible());
    // A second Return presses the button that has the focus.
    Press(w->btnApri, Qt::Key_Return);
    EXPECT_FALSE(w->panAvvio->isVisible());
    EXPECT_EQ(w->lblFile->text(), services.path(QStringLiteral("2024.bol")));
}

TEST_F(SlipWindow, SavingAnEmptySlipWarnsAboutTheAccountAndNormalisesTheAmount)
{
    open();
    // Cleared cents show that the save itself refills an empty amount.
    w->txtCents->clear();
    click("cmdSalva");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(
        services.dialogs.shown[0].text,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di conto corrente postale."));
    EXPECT_EQ(Focused(w), w->txtCCP);
    EXPECT_EQ(w->txtImporto->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("00"));
    EXPECT_EQ(w->txtCentLettere->text(), QStringLiteral("00"));
    EXPECT_EQ(w->txtIntero->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));
}

TEST_F(SlipWindow, RequiredFieldsInOrder)
{
    open();
    // Each step names the field to fill through a member pointer, and the warning expected once it
    // is filled.
    struct Step {
        QLineEdit* TfrmBollettino::*edit;
        QString value;
        QString message;
    } steps[] = {
        {&TfrmBollettino::txtCCP, QStringLiteral("1234"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome dell'intestatario.")},
        {&TfrmBollettino::txtIntestatario, QStringLiteral("ENTE"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome dell'esecutore.")},
        {&TfrmBollettino::txtEsecutore, QStringLiteral("BIANCHI"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data di scadenza del versamento.")},
    };
    QLineEdit* focusAfter[] = {w->txtIntestatario, w->txtEsecutore, w->txtDataScade};
    // Each pass fills one more required field and saves again, so the warning names the next
    // missing field and the focus lands on it.
    for (int i = 0; i < 3; ++i) {
        (w->*steps[i].edit)->setText(steps[i].value);
        click("cmdSalva");
        EXPECT_EQ(lastMessage(), steps[i].message);
        EXPECT_EQ(Focused(w), focusAfter[i]);
    }
    // Every save above was refused, so no archive was created.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));
}

TEST_F(SlipWindow, DueDateMustExistPaymentDateIsFree)
{
    open();
    fillValid();
    const QString dateMessage =
        QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda "
                       "è necessario indicare una data valida nel formato gg/mm/anno.");
    // None is a real dd/mm/yyyy date: 31 February, 29 February of the non-leap 2023, year first,
    // and a word.
    for (const char* bad : {"31/02/2024", "29/02/2023", "2024/02/01", "domani"}) {
        w->txtDataScade->setText(QLatin1String(bad));
        click("cmdSalva");
        EXPECT_EQ(lastMessage(), dateMessage) << bad;
        EXPECT_EQ(Focused(w), w->txtDataScade);
    }
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));

    w->txtDataScade->setText(QStringLiteral("29/02/2024"));
    // The payment date is not checked: "ieri" is saved and stored as typed.
    w->txtDataPaga->setText(QStringLiteral("ieri"));
    click("cmdSalva");
    EXPECT_EQ(lastMessage(), kAppended);
    EXPECT_EQ(record(1).Get(SlipField::DataScade), QStringLiteral("29/02/2024"));
    EXPECT_EQ(record(1).Get(SlipField::DataPaga), QStringLiteral("ieri"));
}

TEST_F(SlipWindow, SaveTwiceAppendsOnceThenOverwritesAndTheBytesHoldTheSlip)
{
    open();
    fillValid();
    w->txtImporto->setText(QStringLiteral("007"));
    w->txtCents->setText(QStringLiteral("5"));
    w->txtCausale01->setText(QStringLiteral("  quota sociale  "));
    w->chkSaldato->setChecked(true);
    click("cmdSalva");
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Information);
    EXPECT_EQ(lastMessage(), kAppended);
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    // One stored slip makes the archive 2968 bytes, the block size record() cuts by.
    EXPECT_EQ(archive().size(), 2968);
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("50"));
    EXPECT_EQ(w->txtIntero->text(), QStringLiteral("007,50"));

    TSchedaBollettino r = record(1);
    EXPECT_EQ(r.Get(SlipField::Importo), QStringLiteral("007"));
    EXPECT_EQ(r.Get(SlipField::Cents), QStringLiteral("50"));
    EXPECT_EQ(r.Get(SlipField::CentLettere), QStringLiteral("50"));
    EXPECT_EQ(r.Get(SlipField::Intero), QStringLiteral("007,50"));
    EXPECT_EQ(r.Get(SlipField::CCP), QStringLiteral("123456789012"));
    // Spaces around the first purpose line are trimmed before storing.
    EXPECT_EQ(r.Get(SlipField::Causale01), QStringLiteral("quota sociale"));
    // The three bytes at the paid flag's offset are compared here and again after the box is
    // cleared, so the flag is kept in the record bytes.
    EXPECT_EQ(archive().mid(TSchedaBollettino::Offset(SlipField::Saldato), 3), QByteArray("\x02\x53\xEC"));

    w->txtNote->setText(QStringLiteral("modificata"));
    w->chkSaldato->setChecked(false);
    click("cmdSalva");
    // The second save rewrites slip 1 in place: same position, same archive size.
    EXPECT_EQ(lastMessage(), kOverwritten);
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(archive().size(), 2968);
    EXPECT_EQ(record(1).Get(SlipField::Note), QStringLiteral("modificata"));
    EXPECT_EQ(archive().mid(TSchedaBollettino::Offset(SlipField::Saldato), 3), QByteArray("\x02\x4E\x6F"));
}

TEST_F(SlipWindow, EmptyAmountIsStoredAsZeroWithEmptyWords)
{
    open();
    fillValid();
    click("cmdSalva");
    const TSchedaBollettino r = record(1);
    EXPECT_EQ(r.Get(SlipField::Importo), QStringLiteral("0"));
    EXPECT_EQ(r.Get(SlipField::Cents), QStringLiteral("00"));
    EXPECT_EQ(r.Get(SlipField::CentLettere), QStringLiteral("00"));
    EXPECT_EQ(r.Get(SlipField::Intero), QStringLiteral("0,00"));
    // An empty amount stores "0" in figures but no words at all.
    EXPECT_EQ(r.Get(SlipField::ImpLettere), QString());
}

TEST_F(SlipWindow, LongValuesPutIntoTheWindowAreCutOnlyWhenSaved)
{
    open();
    // The payer is 34 characters long and is kept whole in the edit.
    fillValid(QString(34, QLatin1Char('P')));
    const QString address = QString(23, QLatin1Char('V')) + QLatin1Char(' ') + QString(17, QLatin1Char('C'));
    w->txtIndirizzoInt->setText(address);
    EXPECT_EQ(w->txtIndirizzoInt->text(), address);
    click("cmdSalva");
    // The save cuts each field to its own length: the 41-character address is stored as its first
    // 34 characters, the payer as its first 23.
    EXPECT_EQ(record(1).Get(SlipField::IndirizzoInt), address.left(34));
    EXPECT_EQ(record(1).Get(SlipField::Esecutore), QString(23, QLatin1Char('P')));
}

class ThreeSlips : public SlipWindow {
protected:
    void SetUp() override
    {
        SlipWindow::SetUp();
        open();
        for (int i = 1; i <= 3; ++i) {
            // Nuovo before each save makes it append rather than overwrite the slip just saved.
            click("cmdNuovo");
            fillValid(QStringLiteral("ESECUTORE %1").arg(i));
            click("cmdSalva");
        }
        // Three slips of 2968 bytes make 8904.
        ASSERT_EQ(archive().size(), 8904);
        // Drops the three save messages so tests see only their own dialogs.
        services.dialogs.shown.clear();
    }
    QString shownPayer() const { return w->txtEsecutore->text(); }
};

TEST_F(ThreeSlips, Navigation)
{
    click("cmdUltimo");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 3"));
    // Avanti on the last slip stays on 3 without a message.
    click("cmdAvanti");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("3"));

    click("cmdPrimo");
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 1"));
    // Indietro on the first slip likewise stays on 1.
    click("cmdIndietro");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    click("cmdAvanti");
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 2"));
    click("cmdIndietro");
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 1"));

    // From a new, unsaved slip both Avanti and Indietro land on slip 1.
    for (const char* command : {"cmdAvanti", "cmdIndietro"}) {
        click("cmdNuovo");
        click(command);
        EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1")) << command;
        EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 1"));
    }
    // Moves past either end or away from a new slip raise no dialog.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(ThreeSlips, TypedInputIsLostSilentlyByNavigation)
{
    click("cmdNuovo");
    Type(w->txtEsecutore, QStringLiteral("nuovo"));
    // Navigating away discards typed, unsaved input without asking and writes nothing.
    click("cmdPrimo");
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 1"));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    EXPECT_EQ(archive().size(), 8904);
}

TEST_F(ThreeSlips, RewritingSlipTwoChangesOnlyItsBytes)
{
    const QByteArray before = archive();
    click("cmdPrimo");
    click("cmdAvanti");
    w->txtNote->setText(QStringLiteral("seconda"));
    click("cmdSalva");
    const QByteArray after = archive();
    ASSERT_EQ(after.size(), before.size());
    // Slip 2 spans bytes 2968 to 5935; everything before and after must match, so a save rewrites
    // only its own block.
    EXPECT_EQ(after.left(2968), before.left(2968));
    EXPECT_EQ(after.mid(5936), before.mid(5936));
    EXPECT_NE(after.mid(2968, 2968), before.mid(2968, 2968));
}

TEST_F(ThreeSlips, DuplicateKeepsTheSlipButNotItsNumberNorAttachments)
{
    click("cmdNuovo");
    // Duplica needs a slip that has a position in the archive; a new one is refused with a
    // warning.
    click("cmdDuplica");
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Warning);
    EXPECT_EQ(lastMessage(), QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                            "questa è stata inserita in archivio."));

    click("cmdPrimo");
    click("cmdAvanti");
    w->chkSaldato->setChecked(true);
    w->txtDataPaga->setText(QStringLiteral("01/03/2024"));
    w->txtTimbro->setText(QStringLiteral("UFFICIO 12"));
    // Attachment labels are set directly, then saved with slip 2, so the duplicate can be seen to
    // drop them.
    w->lblFile01->setText(QStringLiteral("/tmp/ricevuta.pdf"));
    w->lblDesc02->setText(QStringLiteral("ricevuta"));
    click("cmdSalva");
    click("cmdDuplica");
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Information);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                             "Al termine premere Salva per inserire la scheda in archivio."));
    // The copy has no position and no attachments but keeps the paid flag, payment date, stamp and
    // payer.
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_TRUE(w->lblFile01->text().isEmpty());
    EXPECT_TRUE(w->lblDesc02->text().isEmpty());
    EXPECT_TRUE(w->chkSaldato->isChecked());
    EXPECT_EQ(w->txtDataPaga->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(w->txtTimbro->text(), QStringLiteral("UFFICIO 12"));
    EXPECT_EQ(shownPayer(), QStringLiteral("ESECUTORE 2"));
    EXPECT_EQ(Focused(w), w->txtImporto);

    // Saving the copy appends it as slip 4, while slip 2 keeps its attachment.
    click("cmdSalva");
    EXPECT_EQ(lastMessage(), kAppended);
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_EQ(record(4).Get(SlipField::Esecutore), QStringLiteral("ESECUTORE 2"));
    EXPECT_EQ(record(4).Get(SlipField::File01), QString());
    EXPECT_EQ(record(2).Get(SlipField::File01), QStringLiteral("/tmp/ricevuta.pdf"));
}

TEST_F(SlipWindow, NavigationInAnEmptyArchive)
{
    open();
    // Each of the four moves on an empty archive shows the empty-archive text as information.
    for (const char* command : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
        services.dialogs.shown.clear();
        click(command);
        ASSERT_EQ(services.dialogs.shown.size(), 1) << command;
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Information);
        EXPECT_EQ(services.dialogs.shown[0].text, kEmpty);
    }
    // Navigation alone never creates bytes in the archive.
    EXPECT_EQ(archive(), QByteArray());
}

TEST_F(SlipWindow, ClosingReturnsToTheMenuAndReopeningStartsAgain)
{
    open(QStringLiteral("2023"));
    fillValid();
    // Esci discards the filled, unsaved slip without asking.
    click("cmdEsci");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
    QTest::mouseClick(Find(flow->frmAvvio(), "btnBollettino"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->panAvvio->isVisible());
    // Reopening starts again on the year panel with the offered year, not 2023, and with empty
    // fields.
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2024"));
    EXPECT_TRUE(w->txtEsecutore->text().isEmpty());
    EXPECT_TRUE(w->txtCCP->text().isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Versalio - Compilazione e stampa bollettini postali"));
    // The year panel's exit picture closes the window as well.
    click("imgEsci");
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
    // Neither way of closing raised a dialog.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipWindow, ArchiveThatCannotBeCreated)
{
    // The folder refuses writes only while readOnly lives; where it cannot be made so, the test is
    // skipped.
    ReadOnlyFolder readOnly(services.folder());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    open();
    fillValid();
    click("cmdSalva");
    // A save that cannot create the archive warns with the access text and leaves the slip new,
    // with its input kept.
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Warning);
    EXPECT_EQ(lastMessage(), kAccess);
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI MARIO"));

    click("cmdPrimo");
    // Reading the missing archive gives the same text, shown as an error, and the window keeps the
    // slip on screen.
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Error);
    EXPECT_EQ(lastMessage(), kAccess);
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI MARIO"));
}

// A disk that fails the save at any point: the user is warned, the slip
// stays new, and Salva again stores it exactly once.
TEST_F(SlipWindow, ASaveTheDiskFailsIsNotStoredAndSalvaAgainStoresItOnce)
{
    open();
    // The first lambda prepares a new valid slip, the second saves it, the third reads the
    // position label; kSize is given as one slip's size.
    expectFailedSavesStoreNothing(
        QStringLiteral("2024.bol"), TSchedaBollettino::kSize, MsgKind::Warning,
        [&] {
            click("cmdNuovo");
            fillValid();
        },
        [&] { click("cmdSalva"); }, [&] { return w->lblPosizione->text(); });
    // By the end the payer sits in slip 4 of the archive.
    EXPECT_EQ(record(4).Get(SlipField::Esecutore), QStringLiteral("ROSSI MARIO"));
}

// A FIFO left under the journal's name would block the opening for ever:
// it is refused at once with the access message.
TEST_F(SlipWindow, AFifoUnderTheJournalsNameGivesTheAccessMessageAtOnce)
{
    // An archive of two zeroed slips, so opening has something to read.
    writeFile(QStringLiteral("2024.bol"), QByteArray(2 * TSchedaBollettino::kSize, '\0'));
    // A FIFO under the journal's name; mkfifo must succeed or the test stops.
    ASSERT_EQ(::mkfifo(QFile::encodeName(services.path(QStringLiteral("2024.bol-journal"))).constData(), 0644), 0);
    {
        // The watchdog covers only the calls that could block on the FIFO, opening and Primo.
        const Watchdog watchdog(10);
        open();
        click("cmdPrimo");
    }
    EXPECT_EQ(lastMessage(), kAccess);
}

TEST_F(SlipWindow, AmountInWordsFollowsEveryKeyRelease)
{
    open();
    w->txtImporto->setFocus();
    // Typing 1, 2, 5, 0 builds 1, 12, 125 and 1250, each with its words.
    const char* expected[] = {"UNO", "DODICI", "CENTOVENTICINQUE", "MILLEDUECENTOCINQUANTA"};
    const QString digits = QStringLiteral("1250");
    for (int i = 0; i < 4; ++i) {
        QTest::keyPress(w->txtImporto, digits.at(i).toLatin1());
        QTest::keyRelease(w->txtImporto, digits.at(i).toLatin1());
        EXPECT_EQ(w->txtImpLettere->text(), QLatin1String(expected[i]));
    }
    // Four backspaces empty the figures, and the words empty with them.
    for (int i = 0; i < 4; ++i)
        Press(w->txtImporto, Qt::Key_Backspace);
    EXPECT_EQ(w->txtImporto->text(), QString());
    EXPECT_EQ(w->txtImpLettere->text(), QString());
    Type(w->txtImporto, QStringLiteral("007"));
    // Leading zeros do not count: "007" reads SETTE.
    EXPECT_EQ(w->txtImpLettere->text(), QStringLiteral("SETTE"));
}

TEST_F(SlipWindow, WordsLineFollowsFiguresPastedOrDeletedWithoutAKey)
{
    // Through the edit's context menu no key is released: the words follow all the same.
    open();
    // Each case pairs a figures edit with its words edit, the pasted text and the words expected.
    const struct {
        QLineEdit* TfrmBollettino::*figures;
        QLineEdit* TfrmBollettino::*words;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {&TfrmBollettino::txtImporto, &TfrmBollettino::txtImpLettere, "345", "TRECENTOQUARANTACINQUE"},
        {&TfrmBollettino::txtCents, &TfrmBollettino::txtCentLettere, "7", "7"},
    };
    for (const auto& c : cases) {
        QLineEdit* figures = w->*c.figures;
        SCOPED_TRACE(figures->objectName().toStdString());
        figures->clear();
        QApplication::clipboard()->setText(QLatin1String(c.pasted));
        figures->paste();
        EXPECT_EQ(figures->text(), QLatin1String(c.pasted));
        EXPECT_EQ((w->*c.words)->text(), QLatin1String(c.shown));
        figures->selectAll();
        // Deleting a selection also sends no key, yet the words empty.
        figures->del();
        EXPECT_EQ((w->*c.words)->text(), QString());
    }
    // Saved, the slip holds the words of the pasted amount.
    fillValid();
    w->txtImporto->clear();
    QApplication::clipboard()->setText(QStringLiteral("12"));
    w->txtImporto->paste();
    click("cmdSalva");
    // The stored words come from the pasted figures, not from a key release.
    EXPECT_EQ(record(1).Get(SlipField::ImpLettere), QStringLiteral("DODICI"));
}

TEST_F(SlipWindow, CentsShowAsTypedAndCompleteOnLeaving)
{
    open();
    w->txtCents->clear();
    w->txtCents->setFocus();
    Type(w->txtCents, QStringLiteral("5"));
    // While the field has the focus, one typed digit shows as it is.
    EXPECT_EQ(w->txtCentLettere->text(), QStringLiteral("5"));
    w->txtNote->setFocus();
    // Leaving the field completes a single digit to two: 5 becomes 50.
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("50"));
    EXPECT_EQ(w->txtCentLettere->text(), QStringLiteral("50"));

    w->txtCents->setFocus();
    w->txtCents->clear();
    Type(w->txtCents, QStringLiteral("05"));
    w->txtNote->setFocus();
    // Two digits are left as typed, so "05" stays.
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("05"));

    w->txtCents->setFocus();
    w->txtCents->clear();
    Press(w->txtCents, Qt::Key_Backspace);
    EXPECT_EQ(w->txtCentLettere->text(), QString());
    w->txtNote->setFocus();
    // An empty cents field becomes 00 on leaving.
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("00"));
    EXPECT_EQ(w->txtCentLettere->text(), QStringLiteral("00"));
}

TEST_F(SlipWindow, DigitFieldsRefuseOtherKeys)
{
    open();
    for (QLineEdit* e : {w->txtCCP, w->txtImporto, w->txtCents}) {
        e->clear();
        e->setFocus();
        // Letters, space, dot and minus are refused, leaving "12"; Tab, Home and Ctrl+V then
        // change neither text nor focus.
        Type(e, QStringLiteral("1a 2.-"));
        Press(e, Qt::Key_Tab);
        Press(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), QStringLiteral("12")) << e->objectName().toStdString();
        EXPECT_EQ(Focused(w), e);
        Press(e, Qt::Key_Left);
        // Left puts the cursor before 2 and Delete removes it; Backspace then removes the 1.
        Press(e, Qt::Key_Delete);
        EXPECT_EQ(e->text(), QStringLiteral("1"));
        Press(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QString());
    }
    w->txtCCP->setFocus();
    Type(w->txtCCP, QStringLiteral("12345678901234"));
    // The account field takes at most 12 digits: of 14 typed, the last two are refused.
    EXPECT_EQ(w->txtCCP->text(), QStringLiteral("123456789012"));
}

TEST_F(SlipWindow, ReturnWalksTheFieldsInARing)
{
    open();
    // The last entry repeats the account field, so the loop also checks that Return on the notes
    // wraps round to it.
    QLineEdit* chain[] = {w->txtCCP,          w->txtImporto,   w->txtCents,     w->txtIntestatario,
                          w->txtIndirizzoInt, w->txtCausale01, w->txtCausale02, w->txtEsecutore,
                          w->txtIndirizzoRes, w->txtCapRes,    w->txtComuneRes, w->txtDataScade,
                          w->txtDataPaga,     w->txtTimbro,    w->txtNote,      w->txtCCP};
    w->txtCCP->setFocus();
    for (int i = 0; i + 1 < int(std::size(chain)); ++i) {
        ASSERT_EQ(Focused(w), chain[i]);
        Press(chain[i], Qt::Key_Return);
        EXPECT_EQ(Focused(w), chain[i + 1]) << i;
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    // Walking the fields with Return neither saves nor warns.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));
}

TEST_F(SlipWindow, FocusFrameFollowsTheField)
{
    open();
    QWidget* effCCP = Find(w, "effCCP");
    QWidget* effNote = Find(w, "effNote");
    w->txtCCP->setFocus();
    EXPECT_TRUE(effCCP->isVisible());
    EXPECT_FALSE(effNote->isVisible());
    w->txtNote->setFocus();
    EXPECT_FALSE(effCCP->isVisible());
    EXPECT_TRUE(effNote->isVisible());
    // The frame is the field's rectangle grown by 4 pixels on every side.
    EXPECT_EQ(effCCP->geometry(), w->txtCCP->geometry().adjusted(-4, -4, 4, 4));
}

TEST_F(SlipWindow, FocusFrameFollowsTheFocusTheProgramMoves)
{
    // Apri from the keyboard: Return moves to the button, the space bar presses it.
    w->txtAnno->setFocus();
    Press(w->txtAnno, Qt::Key_Return);
    ASSERT_EQ(Focused(w), w->btnApri);
    // Space presses the focused button, and the window's own move of the focus to the account must
    // also move the frame.
    QTest::keyClick(w->btnApri, Qt::Key_Space);
    ASSERT_TRUE(w->panContainer->isVisible());
    EXPECT_EQ(Focused(w), w->txtCCP);
    EXPECT_TRUE(Find(w, "effCCP")->isVisible());
    // A refused save puts the focus, and the frame, into the missing field.
    w->txtCCP->setText(QStringLiteral("1"));
    click("cmdSalva");
    // The holder is the next missing field after the account, so the refused save moves focus and
    // frame there.
    EXPECT_EQ(Focused(w), w->txtIntestatario);
    EXPECT_TRUE(Find(w, "effIntestatario")->isVisible());
    EXPECT_FALSE(Find(w, "effCCP")->isVisible());
}

TEST_F(SlipWindow, NamesAndAddressesAreUpperCasedWhileTyping)
{
    open();
    struct Case {
        QLineEdit* TfrmBollettino::*edit;
        QString typed;
        QString shown;
    } cases[] = {
        {&TfrmBollettino::txtIndirizzoRes, QStringLiteral("via roma 1"), QStringLiteral("VIA ROMA 1")},
        {&TfrmBollettino::txtComuneRes, QStringLiteral("forlì"), QStringLiteral("FORLì")},
        {&TfrmBollettino::txtCapRes, QStringLiteral(" 4a1 "), QStringLiteral("4A1")},
        {&TfrmBollettino::txtIntestatario, QStringLiteral("città d'arte"), QStringLiteral("CITTà D'ARTE")},
        {&TfrmBollettino::txtCausale01, QStringLiteral("quota è €"), QStringLiteral("quota è €")},
        {&TfrmBollettino::txtNote, QStringLiteral("nota"), QStringLiteral("nota")},
    };
    for (const Case& c : cases) {
        QLineEdit* e = w->*c.edit;
        e->setFocus();
        Type(e, c.typed);
        EXPECT_EQ(e->text(), c.shown) << e->objectName().toStdString();
    }
    fillValid();
    click("cmdSalva");
    // The euro sign is one byte in the archive's code page.
    const int at = TSchedaBollettino::Offset(SlipField::Causale01);
    // The first byte equals the nine characters that follow, each stored as one byte.
    EXPECT_EQ(archive().mid(at, 10), QByteArray("\x09quota \xE8 \x80"));
}

TEST_F(SlipWindow, HintLineFollowsTheMouse)
{
    open();
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    MoveOver(Find(w, "cmdSalva"));
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    MoveOver(w->txtCCP);
    // A widget without a hint leaves the previous hint in place.
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    MoveOver(w->chkSaldato);
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Annota che il bollettino è stato saldato."));
    MoveOver(Find(w, "shpSezione01"));
    // Some parts of the slip clear the line instead of keeping the last hint.
    EXPECT_EQ(w->panInfo->text(), QString());
    MoveOver(Find(w, "cmdUltimo"));
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Visualizza l'ultima scheda in archivio."));
    MoveOver(Find(w, "lblScritta09"));
    EXPECT_EQ(w->panInfo->text(), QString());
}

TEST_F(SlipWindow, HelpShowsTheSevenParagraphs)
{
    open();
    // Captures the help shown by Guida, its title and paragraphs.
    const ShownHelp help = HelpShownBy(services, [&] { click("cmdGuida"); });
    EXPECT_EQ(help.title, QStringLiteral("Compilazione e stampa dei bollettini postali."));
    const QStringList& paragraphs = help.paragraphs;
    ASSERT_EQ(paragraphs.size(), 7);
    EXPECT_TRUE(paragraphs[0].startsWith(
        QStringLiteral("I bollettini postali sono salvati in archivi annuali, per cui bisogna")));
    EXPECT_TRUE(paragraphs[6].startsWith(
        QStringLiteral("Ciascun archivio annuale dei bollettini può essere esportato in un file di Microsoft Excel.")));
}

TEST_F(SlipWindow, ReturnSelectsTheNextFieldSoTypingReplacesIt)
{
    open();
    // A freshly opened slip shows "00" in the cents field.
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("00"));
    w->txtImporto->setFocus();
    Type(w->txtImporto, QStringLiteral("12"));
    Press(w->txtImporto, Qt::Key_Return);
    ASSERT_EQ(Focused(w), w->txtCents);
    // Return selects the next field's text, so typing "5" replaces "00" rather than adding to it.
    Type(w->txtCents, QStringLiteral("5"));
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("5"));
    Press(w->txtCents, Qt::Key_Return);
    // Leaving the cents with Return completes them to 50; the amount's words stay those of 12.
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("50"));
    EXPECT_EQ(w->txtCentLettere->text(), QStringLiteral("50"));
    EXPECT_EQ(w->txtImpLettere->text(), QStringLiteral("DODICI"));
}

TEST_F(SlipWindow, PrintButtonsPrintWhatTheWindowShowsSavedOrNot)
{
    // Collects print jobs instead of sending them to a printer.
    ScriptedPrint print;
    open();
    fillValid(QStringLiteral("VERDI ANNA"));
    w->txtImporto->setText(QStringLiteral("1500"));
    w->txtCents->setText(QStringLiteral("05"));
    w->txtImpLettere->setText(QStringLiteral("MILLECINQUECENTO"));
    w->txtCentLettere->setText(QStringLiteral("05"));
    w->txtCausale01->setText(QStringLiteral("Quota associativa"));

    // The next modal dialog must be the Bis print dialog; choosing the A4 sheet prints once.
    services.onNextModal([](QDialog* d) {
        EXPECT_STREQ(d->metaObject()->className(), "TfrmStampaBolBis");
        d->findChild<QPushButton*>(QStringLiteral("btnFoglioA4"))->click();
    });
    click("cmdStampaCH8_Bis");
    ASSERT_EQ(print.calls.size(), 1);
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    // The PDF shows the amount's words and the cents joined by a slash, taken from the window as
    // it is.
    for (const char* expected : {"VERDI ANNA", "Quota associativa", "MILLECINQUECENTO/05", "ASSOCIAZIONE AMICI"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;

    services.onNextModal([](QDialog* d) {
        EXPECT_STREQ(d->metaObject()->className(), "TfrmStampaBolTer");
        // Cancelling the Ter dialog prints nothing more.
        d->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    click("cmdStampaCH8_Ter");
    EXPECT_EQ(print.calls.size(), 1);
    // Printing reads the window and touches no archive.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("2024.bol"))));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("VERDI ANNA"));
}
