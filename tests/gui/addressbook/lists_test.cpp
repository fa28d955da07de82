/*
 * Exercises the list windows that the program's windows open on a real card archive: the recontact
 * list, the card search, and the search used as a picker by the slip window and the summary menu.
 * ListTest logs in and writes the archive record by record. openFrom queues a callback through
 * services.onNextModal and then clicks the caller's button, so the test's code runs inside the
 * modal list while it is shown. The tests check sorting, quick find, printing through
 * ScriptedPrint, the busy cursor, and which card a double-click loads when several cards give the
 * same line: the caller must end as if it had loaded each of them in turn, the last one winning.
 */
#include "core/addressbook/cardline.h"
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/report/memotext.h"
#include "core/platform/text.h"
#include "core/slips/schedabollettino.h"
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/ricontatta.h"
#include "gui/addressbook/trovaesecutori.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/menuriepcosti.h"
#include "gui/widgets/listframe.h"
#include "support/lists.h"
#include "support/messages.h"
#include "support/program.h"
#include "support/qtprint.h"
#include "support/reports.h"
#include "support/scriptedprint.h"
#include "support/seams.h"
#include "support/tools.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Shown when quick find runs on a list that has no lines.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// A card with the given name, residence ROMA RM, the note, and the recontact flag as FlagText
// writes it. Every other field is left as a new card holds it, so two calls with the same
// arguments give the same CardLine, which the tests use to name the lines they expect.
TSchedaEsecutore Card(const QString& name, bool recontact = true, const QString& note = QString())
{
    TSchedaEsecutore c;
    c.Set(CardField::Esecutore, name);
    c.Set(CardField::ComuneRes, QStringLiteral("ROMA"));
    c.Set(CardField::ProvRes, QStringLiteral("RM"));
    c.Set(CardField::Note, note);
    c.Set(CardField::Ricontatta, FlagText(recontact));
    return c;
}

} // namespace

// The list windows opened from the program's own windows, on a real card archive.
class ListTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Starts the program, then logs in, since every list window is reached from the main menu.
        ProgramTest::SetUp();
        login();
    }
    void writeCards(const QList<TSchedaEsecutore>& cards)
    {
        // The records are fixed-size and simply joined, so card n starts at (n - 1) * kSize; an
        // empty list writes an empty archive.
        QByteArray bytes;
        for (const TSchedaEsecutore& c : cards)
            bytes.append(c.raw().data(), c.raw().size());
        writeFile(QStringLiteral("Esecutori.pro"), bytes);
    }
    // Makes the archive unreadable: a folder where the file should be.
    void breakArchive()
    {
        // A folder under the archive's name makes every later read of the archive fail.
        QFile::remove(services.path(QStringLiteral("Esecutori.pro")));
        // A failed mkdir is recorded as a fatal failure.
        ASSERT_TRUE(QDir().mkdir(services.path(QStringLiteral("Esecutori.pro"))));
    }
    // Clicks a window's button and acts on the list window it opens while it is shown.
    template <typename W = TListFrame>
    void openFrom(QWidget* caller, const char* button, const std::function<void(W*)>& act)
    {
        // Set inside the callback, so a button that opens no window is caught after the click.
        bool ran = false;
        services.onNextModal([&](QDialog* d) {
            // Any other class gives null here, and the ASSERT ends the callback.
            auto* w = qobject_cast<W*>(d);
            ASSERT_NE(w, nullptr);
            // The list window must be a child of the widget that opened it.
            EXPECT_EQ(w->parentWidget(), caller);
            ran = true;
            act(w);
        });
        QTest::mouseClick(Find(caller, button), Qt::LeftButton);
        EXPECT_TRUE(ran) << "no window opened from " << button;
        // The window is gone once it has closed.
        EXPECT_TRUE(caller->findChildren<TListFrame*>().isEmpty());
    }

    // Fills the search's filters (as pasted) and presses Cerca.
    static void search(TfrmTrovaEsecutori* s, std::initializer_list<std::pair<CardField, QString>> typed = {})
    {
        // setText puts each text in at once, as a paste does, sending no keystrokes.
        for (const auto& [field, text] : typed)
            s->filter(field)->setText(text);
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
    }
    // Searches with no filter and double-clicks the line of a card.
    static void pick(TfrmTrovaEsecutori* s, const TSchedaEsecutore& card)
    {
        search(s);
        // The row is found by the card's line; where several cards give that line, indexOf gives
        // the first of them.
        const int row = int(Shown(s).indexOf(CardLine(card)));
        ASSERT_GE(row, 0);
        DoubleClickLine(s, row);
        // A double-click on a line closes the picker.
        EXPECT_FALSE(s->isVisible());
    }
};

// The card window and the windows it opens.
class ListWindows : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // Every ListWindows test starts with the card window shown from the main menu.
        QTest::mouseClick(Find(flow->frmAvvio(), "imgAnagrafica"), Qt::LeftButton);
        card = flow->frmEsecutori();
        ASSERT_TRUE(card->isVisible());
    }
    void openRecontact(const std::function<void(TListFrame*)>& act)
    {
        // The recontact list, a plain TListFrame, opened from cmdRicontatta.
        openFrom<TListFrame>(card, "cmdRicontatta", act);
    }
    void openSearch(const std::function<void(TfrmTrovaEsecutori*)>& act)
    {
        // The card search, opened from cmdTrova.
        openFrom<TfrmTrovaEsecutori>(card, "cmdTrova", act);
    }

    // The card window the tests type into, save from and load into.
    TfrmEsecutori* card = nullptr;
};

TEST_F(ListWindows, RecontactListShowsTheFlaggedCardsSortedInTheSharedFrame)
{
    // ROSSI MARIO is not flagged and must not be listed; the others mix lower, upper and mixed
    // case and an accented capital.
    writeCards({Card(QStringLiteral("verdi anna")), Card(QStringLiteral("ROSSI MARIO"), false),
                Card(QStringLiteral("BIANCHI LUCA")), Card(QStringLiteral("\u00c8RBA CARLO")),
                Card(QStringLiteral("Zeta Bruno"))});
    openRecontact([&](TListFrame* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("TfrmRicontatta"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral(" Riepilogo beneficiari o esecutori da ricontattare"));
        EXPECT_EQ(f->size(), QSize(862, 560));
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(f->panContainer->size(), QSize(833, 529));
        EXPECT_EQ(f->lstRecords->size(), QSize(801, 273));
        // Centred on the screen.
        const QPoint centre = f->screen()->availableGeometry().center();
        // The frame's centre may be one pixel off the screen's centre.
        EXPECT_LE((f->frameGeometry().center() - centre).manhattanLength(), 1);

        // BIANCHI, verdi, Zeta, then ÈRBA: the lines compare without regard to case, so verdi
        // comes before Zeta, and the accented capital comes after every plain letter.
        EXPECT_EQ(Shown(f), QStringList({CardLine(Card(QStringLiteral("BIANCHI LUCA"))),
                                         CardLine(Card(QStringLiteral("verdi anna"))),
                                         CardLine(Card(QStringLiteral("Zeta Bruno"))),
                                         CardLine(Card(QStringLiteral("\u00c8RBA CARLO")))}));
        // No line is current when the list opens.
        EXPECT_EQ(f->lstRecords->CurrentLine(), -1);
        EXPECT_TRUE(f->lstRecords->uniformItemSizes());
        EXPECT_EQ(f->lstRecords->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(f->lstRecords->font().pointSize(), 11);
        EXPECT_EQ(f->lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The lines are 1400 wide: the list scrolls sideways.
        EXPECT_EQ(f->lstRecords->sizeHintForIndex(f->lstRecords->model()->index(0, 0)).width(), 1400);
        // The quick-find field has the focus on opening.
        EXPECT_EQ(Focused(f), f->txtTrova);
        for (const char* name :
             {"imgLogo", "lblRigo01", "lblRigo02", "txtTrova", "btnTrova", "lblRigo03", "btnChiudi", "btnStampa"})
            EXPECT_TRUE(Find(f, name)->isVisible()) << name;
        EXPECT_EQ(f->lblRigo03->text(),
                  QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
        // Escape does not close it; Chiudi does, and empties the list.
        QTest::keyClick(f->lstRecords, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        QTest::mouseClick(f->btnChiudi, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        // Closing empties the list, which is checked after the window is hidden.
        EXPECT_TRUE(Shown(f).isEmpty());
    });
    // Exactly one modal window opened during the test.
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("TfrmRicontatta")}));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(ListWindows, ACardTickedAndSavedInTheCardWindowAppearsAtTheNextOpening)
{
    writeCards({Card(QStringLiteral("ROSSI MARIO"), false)});
    // Not flagged yet, so the list is empty.
    openRecontact([&](TListFrame* f) { EXPECT_TRUE(Shown(f).isEmpty()); });
    // cmdPrimo loads the first card; ticking its box and saving writes the flag into the archive.
    QTest::mouseClick(Find(card, "cmdPrimo"), Qt::LeftButton);
    card->chkRicontatta->setChecked(true);
    QTest::mouseClick(Find(card, "cmdSalva"), Qt::LeftButton);
    // The list reads the archive again at each opening, so the saved flag shows at once.
    openRecontact(
        [&](TListFrame* f) { EXPECT_EQ(Shown(f), QStringList({CardLine(Card(QStringLiteral("ROSSI MARIO")))})); });
}

TEST_F(ListWindows, QuickFindThroughTheWindow)
{
    QList<TSchedaEsecutore> cards;
    for (const char* name : {"ANNA ABC", "BRUNO", "CARLO abc", "DARIO", "ELENA", "FRANCO", "GINO", "ILARIA", "LUCA",
                             "MARCO", "NADIA Abc", "OSCAR"})
        cards << Card(QLatin1String(name));
    writeCards(cards);
    openRecontact([&](TListFrame* f) {
        FindInList(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
        FindInList(f, QStringLiteral("ABC"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 2);
        FindInList(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        FindInList(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
        // The user clicks a line and the search goes on after it.
        ClickLine(f, 9);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 9);
        FindInList(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        // Return in the find field moves to Trova without searching.
        f->txtTrova->setText(QStringLiteral("oscar"));
        f->txtTrova->setFocus();
        QTest::keyClick(f->txtTrova, Qt::Key_Return);
        EXPECT_EQ(Focused(f), f->btnTrova);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        // Return again, now on the button, searches.
        Press(f->btnTrova, Qt::Key_Return);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 11);
        // Not found: the current line stays.
        FindInList(f, QStringLiteral("zeta"));
        // A text that no line holds leaves the current line where it was.
        EXPECT_EQ(f->lstRecords->CurrentLine(), 11);
        QTest::mouseClick(f->btnChiudi, Qt::LeftButton);
    });
    // The remembered text is emptied at every opening: "abc" starts at the top again.
    openRecontact([&](TListFrame* f) {
        FindInList(f, QString());
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0); // an empty text selects the first line only
        FindInList(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
    });
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(ListWindows, QuickFindOnAnEmptyListSaysSoAndTheListStillPrints)
{
    // The only card is not flagged, so the list opens empty.
    writeCards({Card(QStringLiteral("ROSSI"), false)});
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) {
        FindInList(f, QStringLiteral("rossi"));
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
        EXPECT_EQ(services.dialogs.shown[0].text, kEmptyList);
        // Printing an empty list is still allowed and leaves the window open.
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
    });
    ASSERT_EQ(print.calls.size(), 1);
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    // (pdftotext may read "fi" as one ligature.)
    EXPECT_TRUE(text.contains(QStringLiteral("esecutori da ricontattare"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stampa eseguita in data")));
    // The unflagged card is not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("ROSSI")));
}

TEST_F(ListWindows, ADoubleClickLoadsTheLastEqualCardOfTheWholeArchive)
{
    // Names equal in their first 23 characters give the same line; the
    // later card is not flagged, and still it is what the card window shows.
    const QString stem = QStringLiteral("ASSOCIAZIONE AMICI DEL ");
    // Not flagged, so MARE is not listed; its e-mail tells the two cards apart once loaded.
    TSchedaEsecutore later = Card(stem + QStringLiteral("MARE"), false);
    later.Set(CardField::Email, QStringLiteral("mare@example.org"));
    writeCards(
        {Card(QStringLiteral("BIANCHI")), Card(stem + QStringLiteral("LAGO")), Card(QStringLiteral("VERDI")), later});
    // Unsaved text in the card window, which the load replaces.
    card->txtEsecutore->setText(QStringLiteral("NON SALVATO"));
    openRecontact([&](TListFrame* f) {
        // Three lines: BIANCHI, VERDI and the flagged LAGO card, whose line equals MARE's because
        // the two names agree in their first 23 characters.
        ASSERT_EQ(Shown(f).size(), 3);
        // The ASSOCIAZIONE line sorts first.
        ASSERT_EQ(Shown(f)[0], CardLine(later));
        DoubleClickLine(f, 0);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(card->txtEsecutore->text(), stem + QStringLiteral("MARE"));
    EXPECT_EQ(card->txtEmail->text(), QStringLiteral("mare@example.org"));
    EXPECT_FALSE(card->chkRicontatta->isChecked());
    // lblPosizione holds the loaded card's 1-based position in the archive: MARE is the fourth
    // record.
    EXPECT_EQ(card->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());

    // A save now overwrites card 4 instead of adding one.
    const qint64 before = fileBytes(QStringLiteral("Esecutori.pro")).size();
    card->txtNote->setText(QStringLiteral("RIVISTA"));
    QTest::mouseClick(Find(card, "cmdSalva"), Qt::LeftButton);
    const QByteArray after = fileBytes(QStringLiteral("Esecutori.pro"));
    EXPECT_EQ(after.size(), before);
    TSchedaEsecutore stored;
    // Record 4 starts at 3 * kSize.
    std::copy_n(after.constData() + 3 * TSchedaEsecutore::kSize, TSchedaEsecutore::kSize, stored.raw().data());
    EXPECT_EQ(stored.Get(CardField::Note), QStringLiteral("RIVISTA"));
}

TEST_F(ListWindows, ADoubleClickWithoutALineClosesSilentlyAndOnAFailingArchiveSaysSo)
{
    writeCards({Card(QStringLiteral("BIANCHI")), Card(QStringLiteral("ROSSI"))});
    card->txtEsecutore->setText(QStringLiteral("COM'ERA"));
    // Below the last line: no line is current.
    openRecontact([&](TListFrame* f) {
        // y = 250 lies below the two lines, where no line is.
        QTest::mouseDClick(f->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(20, 250));
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    // The archive cannot be read again: nothing is loaded, and the list says so.
    openRecontact([&](TListFrame* f) {
        ClickLine(f, 1);
        breakArchive();
        DoubleClickLine(f, 1);
        EXPECT_FALSE(f->isVisible());
    });
    // The message comes from the list, named here as the window that showed it, not from the card
    // window.
    expectOnePlainMessage(kAccess, QStringLiteral("TfrmRicontatta"));
    EXPECT_EQ(card->txtEsecutore->text(), QStringLiteral("COM'ERA"));
    // Nothing was loaded, so the position label is empty.
    EXPECT_TRUE(card->lblPosizione->text().isEmpty());
}

TEST_F(ListWindows, AnUnreadableArchiveOpensNoRecontactListAndTheCardWindowSaysSo)
{
    breakArchive();
    card->txtEsecutore->setText(QStringLiteral("COM'ERA"));
    ScriptedPrint print;
    QTest::mouseClick(Find(card, "cmdRicontatta"), Qt::LeftButton);
    // The archive is read before the list would open, so no modal window appears.
    EXPECT_TRUE(services.modalClasses.isEmpty());
    expectOnePlainMessage(kAccess, QStringLiteral("frmEsecutori"));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtEsecutore->text(), QStringLiteral("COM'ERA"));
    // Nothing is printed.
    EXPECT_TRUE(print.calls.isEmpty());
}

TEST_F(ListWindows, PrintingThreeLinesSizesTheMemoAndCancellingPrintsNothing)
{
    writeCards({Card(QStringLiteral("CARLO")), Card(QStringLiteral("anna")), Card(QStringLiteral("BRUNO"))});
    ScriptedPrint print;
    // The first print dialog is cancelled: nothing is printed and no PDF is made.
    print.setNextCancel();
    openRecontact([&](TListFrame* f) {
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
    });
    ASSERT_EQ(print.calls.size(), 2);
    EXPECT_FALSE(print.calls[0].printed);
    EXPECT_TRUE(print.calls[0].pdf.isEmpty());
    const PrintCall& printed = print.calls[1];
    EXPECT_TRUE(printed.printed);
    EXPECT_EQ(printed.reportName, QStringLiteral("Riepilogo schede"));
    ASSERT_EQ(printed.pages.size(), 1u);
    const ReportMemo* memo = printed.pages[0].FindMemo(QStringLiteral("txtRiepilogo"));
    ASSERT_NE(memo, nullptr);
    // The memo is as tall as three lines need: 38.466 units, turned into millimetres at 96 units
    // to the inch.
    EXPECT_NEAR(memo->rect.height(), 38.466 * 25.4 / 96, 1e-6);
    // Printed in the list's order, case ignored: anna, BRUNO, CARLO.
    EXPECT_EQ(memo->Lines(),
              QStringList({CardLine(Card(QStringLiteral("anna"))), CardLine(Card(QStringLiteral("BRUNO"))),
                           CardLine(Card(QStringLiteral("CARLO")))}));
    // The band is 10 units taller than the memo: the footer starts below it.
    const ReportMemo* footer = printed.pages[0].FindMemo(QStringLiteral("txtPagina"));
    ASSERT_NE(footer, nullptr);
    // 48.466 is the memo's 38.466 plus the band's extra 10 units, converted the same way, with the
    // 2.0 added as it stands.
    EXPECT_NEAR(footer->rect.top() - memo->rect.top(), 48.466 * 25.4 / 96 + 2.0, 1e-6);
}

TEST_F(ListWindows, ALongListPrintsOnSeveralPagesEveryLineOnceInOrderAndTheFooterOnce)
{
    // A fixed clock makes the footer's date and time known in advance.
    FixedClock clock(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7)));
    QList<TSchedaEsecutore> cards;
    // Written from 200 down to 1, so the ascending print order can only come from sorting; the
    // numbers are zero-padded to three digits, so their text order is their numeric order.
    for (int i = 200; i >= 1; --i)
        cards << Card(QStringLiteral("SOCIO %1").arg(i, 3, 10, QLatin1Char('0')));
    writeCards(cards);
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) { QTest::mouseClick(f->btnStampa, Qt::LeftButton); });
    ASSERT_EQ(print.calls.size(), 1);
    // More than three pages.
    EXPECT_GT(print.calls[0].pages.size(), 3u);
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    qsizetype at = 0;
    for (int i = 1; i <= 200; ++i) {
        const QString name = QStringLiteral("SOCIO %1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(name), 1) << name.toStdString();
        const qsizetype next = text.indexOf(name);
        // Each name comes after the one before it, so no line is repeated or lost across pages.
        EXPECT_GT(next, at) << name.toStdString() << " out of order";
        at = next;
    }
    EXPECT_EQ(text.count(QStringLiteral("Stampa eseguita in data 04/03/2025 alle ore 09:05:07")), 1);
    // The footer comes after the last line.
    EXPECT_GT(text.indexOf(QStringLiteral("Stampa eseguita")), at);
    // The title prints once, not on every page.
    EXPECT_EQ(text.count(QStringLiteral("esecutori da ricontattare")), 1);
}

// The printed list says what the list shows: a note that looks like the
// report's date and time prints as stored, and a damaged note with a line
// break stays on its card's line, shown and printed with a blank there.
TEST_F(ListWindows, EveryCardPrintsOnOneLineWithItsNoteAsStored)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(17, 26, 14)));
    const TSchedaEsecutore dated = Card(QStringLiteral("ROSSI"), true, QStringLiteral("nota [DATE] e [TIME]"));
    const TSchedaEsecutore broken = Card(QStringLiteral("VERDI"), true, QStringLiteral("prima\nseconda"));
    // The damaged note really puts a line break into the card's line.
    ASSERT_TRUE(CardLine(broken).contains(QLatin1Char('\n')));
    writeCards({dated, broken, Card(QStringLiteral("ZETA"))});
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) {
        ASSERT_EQ(Shown(f), QStringList({CardLine(dated), CardLine(broken), CardLine(Card(QStringLiteral("ZETA")))}));
        EXPECT_EQ(f->lstRecords->model()->index(1, 0).data().toString(),
                  CardLine(broken).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    });
    ASSERT_EQ(print.calls.size(), 1);
    const QStringList printed = ScriptedPrint::PdfText(print.calls[0].pdf).split(QLatin1Char('\n'));
    // The first printed line holding the name, with its runs of white space folded into single
    // blanks by simplified().
    auto lineOf = [&printed](const QString& name) {
        for (const QString& l : printed)
            if (l.contains(name))
                return l.simplified();
        return QString();
    };
    const std::string all = printed.join(QLatin1Char('\n')).toStdString();
    // The note's bracketed words print as stored and are not replaced by the report's date and
    // time.
    EXPECT_TRUE(lineOf(QStringLiteral("ROSSI")).endsWith(QStringLiteral("nota [DATE] e [TIME]"))) << all;
    EXPECT_TRUE(lineOf(QStringLiteral("VERDI")).endsWith(QStringLiteral("prima seconda"))) << all;
    EXPECT_TRUE(lineOf(QStringLiteral("ZETA")).contains(QStringLiteral("ROMA RM"))) << all;
    // Only the footer carries the fixed clock's date and time.
    EXPECT_EQ(lineOf(QStringLiteral("Stampa eseguita")),
              QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 17:26:14"));
}

// A soft hyphen (byte 0xAD) in a name takes its cell like any character: it
// shows as a hyphen, and every later column stays where the other lines have
// it, in the window as on paper; the quick find finds the hyphen it shows.
TEST_F(ListWindows, ASoftHyphenKeepsItsCellInTheWindowAndOnPaper)
{
    const TSchedaEsecutore hyphen = Card(QStringLiteral("ROS\u00ADSI"));
    const TSchedaEsecutore plain = Card(QStringLiteral("ROSSA"));
    ASSERT_TRUE(CardLine(hyphen).contains(QChar::SoftHyphen));
    // The soft hyphen counts as one character, so both lines have the same length.
    ASSERT_EQ(CardLine(hyphen).size(), CardLine(plain).size());
    writeCards({hyphen, plain});
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) {
        // ROSSA sorts before ROS-SI.
        ASSERT_EQ(Shown(f), QStringList({CardLine(plain), CardLine(hyphen)}));
        const QString shownPlain = f->lstRecords->model()->index(0, 0).data().toString();
        const QString shownHyphen = f->lstRecords->model()->index(1, 0).data().toString();
        // The list shows the soft hyphen as a plain hyphen.
        EXPECT_EQ(shownHyphen, CardLine(hyphen).replace(QChar::SoftHyphen, QLatin1Char('-')));
        // The municipality's column starts at the same place in both lines.
        const qsizetype column = shownPlain.indexOf(QStringLiteral("ROMA"));
        ASSERT_GT(column, 0);
        EXPECT_EQ(shownHyphen.indexOf(QStringLiteral("ROMA")), column);
        const QFontMetricsF metrics(f->lstRecords->font());
        // The same character index and the same width in the list's font: the hyphen takes exactly
        // one cell.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(shownHyphen.left(column)),
                         metrics.horizontalAdvance(shownPlain.left(column)));
        // "Trova" finds the line by what it shows.
        FindInList(f, QStringLiteral("ros-si"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 1);
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    });
    ASSERT_EQ(print.calls.size(), 1);
    const QStringList printed = ScriptedPrint::PdfText(print.calls[0].pdf).split(QLatin1Char('\n'));
    QString lineHyphen, linePlain;
    for (const QString& l : printed) {
        if (l.contains(QStringLiteral("ROS-SI")))
            lineHyphen = l;
        if (l.contains(QStringLiteral("ROSSA")))
            linePlain = l;
    }
    ASSERT_FALSE(lineHyphen.isEmpty()) << printed.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(linePlain.isEmpty());
    // In the PDF text too, the name and the residence start at the same place on both lines.
    EXPECT_EQ(lineHyphen.indexOf(QStringLiteral("ROS-SI")), linePlain.indexOf(QStringLiteral("ROSSA")));
    EXPECT_EQ(lineHyphen.indexOf(QStringLiteral("ROMA RM")), linePlain.indexOf(QStringLiteral("ROMA RM")));
    // On paper: the memo lays the line out with the hyphen in its cell.
    const ReportMemo* memo = print.calls[0].pages.at(0).FindMemo(QStringLiteral("txtRiepilogo"));
    ASSERT_NE(memo, nullptr);
    // LayoutMemoText gives the lines the memo lays out, and OneCellPerCharacter is the expected
    // form of the hyphen line.
    const QStringList laid = LayoutMemoText(*memo).lines;
    ASSERT_EQ(laid.size(), 2);
    EXPECT_EQ(laid[1], OneCellPerCharacter(CardLine(hyphen)));
    // Both laid-out lines are equally wide in the memo's font.
    EXPECT_DOUBLE_EQ(TextWidth(memo->font, laid[1]), TextWidth(memo->font, laid[0]));
}

// While the program reads the archive through and while it lays out the
// printed list, the busy cursor shows; it is gone before the print dialog
// and once the work is done (the scripted boxes and printer check that no
// dialog ever comes up under it).
TEST_F(ListWindows, TheBusyCursorShowsWhileTheArchiveIsReadOrTheListLaidOut)
{
    writeCards({Card(QStringLiteral("ROSSI")), Card(QStringLiteral("VERDI"))});
    // The shape of the override cursor, or -1 when none is set.
    auto cursorNow = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? int(c->shape()) : -1;
    };
    QList<int> searching, preparing, loading;
    // The printed list reads the clock while it is laid out, so the cursor shown at that moment is
    // recorded.
    const SeamGuard clock(&SetClockForTests, [&] {
        preparing << cursorNow();
        return QDateTime(QDate(2026, 12, 12), QTime(17, 26, 14));
    });
    ScriptedPrint print;
    openSearch([&](TfrmTrovaEsecutori* s) {
        // The model's reset marks the moment the search puts its lines in.
        QObject::connect(s->lstRecords->model(), &QAbstractItemModel::modelAboutToBeReset, s,
                         [&] { searching << cursorNow(); });
        search(s);
        QTest::mouseClick(s->btnStampa, Qt::LeftButton);
        // A change in the card window's name field marks the load of the picked card.
        QObject::connect(card->txtEsecutore, &QLineEdit::textChanged, s, [&] { loading << cursorNow(); });
        DoubleClickLine(s, 1);
    });
    // The lines go in under it (later resets only widen the lines or empty the list).
    ASSERT_FALSE(searching.isEmpty());
    EXPECT_EQ(searching.first(), Qt::WaitCursor);
    // The clock is read exactly once, under the wait cursor.
    EXPECT_EQ(preparing, QList<int>{Qt::WaitCursor});
    ASSERT_FALSE(loading.isEmpty());
    // The last change of the name field happens under the wait cursor.
    EXPECT_EQ(loading.last(), Qt::WaitCursor);
    EXPECT_EQ(print.calls.size(), 1);
    EXPECT_EQ(card->txtEsecutore->text(), QStringLiteral("VERDI"));
    // No override cursor is left once the work is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// A card with just the given fields set; unlike Card it sets no residence and no flag.
TSchedaEsecutore Person(std::initializer_list<std::pair<CardField, QString>> fields)
{
    TSchedaEsecutore c;
    for (const auto& [f, text] : fields)
        c.Set(f, text);
    return c;
}

} // namespace

TEST_F(ListWindows, SearchOpensOnItsFiltersAndCercaShowsEveryCardSortedWithTheCount)
{
    writeCards({Card(QStringLiteral("ROSSI MARIO")), Card(QStringLiteral("bianchi luca"), false),
                Card(QStringLiteral("VERDI ANNA"))});
    openSearch([&](TfrmTrovaEsecutori* s) {
        EXPECT_EQ(s->objectName(), QStringLiteral("TfrmTrovaEsecutori"));
        EXPECT_EQ(s->windowTitle(), QStringLiteral(" Trova beneficiari ed esecutori in archivio"));
        EXPECT_EQ(s->lblMemory->text(), QStringLiteral("esecutori"));
        EXPECT_TRUE(s->panAvvio->isVisible());
        // Before Cerca only the filter panel shows.
        EXPECT_FALSE(s->panContainer->isVisible());
        const QRect filterPanel = s->panAvvio->geometry();
        EXPECT_FALSE(s->lblAttendere->isVisible());
        EXPECT_EQ(Focused(s), s->filter(CardField::Esecutore));
        EXPECT_TRUE(Find(s, "effEsecutore")->isVisible());
        // Return runs through the ten filters and from the note back to the name.
        QStringList chain;
        // kCardFilters presses of Return walk the focus through every filter and back to the
        // first.
        for (int i = 0; i < kCardFilters; ++i) {
            Press(Focused(s), Qt::Key_Return);
            chain << Focused(s)->objectName();
        }
        EXPECT_EQ(chain, QStringList({"txtCategoria", "txtPartitaIva", "txtCodFisc", "txtComuneNasc", "txtComuneRes",
                                      "txtNumDoc", "txtCCP", "txtCausale01", "txtNote", "txtEsecutore"}));
        // The marker that showed beside the focused name filter is hidden for the note, which the
        // focus has left.
        EXPECT_FALSE(Find(s, "effNote")->isVisible());
        // Filter 1 at the top left, 2 beside it, 9 and 10 across.
        const QRect name = s->filter(CardField::Esecutore)->geometry();
        EXPECT_EQ(s->filter(CardField::Categoria)->y(), name.y());
        EXPECT_GT(s->filter(CardField::Categoria)->x(), name.right());
        EXPECT_EQ(s->filter(CardField::PartitaIva)->x(), name.x());
        EXPECT_GT(s->filter(CardField::Causale01)->width(), 2 * name.width());

        // The wait text shows as soon as the button goes down.
        QTest::mousePress(s->btnCerca, Qt::LeftButton);
        EXPECT_TRUE(s->lblAttendere->isVisible());
        QTest::mouseRelease(s->btnCerca, Qt::LeftButton);
        // lblConta counts the filters in use, and none is in use here.
        EXPECT_EQ(s->lblConta->text(), QStringLiteral("0"));
        EXPECT_TRUE(s->panContainer->isVisible());
        EXPECT_FALSE(s->panAvvio->isVisible());
        // The result panel takes the filter panel's place and geometry.
        EXPECT_EQ(s->panContainer->geometry(), filterPanel);
        EXPECT_EQ(s->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 3 schede."));
        // The unflagged card is listed too: the search lists every card, sorted without regard to
        // case.
        EXPECT_EQ(Shown(s), QStringList({CardLine(Card(QStringLiteral("bianchi luca"))),
                                         CardLine(Card(QStringLiteral("ROSSI MARIO"))),
                                         CardLine(Card(QStringLiteral("VERDI ANNA")))}));
        // After Cerca the focus goes to the quick-find field, and no line is current.
        EXPECT_EQ(Focused(s), s->txtTrova);
        EXPECT_EQ(s->lstRecords->CurrentLine(), -1);
        QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
        EXPECT_FALSE(s->isVisible());
        EXPECT_FALSE(s->lblAttendere->isVisible());
    });
    // An empty archive: nothing listed and the count says 0; one card, "1 schede.".
    writeCards({});
    openSearch([&](TfrmTrovaEsecutori* s) {
        search(s);
        EXPECT_TRUE(Shown(s).isEmpty());
        EXPECT_EQ(s->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
        // Quick find on an empty result gives the empty-list message.
        FindInList(s, QStringLiteral("x"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    });
    writeCards({Card(QStringLiteral("ROSSI MARIO"))});
    openSearch([&](TfrmTrovaEsecutori* s) {
        search(s, {{CardField::Esecutore, QStringLiteral("mario")}});
        // The sentence says "schede" even for one card.
        EXPECT_EQ(s->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 1 schede."));
        QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
    });
    // Chiudi on the filter panel closes too.
    openSearch([&](TfrmTrovaEsecutori* s) {
        // btnAnnulla closes the window from the filter panel.
        QTest::mouseClick(s->btnAnnulla, Qt::LeftButton);
        EXPECT_FALSE(s->isVisible());
    });
}

TEST_F(ListWindows, SearchFiltersListOnlyTheCardsInWhichEveryFilterInUseOccurs)
{
    writeCards({
        Person({{CardField::Esecutore, QStringLiteral("ROSSI MARIO")}, {CardField::ComuneRes, QStringLiteral("ROMA")}}),
        Person({{CardField::Esecutore, QStringLiteral("MARIOTTI ELENA")},
                {CardField::ComuneRes, QStringLiteral("MILANO")}}),
        Person({{CardField::Esecutore, QStringLiteral("DEL MARIO ANNA")}, {CardField::CCP, QStringLiteral("991234")}}),
        Person({{CardField::Esecutore, QStringLiteral("BIANCHI LUCA")},
                {CardField::ComuneRes, QStringLiteral("ROMA")},
                {CardField::CCP, QStringLiteral("12345678")}}),
    });
    const struct {
        const char* what;
        std::initializer_list<std::pair<CardField, QString>> filters;
        // What lblConta must show.
        int inUse;
        QStringList names; // sorted
    } cases[] = {
        {"three letters anywhere in the name, any case",
         {{CardField::Esecutore, QStringLiteral("Ari")}},
         1,
         {"DEL MARIO ANNA", "MARIOTTI ELENA", "ROSSI MARIO"}},
        {"two filters: both must occur",
         {{CardField::Esecutore, QStringLiteral("mario")}, {CardField::ComuneRes, QStringLiteral("roma")}},
         2,
         {"ROSSI MARIO"}},
        {"a filter of blanks only is not in use",
         {{CardField::Esecutore, QStringLiteral("mario")}, {CardField::Categoria, QStringLiteral("   ")}},
         1,
         {"DEL MARIO ANNA", "MARIOTTI ELENA", "ROSSI MARIO"}},
        {"a trailing blank must occur too", {{CardField::Esecutore, QStringLiteral("MARIO ")}}, 1, {"DEL MARIO ANNA"}},
        {"an account filter anywhere in the account",
         {{CardField::CCP, QStringLiteral("1234")}},
         1,
         {"BIANCHI LUCA", "DEL MARIO ANNA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openSearch([&](TfrmTrovaEsecutori* s) {
            search(s, c.filters);
            EXPECT_EQ(s->lblConta->text(), QString::number(c.inUse));
            QStringList names;
            for (const QString& line : Shown(s))
                names << Trim(line.left(23));
            EXPECT_EQ(names, c.names);
            QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
        });
    }
    // Typed rather than pasted, the same.
    openSearch([&](TfrmTrovaEsecutori* s) {
        // Typed key by key, the filter gives the same result as pasted.
        Type(s->filter(CardField::Esecutore), QStringLiteral("rossi"));
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
        EXPECT_EQ(Shown(s).size(), 1);
        QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
    });
}

TEST_F(ListWindows, ThePickerLoadsTheWholeCardWithItsNumberAndPrintsUnderItsTitle)
{
    const QString stem = QStringLiteral("ASSOCIAZIONE AMICI DEL ");
    TSchedaEsecutore first = Card(stem + QStringLiteral("LAGO"));
    first.Set(CardField::Email, QStringLiteral("lago@example.org"));
    TSchedaEsecutore later = Card(stem + QStringLiteral("MARE"));
    later.Set(CardField::Email, QStringLiteral("mare@example.org"));
    later.Set(CardField::File01, QStringLiteral("/tmp/statuto.pdf"));
    writeCards({first, Card(QStringLiteral("ROSSI")), later});
    ScriptedPrint print;
    openSearch([&](TfrmTrovaEsecutori* s) {
        search(s);
        ASSERT_EQ(Shown(s).size(), 3);
        // LAGO and MARE give equal lines.
        EXPECT_EQ(Shown(s)[0], Shown(s)[1]);
        QTest::mouseClick(s->btnStampa, Qt::LeftButton);
        // The second of the two equal lines is clicked; MARE, the third record, is loaded whole,
        // attachment included.
        DoubleClickLine(s, 1);
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(card->txtEsecutore->text(), stem + QStringLiteral("MARE"));
    EXPECT_EQ(card->txtEmail->text(), QStringLiteral("mare@example.org"));
    EXPECT_EQ(card->lblFile01->text(), QStringLiteral("/tmp/statuto.pdf"));
    EXPECT_TRUE(card->chkRicontatta->isChecked());
    // MARE is the third record.
    EXPECT_EQ(card->lblPosizione->text(), QStringLiteral("3"));
    ASSERT_EQ(print.calls.size(), 1);
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Riepilogo beneficiari ed esecutori"))) << text.toStdString();
    // Both equal lines print.
    EXPECT_EQ(text.count(QStringLiteral("ASSOCIAZIONE AMICI DEL")), 2);
}

// The slip window and the picker of its payer and payee.
class SlipPicker : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        QTest::mouseClick(Find(flow->frmAvvio(), "imgBollettino"), Qt::LeftButton);
        slip = flow->frmBollettino();
        ASSERT_TRUE(slip->isVisible());
        // Opens year 2024 so that the slip's fields are shown.
        slip->txtAnno->setText(QStringLiteral("2024"));
        slip->btnApri->click();
        ASSERT_TRUE(slip->panContainer->isVisible());
        // Every field holds something of its own, to see what the picker leaves.
        for (QLineEdit* e : slip->panContainer->findChildren<QLineEdit*>())
            e->setText(QStringLiteral("prima ") + e->objectName());
        // A number of its own, which a pick must leave as it is.
        slip->lblPosizione->setText(QStringLiteral("7"));
        // The focus is in the note, and a pick must bring it back there.
        slip->txtNote->setFocus();
    }
    // Every edit's text by name.
    QMap<QString, QString> fields() const
    {
        // Keyed by objectName, so two snapshots compare field by field.
        QMap<QString, QString> out;
        for (QLineEdit* e : slip->panContainer->findChildren<QLineEdit*>())
            out[e->objectName()] = e->text();
        return out;
    }
    TfrmBollettino* slip = nullptr;
};

TEST_F(SlipPicker, EachModeWritesItsFieldsWholeAndTouchesNothingElse)
{
    const QString longName = QStringLiteral("ASSOCIAZIONE CULTURALE AMICI DEL M"); // 34 characters
    const TSchedaEsecutore payer = Person({{CardField::Esecutore, longName},
                                           {CardField::IndirizzoRes, QStringLiteral("VIA ROMA 1")},
                                           {CardField::CapRes, QStringLiteral("00042")},
                                           {CardField::ComuneRes, QStringLiteral("ANZIO")},
                                           {CardField::ProvRes, QStringLiteral("RM")},
                                           {CardField::CCP, QStringLiteral("123456789012")},
                                           {CardField::Causale01, QStringLiteral("QUOTA SOCIALE")},
                                           {CardField::Causale02, QStringLiteral("ANNO 2024")},
                                           {CardField::Note, QStringLiteral("NOTA DELLA SCHEDA")}});
    const struct {
        const char* button;
        const char* mode;
        // Only these fields change; every other one keeps its "prima" text.
        QMap<QString, QString> written;
    } cases[] = {
        {"impEsecutore",
         "esecutore",
         {{"txtEsecutore", longName},
          {"txtIndirizzoRes", "VIA ROMA 1"},
          {"txtCapRes", "00042"},
          {"txtComuneRes", "ANZIO"}}},
        {"impIntestatario",
         "intestatario",
         {{"txtCCP", "123456789012"},
          {"txtIntestatario", longName},
          {"txtIndirizzoInt", "VIA ROMA 1 ANZIO"},
          {"txtCausale01", "QUOTA SOCIALE"},
          {"txtCausale02", "ANNO 2024"}}},
    };
    writeCards({payer});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starts from the fields as they are now, so the payee case also expects the payer case's
        // writes to remain.
        QMap<QString, QString> expected = fields();
        for (auto it = c.written.begin(); it != c.written.end(); ++it)
            expected[it.key()] = it.value();
        openFrom<TfrmTrovaEsecutori>(slip, c.button, [&](TfrmTrovaEsecutori* s) {
            EXPECT_EQ(s->lblMemory->text(), QLatin1String(c.mode));
            pick(s, payer);
        });
        EXPECT_EQ(fields(), expected);
        // The pick leaves the slip's number and the focus as they were.
        EXPECT_EQ(slip->lblPosizione->text(), QStringLiteral("7"));
        EXPECT_EQ(Focused(slip), slip->txtNote);
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipPicker, TheSaveCutsWhatThePickerWroteWhole)
{
    const QString longName = QStringLiteral("ASSOCIAZIONE CULTURALE AMICI DEL M");
    const TSchedaEsecutore card =
        Person({{CardField::Esecutore, longName}, {CardField::IndirizzoRes, QStringLiteral("VIA DEI MILLE 10")}});
    writeCards({card});
    openFrom<TfrmTrovaEsecutori>(slip, "impEsecutore", [&](TfrmTrovaEsecutori* s) { pick(s, card); });
    openFrom<TfrmTrovaEsecutori>(slip, "impIntestatario", [&](TfrmTrovaEsecutori* s) { pick(s, card); });
    // The payee address of a card without municipality ends in the blank.
    EXPECT_EQ(slip->txtIndirizzoInt->text(), QStringLiteral("VIA DEI MILLE 10 "));
    EXPECT_EQ(slip->txtEsecutore->text(), longName);
    // With the number cleared, the save adds the slip to the year's archive, which then holds
    // exactly one record.
    slip->lblPosizione->clear();
    slip->txtCCP->setText(QStringLiteral("123456789012"));
    slip->txtImporto->setText(QStringLiteral("10"));
    slip->txtCents->setText(QStringLiteral("00"));
    slip->txtDataScade->setText(QStringLiteral("29/02/2024"));
    slip->txtDataPaga->clear();
    QTest::mouseClick(Find(slip, "cmdSalva"), Qt::LeftButton);
    ASSERT_EQ(lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    const QByteArray bytes = fileBytes(QStringLiteral("2024.bol"));
    ASSERT_EQ(bytes.size(), TSchedaBollettino::kSize);
    TSchedaBollettino stored;
    std::copy(bytes.begin(), bytes.end(), stored.raw().begin());
    // In the stored record the payer's name is cut to 23 characters, the 34-character payee name
    // is kept whole, and the payee address loses its trailing blank.
    EXPECT_EQ(stored.Get(SlipField::Esecutore), longName.left(23));
    EXPECT_EQ(stored.Get(SlipField::Intestatario), longName);
    EXPECT_EQ(stored.Get(SlipField::IndirizzoInt), QStringLiteral("VIA DEI MILLE 10"));
}

TEST_F(SlipPicker, ThePayeeModeLoadsTheLastOfTwoCardsWithTheSameLine)
{
    const QString stem = QStringLiteral("ASSOCIAZIONE AMICI DEL ");
    const TSchedaEsecutore first = Person({{CardField::Esecutore, stem + QStringLiteral("LAGO")},
                                           {CardField::CCP, QStringLiteral("111")},
                                           {CardField::Causale01, QStringLiteral("PRIMA")}});
    const TSchedaEsecutore later = Person({{CardField::Esecutore, stem + QStringLiteral("MARE")},
                                           {CardField::CCP, QStringLiteral("111")},
                                           {CardField::Causale01, QStringLiteral("SECONDA")}});
    writeCards({first, later});
    // pick double-clicks the first of the equal lines, yet the later card is the one loaded.
    openFrom<TfrmTrovaEsecutori>(slip, "impIntestatario", [&](TfrmTrovaEsecutori* s) { pick(s, first); });
    EXPECT_EQ(slip->txtIntestatario->text(), stem + QStringLiteral("MARE"));
    EXPECT_EQ(slip->txtCausale01->text(), QStringLiteral("SECONDA"));
}

TEST_F(SlipPicker, TheSummaryModeHandsTheCardToItsReceiverAndWritesNowhereElse)
{
    const QString stem = QStringLiteral("ASSOCIAZIONE AMICI DEL ");
    // Same line: the account is a column of the line, so both carry it.
    const TSchedaEsecutore first = Person(
        {{CardField::Esecutore, stem + QStringLiteral("LAGO")}, {CardField::CCP, QStringLiteral("987654321098")}});
    const TSchedaEsecutore later = Person(
        {{CardField::Esecutore, stem + QStringLiteral("MARE")}, {CardField::CCP, QStringLiteral("987654321098")}});
    writeCards({first, later});
    const QMap<QString, QString> before = fields();
    // The card window's name before the pick, which the summary mode must not change.
    const QString cardName = flow->frmEsecutori()->txtEsecutore->text();

    // The summary query window's account field, as it receives the card.
    QLineEdit txtCCP;
    QList<qint64> numbers;
    // The receiver gets the picked card and its archive position.
    const CardReceiver receiver = [&](const TSchedaEsecutore& c, qint64 n) {
        txtCCP.setText(AccountOf(c));
        numbers << n;
    };
    bool ran = false;
    services.onNextModal([&](QDialog* d) {
        auto* s = qobject_cast<TfrmTrovaEsecutori*>(d);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->lblMemory->text(), QStringLiteral("riepilogo"));
        ran = true;
        pick(s, first);
    });
    // Opened directly in the summary mode, with the slip window as parent.
    OpenCardSearch(slip, PickMode::Riepilogo, receiver);
    EXPECT_TRUE(ran);
    EXPECT_EQ(txtCCP.text(), QStringLiteral("987654321098"));
    // Once, with the later of the two cards that give the line.
    EXPECT_EQ(numbers, QList<qint64>({2}));
    // Nothing is written into the slip window or the card window.
    EXPECT_EQ(fields(), before);
    EXPECT_EQ(flow->frmEsecutori()->txtEsecutore->text(), cardName);
}

namespace {

// What a window shows that a load may change: every edit's text, every
// label's text (the hidden ones hold the attachments and the number) and
// every check box.
QStringList Shows(QWidget* window)
{
    // One named entry per widget, in findChildren order, so two states compare as lists.
    QStringList state;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        state << e->objectName() + QLatin1Char('=') + e->text();
    for (QLabel* l : window->findChildren<QLabel*>())
        state << l->objectName() + QLatin1Char('=') + l->text();
    for (QCheckBox* c : window->findChildren<QCheckBox*>())
        state << c->objectName() + (c->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" clear"));
    return state;
}

} // namespace

// A double-click on a line that several cards give leaves the caller as
// loading each of those cards in turn, in archive order, leaves it: every
// field from the last card, the recontact box as the last card with a flag
// "Sì" or "No" set it (a damaged flag leaves the box as it was). The caller's
// own loading of each card in turn is what the double-click is held to: the
// card window's load, or a pick of that card alone through the same picker.
TEST_F(ListTest, ADoubleClickOnALineOfSeveralCardsEndsAsLoadingEachInTurn)
{
    // FlagText gives the text a card stores for Sì and for No; an empty text stands for a damaged
    // flag.
    const QString yes = FlagText(true), no = FlagText(false);
    const struct {
        const char* what;
        QStringList flags; // of the cards that give the line, in archive order
        bool before;       // the card window's box before the double-click
        bool after;
    } flagCases[] = {
        {"Sì, then damaged", {yes, QString()}, false, true},
        {"damaged, then Sì", {QString(), yes}, false, true},
        {"Sì, No, then damaged", {yes, no, QString()}, true, false},
    };
    const struct {
        const char* what;
        const char* menu;    // the caller, from the main menu
        const char* command; // what opens the list in the caller
        bool search;         // lists on "Cerca"
        bool cardWindow;     // the caller is the card window, which loads a card whole
    } pickers[] = {
        {"recontact list", "imgAnagrafica", "cmdRicontatta", false, true},
        {"card search", "imgAnagrafica", "cmdTrova", true, true},
        {"payer picker", "imgBollettino", "impEsecutore", true, false},
        {"payee picker", "imgBollettino", "impIntestatario", true, false},
        {"account picker", "imgRiepilogo", "impCodTariffa", true, false},
    };
    // Opens a caller from the main menu; the slip window also has year 2024 opened, so its fields
    // show.
    const auto callerOf = [&](const char* menu) -> QWidget* {
        QTest::mouseClick(Find(flow->frmAvvio(), menu), Qt::LeftButton);
        if (QLatin1String(menu) == QLatin1String("imgAnagrafica"))
            return flow->frmEsecutori();
        if (QLatin1String(menu) == QLatin1String("imgRiepilogo"))
            return flow->frmMenuRiepCosti();
        flow->frmBollettino()->txtAnno->setText(QStringLiteral("2024"));
        flow->frmBollettino()->btnApri->click();
        return flow->frmBollettino();
    };
    // Every edit holds something of its own, the box as given, the number 7.
    const auto prime = [](QWidget* caller, bool ticked) {
        for (QLineEdit* e : caller->findChildren<QLineEdit*>())
            e->setText(QStringLiteral("prima ") + e->objectName());
        for (QCheckBox* c : caller->findChildren<QCheckBox*>())
            c->setChecked(ticked);
        // Only callers with a number label get the 7.
        if (auto* position = caller->findChild<QLabel*>(QStringLiteral("lblPosizione")))
            position->setText(QStringLiteral("7"));
    };
    // Opens the list from the caller, presses Cerca where the list needs it, and double-clicks the
    // given line, which must close the list.
    const auto doubleClick = [&](QWidget* caller, const char* command, bool search, const QString& line) {
        bool ran = false;
        services.onNextModal([&](QDialog* d) {
            auto* f = qobject_cast<TListFrame*>(d);
            ASSERT_NE(f, nullptr);
            ran = true;
            if (search)
                QTest::mouseClick(Find(f, "btnCerca"), Qt::LeftButton);
            const int row = int(Shown(f).indexOf(line));
            ASSERT_GE(row, 0);
            DoubleClickLine(f, row);
            EXPECT_FALSE(f->isVisible());
        });
        QTest::mouseClick(Find(caller, command), Qt::LeftButton);
        EXPECT_TRUE(ran);
    };

    for (const auto& p : pickers) {
        for (const auto& c : flagCases) {
            SCOPED_TRACE(std::string(p.what) + ", " + c.what);
            // The cards of the line differ in what the line does not show;
            // another card stands before, between and after them.
            const TSchedaEsecutore other = Card(QStringLiteral("ALTRO"));
            // The archive holds ALTRO, then each equal card followed by ALTRO; with three flags
            // the equal cards are records 2, 4 and 6 of seven.
            QList<TSchedaEsecutore> cards = {other};
            QList<qint64> equal; // their positions
            for (int i = 0; i < c.flags.size(); ++i) {
                const QString k = QString::number(i + 1);
                TSchedaEsecutore e = Person({{CardField::Esecutore, QStringLiteral("ROSSI MARIO")},
                                             {CardField::CCP, QStringLiteral("123456")},
                                             {CardField::IndirizzoRes, QStringLiteral("VIA ") + k},
                                             {CardField::CapRes, QStringLiteral("0010") + k},
                                             {CardField::Causale01, QStringLiteral("CAUSALE ") + k},
                                             {CardField::Causale02, QStringLiteral("RIGO ") + k},
                                             {CardField::Email, k + QStringLiteral("@example.org")},
                                             {CardField::File01, QStringLiteral("/tmp/") + k},
                                             {CardField::Ricontatta, c.flags[i]}});
                cards << e << other;
                // A 1-based position, so cards[n - 1] is the card at n.
                equal << cards.size() - 1;
            }
            // Every equal card gives this line, so the first of them, cards[1], names it.
            const QString line = CardLine(cards[1]);
            QWidget* caller = callerOf(p.menu);

            // Each card loaded in turn, alone.
            prime(caller, c.before);
            for (qint64 n : equal) {
                // The card window loads each card directly, with its number.
                if (p.cardWindow) {
                    flow->frmEsecutori()->LoadRecord(cards[n - 1], n);
                    continue;
                }
                // For the other callers the archive keeps only card n among the equal ones, the
                // rest replaced by ALTRO, so the double-click loads n alone.
                QList<TSchedaEsecutore> alone = cards;
                for (qint64 m : equal)
                    if (m != n)
                        alone[m - 1] = other;
                writeCards(alone);
                doubleClick(caller, p.command, p.search, line);
            }
            // The caller's state after the loads in turn.
            const QStringList inTurn = Shows(caller);

            writeCards(cards);
            prime(caller, c.before);
            doubleClick(caller, p.command, p.search, line);
            // One double-click on the full archive must leave the caller exactly as the loads in
            // turn did.
            EXPECT_EQ(Shows(caller), inTurn);
            if (p.cardWindow) {
                EXPECT_EQ(flow->frmEsecutori()->chkRicontatta->isChecked(), c.after);
                // The number is the position of the last equal card.
                EXPECT_EQ(flow->frmEsecutori()->lblPosizione->text(), QString::number(equal.last()));
                EXPECT_EQ(flow->frmEsecutori()->txtEmail->text(),
                          QString::number(c.flags.size()) + QStringLiteral("@example.org"));
            }
            EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
            // Closing the caller lets the next case open it fresh from the menu.
            caller->close();
        }
    }
}
