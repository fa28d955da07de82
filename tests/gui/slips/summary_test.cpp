/*
 * GUI tests for the payment summary: the query window (TfrmMenuRiepCosti), where a year, a payer
 * and account filter and a day/month interval are entered, and the result window (TfrmRiepCosti),
 * which lists the matching slips from that year's archive with their total. SummaryQueryWindow
 * opens the query window from the menu and drives its fields. SummaryWindow adds helpers that
 * write slip records into 2024.bol and run a whole summary. A result, search or help window is
 * modal, so each test registers a handler with services.onNextModal before the click that opens
 * it. That handler inspects the window and closes it so the click returns. services also records
 * every message shown (dialogs.shown) and every modal class opened (modalClasses), and the tests
 * check both afterwards.
 */
#include "core/addressbook/cardline.h"
#include "core/addressbook/schedaesecutore.h"
#include "core/app/helptexts.h"
#include "core/platform/report/report.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipline.h"
#include "gui/addressbook/trovaesecutori.h"
#include "gui/app/avvio.h"
#include "gui/app/guida.h"
#include "gui/slips/menuriepcosti.h"
#include "gui/slips/riepcosti.h"
#include "gui/widgets/listframe.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"
#include "support/program.h"
#include "support/scriptedprint.h"
#include "support/tools.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// Closing sentence shared by both "date does not exist" messages; the cases append it after the
// "\n\r\n\r" separator.
const QString kValidDate = QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");

} // namespace

// The query window, opened from the menu after the login.
class SummaryQueryWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        // Runs first so the base fixture's services, clock and flow exist before the menu is used;
        // a fatal failure while opening stops the setup before w is read.
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgRiepilogo"));
        // Every test and helper below works on the query window through this pointer; the window
        // itself belongs to flow.
        w = flow->frmMenuRiepCosti();
    }
    // Writes edit text rather than choosing list items, so values outside the lists ("aprile", ""
    // or " ") reach the checks exactly as given.
    void setInterval(const char* startDay, const char* startMonth, const char* endDay, const char* endMonth)
    {
        // Filled in the order start day, start month, end day, end month, which is the order the
        // arguments are taken.
        w->txtGiornoInizio->setEditText(QString::fromUtf8(startDay));
        w->txtMeseInizio->setEditText(QString::fromUtf8(startMonth));
        w->txtGiornoFine->setEditText(QString::fromUtf8(endDay));
        w->txtMeseFine->setEditText(QString::fromUtf8(endMonth));
    }
    // "Visualizza riepilogo" pressed with the mouse.
    void visualizza() { QTest::mouseClick(w->btnVisualizza, Qt::LeftButton); }
    // The next result window is closed at once; whether the waiting text
    // showed while it was open is kept.
    void expectResultWindow(bool* waitingShown = nullptr)
    {
        // Runs while the result window is modal, that is, inside the click that opened it. Closing
        // it lets that click return. The label is read at that moment because it is hidden again
        // by the time the click returns.
        services.onNextModal([this, waitingShown](QDialog* d) {
            EXPECT_NE(qobject_cast<TfrmRiepCosti*>(d), nullptr);
            EXPECT_EQ(d->parent(), w);
            if (waitingShown)
                *waitingShown = w->lblAttendere->isVisible();
            d->close();
        });
    }
    // Set in SetUp and never null while a test body runs.
    TfrmMenuRiepCosti* w = nullptr;
};

TEST_F(SummaryQueryWindow, EveryShowingOffersTheCurrentYearAndEmptyFilters)
{
    // Opening the summary hides the start menu. The exit test below checks that closing the
    // summary shows it again.
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Versalio - Riepilogo versamenti"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The year fields start at the year of the clock the test runs under; the later FixedClock
    // shows they follow the clock.
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->lblAnnoInizio->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->lblAnnoFine->text(), QStringLiteral("2024"));
    EXPECT_EQ(Focused(w), w->txtEsecutore);
    // The day lists hold 01 to 31, so item 30 is "31".
    EXPECT_EQ(w->txtGiornoInizio->count(), 31);
    EXPECT_EQ(w->txtGiornoFine->itemText(30), QStringLiteral("31"));
    // The month list starts at index 0, so item 8 is the ninth month.
    EXPECT_EQ(w->txtMeseInizio->itemText(8), QStringLiteral("Settembre"));
    EXPECT_EQ(w->lblFile->text(), QStringLiteral("FilePath"));
    EXPECT_FALSE(w->lblAttendere->isVisible());

    // Every field is changed before exiting, so the checks after reopening prove each one is reset
    // on showing rather than kept.
    w->txtAnno->setText(QStringLiteral("2019"));
    w->txtEsecutore->setText(QStringLiteral("ROSSI"));
    w->txtCCP->setText(QStringLiteral("1234"));
    w->txtGiornoInizio->setCurrentIndex(4);
    w->txtMeseInizio->setCurrentIndex(2);
    // Overrides the indices chosen just above with edit text, including a lower-case month.
    setInterval("05", "Marzo", "07", "aprile");
    w->btnEsci->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(flow->frmAvvio()->isVisible());

    // While this object lives the clock reads 2 January 2031, so reopening must show 2031. That
    // proves the year is read on each showing and not only when the window is built.
    const FixedClock later(QDateTime(QDate(2031, 1, 2), QTime(9, 0)));
    QTest::mouseClick(Find(flow->frmAvvio(), "btnRiepilogo"), Qt::LeftButton);
    ASSERT_TRUE(w->isVisible());
    EXPECT_FALSE(flow->frmAvvio()->isVisible());
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2031"));
    EXPECT_EQ(w->lblAnnoInizio->text(), QStringLiteral("2031"));
    EXPECT_EQ(w->lblAnnoFine->text(), QStringLiteral("2031"));
    EXPECT_TRUE(w->txtEsecutore->text().isEmpty());
    EXPECT_TRUE(w->txtCCP->text().isEmpty());
    for (QComboBox* c : {w->txtGiornoInizio, w->txtMeseInizio, w->txtGiornoFine, w->txtMeseFine}) {
        // Index -1 together with empty text means no item is chosen, not merely that the text was
        // cleared.
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
        EXPECT_TRUE(c->currentText().isEmpty()) << c->objectName().toStdString();
    }
    // The window's close box leads back to the menu as well.
    w->close();
    // The menu must be visible again after the close box is used.
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
}

TEST_F(SummaryQueryWindow, ChecksRunInOrderWithTheirMessagesAndFocus)
{
    // One case per check. The year and interval fail only that check while all earlier checks
    // pass, so the single message shown also proves the order of the checks.
    struct Case {
        const char* year;
        const char* interval[4];
        MsgKind kind;
        QString message;
        QWidget* focus;
        // Whether the waiting text was visible while the message was up. Only the start date check
        // runs with it already shown.
        bool waitingDuringMessage;
        // The expected contents of the start and end date labels after the check. Empty means that
        // check stopped before the label was filled.
        const char* start;
        const char* end;
    } cases[] = {
        {"202",
         {"01", "Marzo", "02", "Marzo"},
         MsgKind::Warning,
         QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."),
         w->txtAnno,
         false,
         "",
         ""},
        {"2024",
         {"", "Marzo", "02", "Marzo"},
         MsgKind::Warning,
         QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."),
         w->txtGiornoInizio,
         false,
         "",
         ""},
        {"2024",
         {"01", " ", "02", "Marzo"},
         MsgKind::Warning,
         QStringLiteral("Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."),
         w->txtMeseInizio,
         false,
         "",
         ""},
        {"2024",
         {"01", "Marzo", "", "Marzo"},
         MsgKind::Warning,
         QStringLiteral("Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."),
         w->txtGiornoFine,
         false,
         "",
         ""},
        {"2024",
         {"01", "Marzo", "02", ""},
         MsgKind::Warning,
         QStringLiteral("Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."),
         w->txtMeseFine,
         false,
         "",
         ""},
        {"2024",
         {"31", "Febbraio", "02", "Marzo"},
         MsgKind::Plain,
         QStringLiteral("Attenzione: la data 31/02/2024 di inizio intervallo non esiste.\n\r\n\r") + kValidDate,
         w->txtGiornoInizio,
         true,
         "31/02/2024",
         ""},
        {"2023",
         {"01", "gennaio", "29", "FEBBRAIO"},
         MsgKind::Plain,
         QStringLiteral("Attenzione: la data 29/02/2023 di fine intervallo non esiste.\n\r\n\r") + kValidDate,
         w->txtGiornoFine,
         false,
         "01/01/2023",
         "29/02/2023"},
        {"2024",
         {"15", "Marzo", "14", "marzo"},
         MsgKind::Plain,
         QStringLiteral("Attenzione: la data di fine intervallo (14/03/2024) non può essere anteriore a quella di "
                        "inizio intervallo (15/03/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario "
                        "indicare un intervallo di tempo valido."),
         w->btnVisualizza,
         false,
         "15/03/2024",
         "14/03/2024"},
    };
    // Each case reuses the same window, so every field a check reads is set again first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        w->txtAnno->setText(QString::fromUtf8(c.year));
        // Focus is moved into the year and then out, because the start and end year labels are
        // updated only when the year field is left.
        w->txtAnno->setFocus();
        w->txtEsecutore->setFocus(); // leaving the year mirrors it
        setInterval(c.interval[0], c.interval[1], c.interval[2], c.interval[3]);
        // Cleared so the count check below sees only this case's message.
        services.dialogs.shown.clear();
        // Starts at the opposite of the expected value, so the check below fails unless onShow
        // really ran and read the label.
        bool waiting = !c.waitingDuringMessage;
        services.dialogs.onShow = [&](const ShownMessage&) { waiting = w->lblAttendere->isVisible(); };
        visualizza();
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, c.kind);
        EXPECT_EQ(services.dialogs.shown[0].text, c.message);
        EXPECT_EQ(waiting, c.waitingDuringMessage);
        // Whatever check stopped the request, the waiting text is hidden again afterwards.
        EXPECT_FALSE(w->lblAttendere->isVisible());
        EXPECT_EQ(Focused(w), c.focus);
        EXPECT_EQ(w->lblDataInizio->text(), QString::fromUtf8(c.start));
        EXPECT_EQ(w->lblDataFine->text(), QString::fromUtf8(c.end));
        EXPECT_EQ(w->lblFile->text(), QStringLiteral("FilePath"));
    }
    // No case got past the checks to open a result window.
    EXPECT_TRUE(services.modalClasses.isEmpty());
}

// 2023 is entered while the default archive year is 2024, so the expected path shows the file is
// chosen from the year field.
TEST_F(SummaryQueryWindow, EqualDatesOpenTheSummaryOfTheYearsArchiveAndTheFieldsStay)
{
    w->txtEsecutore->setText(QStringLiteral("ROSSI"));
    w->txtAnno->setText(QStringLiteral("2023"));
    // Entering and then leaving the year field copies 2023 into the year labels before the
    // request.
    w->txtAnno->setFocus();
    w->txtCCP->setFocus();
    setInterval("15", "marzo", "15", "MARZO");
    bool waiting = false;
    // The handler writes the waiting flag while the result window is open; it starts false so only
    // a visible label can make it true.
    expectResultWindow(&waiting);
    visualizza();
    EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(services.modalClasses, QStringList{QStringLiteral("TfrmRiepCosti")});
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(w->lblAttendere->isVisible());
    EXPECT_EQ(w->lblDataInizio->text(), QStringLiteral("15/03/2023"));
    EXPECT_EQ(w->lblDataFine->text(), QStringLiteral("15/03/2023"));
    // The file label changes from "FilePath" only once a summary has run, and it names the year's
    // archive under the services directory.
    EXPECT_EQ(w->lblFile->text(), services.path(QStringLiteral("2023.bol")));
    // A summary over a year without slips leaves its empty archive behind.
    EXPECT_EQ(fileBytes(QStringLiteral("2023.bol")), QByteArray());
    // The request fields keep their values after the result window closes, so the same query can
    // be changed and asked again.
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(w->txtMeseFine->currentText(), QStringLiteral("MARZO"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SummaryQueryWindow, ReturnWalksTheFieldsAndOnlyTheMouseShowsTheWaitingText)
{
    setInterval("01", "Gennaio", "31", "Dicembre");
    // The order that Return moves focus through the fields, ending on the button.
    QWidget* chain[] = {w->txtAnno,       w->txtEsecutore,  w->txtCCP,      w->txtGiornoInizio,
                        w->txtMeseInizio, w->txtGiornoFine, w->txtMeseFine, w->btnVisualizza};
    // Stops before the last element, so Return is never pressed on the button itself.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        chain[i]->setFocus();
        Press(chain[i], Qt::Key_Return);
        EXPECT_EQ(Focused(w), chain[i + 1]) << chain[i]->objectName().toStdString();
    }
    // Return never starts the summary by itself.
    EXPECT_TRUE(services.modalClasses.isEmpty());
    EXPECT_TRUE(services.dialogs.shown.isEmpty());

    // Starts true, so the check below needs the handler to have seen the label hidden.
    bool waiting = true;
    expectResultWindow(&waiting);
    // Space triggers the button without a mouse click. The summary still opens, but the waiting
    // text stays hidden, which matches the test name.
    Press(w->btnVisualizza, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(services.modalClasses.size(), 1);
    EXPECT_FALSE(waiting);
}

TEST_F(SummaryQueryWindow, YearAndDayFieldsTakeDigitsOnlyHoweverTheTextArrives)
{
    w->txtAnno->clear();
    w->txtAnno->setFocus();
    // Letters, the space and '!' are dropped, leaving "202".
    Type(w->txtAnno, QStringLiteral("2a0 2!"));
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("202"));
    EXPECT_EQ(w->lblAnnoInizio->text(), QStringLiteral("202"));
    // None of these keys may move focus or the cursor. If Home had moved the cursor to the start,
    // typing "56" would give "5620" instead of "2025".
    for (Qt::Key swallowed : {Qt::Key_Tab, Qt::Key_Home, Qt::Key_Up})
        Press(w->txtAnno, swallowed);
    // "202" plus "56" is five digits, so the four-digit limit keeps "2025".
    Type(w->txtAnno, QStringLiteral("56"));
    EXPECT_EQ(w->txtAnno->text(), QStringLiteral("2025"));
    EXPECT_EQ(w->lblAnnoFine->text(), QStringLiteral("2025"));
    EXPECT_EQ(Focused(w), w->txtAnno);

    w->txtGiornoInizio->setFocus();
    // The letter is refused and "0" stays.
    Type(w->txtGiornoInizio, QStringLiteral("x0"));
    Press(w->txtGiornoInizio, Qt::Key_Down);
    // After "0", the "9" fits and the "7" would make three digits, so the field shows "09".
    Type(w->txtGiornoInizio, QStringLiteral("97"));
    EXPECT_EQ(w->txtGiornoInizio->currentText(), QStringLiteral("09"));

    // Pasted text obeys the same rules: letters are refused, length is cut.
    struct Paste {
        // The line edit the paste goes to. For the combo boxes it is their embedded line edit.
        QLineEdit* edit;
        const char* clipboard;
        const char* result;
    } pastes[] = {
        {w->txtAnno, "19a8", ""},
        {w->txtAnno, "198765", "1987"},
        {w->txtGiornoInizio->lineEdit(), "0x", ""},
        {w->txtGiornoInizio->lineEdit(), "3031", "30"},
        {w->txtMeseInizio->lineEdit(), "Gennaio e febbraio", "Gennaio e"},
        {w->txtGiornoFine->lineEdit(), "1b", ""},
        {w->txtGiornoFine->lineEdit(), "123", "12"},
        {w->txtMeseFine->lineEdit(), "Settembre e ottobre", "Settembre"},
        {w->txtEsecutore, "ROSSI MARIO DETTO IL GRANDE", "ROSSI MARIO DETTO IL GR"},
        {w->txtCCP, "1234567890123456", "123456789012"},
    };
    for (const Paste& p : pastes) {
        // Cleared first so each result holds only the pasted text.
        p.edit->clear();
        QApplication::clipboard()->setText(QString::fromUtf8(p.clipboard));
        p.edit->paste();
        EXPECT_EQ(p.edit->text(), QString::fromUtf8(p.result)) << p.clipboard;
    }
}

TEST_F(SummaryQueryWindow, FiltersAreUpperCasedOnKeyReleaseAndTheAccountTrimmed)
{
    // The payer keeps its spaces and the accented letter exactly as typed. Only the ASCII letters
    // are upper-cased.
    Type(w->txtEsecutore, QStringLiteral(" rossi è "));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral(" ROSSI è "));
    w->txtCCP->setFocus();
    // The account is trimmed as well as upper-cased, so " 12ab " becomes "12AB".
    Type(w->txtCCP, QStringLiteral(" 12ab "));
    EXPECT_EQ(w->txtCCP->text(), QStringLiteral("12AB"));
}

TEST_F(SummaryQueryWindow, ThePickedAccountReplacesTheFilterWholeAndAKeyReleaseTidiesIt)
{
    // One card with a lower-case account. That lets the test tell the value as picked from the
    // value tidied by a later key release.
    TSchedaEsecutore card;
    card.Set(CardField::Esecutore, QStringLiteral("ASSOCIAZIONE AMICI"));
    card.Set(CardField::CCP, QStringLiteral("12ab34cd"));
    // The address book file holds raw records of TSchedaEsecutore::kSize bytes each; one record is
    // one card.
    writeFile(QStringLiteral("Esecutori.pro"), QByteArray(card.raw().data(), TSchedaEsecutore::kSize));
    w->txtEsecutore->setText(QStringLiteral("ROSSI"));
    w->txtCCP->setText(QStringLiteral("999"));
    setInterval("01", "Marzo", "02", "Marzo");

    bool picked = false;
    // The search window is modal, so this handler runs inside the click on impCodTariffa below.
    services.onNextModal([&](QDialog* d) {
        auto* s = qobject_cast<TfrmTrovaEsecutori*>(d);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parentWidget(), w);
        // The search window shows which window called it.
        EXPECT_EQ(s->lblMemory->text(), QStringLiteral("riepilogo"));
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
        // Searching with no criteria lists the one stored card as CardLine formats it.
        ASSERT_EQ(s->lstRecords->Lines(), QStringList{CardLine(card)});
        const QModelIndex line = s->lstRecords->model()->index(0, 0);
        const QPoint at = s->lstRecords->visualRect(line).center();
        // A single click selects the line. The double click on the same point then picks it, which
        // closes the search window.
        QTest::mouseClick(s->lstRecords->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(s->lstRecords->viewport(), Qt::LeftButton, {}, at);
        picked = !s->isVisible();
    });
    // The image opens the search window for an account.
    QTest::mouseClick(w->impCodTariffa, Qt::LeftButton);
    EXPECT_TRUE(picked);
    // The old "999" is replaced entirely and not appended to. The picked account arrives in lower
    // case because no key has been released in the field yet.
    EXPECT_EQ(w->txtCCP->text(), QStringLiteral("12ab34cd"));
    // Picking an account leaves the payer filter and the interval as they were.
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(w->txtMeseFine->currentText(), QStringLiteral("Marzo"));
    EXPECT_EQ(Focused(w), w->txtEsecutore);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());

    w->txtCCP->setFocus();
    // Any key release in the account field, even one that does not edit, upper-cases what is
    // there.
    Press(w->txtCCP, Qt::Key_End);
    EXPECT_EQ(w->txtCCP->text(), QStringLiteral("12AB34CD"));
}

TEST_F(SummaryQueryWindow, LeavingADayOrMonthFieldEmptiesWhatNamesNone)
{
    // Text typed into a day or month field, and what it holds once focus leaves. The text is kept
    // only when it names an item of the list; month names match in any case.
    struct Case {
        QComboBox* combo;
        const char* typed;
        const char* kept;
    } cases[] = {
        {w->txtGiornoInizio, "5", ""},      {w->txtGiornoInizio, "05", "05"}, {w->txtGiornoFine, "32", ""},
        {w->txtGiornoFine, "31", "31"},     {w->txtMeseInizio, "Mar", ""},    {w->txtMeseInizio, "marzo", "marzo"},
        {w->txtMeseFine, "MARZO", "MARZO"}, {w->txtMeseFine, "Marzo 2", ""},
    };
    for (const Case& c : cases) {
        // Emptied before typing, so the field holds exactly the typed text.
        c.combo->setEditText(QString());
        c.combo->setFocus();
        Type(c.combo, QString::fromUtf8(c.typed));
        // While focus is still in the field the typed text stays unchanged; the check happens only
        // on leaving.
        EXPECT_EQ(c.combo->currentText(), QString::fromUtf8(c.typed));
        w->txtEsecutore->setFocus();
        EXPECT_EQ(c.combo->currentText(), QString::fromUtf8(c.kept)) << c.typed;
    }

    // A single digit left behind is reported as a missing day.
    setInterval("", "Marzo", "10", "Marzo");
    w->txtGiornoInizio->setFocus();
    Type(w->txtGiornoInizio, QStringLiteral("5"));
    // The mouse click moves focus to the button, which empties the lone "5" before the checks run.
    visualizza();
    EXPECT_EQ(
        lastMessage(),
        QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."));
    EXPECT_EQ(Focused(w), w->txtGiornoInizio);
    // The field was emptied by leaving it, not restored by the failed check.
    EXPECT_TRUE(w->txtGiornoInizio->currentText().isEmpty());
}

TEST_F(SummaryQueryWindow, OpeningTheDropDownListDoesNotLeaveTheField)
{
    for (QComboBox* combo : {w->txtGiornoInizio, w->txtMeseFine}) {
        combo->setEditText(QString());
        combo->setFocus();
        Type(combo, QStringLiteral("5"));
        // Opening and closing the list must not count as leaving the field, so "5" survives both
        // steps.
        combo->showPopup();
        EXPECT_EQ(combo->currentText(), QStringLiteral("5"));
        combo->hidePopup();
        EXPECT_EQ(combo->currentText(), QStringLiteral("5"));
        // Leaving it does.
        w->txtEsecutore->setFocus();
        EXPECT_EQ(combo->currentText(), QString());
    }
}

namespace {

// A slip as the summary reads it.
struct Slip {
    // The account text, due date (dd/mm/yyyy), amount with a decimal comma, and payer name, stored
    // as given.
    const char* account;
    const char* due;
    const char* amount;
    const char* payer;
    // Slips are unpaid unless a case says otherwise. The filter test below shows paid and unpaid
    // slips are both listed.
    const char* paid = "No";
};

// Builds a slip record with the same holder for every slip. The reason text includes the due date,
// so records differing only in date still produce distinct lines.
TSchedaBollettino record(const Slip& s)
{
    TSchedaBollettino r;
    r.Set(SlipField::CCP, QString::fromUtf8(s.account));
    r.Set(SlipField::DataScade, QString::fromUtf8(s.due));
    r.Set(SlipField::Intero, QString::fromUtf8(s.amount));
    r.Set(SlipField::Esecutore, QString::fromUtf8(s.payer));
    r.Set(SlipField::Intestatario, QStringLiteral("ASSOCIAZIONE AMICI"));
    r.Set(SlipField::Causale01, QStringLiteral("Quota ") + QString::fromUtf8(s.due));
    r.Set(SlipField::Saldato, QString::fromUtf8(s.paid));
    return r;
}

// The archive is these records back to back, TSchedaBollettino::kSize bytes each, in the order
// given. An empty vector gives an empty file.
QByteArray archiveOf(const std::vector<Slip>& slips)
{
    QByteArray bytes;
    for (const Slip& s : slips)
        bytes.append(record(s).raw().data(), TSchedaBollettino::kSize);
    return bytes;
}

} // namespace

// The result window, asked for from the query window over the year 2024.
class SummaryWindow : public SummaryQueryWindow {
protected:
    // Always writes the 2024 archive, the year the query window shows by default in these tests.
    void store(const std::vector<Slip>& slips) { writeFile(QStringLiteral("2024.bol"), archiveOf(slips)); }
    // Asks for the summary and hands the result window to look before it closes.
    void summarize(const char* payer, const char* account, const char* startDay, const char* startMonth,
                   const char* endDay, const char* endMonth, std::function<void(TfrmRiepCosti*)> look)
    {
        w->txtEsecutore->setText(QString::fromUtf8(payer));
        w->txtCCP->setText(QString::fromUtf8(account));
        setInterval(startDay, startMonth, endDay, endMonth);
        // Set by the handler so the test fails when no result window opened at all.
        bool looked = false;
        services.onNextModal([&](QDialog* d) {
            auto* r = qobject_cast<TfrmRiepCosti*>(d);
            ASSERT_NE(r, nullptr);
            looked = true;
            look(r);
            // Leaving the result window empties its list, which the following check confirms.
            r->btnEsci->click();
            EXPECT_TRUE(r->lstRecords->Lines().isEmpty());
        });
        visualizza();
        EXPECT_TRUE(looked);
        EXPECT_FALSE(w->lblAttendere->isVisible());
    }
    void summarizeYear(std::function<void(TfrmRiepCosti*)> look)
    {
        summarize("", "", "01", "Gennaio", "31", "Dicembre", std::move(look));
    }
    // The lines the result window should show for these slips, in the order given. Callers list
    // the slips in the expected display order.
    static QStringList linesOf(const std::vector<Slip>& slips)
    {
        QStringList lines;
        for (const Slip& s : slips)
            lines << SlipLine(record(s));
        return lines;
    }
};

TEST_F(SummaryWindow, FiltersChooseTheSlipsPaidOrNotAndTheirTotal)
{
    // Two "111111" slips and the substring "111" in "333111" test the account filter; "Rossi Anna"
    // and "DE ROSSIS" test case and position for the payer.
    const std::vector<Slip> slips = {
        {"111111", "10/03/2024", "12,50", "ROSSI MARIO", "Sì"},
        {"222222", "11/03/2024", "7,50", "Rossi Anna"},
        {"111111", "12/03/2024", "1,00", "BIANCHI LUCA"},
        {"333111", "13/03/2024", "2,00", "DE ROSSIS"},
        {"444444", "14/03/2024", "3,00", "VERDI"},
    };
    store(slips);
    struct Case {
        const char* payer;
        const char* account;
        // Indices into slips. The lines are sorted by account, so slip 2 (account 111111) comes
        // before slip 1 (222222).
        std::vector<int> listed; // in the order shown
        const char* shownPayer;
        // The number of non-empty filters in use, as shown in lblConta.
        const char* filters;
        const char* total;
    } cases[] = {
        {"", "", {0, 2, 1, 3, 4}, "- - -", "0", "26,00"}, {"RoSsI", "", {0, 1, 3}, "RoSsI", "1", "22,00"},
        {"ROSSI", "111", {0, 3}, "ROSSI", "2", "14,50"},  {"   ", "", {0, 2, 1, 3, 4}, "- - -", "0", "26,00"},
        {"ROSSI ", "", {0, 1}, "ROSSI", "1", "20,00"},    {"", " 4444 ", {}, "- - -", "1", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payer) + "|" + c.account);
        std::vector<Slip> expected;
        for (int i : c.listed)
            expected.push_back(slips[i]);
        summarize(c.payer, c.account, "01", "Marzo", "31", "Marzo", [&](TfrmRiepCosti* r) {
            EXPECT_EQ(r->lstRecords->Lines(), linesOf(expected));
            EXPECT_EQ(r->titTipologia->text(), QString::fromUtf8(c.shownPayer));
            EXPECT_EQ(r->lblConta->text(), QString::fromUtf8(c.filters));
            EXPECT_EQ(r->lblTotCosti->text(), QString::fromUtf8(c.total));
        });
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
}

TEST_F(SummaryWindow, BothBoundsAreIncludedAndLinesGoByAccountThenDayFirstDate)
{
    // A and B lie exactly on the bounds. F is the day before the start and C the day after the
    // end, so both are left out.
    store({
        {"555", "15/01/2024", "1,00", "A"},
        {"555", "31/03/2024", "1,00", "B"},
        {"555", "01/04/2024", "1,00", "C"},
        {"100", "20/02/2024", "1,00", "D"},
        {"555", "02/03/2024", "1,00", "E"},
        {"555", "14/01/2024", "1,00", "F"},
        {"555", "01/02/2024", "1,00", "G"},
    });
    summarize("", "", "15", "Gennaio", "31", "Marzo", [&](TfrmRiepCosti* r) {
        EXPECT_EQ(r->windowTitle(), QStringLiteral(" Versalio - Riepilogo versamenti"));
        EXPECT_TRUE(r->windowState() & Qt::WindowMaximized);
        // Within account 555 the lines follow the date text compared day first: 01/02, 02/03,
        // 15/01, 31/03. This is not calendar order.
        EXPECT_EQ(r->lstRecords->Lines(), linesOf({
                                              {"100", "20/02/2024", "1,00", "D"},
                                              {"555", "01/02/2024", "1,00", "G"},
                                              {"555", "02/03/2024", "1,00", "E"},
                                              {"555", "15/01/2024", "1,00", "A"},
                                              {"555", "31/03/2024", "1,00", "B"},
                                          }));
        // No line is selected when the window opens.
        EXPECT_EQ(r->lstRecords->CurrentLine(), -1);
        EXPECT_EQ(r->lblIntervallo->text(), QStringLiteral("Dal   15/01/2024   al   31/03/2024"));
        EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("5,00"));
        EXPECT_EQ(r->focusWidget(), r->txtTrova);
    });
}

TEST_F(SummaryWindow, TotalsAreExactWithTwoDecimalsAndNoThousandsSeparator)
{
    struct Case {
        std::vector<const char*> amounts;
        const char* total;
    } cases[] = {
        {{"12,50", "7,50"}, "20,00"},
        {{"1000,00"}, "1000,00"},
        {{"0,10", "0,20", "0,30"}, "0,60"},
        {{"5,00"}, "5,00"},
        {{}, "0,00"},
    };
    for (const Case& c : cases) {
        std::vector<Slip> slips;
        for (const char* a : c.amounts)
            slips.push_back({"123", "05/05/2024", a, "ROSSI"});
        // A slip outside the interval never counts.
        slips.push_back({"123", "05/06/2024", "99,99", "ROSSI"});
        store(slips);
        summarize("", "", "01", "Maggio", "31", "Maggio", [&](TfrmRiepCosti* r) {
            EXPECT_EQ(r->lblTotCosti->text(), QString::fromUtf8(c.total));
            EXPECT_EQ(r->lstRecords->Lines().size(), qsizetype(c.amounts.size()));
        });
    }
}

TEST_F(SummaryWindow, AHundredThousandSlipsAreTotalledToTheCent)
{
    // Added as binary floating point these amounts drift by more than half
    // a euro; the exact total is 25,000 times 100,000,010.11.
    const char* const amounts[] = {"12345678,01", "87654321,99", "10,10", "0,01"};
    QByteArray bytes;
    // Reserved once for all 100,000 records so the buffer is not regrown inside the loop.
    bytes.reserve(qsizetype(100000) * TSchedaBollettino::kSize);
    for (int i = 0; i < 100000; ++i) {
        // i % 4 cycles through the four amounts, so each one is used 25,000 times.
        const TSchedaBollettino r = record({"123456", "01/07/2024", amounts[i % 4], "ROSSI"});
        bytes.append(r.raw().data(), TSchedaBollettino::kSize);
    }
    writeFile(QStringLiteral("2024.bol"), bytes);
    // Releases the large buffer before the summary reads the archive.
    bytes.clear();
    summarizeYear([&](TfrmRiepCosti* r) {
        EXPECT_EQ(r->lstRecords->Lines().size(), 100000);
        EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("2500000252750,00"));
    });
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

// A slip whose amount or due date does not convert stops the summary: the
// summary of the slips before it would pass for the whole, so none is shown
// and the query says the archive is not accessible. A damaged slip that the
// filters leave out is never converted and stops nothing.
TEST_F(SummaryWindow, ADamagedSlipStopsTheSummaryAndTheUserIsTold)
{
    // The slips before and after the damaged one are valid. The filtered-out case below shows
    // their total as 12,00.
    const Slip before = {"100", "01/03/2024", "5,00", "ROSSI"};
    const Slip after = {"300", "03/03/2024", "7,00", "ROSSI"};
    struct Case {
        const char* name;
        Slip damaged;
        const char* payer;
        bool stopped;
    } cases[] = {
        {"amount", {"200", "02/03/2024", "12.50", "ROSSI"}, "", true},
        {"due date", {"200", "31/02/2024", "1,00", "ROSSI"}, "", true},
        {"due date, filtered out", {"200", "31/02/2024", "1,00", "BIANCHI"}, "ROSSI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store({before, c.damaged, after});
        // Both records are cleared so that each case's checks see only its own message and modal.
        services.dialogs.shown.clear();
        services.modalClasses.clear();
        if (c.stopped) {
            w->txtEsecutore->setText(QString::fromUtf8(c.payer));
            setInterval("01", "Marzo", "31", "Marzo");
            visualizza();
            // The result window is never opened.
            EXPECT_TRUE(services.modalClasses.isEmpty());
            expectOnePlainMessage(QStringLiteral("Attenzione: il file di archivio non risulta accessibile."),
                                  QStringLiteral("frmMenuRiepCosti"));
            EXPECT_FALSE(w->lblAttendere->isVisible());
            // The request stays, to be asked again.
            EXPECT_EQ(w->txtMeseFine->currentText(), QStringLiteral("Marzo"));
        } else {
            summarize(c.payer, "", "01", "Marzo", "31", "Marzo", [&](TfrmRiepCosti* r) {
                EXPECT_EQ(r->lstRecords->Lines(), linesOf({before, after}));
                EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("12,00"));
            });
            EXPECT_TRUE(services.dialogs.shown.isEmpty());
        }
    }
}

TEST_F(SummaryWindow, PrintingAsksFirstAndEndsWithTheIntervalAndTheTotal)
{
    // Captures print jobs for the rest of the test, so what the result window sends to the printer
    // can be read back.
    ScriptedPrint printer;
    summarizeYear([&](TfrmRiepCosti* r) {
        // The year's archive does not exist yet, so this summary is empty and printing is refused
        // with a warning before any question is asked.
        r->btnStampa->click();
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Warning);
    });
    EXPECT_TRUE(printer.calls.isEmpty());

    // Stored with account 200 first, so the printed order (100 before 200) shows the sorting.
    store({{"200", "02/03/2024", "12,50", "ROSSI"}, {"100", "01/03/2024", "7,50", "BIANCHI"}});
    summarize("", "", "01", "Marzo", "15", "Marzo", [&](TfrmRiepCosti* r) {
        services.dialogs.shown.clear();
        // The first print question is answered no, so nothing goes to the printer.
        services.dialogs.setNextAnswer(false);
        r->btnStampa->click();
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Question);
        EXPECT_EQ(services.dialogs.shown[0].text, QStringLiteral("Si vuole stampare il presente riepilogo?"));
        EXPECT_TRUE(printer.calls.isEmpty());

        // The second click is answered with the default answer and prints once.
        r->btnStampa->click();
        ASSERT_EQ(printer.calls.size(), 1);
        EXPECT_TRUE(printer.calls[0].printed);
        EXPECT_EQ(printer.calls[0].reportName, QStringLiteral("Riepilogo versamenti"));
        const QStringList printed =
            linesOf({{"100", "01/03/2024", "7,50", "BIANCHI"}, {"200", "02/03/2024", "12,50", "ROSSI"}})
            + QStringList{
                QStringLiteral("- - - - - - - - - - - - - - - -"),
                QStringLiteral("INTERVALLO SELEZIONATO:  Dal   01/03/2024   al   15/03/2024"),
                QStringLiteral("TOTALE IMPORTI VERSATI:  € 20,00"),
            };
        ASSERT_EQ(printer.calls[0].pages.size(), 1u);
        const ReportMemo* memo = printer.calls[0].pages[0].FindMemo(QStringLiteral("txtRiepilogo"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->Lines(), printed);
        // Five is the number of lines in printed: two slips plus the three closing lines.
        EXPECT_NEAR(memo->rect.height(), 5 * 12.822 * 25.4 / 96, 1e-6);

        // On paper: the slips, then the three closing lines, then the footer.
        const QString text = ScriptedPrint::PdfText(printer.calls[0].pdf).simplified();
        // Each piece is searched for from where the previous one was found, which checks the order
        // of the lines on paper.
        qsizetype at = 0;
        for (const QString& piece : printed + QStringList{QStringLiteral("Stampa eseguita in data 15/06/2024")}) {
            const qsizetype found = text.indexOf(piece.simplified(), at);
            EXPECT_GE(found, at) << piece.toStdString() << "\n" << text.toStdString();
            // When a piece is missing, indexOf returns -1. The max keeps the position from going
            // backwards, so the remaining pieces are still checked in order.
            at = std::max(at, found);
        }
    });
    // Over the whole test, only the answered print reached the printer.
    EXPECT_EQ(printer.calls.size(), 1);
}

TEST_F(SummaryWindow, QuickFindRemembersItsTextFromOneSummaryToTheNext)
{
    summarizeYear([&](TfrmRiepCosti* r) {
        r->btnTrova->click();
        // On an empty list the search is refused with a plain message instead of a warning.
        EXPECT_EQ(lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Plain);
    });
    store({{"100", "01/03/2024", "1,00", "ROSSI"},
           {"200", "01/03/2024", "1,00", "BIANCHI"},
           {"300", "01/03/2024", "1,00", "ROSSI"}});
    for (int expected : {0, 2}) {
        summarizeYear([&](TfrmRiepCosti* r) {
            r->txtTrova->setFocus();
            Type(r->txtTrova, QStringLiteral("rossi"));
            // Return in the find field neither searches nor moves on.
            Press(r->txtTrova, Qt::Key_Return);
            EXPECT_EQ(r->focusWidget(), r->txtTrova);
            EXPECT_EQ(r->lstRecords->CurrentLine(), -1);
            r->btnTrova->click();
            // The second summary continues the first one's search.
            EXPECT_EQ(r->lstRecords->CurrentLine(), expected);
        });
    }
}

TEST_F(SummaryWindow, HelpExplainsTheSummaryInFourParagraphs)
{
    summarizeYear([&](TfrmRiepCosti* r) {
        // Registered inside the result window's handler, so it waits for the next modal: the help
        // window opened from the summary.
        services.onNextModal([&](QDialog* d) {
            auto* help = qobject_cast<TfrmGuida*>(d);
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->parent(), r);
            EXPECT_EQ(help->lblTitolo->text(), QStringLiteral("Riepilogo versamenti."));
            // The help text is the summary paragraphs joined by a blank line written as
            // "\r\n\r\n".
            EXPECT_EQ(Look::MemoText(help->txtGuida), SummaryHelpParagraphs().join(QStringLiteral("\r\n\r\n")));
            help->btnChiudi->click();
        });
        QTest::mouseClick(r->imgGuida, Qt::LeftButton);
    });
    // The help window opened inside the result window, so it is recorded after it.
    EXPECT_EQ(services.modalClasses, (QStringList{QStringLiteral("TfrmRiepCosti"), QStringLiteral("TfrmGuida")}));
}
