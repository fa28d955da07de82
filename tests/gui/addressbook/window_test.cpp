/*
 * Drives the address-book card window through its own widgets and checks what it shows, what it
 * writes to Esecutori.pro in the test folder, and which dialogs the test services record.
 * CardWindow opens the window from the start menu in SetUp, then clicks commands by object name
 * and reads the window back through the helpers below. The archive is a run of TSchedaEsecutore
 * records of kSize bytes each, stored back to back, so card n starts at (n-1)*kSize; each text
 * field in a record is a length byte followed by that many characters. NamedCard and
 * writeNamedCards build archives whose every field can be told apart by its text.
 * CardSheetFromWindow adds a fill helper and a ScriptedPrint that records print, preview and PDF
 * calls instead of printing.
 */
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"
#include "gui/addressbook/esecutori.h"
#include "gui/app/allegacartella.h"
#include "gui/app/avvio.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/othercopy.h"
#include "support/pdfstreams.h"
#include "support/program.h"
#include "support/readonly.h"
#include "support/scriptedprint.h"
#include "support/tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Warning Salva shows when the name is empty once trimmed; a name of blanks counts as empty.
const QString kNoName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome dell'esecutore o beneficiario.");
// Question shown after a PDF export; a yes answer opens the file and a no answer leaves it closed.
const QString kPdfDone =
    QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");

// A card whose every field, attachments included, holds its own name.
TSchedaEsecutore NamedCard(const QString& name, bool recontact = false)
{
    TSchedaEsecutore r;
    // Loops over every field index in order, so each field, attachments included, gets "name
    // fieldname", cut to Room(f) characters so it fits the field, e.g. "CARD1 Esecutore".
    for (int i = 0; i < TSchedaEsecutore::kFieldCount; ++i) {
        const CardField f = CardField(i);
        // Name(f) gives a character buffer with data and size, read as Latin-1 rather than as a
        // null-terminated string.
        const QString field =
            QString::fromLatin1(TSchedaEsecutore::Name(f).data(), qsizetype(TSchedaEsecutore::Name(f).size()));
        r.Set(f, QStringLiteral("%1 %2").arg(name, field).left(TSchedaEsecutore::Room(f)));
    }
    // Runs after the loop because the loop also gave the flag field a "name Ricontatta" text; the
    // flag is stored as the texts "Sì" or "No".
    r.Set(CardField::Ricontatta, recontact ? QStringLiteral("Sì") : QStringLiteral("No"));
    return r;
}

// Copies the whole raw record, so one card written this way makes an archive of exactly kSize
// bytes.
QByteArray Bytes(const TSchedaEsecutore& r)
{
    return QByteArray(r.raw().data(), r.raw().size());
}

// Counts a widget's paints while armed.
class Paints : public QObject {
public:
    // Hooks the filter into the widget's event stream as soon as the counter is built.
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paints are counted only while armed, so the repaints made while the test sets things up
        // are not counted.
        if (armed && event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paints included, still reach the widget.
        return false;
    }
    bool armed = false;
    int count = 0;
};

} // namespace

// Fixture for every card-window test: each test starts with the window shown on a blank card and w
// pointing at it.
class CardWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so the services and the flow exist before the menu is used.
        ProgramTest::SetUp();
        // If opening from the menu fails, set-up stops here and w is never set.
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgAnagrafica"));
        w = flow->frmEsecutori();
    }
    // Finds the control by object name under the window and clicks it with the left button.
    void click(const char* name) { QTest::mouseClick(Find(w, name), Qt::LeftButton); }
    // Records are joined with nothing between them, so record i starts at (i-1)*kSize in the
    // written file.
    void writeCards(const QList<TSchedaEsecutore>& cards)
    {
        QByteArray bytes;
        for (const TSchedaEsecutore& c : cards)
            bytes += Bytes(c);
        writeFile(QStringLiteral("Esecutori.pro"), bytes);
    }
    // Cards are named CARD1 to CARDcount and only the even-numbered ones have the recontact flag
    // set, e.g. card 4 is flagged and card 3 is not.
    void writeNamedCards(int count)
    {
        QList<TSchedaEsecutore> cards;
        for (int i = 1; i <= count; ++i)
            cards << NamedCard(QStringLiteral("CARD%1").arg(i), i % 2 == 0);
        writeCards(cards);
    }
    // Reads the whole archive from the test folder.
    QByteArray archive() const { return fileBytes(QStringLiteral("Esecutori.pro")); }
    // n is 1-based like the position label; a position beyond the last card returns a short or
    // empty array.
    QByteArray card(qint64 n) const
    {
        return archive().mid((n - 1) * TSchedaEsecutore::kSize, TSchedaEsecutore::kSize);
    }
    // Order is the three file labels and then the three descriptions; QStringList(6) elsewhere
    // stands for all six empty.
    QStringList attachments() const
    {
        return {w->lblFile01->text(), w->lblFile02->text(), w->lblFile03->text(),
                w->lblDesc01->text(), w->lblDesc02->text(), w->lblDesc03->text()};
    }
    TfrmEsecutori* w = nullptr;
};

TEST_F(CardWindow, MenuShowsTheWindowOnABlankCardAndEsciGoesBack)
{
    // The start menu is hidden while the card window shows.
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Versalio - Archivio Anagrafico"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Focused(w), w->txtEsecutore);
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Both province lists hold the same codes and start with nothing selected and no text.
    for (QComboBox* provinces : {w->txtProvNasc, w->txtProvRes}) {
        ASSERT_EQ(provinces->count(), 112);
        EXPECT_EQ(provinces->itemText(0), QStringLiteral("AG"));
        EXPECT_EQ(provinces->itemText(56), QStringLiteral("MI"));
        EXPECT_EQ(provinces->itemText(111), QStringLiteral("VV"));
        EXPECT_EQ(provinces->currentIndex(), -1);
        EXPECT_TRUE(provinces->currentText().isEmpty());
    }

    // Unsaved edits are dropped on leaving: the next showing starts blank.
    w->txtEsecutore->setText(QStringLiteral("ROSSI MARIO"));
    w->txtProvRes->setCurrentIndex(3);
    w->chkRicontatta->setChecked(true);
    w->lblFile01->setText(QStringLiteral("/tmp/a.pdf"));
    w->lblPosizione->setText(QStringLiteral("3"));
    // Esci hides the card window and shows the menu again.
    click("cmdEsci");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
    QTest::mouseClick(Find(flow->frmAvvio(), "btnAnagrafica"), Qt::LeftButton);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->txtEsecutore->text().isEmpty());
    EXPECT_EQ(w->txtProvRes->currentIndex(), -1);
    EXPECT_TRUE(w->txtProvRes->currentText().isEmpty());
    EXPECT_FALSE(w->chkRicontatta->isChecked());
    EXPECT_EQ(attachments(), QStringList(6));
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    // Leaving with unsaved edits asks nothing and writes nothing, not even an empty archive.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));

    // The close box leads back to the menu as well.
    w->close();
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
}

TEST_F(CardWindow, EveryArrowOnAMissingArchiveCreatesItAndReportsNoCard)
{
    // Each arrow is tried on its own archive state, reset at the top of each pass.
    for (const char* arrow : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
        SCOPED_TRACE(arrow);
        // Removes the archive so every arrow meets it missing.
        QFile::remove(services.path(QStringLiteral("Esecutori.pro")));
        services.dialogs.shown.clear();
        // The unsaved name shows that a move that finds no card leaves the window as it was.
        w->txtEsecutore->setText(QStringLiteral("NON SALVATO"));
        click(arrow);
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Information);
        EXPECT_EQ(services.dialogs.shown[0].text, kEmpty);
        EXPECT_TRUE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));
        // The arrow created the archive, and it holds no bytes.
        EXPECT_EQ(archive(), QByteArray());
        EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("NON SALVATO"));
        EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    }
}

TEST_F(CardWindow, ArrowsMoveThroughTheArchive)
{
    // Three cards, so valid positions are 1 to 3.
    writeNamedCards(3);
    struct Step {
        const char* before; // the position shown before the click; nullptr: leave as it is
        const char* arrow;
        const char* after;
        const char* name;
    };
    const Step steps[] = {
        {"", "cmdAvanti", "1", "CARD1 Esecutore"},   // a new card counts as position 0
        {"", "cmdIndietro", "1", "CARD1 Esecutore"}, // and going back from it shows card 1 too
        {nullptr, "cmdAvanti", "2", "CARD2 Esecutore"},   {nullptr, "cmdUltimo", "3", "CARD3 Esecutore"},
        {nullptr, "cmdAvanti", "3", "CARD3 Esecutore"}, // nothing after the last card
        {nullptr, "cmdIndietro", "2", "CARD2 Esecutore"}, {nullptr, "cmdIndietro", "1", "CARD1 Esecutore"},
        {nullptr, "cmdIndietro", "1", "CARD1 Esecutore"}, // nothing before card 1
        {"7", "cmdAvanti", "7", "NON SALVATO"},           // beyond the last: nothing either
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " -> " + s.after);
        // When a step gives a starting position, the name is reset too, so a move that loads
        // nothing leaves "NON SALVATO" shown.
        if (s.before) {
            w->lblPosizione->setText(QLatin1String(s.before));
            w->txtEsecutore->setText(QStringLiteral("NON SALVATO"));
        }
        // Each step starts from the position the previous step left, unless before reset it.
        click(s.arrow);
        EXPECT_EQ(w->lblPosizione->text(), QLatin1String(s.after));
        EXPECT_EQ(w->txtEsecutore->text(), QLatin1String(s.name));
    }
    // Running off either end shows no dialog, it just keeps the current card.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    click("cmdPrimo");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    // Moving never changes the archive: still three records.
    EXPECT_EQ(archive().size(), 3 * TSchedaEsecutore::kSize);
}

TEST_F(CardWindow, LoadingFillsEveryControlTrimmedAndKeepsTheFlagWhenItIsDamaged)
{
    TSchedaEsecutore first = NamedCard(QStringLiteral("CARD1"), true);
    // A province code that is not in the list, to check how loading handles it.
    first.Set(CardField::ProvRes, QStringLiteral("ZZ"));
    // Blanks around a stored text are dropped on loading.
    const int name = TSchedaEsecutore::Offset(CardField::Esecutore);
    const QByteArray padded("  ROSSI MARIO ");
    // The length byte is set to the padded text's size, 14, and the text is copied just after it
    // at name+1.
    first.raw()[name] = char(padded.size());
    std::copy(padded.begin(), padded.end(), first.raw().begin() + name + 1);
    // Bytes after a text are never read: the length byte says "ROS".
    TSchedaEsecutore second = NamedCard(QStringLiteral("CARD2"));
    second.Set(CardField::Esecutore, QStringLiteral("ROSSINI"));
    // Only the length byte is shortened; the rest of "ROSSINI" stays in the record and must be
    // ignored.
    second.raw()[name] = 3;
    // Zeroes the flag field's length byte, giving a damaged flag that is neither "Sì" nor "No".
    second.raw()[TSchedaEsecutore::Offset(CardField::Ricontatta)] = 0;
    writeCards({first, second});

    click("cmdPrimo");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI MARIO"));
    // Starts from 1 because field 0, the name, was checked above with its blanks trimmed; every
    // other text field must match the card as stored.
    for (int i = 1; i < kCardTextFields; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->FieldText(CardField(i)), first.Get(CardField(i)));
    }
    // A code that is not in the list selects nothing; a listed one is selected.
    EXPECT_EQ(w->txtProvNasc->currentText(), QStringLiteral("CA"));
    EXPECT_EQ(w->txtProvNasc->currentIndex(), w->txtProvNasc->findText(QStringLiteral("CA")));
    EXPECT_NE(w->txtProvNasc->currentIndex(), -1);
    EXPECT_EQ(w->txtProvRes->currentText(), QStringLiteral("ZZ"));
    EXPECT_EQ(w->txtProvRes->currentIndex(), -1);
    EXPECT_TRUE(w->chkRicontatta->isChecked());
    EXPECT_EQ(attachments(),
              (QStringList{first.Get(CardField::File01), first.Get(CardField::File02), first.Get(CardField::File03),
                           first.Get(CardField::Desc01), first.Get(CardField::Desc02), first.Get(CardField::Desc03)}));
    // Shows the labels came from the card and not from some default.
    EXPECT_TRUE(attachments()[0].startsWith(QStringLiteral("CARD1 File01")));

    click("cmdAvanti");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROS"));
    // Card 2's damaged flag did not clear the box card 1 had checked.
    EXPECT_TRUE(w->chkRicontatta->isChecked());
    // Unchecking and loading card 2 again shows the damaged flag keeps whatever state the box had,
    // not just a checked one.
    w->chkRicontatta->setChecked(false);
    click("cmdUltimo");
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_FALSE(w->chkRicontatta->isChecked());
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(CardWindow, SavingANewCardTwiceAppendsItOnce)
{
    w->txtEsecutore->setText(QStringLiteral("  ROSSI MARIO "));
    w->txtComuneRes->setText(QStringLiteral("BOLOGNA"));
    w->txtProvRes->setEditText(QStringLiteral("BO"));
    // The check mark is a character the card's single-byte text cannot hold.
    w->txtNote->setText(QStringLiteral("Socio dal 2010 ✓"));
    w->chkRicontatta->setChecked(true);
    // Focus is put on a field other than the name to check saving leaves it there.
    w->txtCapRes->setFocus();
    click("cmdSalva");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(services.dialogs.shown[0].text, kAppended);
    // A new card is appended and its position becomes the new number of cards, here 1.
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    // The window keeps what was typed; the card holds it trimmed.
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("  ROSSI MARIO "));
    EXPECT_EQ(Focused(w), w->txtCapRes);

    TSchedaEsecutore expected;
    expected.Set(CardField::Esecutore, QStringLiteral("ROSSI MARIO"));
    expected.Set(CardField::ComuneRes, QStringLiteral("BOLOGNA"));
    expected.Set(CardField::ProvRes, QStringLiteral("BO"));
    // The test expects the check mark stored as "?".
    expected.Set(CardField::Note, QStringLiteral("Socio dal 2010 ?"));
    expected.Set(CardField::Ricontatta, QStringLiteral("Sì"));
    ASSERT_EQ(archive().size(), TSchedaEsecutore::kSize);
    EXPECT_EQ(archive(), Bytes(expected));
    EXPECT_EQ(archive().mid(1488, 3), QByteArray("\x02\x53\xEC"));

    // The window now has position 1, so this save overwrites card 1 instead of appending.
    w->txtEsecutore->setText(QStringLiteral("ROSSI MARIO ANTONIO"));
    w->chkRicontatta->setChecked(false);
    click("cmdSalva");
    EXPECT_EQ(lastMessage(), kOverwritten);
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("1"));
    ASSERT_EQ(archive().size(), TSchedaEsecutore::kSize);
    // Length byte 0x13 is 19, the number of characters in "ROSSI MARIO ANTONIO".
    EXPECT_EQ(archive().mid(0, 20), QByteArray("\x13ROSSI MARIO ANTONIO"));
    EXPECT_EQ(archive().mid(1488, 3), QByteArray("\x02No"));
}

TEST_F(CardWindow, ANameOfBlanksIsRefusedAndNothingIsWritten)
{
    // Blanks only: the name is empty once trimmed.
    w->txtEsecutore->setText(QStringLiteral("   "));
    // Other fields are filled to show that only the name is required.
    w->txtNote->setText(QStringLiteral("ogni altro campo può restare vuoto"));
    w->txtNote->setFocus();
    click("cmdSalva");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(services.dialogs.shown[0].text, kNoName);
    // The refusal moves the focus to the name.
    EXPECT_EQ(Focused(w), w->txtEsecutore);
    // Refusing the save does not even create the archive.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());

    // A single character is enough for a name.
    w->txtEsecutore->setText(QStringLiteral("X"));
    click("cmdSalva");
    EXPECT_EQ(lastMessage(), kAppended);
}

TEST_F(CardWindow, DuplicaOfCardFourOfSixThenSalvaAppendsACopyWithoutAttachments)
{
    // With no position shown the card has never been stored, so Duplica refuses.
    click("cmdDuplica");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(services.dialogs.shown[0].text,
              QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
                             "inserita in archivio."));
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));

    writeNamedCards(6);
    const QByteArray before = archive();
    // Position 3 and then Avanti loads card 4, an even-numbered card with the flag set.
    w->lblPosizione->setText(QStringLiteral("3"));
    click("cmdAvanti");
    ASSERT_EQ(w->lblPosizione->text(), QStringLiteral("4"));
    ASSERT_TRUE(w->chkRicontatta->isChecked());
    w->txtNote->setFocus();
    // Duplica keeps the shown fields and the flag but drops the position and the attachments, and
    // moves the focus to the name.
    click("cmdDuplica");
    EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Information);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                             "Al termine premere Salva per inserire la scheda in archivio."));
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_EQ(attachments(), QStringList(6));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("CARD4 Esecutore"));
    EXPECT_TRUE(w->chkRicontatta->isChecked());
    EXPECT_EQ(Focused(w), w->txtEsecutore);
    // Duplicating writes nothing; only the next Salva stores the copy.
    EXPECT_EQ(archive(), before);

    // With no position the copy is appended as card 7, and the first six records are left byte for
    // byte.
    click("cmdSalva");
    EXPECT_EQ(lastMessage(), kAppended);
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("7"));
    ASSERT_EQ(archive().size(), 7 * TSchedaEsecutore::kSize);
    EXPECT_EQ(archive().left(6 * TSchedaEsecutore::kSize), before);
    // Expected record: card 4 as written, with the six attachment fields emptied.
    TSchedaEsecutore copy = NamedCard(QStringLiteral("CARD4"), true);
    for (CardField f : {CardField::File01, CardField::File02, CardField::File03, CardField::Desc01, CardField::Desc02,
                        CardField::Desc03})
        copy.Set(f, QString());
    EXPECT_EQ(card(7), Bytes(copy));
}

TEST_F(CardWindow, AFolderThatRefusesWritesGivesTheAccessErrorForEveryArchiveAction)
{
    // Makes the test folder refuse writes; some file systems cannot, and then the test is skipped.
    ReadOnlyFolder readOnly(services.folder());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    w->txtEsecutore->setText(QStringLiteral("ROSSI MARIO"));
    w->lblFile01->setText(QStringLiteral("/tmp/contratto.pdf"));
    // Moves, Salva and Duplica all touch the archive and must each show the same access error
    // once.
    for (const char* action : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva", "cmdDuplica"}) {
        SCOPED_TRACE(action);
        services.dialogs.shown.clear();
        // Duplica needs a stored card to start from.
        if (QLatin1String(action) == QLatin1String("cmdDuplica"))
            w->lblPosizione->setText(QStringLiteral("2"));
        click(action);
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Error);
        EXPECT_EQ(services.dialogs.shown[0].text, kAccess);
        // Every failed action leaves the typed name in the window.
        EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI MARIO"));
    }
    // A failed save leaves a new card new; Duplica had already dropped the
    // attachments and the number.
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_EQ(attachments(), QStringList(6));
    // None of the actions managed to create the archive.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));
}

// While another copy changes the archive, a save and a move wait for it with
// the window painted and the busy cursor on, and then say the archive is in
// use by another copy; nothing is written.
TEST_F(CardWindow, AnArchiveAnotherCopyChangesIsWaitedForPaintedThenReportedInUse)
{
    const QString inUse = QStringLiteral("Attenzione: l'archivio è in uso da un'altra copia del programma.\n\r\n\r"
                                         "Attendere che abbia terminato e riprovare.");
    writeNamedCards(2);
    const QByteArray before = archive();
    // Sets the lock patience through the test seam to 500 while the guard lives.
    const SeamGuard patience(&fileio::SetLockPatienceForTests, 500);
    // Another copy holds the archive as if changing it; if it cannot, the test would prove
    // nothing, so it stops.
    const OtherCopyChanging other(services.path(QStringLiteral("Esecutori.pro")));
    ASSERT_TRUE(other.holding());
    w->txtEsecutore->setText(QStringLiteral("ROSSI MARIO"));
    // Counts the window's paints, armed only from inside the timer below.
    Paints paints(w);
    for (const char* action : {"cmdSalva", "cmdPrimo"}) {
        SCOPED_TRACE(action);
        services.dialogs.shown.clear();
        // Counter and flags are reset for each action.
        paints.armed = false;
        paints.count = 0;
        bool waited = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // Runs only if the program serves its event loop while it waits.
        QTimer::singleShot(150, w, [&] {
            waited = true;
            if (const QCursor* shown = QGuiApplication::overrideCursor())
                cursor = shown->shape();
            paints.armed = true;
            // Asks for a repaint; it is counted only if the window keeps serving events while it
            // waits for the lock.
            w->update();
        });
        click(action);
        EXPECT_TRUE(waited) << "the window froze while it waited";
        // The busy cursor read from inside the wait.
        EXPECT_EQ(cursor, Qt::WaitCursor);
        EXPECT_GT(paints.count, 0) << "the window was not repainted while it waited";
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Error);
        EXPECT_EQ(services.dialogs.shown[0].text, inUse);
        // The busy cursor is taken off again once the message is shown.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(archive(), before);
    // No journal file is left beside the archive.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro-journal"))));
}

// A disk that fails the save at any point: the user is told, the card stays
// new, and Salva again stores it exactly once.
TEST_F(CardWindow, ASaveTheDiskFailsIsNotStoredAndSalvaAgainStoresItOnce)
{
    writeNamedCards(2);
    // The helper gets the archive name, the record size and the expected message kind, then the
    // steps that make a new card, the step that saves, and a way to read the position.
    expectFailedSavesStoreNothing(
        QStringLiteral("Esecutori.pro"), TSchedaEsecutore::kSize, MsgKind::Error,
        [&] {
            click("cmdNuovo");
            w->txtEsecutore->setText(QStringLiteral("ROSSI MARIO"));
        },
        [&] { click("cmdSalva"); }, [&] { return w->lblPosizione->text(); });
    // After the helper's runs the record at position 6 holds the name: length byte 0x0b is 11, the
    // characters of "ROSSI MARIO".
    EXPECT_EQ(card(6).mid(0, 12), QByteArray("\x0bROSSI MARIO"));
}

TEST_F(CardWindow, ReturnWalksTheFieldsInOrderAndWrapsFromTheNoteToTheName)
{
    // Fields in the order Return walks them; the last entry repeats the first to check the wrap
    // from the note back to the name.
    const char* chain[] = {
        "txtEsecutore", "txtGG",       "txtMM",           "txtAA",         "txtComuneNasc", "txtProvNasc",
        "txtSesso",     "txtRecapito", "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",  "txtCapRes",
        "txtCategoria", "txtTelCasa",  "txtTelUff",       "txtTelCel",     "txtFax",        "txtEmail",
        "txtCodFisc",   "txtCarta",    "txtScadeCarta",   "txtPartitaIva", "txtIban",       "txtTipoDoc",
        "txtNumDoc",    "txtEnteRil",  "txtDataRil",      "txtDataSca",    "txtCCP",        "txtCausale01",
        "txtCausale02", "txtNote",     "txtEsecutore",
    };
    w->txtEsecutore->setFocus();
    // Focus frames are the children whose names start with "eff", one per text field.
    const QList<QWidget*> frames = w->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^eff")));
    ASSERT_EQ(frames.size(), kCardTextFields);
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        SCOPED_TRACE(chain[i]);
        QWidget* from = Find(w, chain[i]);
        ASSERT_EQ(Focused(w), from);
        // Only the frame of the field with the focus shows.
        QWidget* frame = Find(w, (QStringLiteral("eff") + QLatin1String(chain[i]).mid(3)).toLatin1().constData());
        EXPECT_TRUE(frame->isVisible());
        for (QWidget* f : frames)
            EXPECT_EQ(f->isVisible(), f == frame) << f->objectName().toStdString();
        // The frame is 4 pixels larger than its field on each side.
        EXPECT_EQ(frame->geometry(), from->geometry().adjusted(-4, -4, 4, 4));
        // Return moves the focus to the next field in the chain.
        Press(from, Qt::Key_Return);
        EXPECT_EQ(Focused(w), Find(w, chain[i + 1]));
    }
    // The check box is outside the chain and carries no frame.
    w->chkRicontatta->setFocus();
    for (QWidget* f : frames)
        EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
}

TEST_F(CardWindow, FieldsTakeTheirKeysAndRewriteTheirText)
{
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"txtCarta", "4A5", "45"},
        {"txtCarta", "1 2-3.", "123"},
        {"txtPartitaIva", "0a1b2", "012"},
        {"txtCCP", "c/c 99", "99"},
        {"txtEsecutore", "rossi mario", "ROSSI MARIO"},
        {"txtComuneRes", "città", "CITTà"},
        {"txtIndirizzoRes", "via roma 1", "VIA ROMA 1"},
        {"txtSesso", "m", "M"},
        {"txtAA", "7x", "7X"},
        {"txtProvNasc", "mi", "MI"},
        {"txtProvRes", "zz", "ZZ"}, // a code not in the list is taken as it is
        // A blank is trimmed at once where it ends the text, so it cannot be
        // typed between two words.
        {"txtCodFisc", " rss mra ", "RSSMRA"},
        {"txtIban", "it60 ", "IT60"},
        {"txtEmail", " a b@c.it ", "ab@c.it"},
        {"txtCategoria", "soci ordinari ", "soci ordinari "},
        {"txtNote", " ciao ", " ciao "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        QWidget* field = Find(w, c.field);
        // Each case starts from a blank card so one case's text does not carry into the next.
        w->cmdNuovoClick();
        field->setFocus();
        Type(field, QString::fromUtf8(c.typed));
        const auto* edit = qobject_cast<QLineEdit*>(field);
        // A combo box has no text() of its own, so its text is read with currentText.
        const QString text = edit ? edit->text() : qobject_cast<QComboBox*>(field)->currentText();
        EXPECT_EQ(text, QString::fromUtf8(c.shown));
    }

    // The name is upper-cased letter by letter, at each key release.
    w->cmdNuovoClick();
    const QString typed = QStringLiteral("rossi");
    for (int i = 0; i < typed.size(); ++i) {
        Type(w->txtEsecutore, typed.mid(i, 1));
        EXPECT_EQ(w->txtEsecutore->text(), typed.left(i + 1).toUpper());
    }

    // Backspace, Delete and the arrows still edit a digits-only field.
    w->txtCarta->setFocus();
    w->txtCarta->clear();
    Type(w->txtCarta, QStringLiteral("123"));
    // Trace: "123" with the cursor at the end; Left puts it before 3 and Backspace takes the 2,
    // giving "13".
    Press(w->txtCarta, Qt::Key_Left);
    Press(w->txtCarta, Qt::Key_Backspace);
    EXPECT_EQ(w->txtCarta->text(), QStringLiteral("13"));
    // The cursor is now before 3; Left puts it before 1 and Delete takes the 1, giving "3".
    Press(w->txtCarta, Qt::Key_Left);
    Press(w->txtCarta, Qt::Key_Delete);
    EXPECT_EQ(w->txtCarta->text(), QStringLiteral("3"));
    // Right moves past the 3, so the 9 is added at the end: "39".
    Press(w->txtCarta, Qt::Key_Right);
    Type(w->txtCarta, QStringLiteral("9"));
    EXPECT_EQ(w->txtCarta->text(), QStringLiteral("39"));
}

TEST_F(CardWindow, ProvincesAndEmailAreTidiedOnLeaving)
{
    w->txtProvNasc->setEditText(QStringLiteral("t "));
    w->txtEmail->setText(QStringLiteral(" info@example.org  "));
    w->txtNote->setText(QStringLiteral("  resta così "));
    // Giving each field the focus and then moving it to the name makes each one lose the focus
    // once.
    for (QWidget* field : {static_cast<QWidget*>(w->txtProvNasc), static_cast<QWidget*>(w->txtEmail),
                           static_cast<QWidget*>(w->txtNote)}) {
        field->setFocus();
        w->txtEsecutore->setFocus();
    }
    // "t " becomes "T": trimmed and upper-cased on leaving.
    EXPECT_EQ(w->txtProvNasc->currentText(), QStringLiteral("T"));
    EXPECT_EQ(w->txtEmail->text(), QStringLiteral("info@example.org"));
    // The note keeps its blanks; only the province and e-mail are tidied.
    EXPECT_EQ(w->txtNote->text(), QStringLiteral("  resta così "));

    // A code picked from the list is the text stored.
    w->txtProvRes->setCurrentIndex(w->txtProvRes->findText(QStringLiteral("TO")));
    w->txtEsecutore->setText(QStringLiteral("BIANCHI"));
    click("cmdSalva");
    // Length byte 1 then the tidied code.
    EXPECT_EQ(archive().mid(TSchedaEsecutore::Offset(CardField::ProvNasc), 2), QByteArray("\x01T"));
    EXPECT_EQ(archive().mid(TSchedaEsecutore::Offset(CardField::ProvRes), 3), QByteArray("\x02TO"));
}

TEST_F(CardWindow, HintLineFollowsTheMouse)
{
    const struct {
        const char* control;
        const char* hint;
    } hints[] = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdFile", "Allega file alla scheda corrente."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdPDF", "Esporta la scheda in formato PDF."},
        {"cmdRicontatta", "Visualizza l'elenco dei beneficiari o esecutori da ricontattare."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"btnPartitaIva", "Controlla il numero di partita IVA."},
        {"btnCarta", "Controlla il numero di carta di credito."},
        {"btnIban", "Controlla l'IBAN."},
        {"chkRicontatta", "Annota che il beneficiario o l'esecutore è da ricontattare per questioni in sospeso."},
    };
    // For each control the hint must appear, survive moving over the listed fields, labels and
    // pictures, and clear over an empty area.
    for (const auto& h : hints) {
        SCOPED_TRACE(h.control);
        MoveOver(Find(w, h.control));
        EXPECT_EQ(w->panInfo->text(), QString::fromUtf8(h.hint));
        // Over fields, labels and pictures the hint stays.
        for (const char* keeper : {"txtNote", "txtProvRes", "lblCampo05", "imgSezione03", "icoEmail"})
            MoveOver(Find(w, keeper));
        EXPECT_EQ(w->panInfo->text(), QString::fromUtf8(h.hint));
        // Over the empty areas it goes.
        MoveOver(Find(w, "shpSezione02"));
        EXPECT_EQ(w->panInfo->text(), QString());
    }
    // Each of these areas clears a hint left by Salva.
    for (const char* clearer :
         {"shpContainer", "bkgSezione05", "panControlli", "imgDecoro", "shpFrecce", "lblPosizione"}) {
        SCOPED_TRACE(clearer);
        MoveOver(Find(w, "cmdSalva"));
        MoveOver(Find(w, clearer));
        EXPECT_EQ(w->panInfo->text(), QString());
    }
    MoveOver(Find(w, "cmdSalva"));
    // The window's own background clears the hint too.
    MoveOver(w);
    EXPECT_EQ(w->panInfo->text(), QString());
}

TEST_F(CardWindow, EmailButtonOpensAMessageToTheTrimmedAddress)
{
    w->txtEmail->setText(QStringLiteral("  mario.rossi@example.org "));
    click("btnEmail");
    // The second click has an empty address.
    w->txtEmail->clear();
    click("btnEmail");
    ASSERT_EQ(services.opened.size(), 2);
    // The address is trimmed before it goes into the mailto link.
    EXPECT_EQ(services.opened[0].arguments, QStringList{QStringLiteral("mailto:mario.rossi@example.org")});
    // No address still opens a message, without recipient.
    EXPECT_EQ(services.opened[1].arguments, QStringList{QStringLiteral("mailto:")});
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

// Every command is a picture that takes a click: the hand cursor over it.
TEST_F(CardWindow, EveryCommandIsAvailable)
{
    // Each command is a Picture whose cursor is the pointing hand.
    for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdFile", "cmdTrova", "cmdAnteprima", "cmdStampa",
                             "cmdPDF", "cmdRicontatta", "cmdEsporta", "cmdGuida", "cmdEsci", "btnEmail", "cmdPrimo",
                             "cmdUltimo", "btnCodFisc", "btnPartitaIva", "btnCarta", "btnIban"})
        EXPECT_EQ(Find<Picture>(w, name)->cursor().shape(), Qt::PointingHandCursor) << name;
}

TEST_F(CardWindow, HelpShowsTheTenParagraphs)
{
    // Captures the help the click opens instead of showing it.
    const ShownHelp help = HelpShownBy(services, [&] { click("cmdGuida"); });
    EXPECT_EQ(help.owner, w);
    EXPECT_EQ(help.title, QStringLiteral("Applicazione Archivio Anagrafico."));
    const QStringList& paragraphs = help.paragraphs;
    ASSERT_EQ(paragraphs.size(), 10);
    EXPECT_TRUE(paragraphs[0].startsWith(
        QStringLiteral("L'applicazione Archivio Anagrafico è utile per velocizzare la compilazione automatica")));
    EXPECT_TRUE(paragraphs[9].startsWith(
        QStringLiteral("La scheda di ogni singolo nominativo può essere stampata su carta o salvata")));
}

TEST_F(CardWindow, AttachmentsComeBackIntoTheCardAndAreSavedWithIt)
{
    w->lblFile02->setText(QStringLiteral("/home/a/ricevuta.pdf"));
    w->lblDesc02->setText(QStringLiteral("Ricevuta"));
    bool ran = false;
    // Runs when the next modal dialog opens, before the click returns; index 1 of the dialog's
    // rows is the second attachment.
    services.onNextModal([&](QDialog* d) {
        auto* a = qobject_cast<TfrmAllegaCartella*>(d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent(), w);
        EXPECT_EQ(a->lblMemory->text(), QStringLiteral("esecutori"));
        EXPECT_EQ(a->txtFile[1]->text(), QStringLiteral("/home/a/ricevuta.pdf"));
        EXPECT_EQ(a->txtDesc[1]->text(), QStringLiteral("Ricevuta"));
        a->txtFile[0]->setText(QStringLiteral("/home/a/contratto.pdf"));
        // Blanks around the description are dropped when the dialog's values come back.
        a->txtDesc[0]->setText(QStringLiteral(" Contratto "));
        // Applying copies the dialog's rows back into the window's labels.
        a->btnApplica->click();
        ran = true;
    });
    click("cmdFile");
    // Proves the attachment dialog was actually shown.
    ASSERT_TRUE(ran);
    EXPECT_EQ(attachments(),
              (QStringList{QStringLiteral("/home/a/contratto.pdf"), QStringLiteral("/home/a/ricevuta.pdf"), QString(),
                           QStringLiteral("Contratto"), QStringLiteral("Ricevuta"), QString()}));

    w->txtEsecutore->setText(QStringLiteral("VERDI ANNA"));
    click("cmdSalva");
    const QByteArray stored = card(1);
    const int file01 = TSchedaEsecutore::Offset(CardField::File01);
    const int desc01 = TSchedaEsecutore::Offset(CardField::Desc01);
    // Length byte 0x15 is 21, the characters of "/home/a/contratto.pdf".
    EXPECT_EQ(stored.mid(file01, 22), QByteArray("\x15/home/a/contratto.pdf"));
    // The literal is split because a hex escape would also take the C of "Contratto" as a digit;
    // length byte 9 matches the trimmed description.
    EXPECT_EQ(stored.mid(desc01, 10), QByteArray("\x09"
                                                 "Contratto"));
}

class CardSheetFromWindow : public CardWindow {
protected:
    // Fills the card with a name that has blanks around it, a date, an address, two causal lines
    // and a card number, all left unsaved.
    void fill()
    {
        w->txtEsecutore->setText(QStringLiteral("  ROSSI MARIO "));
        w->txtGG->setText(QStringLiteral("05"));
        w->txtMM->setText(QStringLiteral("11"));
        w->txtAA->setText(QStringLiteral("71"));
        w->txtComuneRes->setText(QStringLiteral("BOLOGNA"));
        w->txtProvRes->setEditText(QStringLiteral("BO"));
        w->txtCapRes->setText(QStringLiteral("40100"));
        w->txtCausale01->setText(QStringLiteral("Quota associativa"));
        w->txtCausale02->setText(QStringLiteral("SECONDO RIGO"));
        w->txtCarta->setText(QStringLiteral("4111"));
    }
    // Records each print or preview call with its prepared pages instead of printing.
    ScriptedPrint print;
};

TEST_F(CardSheetFromWindow, StampaAndAnteprimaShowTheWindowAsItStandsUnsaved)
{
    // A blank card: only the separators.
    print.setNextCancel();
    click("cmdStampa");
    ASSERT_EQ(print.calls.size(), 1);
    EXPECT_EQ(print.calls[0].kind, PrintCall::Print);
    EXPECT_FALSE(print.calls[0].printed);
    ASSERT_EQ(print.calls[0].pages.size(), 1u);
    const PreparedPage& blank = print.calls[0].pages[0];
    const struct {
        const char* memo;
        const char* text;
    } blankRows[] = {
        {"txtTitolo", "SCHEDA ANAGRAFICA"},
        {"titCampo01", "Cognome e nome:"},
        {"txtCampo01", ""},
        {"txtCampo02", "//"},
        {"txtCampo03", " "},
        {"txtCampo07", " "},
        {"txtCampo16", "N.   -  Scadenza: "},
        {"txtCampo21", "  -  Scadenza: "},
        {"txtCampo24", ""},
    };
    // Each named memo on the blank page holds only its fixed text and separators.
    for (const auto& r : blankRows) {
        const ReportMemo* m = blank.FindMemo(QLatin1String(r.memo));
        ASSERT_NE(m, nullptr) << r.memo;
        EXPECT_EQ(m->text, QLatin1String(r.text)) << r.memo;
    }

    fill();
    click("cmdAnteprima");
    ASSERT_EQ(print.calls.size(), 2);
    EXPECT_EQ(print.calls[1].kind, PrintCall::Preview);
    const PreparedPage& page = print.calls[1].pages.at(0);
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtCampo01"))->text, QStringLiteral("ROSSI MARIO"));
    // The date parts are joined with slashes.
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtCampo02"))->text, QStringLiteral("05/11/71"));
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtCampo07"))->text, QStringLiteral("BOLOGNA BO"));
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtCampo16"))->text, QStringLiteral("N. 4111  -  Scadenza: "));
    const QString text = ScriptedPrint::PdfText(print.calls[1].pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Quota associativa")));
    // The postal code and the second causal line do not appear on the sheet.
    EXPECT_FALSE(text.contains(QStringLiteral("40100")));
    EXPECT_FALSE(text.contains(QStringLiteral("SECONDO RIGO")));
    // Printing reads the window only.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));
    // The window's text is left with its blanks; only the sheet shows it trimmed.
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("  ROSSI MARIO "));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(CardSheetFromWindow, CreaPdfWritesTheFileAsksAndOpensItUnlessNo)
{
    // Where the card's PDF is written.
    const QString pdf = services.path(QStringLiteral("Esecutore.pdf"));
    fill();
    // The first export is answered no, so the file is written but not opened.
    services.dialogs.setNextAnswer(false);
    click("cmdPDF");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Question);
    EXPECT_EQ(services.dialogs.shown[0].text, kPdfDone);
    EXPECT_TRUE(services.opened.isEmpty());
    // Reads the PDF's text back with the pdftotext tool.
    const QString first =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(first.contains(QStringLiteral("ROSSI MARIO")));
    EXPECT_TRUE(first.contains(QStringLiteral("SCHEDA ANAGRAFICA")));
    EXPECT_FALSE(first.contains(QStringLiteral("40100")));
    // Reads the PDF's metadata with pdfinfo.
    const QString meta = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    EXPECT_TRUE(meta.contains(QStringLiteral("Marvelli")));
    EXPECT_TRUE(meta.contains(QStringLiteral("Scheda informativa")));
    // The card's PDF keeps its streams uncompressed, unlike a print to a file.
    const PdfStreamCounts streams = CountPdfStreams(ReadFileBytes(pdf));
    EXPECT_EQ(streams.contents, 1);
    EXPECT_EQ(streams.compressed, 0);

    // The next export replaces the file without asking, then opens it.
    w->txtEsecutore->setText(QStringLiteral("VERDI ANNA"));
    click("cmdPDF");
    ASSERT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_EQ(services.dialogs.shown[1].text, kPdfDone);
    // The yes answer opened the PDF by its path.
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0].arguments, QStringList{pdf});
    const QString second =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(second.contains(QStringLiteral("VERDI ANNA")));
    EXPECT_FALSE(second.contains(QStringLiteral("ROSSI MARIO")));
    // Exporting reads the window only and creates no archive.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.pro"))));
}

TEST_F(CardSheetFromWindow, APdfThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    // The folder refuses writes so the PDF cannot be written; where the file system cannot refuse
    // them, the test is skipped.
    ReadOnlyFolder readOnly(services.folder());
    if (!readOnly.ok())
        GTEST_SKIP() << "this file system cannot refuse writes";
    fill();
    click("cmdPDF");
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Error);
    // The error names the path it could not write.
    EXPECT_TRUE(services.dialogs.shown[0].text.contains(services.path(QStringLiteral("Esecutore.pdf"))));
    EXPECT_TRUE(services.opened.isEmpty());
    // No PDF is left behind and nothing is opened.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutore.pdf"))));
}
