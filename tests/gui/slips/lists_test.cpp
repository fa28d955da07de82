/*
 * Tests the slip window's three list windows (unpaid, expired, search) against an archive file
 * that the tests write byte for byte. Slip turns SlipData into a record, writeSlips lays records
 * end to end in the year's archive, and stored reads one back by its number. Expected lines come
 * from SlipLine on the same records, so the tests compare against the program's own line format
 * rather than retyping it. Windows open through open, which sets a modal hook before clicking a
 * command, checks the window's class name and parent, and runs an action that must close the
 * window.
 */
#include "core/platform/record.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipline.h"
#include "gui/app/avvio.h"
#include "gui/services/modal.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/sliplists.h"
#include "gui/slips/trovabollettini.h"
#include "gui/widgets/listframe.h"
#include "gui/widgets/picture.h"
#include "support/lists.h"
#include "support/messages.h"
#include "support/program.h"
#include "support/qtprint.h"
#include "support/scriptedprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Plain message expected when a find is attempted in an empty list; compared word for word.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// Default field values for one slip; each test overrides only what its case needs.
struct SlipData {
    QString ccp = QStringLiteral("12345");
    QString scade = QStringLiteral("01/06/2024");
    QString intero = QStringLiteral("10,00");
    QString intestatario = QStringLiteral("ENTE");
    QString esecutore = QStringLiteral("ROSSI MARIO");
    QString causale = QStringLiteral("QUOTA");
    bool paid = false;
};

// Splits the amount at the comma, so "10,00" gives Importo "10" and Cents "00", and CentLettere
// repeats the cents digits. The amount in words is "DIECI" whatever the amount, so tests that need
// other words set them afterwards. With no comma, indexOf gives -1 and both left(-1) and mid(0)
// return the whole text.
TSchedaBollettino Slip(const SlipData& d)
{
    TSchedaBollettino s;
    const qsizetype comma = d.intero.indexOf(QLatin1Char(','));
    s.Set(SlipField::Importo, d.intero.left(comma));
    s.Set(SlipField::Cents, d.intero.mid(comma + 1));
    s.Set(SlipField::ImpLettere, QStringLiteral("DIECI"));
    s.Set(SlipField::CentLettere, d.intero.mid(comma + 1));
    s.Set(SlipField::Intero, d.intero);
    s.Set(SlipField::CCP, d.ccp);
    s.Set(SlipField::Intestatario, d.intestatario);
    s.Set(SlipField::Causale01, d.causale);
    s.Set(SlipField::Esecutore, d.esecutore);
    s.Set(SlipField::DataScade, d.scade);
    // The paid field holds the program's own flag text, which FlagFromText reads back.
    s.Set(SlipField::Saldato, FlagText(d.paid));
    return s;
}

// Changes only the due date, paid flag and payer, so the slips of a test differ by payer, which
// also labels failures.
SlipData Due(const char* scade, bool paid = false, const char* payer = "ROSSI MARIO")
{
    SlipData d;
    d.scade = QLatin1String(scade);
    d.paid = paid;
    d.esecutore = QLatin1String(payer);
    return d;
}

} // namespace

// The slip window of 2024 (today is 15/06/2024) with its lists and its search.
class SlipLists : public ProgramTest {
protected:
    // The archive opened here is the one archiveName names, so writeSlips and stored work on the
    // file the windows read.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgBollettino"));
        w = flow->frmBollettino();
        w->txtAnno->setText(QStringLiteral("2024"));
        w->btnApri->click();
    }
    QString archiveName() const { return QStringLiteral("2024.bol"); }
    // Records are written back to back with no header, so record n starts at byte (n-1)*kSize.
    void writeSlips(const QList<TSchedaBollettino>& slips)
    {
        QByteArray bytes;
        for (const TSchedaBollettino& s : slips)
            bytes.append(s.raw().data(), s.raw().size());
        writeFile(archiveName(), bytes);
    }
    // n is 1-based, as lblPosizione shows it: stored(2) reads bytes kSize up to 2*kSize-1. A short
    // read fails the size check and leaves the rest of r as constructed.
    TSchedaBollettino stored(qint64 n) const
    {
        const QByteArray bytes =
            fileBytes(archiveName()).mid((n - 1) * TSchedaBollettino::kSize, TSchedaBollettino::kSize);
        TSchedaBollettino r;
        EXPECT_EQ(bytes.size(), TSchedaBollettino::kSize);
        std::copy(bytes.begin(), bytes.end(), r.raw().begin());
        return r;
    }
    // Makes the archive unreadable: a folder where the file should be.
    void breakArchive()
    {
        // The file is removed first so that mkdir can put a folder under the same name.
        QFile::remove(services.path(archiveName()));
        ASSERT_TRUE(QDir().mkdir(services.path(archiveName())));
    }
    // Opens a window from a command of the slip window and acts on it while it is shown.
    template <typename Window>
    void open(const char* command, const char* className, const std::function<void(Window*)>& act)
    {
        bool ran = false;
        services.onNextModal([&](QDialog* d) {
            auto* win = qobject_cast<Window*>(d);
            ASSERT_NE(win, nullptr);
            EXPECT_EQ(win->objectName(), QLatin1String(className));
            EXPECT_EQ(win->parentWidget(), w);
            ran = true;
            act(win);
        });
        // The commands are Picture widgets, so they are clicked with the mouse rather than through
        // click().
        QTest::mouseClick(Find(w, command), Qt::LeftButton);
        EXPECT_TRUE(ran) << "no window opened from " << command;
    }
    void openUnpaid(const std::function<void(TListFrame*)>& act)
    {
        open<TListFrame>("cmdDaSaldare", "TfrmDaSaldare", act);
    }
    void openExpired(const std::function<void(TListFrame*)>& act)
    {
        open<TListFrame>("cmdScaduti", "TfrmScadute", act);
    }
    void openSearch(const std::function<void(TfrmTrovaBollettini*)>& act)
    {
        open<TfrmTrovaBollettini>("cmdTrova", "TfrmTrovaBollettini", act);
    }
    // Returns the lines in the order the list shows them; callers compare order as well as
    // content.
    QStringList unpaidLines()
    {
        QStringList lines;
        openUnpaid([&](TListFrame* f) {
            lines = f->lstRecords->Lines();
            f->btnChiudi->click();
        });
        return lines;
    }
    QStringList expiredLines()
    {
        QStringList lines;
        openExpired([&](TListFrame* f) {
            lines = f->lstRecords->Lines();
            f->btnChiudi->click();
        });
        return lines;
    }
    // Types the filters of the search (by their position) and presses Cerca.
    static void search(TfrmTrovaBollettini* s, const std::map<int, QString>& typed)
    {
        // Filters missing from the map keep their current text, so an empty map searches with
        // every filter as it stands.
        for (const auto& [i, text] : typed)
            s->filters[std::size_t(i)]->setText(text);
        QTest::mousePress(s->btnCerca, Qt::LeftButton);
        QTest::mouseRelease(s->btnCerca, Qt::LeftButton);
    }

    TfrmBollettino* w = nullptr;
};

TEST_F(SlipLists, TheCommandsAreLiveAndOpenTheirWindows)
{
    // The pointing hand cursor is what marks a picture as a live command.
    for (const char* name : {"cmdTrova", "cmdDaSaldare", "cmdScaduti"})
        EXPECT_EQ(Find<Picture>(w, name)->cursor().shape(), Qt::PointingHandCursor) << name;
    openUnpaid([&](TListFrame* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral(" Riepilogo bollettini non saldati"));
        EXPECT_EQ(f->size(), QSize(862, 560));
        EXPECT_EQ(Focused(f), f->txtTrova);
        f->btnChiudi->click();
    });
    openExpired([&](TListFrame* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral(" Riepilogo bollettini scaduti e non saldati"));
        f->btnChiudi->click();
    });
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("TfrmDaSaldare"), QStringLiteral("TfrmScadute")}));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    // Once closed, neither list window remains a QDialog child of the slip window.
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty());
}

TEST_F(SlipLists, UnpaidListsEveryUnpaidSlipExpiredOnlyThoseDueByToday)
{
    // Expired here means unpaid and due on or before today: the slip due on 15/06 is expired and
    // the one due on 16/06 is not. Paid slips appear in neither list, whatever their date.
    const struct {
        SlipData slip;
        bool unpaid;
        bool expired;
    } cases[] = {
        {Due("16/06/2024", false, "DOMANI"), true, false},
        {Due("15/06/2024", false, "OGGI"), true, true},
        {Due("14/06/2024", false, "IERI"), true, true},
        {Due("01/01/2023", false, "ANNO SCORSO"), true, true},
        {Due("16/06/2024", true, "DOMANI PAGATO"), false, false},
        {Due("15/06/2024", true, "OGGI PAGATO"), false, false},
        {Due("01/01/2024", true, "GENNAIO PAGATO"), false, false},
    };
    QList<TSchedaBollettino> slips;
    for (const auto& c : cases)
        slips.append(Slip(c.slip));
    writeSlips(slips);

    const QStringList unpaid = unpaidLines();
    const QStringList expired = expiredLines();
    for (const auto& c : cases) {
        const QString line = SlipLine(Slip(c.slip));
        EXPECT_EQ(unpaid.contains(line), c.unpaid) << c.slip.esecutore.toStdString();
        EXPECT_EQ(expired.contains(line), c.expired) << c.slip.esecutore.toStdString();
    }
    // The counts also rule out duplicated or extra lines beyond the seven checked cases.
    EXPECT_EQ(unpaid.size(), 4);
    EXPECT_EQ(expired.size(), 3);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipLists, TheExampleSlipGivesA112CharacterLineWithTheEuroSign)
{
    SlipData d;
    d.ccp = QStringLiteral("12345");
    d.scade = QStringLiteral("05/03/2014");
    // The amount splits into Importo "1250" and Cents "50".
    d.intero = QStringLiteral("1250,50");
    d.intestatario = QStringLiteral("ASSOCIAZIONE CULTURALE AMICI D");
    d.esecutore = QStringLiteral("ROSSI MARIO GIUSEPPE");
    d.causale = QStringLiteral("ABC");
    writeSlips({Slip(d)});
    // Fixed text: the fields padded with blanks to fixed widths and the payee cut short, 112
    // characters in all.
    const QString expected = QStringLiteral("CCP 12345         Scad. 05/03/2014  \u20AC 1250,50      A: ASSOCIAZIONE "
                                            "CULTURALE A DA: ROSSI MARIO GIUSEPPE      ABC");
    ASSERT_EQ(expected.size(), 112);
    EXPECT_EQ(unpaidLines(), QStringList{expected});
    EXPECT_EQ(expiredLines(), QStringList{expected});

    // The printed list carries the same line, euro sign included.
    ScriptedPrint print;
    openUnpaid([&](TListFrame* f) {
        QTest::mouseClick(f->btnStampa, Qt::LeftButton);
        // Printing leaves the list window open.
        EXPECT_TRUE(f->isVisible());
        f->btnChiudi->click();
    });
    ASSERT_EQ(print.calls.size(), 1);
    const ReportMemo* title = print.calls[0].pages.at(0).FindMemo(QStringLiteral("txtTitolo"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, QStringLiteral("Riepilogo bollettini non saldati"));
    const QString text = ScriptedPrint::PdfText(print.calls[0].pdf);
    // (pdftotext closes up runs of blanks.)
    EXPECT_TRUE(text.contains(QStringLiteral("\u20AC 1250,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CULTURALE A DA: ROSSI MARIO GIUSEPPE"))) << text.toStdString();
}

TEST_F(SlipLists, EachWindowFindsAndPrintsItsLinesUnderItsOwnTitle)
{
    // Both slips are unpaid and due before today, so the unpaid and expired windows list both, and
    // so does a search with no filter.
    const SlipData a = Due("01/02/2024", false, "ROSSI"), b = Due("01/03/2024", false, "VERDI");
    writeSlips({Slip(a), Slip(b)});
    const struct {
        const char* command;
        const char* className;
        QString title;
    } windows[] = {
        {"cmdDaSaldare", "TfrmDaSaldare", QStringLiteral("Riepilogo bollettini non saldati")},
        {"cmdScaduti", "TfrmScadute", QStringLiteral("Riepilogo bollettini scaduti e non saldati")},
        {"cmdTrova", "TfrmTrovaBollettini", QStringLiteral("Riepilogo versamenti")},
    };
    for (const auto& win : windows) {
        ScriptedPrint print;
        open<TListFrame>(win.command, win.className, [&](TListFrame* f) {
            // The search window is also a TListFrame, but its list fills only after a search.
            if (auto* s = qobject_cast<TfrmTrovaBollettini*>(f))
                search(s, {});
            ASSERT_EQ(f->lstRecords->Lines().size(), 2) << win.className;
            // A lowercase find must land on the second slip's line, so finding ignores case.
            FindInList(f, QStringLiteral("verdi"));
            EXPECT_EQ(f->lstRecords->CurrentLine(), f->lstRecords->Lines().indexOf(SlipLine(Slip(b)))) << win.className;
            QTest::mouseClick(f->btnStampa, Qt::LeftButton);
            f->btnChiudi->click();
        });
        ASSERT_EQ(print.calls.size(), 1) << win.className;
        const ReportMemo* title = print.calls[0].pages.at(0).FindMemo(QStringLiteral("txtTitolo"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, win.title);
        const ReportMemo* lines = print.calls[0].pages.at(0).FindMemo(QStringLiteral("txtRiepilogo"));
        ASSERT_NE(lines, nullptr);
        // Same account, and "01/02/2024" sorts before "01/03/2024" as text, so the first slip
        // prints first.
        EXPECT_EQ(lines->Lines(), QStringList({SlipLine(Slip(a)), SlipLine(Slip(b))})) << win.className;
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipLists, LinesAreSortedByAccountThenByTheDueDateTextDayFirst)
{
    SlipData a = Due("12/01/2024", false, "A"), b = Due("05/02/2024", false, "B"), c = Due("01/01/2024", false, "C");
    SlipData d = Due("05/01/2024", false, "D");
    a.ccp = b.ccp = QStringLiteral("222");
    c.ccp = QStringLiteral("3");
    d.ccp = QStringLiteral("1111");
    writeSlips({Slip(a), Slip(b), Slip(c), Slip(d)});
    // "1111" < "222" < "3" as text; for 222 the 5th of February before the 12th of January.
    const QStringList order = {SlipLine(Slip(d)), SlipLine(Slip(b)), SlipLine(Slip(a)), SlipLine(Slip(c))};
    EXPECT_EQ(unpaidLines(), order);
    EXPECT_EQ(expiredLines(), order);
}

TEST_F(SlipLists, AYearWithoutArchiveGetsAnEmptyFileAndEmptyLists)
{
    // Opening a list on a year with no archive creates an empty file (checked inside), so each
    // pass removes it to test the creation again.
    ASSERT_FALSE(QFile::exists(services.path(archiveName())));
    for (const char* command : {"cmdDaSaldare", "cmdScaduti"}) {
        services.dialogs.shown.clear();
        QFile::remove(services.path(archiveName()));
        open<TListFrame>(command, command == std::string("cmdScaduti") ? "TfrmScadute" : "TfrmDaSaldare",
                         [&](TListFrame* f) {
                             EXPECT_TRUE(f->lstRecords->Lines().isEmpty());
                             EXPECT_EQ(fileBytes(archiveName()), QByteArray());
                             // A find in an empty list shows the plain kEmptyList message and
                             // nothing else.
                             FindInList(f, QStringLiteral("ccp"));
                             ASSERT_EQ(services.dialogs.shown.size(), 1);
                             EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
                             EXPECT_EQ(services.dialogs.shown[0].text, kEmptyList);
                             f->btnChiudi->click();
                         });
    }
    QFile::remove(services.path(archiveName()));
    // The search creates the empty archive too, but reports 0 slips in lblTrovate instead of
    // showing a message.
    openSearch([&](TfrmTrovaBollettini* s) {
        search(s, {});
        EXPECT_EQ(fileBytes(archiveName()), QByteArray());
        EXPECT_TRUE(s->panContainer->isVisible());
        EXPECT_EQ(s->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
        s->btnChiudi->click();
    });
}

TEST_F(SlipLists, DoubleClickLoadsTheSlipWithItsNumberAndSalvaOverwritesIt)
{
    // Three records: an unpaid one, the chosen one as record 2, and a paid one that the expired
    // list leaves out, so the list has two lines.
    SlipData other = Due("01/05/2024", false, "BIANCHI");
    SlipData chosen = Due("10/06/2024", false, "VERDI");
    chosen.intero = QStringLiteral("7,05");
    TSchedaBollettino slip = Slip(chosen);
    // These words do not follow from the amount, which shows that loading takes the stored words.
    slip.Set(SlipField::ImpLettere, QStringLiteral("PAROLE DAL FILE"));
    slip.Set(SlipField::Note, QStringLiteral("una nota"));
    slip.Set(SlipField::File02, QStringLiteral("/tmp/ricevuta.pdf"));
    writeSlips({Slip(other), slip, Slip(Due("01/06/2024", true))});
    // Loading must not write the archive; the bytes are compared again after the double-click.
    const QByteArray before = fileBytes(archiveName());

    // Focus is placed first to check that loading leaves it on the same field.
    w->txtCCP->setFocus();
    const QString caption = w->windowTitle();
    const QString path = w->lblFile->text();
    openExpired([&](TListFrame* f) {
        ASSERT_EQ(f->lstRecords->Lines().size(), 2);
        const int row = int(f->lstRecords->Lines().indexOf(SlipLine(slip)));
        ASSERT_GE(row, 0);
        DoubleClickLine(f, row);
        EXPECT_FALSE(f->isVisible());
    });
    // lblPosizione shows the slip's 1-based record number in the archive.
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("VERDI"));
    EXPECT_EQ(w->txtImporto->text(), QStringLiteral("7"));
    EXPECT_EQ(w->txtCents->text(), QStringLiteral("05"));
    EXPECT_EQ(w->txtIntero->text(), QStringLiteral("7,05"));
    // The words come from the record, not from the amount.
    EXPECT_EQ(w->txtImpLettere->text(), QStringLiteral("PAROLE DAL FILE"));
    EXPECT_EQ(w->txtNote->text(), QStringLiteral("una nota"));
    EXPECT_EQ(w->lblFile02->text(), QStringLiteral("/tmp/ricevuta.pdf"));
    EXPECT_FALSE(w->chkSaldato->isChecked());
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->lblFile->text(), path);
    EXPECT_EQ(Focused(w), w->txtCCP);
    EXPECT_EQ(fileBytes(archiveName()), before);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());

    // Saving after a load overwrites record 2 in place; the unchanged size below shows nothing was
    // appended.
    w->chkSaldato->setChecked(true);
    QTest::mouseClick(Find(w, "cmdSalva"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const QByteArray after = fileBytes(archiveName());
    ASSERT_EQ(after.size(), before.size());
    const int size = TSchedaBollettino::kSize;
    // Only the second record changed, and only in its paid flag.
    EXPECT_EQ(after.left(size), before.left(size));
    EXPECT_EQ(after.mid(2 * size), before.mid(2 * size));
    EXPECT_EQ(FlagFromText(stored(2).Get(SlipField::Saldato)), true);
    TSchedaBollettino expected = slip;
    expected.Set(SlipField::Saldato, FlagText(true));
    // Every field of record 2 must equal the original slip except the paid flag.
    for (int f = 0; f < TSchedaBollettino::kFieldCount; ++f)
        EXPECT_EQ(stored(2).Get(SlipField(f)), expected.Get(SlipField(f))) << TSchedaBollettino::Name(SlipField(f));

    // Now paid, the chosen slip leaves both lists and only the other one remains.
    EXPECT_EQ(unpaidLines(), QStringList{SlipLine(Slip(other))});
    EXPECT_EQ(expiredLines(), QStringList{SlipLine(Slip(other))});
}

TEST_F(SlipLists, TwoSlipsDifferingOnlyInThePaidFlagLoadTheLaterOne)
{
    // Records 2 and 3 differ only in the flag, so they give the same line. The unpaid list shows
    // that line once, for record 2, yet the double-click ends on record 3, the paid one, ticking
    // the box.
    SlipData unpaid = Due("01/06/2024");
    SlipData paid = unpaid;
    paid.paid = true;
    writeSlips({Slip(Due("02/02/2024", false, "ALTRO")), Slip(unpaid), Slip(paid)});
    w->chkSaldato->setChecked(false);
    openUnpaid([&](TListFrame* f) {
        ASSERT_EQ(f->lstRecords->Lines().size(), 2);
        const int row = int(f->lstRecords->Lines().indexOf(SlipLine(Slip(unpaid))));
        ASSERT_GE(row, 0);
        DoubleClickLine(f, row);
    });
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->chkSaldato->isChecked());
}

TEST_F(SlipLists, ADamagedDueDateInTheMiddleHidesOnlyItsOwnSlip)
{
    // A due date the program would never save, between two expired slips.
    writeSlips({Slip(Due("01/03/2024", false, "PRIMA")), Slip(Due("31/02/2024", false, "GUASTA")),
                Slip(Due("01/04/2024", false, "DOPO")), Slip(Due("30/12/2024", false, "FUTURA"))});
    // 31/02 is no real date: the expired list leaves out only that slip and keeps those before and
    // after it, the 30/12 slip is not yet due, and the unpaid list still shows all four.
    const QStringList expired = expiredLines();
    EXPECT_EQ(expired, QStringList({SlipLine(Slip(Due("01/03/2024", false, "PRIMA"))),
                                    SlipLine(Slip(Due("01/04/2024", false, "DOPO")))}));
    EXPECT_EQ(unpaidLines().size(), 4);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipLists, AnUnreadableArchiveOpensNeitherListAndTheSlipWindowSaysSo)
{
    // With a folder in place of the archive, neither command opens a window. Each click shows a
    // single plain message from frmBollettino, and the slip window's fields and position stay as
    // they were.
    breakArchive();
    w->txtEsecutore->setText(QStringLiteral("COM'ERA"));
    for (const char* command : {"cmdDaSaldare", "cmdScaduti"}) {
        SCOPED_TRACE(command);
        services.dialogs.shown.clear();
        QTest::mouseClick(Find(w, command), Qt::LeftButton);
        EXPECT_TRUE(services.modalClasses.isEmpty());
        expectOnePlainMessage(kAccess, QStringLiteral("frmBollettino"));
        EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("COM'ERA"));
        EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    }
}

TEST_F(SlipLists, SearchWindowOpensOnItsFiltersWithTheReturnChain)
{
    openSearch([&](TfrmTrovaBollettini* s) {
        // The window is activated first, since QApplication::focusWidget reports focus only in the
        // active window.
        Activate(s);
        EXPECT_EQ(s->windowTitle(), QStringLiteral(" Trova versamenti in archivio"));
        EXPECT_EQ(s->lblMemory->text(), QStringLiteral("bollettino"));
        EXPECT_TRUE(s->panAvvio->isVisible());
        EXPECT_FALSE(s->panContainer->isVisible());
        EXPECT_FALSE(s->lblAttendere->isVisible());
        EXPECT_EQ(s->panAvvio->size(), QSize(833, 529));
        EXPECT_EQ(s->size(), QSize(862, 560));
        // The filter order by index: 0 amount, 1 account, 2 payer and so on, which the later
        // search tests rely on.
        const char* const names[] = {"txtIntero",       "txtCCP",          "txtEsecutore", "txtComuneRes",
                                     "txtIntestatario", "txtIndirizzoInt", "txtDataScade", "txtDataPaga",
                                     "txtCausale01",    "txtNote"};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s->filters[std::size_t(i)], Find<QLineEdit>(s, names[i]));
        EXPECT_EQ(QApplication::focusWidget(), s->filters[0]);
        for (int i = 0; i < 10; ++i) {
            QLineEdit* edit = s->filters[std::size_t(i)];
            // Each filter's frame is named "eff" followed by the edit's name without "txt", so
            // txtCCP gives effCCP.
            QWidget* frame = Find(s, (QByteArray("eff") + QByteArray(names[i] + 3)).constData());
            EXPECT_EQ(QApplication::focusWidget(), edit) << names[i];
            EXPECT_TRUE(frame->isVisible()) << names[i];
            // Return hides the current filter's frame and moves focus to the next filter; after
            // the tenth, focus comes back to the first.
            Press(edit, Qt::Key_Return);
            EXPECT_FALSE(frame->isVisible()) << names[i];
        }
        EXPECT_EQ(QApplication::focusWidget(), s->filters[0]);
        // No key filter, no limit, no change of case, pasted text alike.
        Type(s->filters[1], QStringLiteral("ab 1\u00e8"));
        EXPECT_EQ(s->filters[1]->text(), QStringLiteral("ab 1\u00e8"));
        // 300 characters pasted show that the filter has no length limit.
        QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
        s->filters[9]->paste();
        EXPECT_EQ(s->filters[9]->text().size(), 300);
        QTest::mouseClick(s->btnAnnulla, Qt::LeftButton);
        EXPECT_FALSE(s->isVisible());
    });
}

TEST_F(SlipLists, SearchListsTheSlipsWhereEveryFilterInUseOccurs)
{
    // Account and first causale keep their defaults, so the four slips differ only in amount, due
    // date, payer, payee and paid flag.
    auto slip = [](const char* intero, const char* scade, const char* payer, const char* payee, bool paid) {
        SlipData d;
        d.intero = QLatin1String(intero);
        d.scade = QLatin1String(scade);
        d.esecutore = QLatin1String(payer);
        d.intestatario = QLatin1String(payee);
        d.paid = paid;
        return Slip(d);
    };
    const TSchedaBollettino slips[] = {
        slip("1250,00", "05/01/2014", "ROSSI MARIO", "ENTE MUSICA", false),
        slip("11250,50", "12/10/2014", "BIANCHI ANNA", "ENTE MUSICA", true),
        slip("125,50", "01/02/2015", "ROSSI LUCA", "CIRCOLO ROSSI", false),
        slip("30,00", "20/01/2013", "VERDI", "ENTE TEATRO", true),
    };
    writeSlips({slips[0], slips[1], slips[2], slips[3]});
    // Positions in filters, matching the names order checked in the previous test.
    enum { Intero = 0, Esecutore = 2, Intestatario = 4, DataScade = 6 };
    const struct {
        const char* what;
        std::map<int, QString> typed;
        QList<int> listed;
    } cases[] = {
        {"amount 1250", {{Intero, QStringLiteral("1250")}}, {0, 1}},
        {"fifty cents", {{Intero, QStringLiteral(",50")}}, {1, 2}},
        {"due in January 2014", {{DataScade, QStringLiteral("01/2014")}}, {0}},
        {"due in 2014", {{DataScade, QStringLiteral("2014")}}, {0, 1}},
        {"payer and payee together",
         {{Esecutore, QStringLiteral("rossi")}, {Intestatario, QStringLiteral("ente")}},
         {0}},
        {"blanks only: every slip, paid or not", {{Esecutore, QStringLiteral("   ")}}, {0, 1, 2, 3}},
        {"no filter: every slip", {}, {0, 1, 2, 3}},
    };
    // Filters match as case-insensitive substrings combined with AND: "1250" hits 1250,00 and
    // 11250,50 but not 125,50; "01/2014" hits 05/01/2014 but not 12/10/2014. Both filters of the
    // payer and payee case must occur, which leaves only the first slip. Paid slips are listed
    // too.
    for (const auto& c : cases) {
        openSearch([&](TfrmTrovaBollettini* s) {
            search(s, c.typed);
            QStringList expected;
            for (int i : c.listed)
                expected.append(SlipLine(slips[i]));
            QStringList shown = s->lstRecords->Lines();
            // Both sides are sorted because only the set of listed lines is checked, not their
            // order.
            std::sort(expected.begin(), expected.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expected) << c.what;
            // lblConta counts only filters with text left after trimming, so the blanks-only case
            // counts 0.
            EXPECT_EQ(s->lblConta->text(),
                      QString::number(int(std::count_if(c.typed.begin(), c.typed.end(),
                                                        [](const auto& t) { return !t.second.trimmed().isEmpty(); }))))
                << c.what;
            EXPECT_EQ(s->lblTrovate->text(),
                      QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(c.listed.size()))
                << c.what;
            EXPECT_TRUE(s->panContainer->isVisible());
            EXPECT_FALSE(s->panAvvio->isVisible());
            // After a search the list is shown and focus moves to the find box.
            EXPECT_EQ(Focused(s), s->txtTrova);
            s->btnChiudi->click();
        });
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(SlipLists, SearchDoubleClickLoadsInModeBollettinoOnly)
{
    SlipData paid = Due("03/03/2024", true, "PAGATO");
    writeSlips({Slip(Due("01/01/2024")), Slip(paid)});
    openSearch([&](TfrmTrovaBollettini* s) {
        // Filter 2 is the payer.
        search(s, {{2, QStringLiteral("pagato")}});
        ASSERT_EQ(s->lstRecords->Lines().size(), 1);
        DoubleClickLine(s, 0);
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(w->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtEsecutore->text(), QStringLiteral("PAGATO"));
    EXPECT_TRUE(w->chkSaldato->isChecked());

    // Any other mode loads nothing, and the window still closes.
    w->subNuovoRecord();
    // Built directly so that lblMemory can hold another mode; LoadRecord bound to w is the load
    // callback, and RunModal makes the hook below run.
    auto* s = new TfrmTrovaBollettini(w, w->lblFile->text(), std::bind_front(&TfrmBollettino::LoadRecord, w));
    s->lblMemory->setText(QStringLiteral("esecutore"));
    services.onNextModal([&](QDialog*) {
        search(s, {});
        ASSERT_EQ(s->lstRecords->Lines().size(), 2);
        DoubleClickLine(s, 0);
        EXPECT_FALSE(s->isVisible());
    });
    RunModal(s);
    delete s;
    EXPECT_TRUE(w->lblPosizione->text().isEmpty());
    EXPECT_TRUE(w->txtEsecutore->text().isEmpty());
}

// A double-click on a line that several slips give leaves the slip window as
// loading each of them in turn, in archive order, leaves it (the slip
// window's own load, one slip after the other): every field from the last,
// the paid box as the last slip with a flag "Sì" or "No" set it (a damaged
// flag leaves the box as it was). The first slip of the line is unpaid, so
// that the lists show it.
TEST_F(SlipLists, ADoubleClickOnALineOfSeveralSlipsEndsAsLoadingEachInTurn)
{
    const QString yes = FlagText(true), no = FlagText(false);
    // Empty text and "Si" are neither FlagText value, so they count as damaged. In the third case
    // the last valid flag is No, so a box that starts ticked ends clear.
    const struct {
        const char* what;
        QStringList flags; // of the slips that give the line, in archive order
        bool before;       // the paid box before the double-click
        bool after;
    } flagCases[] = {
        {"Sì, then damaged", {no, yes, QString()}, false, true},
        {"damaged, then Sì", {no, QString(), yes}, false, true},
        {"Sì, No, then damaged", {no, yes, no, QStringLiteral("Si")}, true, false},
    };
    // Only the search window needs a search before its list fills.
    const struct {
        const char* command;
        const char* className;
        bool search;
    } windows[] = {
        {"cmdDaSaldare", "TfrmDaSaldare", false},
        {"cmdScaduti", "TfrmScadute", false},
        {"cmdTrova", "TfrmTrovaBollettini", true},
    };
    // Every field holds something of its own, the box as given, the number 7.
    const auto prime = [&](bool ticked) {
        for (QLineEdit* e : w->panContainer->findChildren<QLineEdit*>())
            e->setText(QStringLiteral("prima ") + e->objectName());
        for (QLabel* l : {w->txtIntero, w->lblFile01, w->lblDesc03})
            l->setText(QStringLiteral("prima ") + l->objectName());
        w->chkSaldato->setChecked(ticked);
        w->lblPosizione->setText(QStringLiteral("7"));
    };
    // Snapshot of every edit and label of the slip window by name, plus the box, for comparing the
    // two paths.
    const auto shows = [&] {
        QStringList state;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            state << e->objectName() + QLatin1Char('=') + e->text();
        for (QLabel* l : w->findChildren<QLabel*>())
            state << l->objectName() + QLatin1Char('=') + l->text();
        state << (w->chkSaldato->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear"));
        return state;
    };
    for (const auto& win : windows) {
        for (const auto& c : flagCases) {
            SCOPED_TRACE(std::string(win.className) + ", " + c.what);
            // The slips of the line differ in what the line does not show;
            // another slip stands before, between and after them.
            const TSchedaBollettino other = Slip(Due("01/01/2024", false, "ALTRO"));
            QList<TSchedaBollettino> slips = {other};
            QList<qint64> equal; // their numbers
            for (int i = 0; i < c.flags.size(); ++i) {
                const QString k = QString::number(i + 1);
                // Same visible fields for every equal slip; they differ in note, pay date, stamp,
                // second causale, file and flag, none of which the line shows.
                TSchedaBollettino s = Slip(Due("01/06/2024"));
                s.Set(SlipField::Saldato, c.flags[i]);
                s.Set(SlipField::Note, QStringLiteral("nota ") + k);
                s.Set(SlipField::DataPaga, QStringLiteral("0%1/06/2024").arg(k));
                s.Set(SlipField::Timbro, QStringLiteral("timbro ") + k);
                s.Set(SlipField::Causale02, QStringLiteral("rigo ") + k);
                s.Set(SlipField::File01, QStringLiteral("/tmp/") + k);
                slips << s << other;
                // 1-based number of the slip just added: with [other, s, other] the size is 3 and
                // s is record 2.
                equal << slips.size() - 1;
            }
            writeSlips(slips);
            // slips[1] is the first equal slip, whose flag is always No, so the lists show its
            // line.
            const QString line = SlipLine(slips[1]);

            // Reference state: each equal slip loaded directly, in archive order, from the same
            // start.
            prime(c.before);
            for (qint64 n : equal)
                w->LoadRecord(slips[n - 1], n);
            const QStringList inTurn = shows();

            // Same start again, then the double-click; the result must match the reference.
            prime(c.before);
            open<TListFrame>(win.command, win.className, [&](TListFrame* f) {
                if (win.search)
                    search(static_cast<TfrmTrovaBollettini*>(f), {});
                const int row = int(f->lstRecords->Lines().indexOf(line));
                ASSERT_GE(row, 0);
                DoubleClickLine(f, row);
                EXPECT_FALSE(f->isVisible());
            });
            EXPECT_EQ(shows(), inTurn);
            EXPECT_EQ(w->chkSaldato->isChecked(), c.after);
            // The position is the last equal slip's number, and its note "nota N" has N equal to
            // the number of equal slips.
            EXPECT_EQ(w->lblPosizione->text(), QString::number(equal.last()));
            EXPECT_EQ(w->txtNote->text(), QStringLiteral("nota %1").arg(c.flags.size()));
        }
    }
    // On failure, the last message shown is printed to help find which step showed it.
    EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
}
