/*
 * Exercises the recontact list window opened from the card window, against a real Esecutori.pro
 * written by the test. Each test writes raw card records, clicks cmdRicontatta and acts on the
 * list window inside the modal hook while it is shown, then checks what the card window, the
 * archive file, the dialogs and the scripted printer recorded. The tests cover sorting and layout,
 * quick find, printing and page breaks, loading a card by double-click, and an archive that cannot
 * be read.
 */
#include "addressbook/cardline.h"
#include "addressbook/esecutori.h"
#include "addressbook/ricontatta.h"
#include "addressbook/schedaesecutore.h"
#include "app/avvio.h"
#include "app/forms.h"
#include "support/program.h"
#include "support/qtprint.h"
#include "support/scriptedprint.h"
#include "support/tools.h"
#include "widgets/listframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

// The message quick find is expected to give when the list holds no line.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// Every card gets the same town and province; only the name, the recontact flag (set unless false
// is passed) and the note vary.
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

// The card window with its list windows, on a real card archive.
class ListWindows : public ProgramTest {
protected:
    // Logs in, opens the card window from the start window's address book picture and keeps it as
    // card for the tests.
    void SetUp() override
    {
        ProgramTest::SetUp();
        login();
        QTest::mouseClick(Find(frmAvvio, "imgAnagrafica"), Qt::LeftButton);
        card = frmEsecutori;
        ASSERT_TRUE(card->isVisible());
    }
    // The records are concatenated in order at a fixed size each, so card n starts at (n − 1) ×
    // TSchedaEsecutore::kSize; the last test reads card 4 back from that offset.
    void writeCards(const QList<TSchedaEsecutore>& cards)
    {
        QByteArray bytes;
        for (const TSchedaEsecutore& c : cards)
            bytes.append(c.raw().data(), c.raw().size());
        writeFile(QStringLiteral("Esecutori.pro"), bytes);
    }
    // Makes the archive unreadable: a folder where the file should be.
    void breakArchive()
    {
        // A folder with the archive's name makes every open of it fail while its name still
        // exists.
        QFile::remove(services.path(QStringLiteral("Esecutori.pro")));
        ASSERT_TRUE(QDir().mkdir(services.path(QStringLiteral("Esecutori.pro"))));
    }
    // Opens a list window from a card window button and acts on it while it is shown.
    void openFromCard(const char* button, const std::function<void(TListFrame*)>& act)
    {
        bool ran = false;
        // The callback runs while the list window is shown modally; ran shows afterwards that the
        // button really opened one.
        services.onNextModal([&](QDialog* d) {
            auto* frame = qobject_cast<TListFrame*>(d);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->parentWidget(), card);
            // The window must either be modal itself or have been recorded as opened modally by
            // the test services.
            EXPECT_TRUE(frame->isModal() || services.modalClasses.size() > 0);
            ran = true;
            act(frame);
        });
        QTest::mouseClick(Find(card, button), Qt::LeftButton);
        EXPECT_TRUE(ran) << "no window opened from " << button;
    }
    void openRecontact(const std::function<void(TListFrame*)>& act) { openFromCard("cmdRicontatta", act); }

    static QStringList shown(TListFrame* f) { return f->lstRecords->Lines(); }
    // Types the text, then presses Trova; each press searches again from the current line.
    static void find(TListFrame* f, const QString& text)
    {
        f->txtTrova->setText(text);
        QTest::mouseClick(f->btnTrova, Qt::LeftButton);
    }
    // The line is scrolled into view first, so its visual rectangle lies inside the viewport where
    // the click lands.
    static void clickLine(TListFrame* f, int row)
    {
        const QModelIndex i = f->lstRecords->model()->index(row, 0);
        f->lstRecords->scrollTo(i);
        QTest::mouseClick(f->lstRecords->viewport(), Qt::LeftButton, {}, f->lstRecords->visualRect(i).center());
    }
    static void doubleClickLine(TListFrame* f, int row)
    {
        clickLine(f, row);
        const QModelIndex i = f->lstRecords->model()->index(row, 0);
        QTest::mouseDClick(f->lstRecords->viewport(), Qt::LeftButton, {}, f->lstRecords->visualRect(i).center());
    }

    TfrmEsecutori* card = nullptr;
};

TEST_F(ListWindows, RecontactListShowsTheFlaggedCardsSortedInTheSharedFrame)
{
    // Four of the five cards are flagged, ROSSI is not. The expected order puts lower-case "verdi"
    // between BIANCHI and Zeta and the accented name last.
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
        // One pixel of tolerance allows for rounding when the frame is centred.
        EXPECT_LE((f->frameGeometry().center() - centre).manhattanLength(), 1);

        EXPECT_EQ(shown(f), QStringList({CardLine(Card(QStringLiteral("BIANCHI LUCA"))),
                                         CardLine(Card(QStringLiteral("verdi anna"))),
                                         CardLine(Card(QStringLiteral("Zeta Bruno"))),
                                         CardLine(Card(QStringLiteral("\u00c8RBA CARLO")))}));
        // At opening no line is selected, so the first quick find starts from the top.
        EXPECT_EQ(f->lstRecords->CurrentLine(), -1);
        EXPECT_TRUE(f->lstRecords->uniformItemSizes());
        EXPECT_EQ(f->lstRecords->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(f->lstRecords->font().pointSize(), 11);
        EXPECT_EQ(f->lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The lines are 1400 wide: the list scrolls sideways.
        EXPECT_EQ(f->lstRecords->sizeHintForIndex(f->lstRecords->model()->index(0, 0)).width(), 1400);
        EXPECT_EQ(Focused(f), f->txtTrova);
        for (const char* name : {"imgLogo", "lblRigo01", "lblRigo02", "txtTrova", "btnTrova", "lblRigo03", "btnChiudi",
                                 "btnStampa"})
            EXPECT_TRUE(Find(f, name)->isVisible()) << name;
        EXPECT_EQ(f->lblRigo03->text(), QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
        // Escape does not close it; Chiudi does, and empties the list.
        QTest::keyClick(f->lstRecords, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        QTest::mouseClick(f->btnChiudi, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(shown(f).isEmpty());
    });
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("TfrmRicontatta")}));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    // The window is gone once it has closed.
    EXPECT_TRUE(card->findChildren<TListFrame*>().isEmpty());
}

TEST_F(ListWindows, ACardTickedAndSavedInTheCardWindowAppearsAtTheNextOpening)
{
    writeCards({Card(QStringLiteral("ROSSI MARIO"), false)});
    // The only card is unflagged, so the first opening lists nothing; cmdPrimo then loads it, and
    // the ticked box is saved over it.
    openRecontact([&](TListFrame* f) { EXPECT_TRUE(shown(f).isEmpty()); });
    QTest::mouseClick(Find(card, "cmdPrimo"), Qt::LeftButton);
    card->chkRicontatta->setChecked(true);
    QTest::mouseClick(Find(card, "cmdSalva"), Qt::LeftButton);
    openRecontact([&](TListFrame* f) { EXPECT_EQ(shown(f), QStringList({CardLine(Card(QStringLiteral("ROSSI MARIO")))})); });
}

TEST_F(ListWindows, QuickFindThroughTheWindow)
{
    QList<TSchedaEsecutore> cards;
    // Sorted lines: ANNA ABC 0, BRUNO 1, CARLO abc 2, ..., MARCO 9, NADIA Abc 10, OSCAR 11. The
    // three matches ignore case.
    for (const char* name : {"ANNA ABC", "BRUNO", "CARLO abc", "DARIO", "ELENA", "FRANCO", "GINO", "ILARIA", "LUCA",
                             "MARCO", "NADIA Abc", "OSCAR"})
        cards << Card(QLatin1String(name));
    writeCards(cards);
    openRecontact([&](TListFrame* f) {
        // Trace: 0, then 2, then 10, then wraps to 0. Changing the text's case does not restart
        // the search from the top.
        find(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
        find(f, QStringLiteral("ABC"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 2);
        find(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        find(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
        // The user clicks a line and the search goes on after it.
        clickLine(f, 9);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 9);
        find(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        // Return in the find field moves to Trova without searching.
        f->txtTrova->setText(QStringLiteral("oscar"));
        f->txtTrova->setFocus();
        // Return only moves the focus; the current line is still 10 until Trova is pressed, which
        // then finds OSCAR at 11.
        QTest::keyClick(f->txtTrova, Qt::Key_Return);
        EXPECT_EQ(Focused(f), f->btnTrova);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 10);
        QTest::mouseClick(f->btnTrova, Qt::LeftButton);
        EXPECT_EQ(f->lstRecords->CurrentLine(), 11);
        // Not found: the current line stays.
        find(f, QStringLiteral("zeta"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 11);
        QTest::mouseClick(f->btnChiudi, Qt::LeftButton);
    });
    // The remembered text is emptied at every opening: "abc" starts at the top again.
    openRecontact([&](TListFrame* f) {
        find(f, QString());
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0); // an empty text selects the first line only
        find(f, QStringLiteral("abc"));
        EXPECT_EQ(f->lstRecords->CurrentLine(), 0);
    });
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(ListWindows, QuickFindOnAnEmptyListSaysSoAndTheListStillPrints)
{
    writeCards({Card(QStringLiteral("ROSSI"), false)});
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) {
        // Only one dialog appears, of the plain kind, and the window stays open.
        find(f, QStringLiteral("rossi"));
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
        EXPECT_EQ(services.dialogs.shown[0].text, kEmptyList);
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
    });
    ASSERT_EQ(print.calls.size(), 1);
    // The printed PDF is turned into text to check the title and footer are there and that the
    // unflagged ROSSI is not.
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    // (pdftotext may read "fi" as one ligature.)
    EXPECT_TRUE(text.contains(QStringLiteral("esecutori da ricontattare"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stampa eseguita in data")));
    EXPECT_FALSE(text.contains(QStringLiteral("ROSSI")));
}

TEST_F(ListWindows, ADoubleClickLoadsTheLastEqualCardOfTheWholeArchive)
{
    // Names equal in their first 23 characters give the same line; the
    // later card is not flagged, and still it is what the card window shows.
    const QString stem = QStringLiteral("ASSOCIAZIONE AMICI DEL ");
    TSchedaEsecutore later = Card(stem + QStringLiteral("MARE"), false);
    later.Set(CardField::Email, QStringLiteral("mare@example.org"));
    // BIANCHI, LAGO and VERDI are flagged, MARE is not. LAGO's line sorts first and equals MARE's,
    // since the stem already fills 23 characters.
    writeCards({Card(QStringLiteral("BIANCHI")), Card(stem + QStringLiteral("LAGO")), Card(QStringLiteral("VERDI")), later});
    card->txtEsecutore->setText(QStringLiteral("NON SALVATO"));
    openRecontact([&](TListFrame* f) {
        ASSERT_EQ(shown(f).size(), 3);
        ASSERT_EQ(shown(f)[0], CardLine(later));
        // Loading takes the last card whose line is equal in the whole archive, card 4, not the
        // flagged card 2 that the list came from.
        doubleClickLine(f, 0);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(card->txtEsecutore->text(), stem + QStringLiteral("MARE"));
    EXPECT_EQ(card->txtEmail->text(), QStringLiteral("mare@example.org"));
    EXPECT_FALSE(card->chkRicontatta->isChecked());
    EXPECT_EQ(card->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());

    // A save now overwrites card 4 instead of adding one.
    const qint64 before = fileBytes(QStringLiteral("Esecutori.pro")).size();
    card->txtNote->setText(QStringLiteral("RIVISTA"));
    QTest::mouseClick(Find(card, "cmdSalva"), Qt::LeftButton);
    const QByteArray after = fileBytes(QStringLiteral("Esecutori.pro"));
    EXPECT_EQ(after.size(), before);
    TSchedaEsecutore stored;
    std::copy_n(after.constData() + 3 * TSchedaEsecutore::kSize, TSchedaEsecutore::kSize, stored.raw().data());
    EXPECT_EQ(stored.Get(CardField::Note), QStringLiteral("RIVISTA"));
}

TEST_F(ListWindows, ADoubleClickWithoutALineOrOnAFailingArchiveClosesSilently)
{
    writeCards({Card(QStringLiteral("BIANCHI")), Card(QStringLiteral("ROSSI"))});
    card->txtEsecutore->setText(QStringLiteral("COM'ERA"));
    // Below the last line: no line is current.
    openRecontact([&](TListFrame* f) {
        // The two flagged cards fill only the top of the 273-high list, so y 250 is below every
        // line.
        QTest::mouseDClick(f->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(20, 250));
        EXPECT_FALSE(f->isVisible());
    });
    openRecontact([&](TListFrame* f) {
        clickLine(f, 1);
        // The archive breaks after the list was built; the double-click then loads nothing, and
        // the card window keeps its typed text and empty position.
        breakArchive();
        doubleClickLine(f, 1);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(card->txtEsecutore->text(), QStringLiteral("COM'ERA"));
    EXPECT_TRUE(card->lblPosizione->text().isEmpty());
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(ListWindows, AnUnreadableArchiveGivesASilentEmptyRecontactListThatStillWorks)
{
    breakArchive();
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) {
        EXPECT_TRUE(shown(f).isEmpty());
        EXPECT_TRUE(services.dialogs.shown.isEmpty());
        // The building stopped before the wide items.
        EXPECT_EQ(f->lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        find(f, QStringLiteral("x"));
        EXPECT_EQ(lastMessage(), kEmptyList);
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        QTest::mouseClick(f->btnChiudi, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
    });
    // Printing an empty list still reaches the printer once.
    EXPECT_EQ(print.calls.size(), 1);
}

TEST_F(ListWindows, PrintingThreeLinesSizesTheMemoAndCancellingPrintsNothing)
{
    writeCards({Card(QStringLiteral("CARLO")), Card(QStringLiteral("anna")), Card(QStringLiteral("BRUNO"))});
    ScriptedPrint print;
    // The first print is cancelled and recorded with printed false and no PDF; the second one
    // prints.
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
    EXPECT_NEAR(memo->rect.height(), 38.466 * 25.4 / 96, 1e-6);
    // The memo holds the three lines in sorted order, case ignored, joined by newlines: anna,
    // BRUNO, CARLO.
    EXPECT_EQ(memo->text, QStringList({CardLine(Card(QStringLiteral("anna"))), CardLine(Card(QStringLiteral("BRUNO"))),
                                       CardLine(Card(QStringLiteral("CARLO")))})
                              .join(QLatin1Char('\n')));
    // The band is 10 units taller than the memo: the footer starts below it.
    const ReportMemo* footer = printed.pages[0].FindMemo(QStringLiteral("txtPagina"));
    ASSERT_NE(footer, nullptr);
    // The footer starts the band height (memo height + 10 units) plus 2 below the memo's top.
    EXPECT_NEAR(footer->rect.top() - memo->rect.top(), 48.466 * 25.4 / 96 + 2.0, 1e-6);
}

TEST_F(ListWindows, ALongListPrintsOnSeveralPagesEveryLineOnceInOrderAndTheFooterOnce)
{
    // The fixed clock pins the date and time the footer prints.
    FixedClock clock(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7)));
    QList<TSchedaEsecutore> cards;
    // Cards are written from 200 down to 1, so ascending output proves the sorting. Zero padding
    // to three digits, 7 as "007", makes text order match numeric order.
    for (int i = 200; i >= 1; --i)
        cards << Card(QStringLiteral("SOCIO %1").arg(i, 3, 10, QLatin1Char('0')));
    writeCards(cards);
    ScriptedPrint print;
    openRecontact([&](TListFrame* f) { QTest::mouseClick(f->btnStampa, Qt::LeftButton); });
    ASSERT_EQ(print.calls.size(), 1);
    EXPECT_GT(print.calls[0].pages.size(), 3u);
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    qsizetype at = 0;
    for (int i = 1; i <= 200; ++i) {
        const QString name = QStringLiteral("SOCIO %1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(name), 1) << name.toStdString();
        const qsizetype next = text.indexOf(name);
        // Each name must come after the previous one, so no line is repeated or printed out of
        // order across the page breaks.
        EXPECT_GT(next, at) << name.toStdString() << " out of order";
        at = next;
    }
    EXPECT_EQ(text.count(QStringLiteral("Stampa eseguita in data 04/03/2025 alle ore 09:05:07")), 1);
    // The footer appears once, after the last line, not on every page.
    EXPECT_GT(text.indexOf(QStringLiteral("Stampa eseguita")), at);
    EXPECT_EQ(text.count(QStringLiteral("esecutori da ricontattare")), 1);
}
