// Every window that reads an archive through, under the two faults a read
// meets: another copy keeping the archive past the wait, and an archive that
// cannot be read at all. The user is told, the caller stays as it was, and no
// window presents part of an archive as the whole.
#include "core/addressbook/cardline.h"
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/archiveflow.h"
#include "core/platform/fileio.h"
#include "core/platform/filelock.h"
#include "core/platform/fileseams.h"
#include "core/platform/record.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipline.h"
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/exportwindow.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/menuriepcosti.h"
#include "gui/slips/riepcosti.h"
#include "gui/widgets/listframe.h"
#include "gui/widgets/searchframe.h"
#include "support/lists.h"
#include "support/messages.h"
#include "support/othercopy.h"
#include "support/program.h"
#include "support/qtprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString kSummaryAccess = QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");
const QString kCardArchive = QStringLiteral("Esecutori.pro");
const QString kSlipArchive = QStringLiteral("2024.bol");
const QString kEarlier = QStringLiteral("vecchia esportazione");
const QStringList kExports = {QStringLiteral("Esecutori.xls"), QStringLiteral("Riepilogo_Annuale_Versamenti.xls")};

// Three cards flagged for a new contact and three unpaid slips due before
// today (15/06/2024), each in archive order as in the sorted lists.
QList<TSchedaEsecutore> Cards()
{
    QList<TSchedaEsecutore> cards;
    for (const char* name : {"BIANCHI LUCA", "ROSSI MARIO", "VERDI ANNA"}) {
        TSchedaEsecutore c;
        c.Set(CardField::Esecutore, QString::fromLatin1(name));
        c.Set(CardField::Ricontatta, FlagText(true));
        cards << c;
    }
    return cards;
}

QList<TSchedaBollettino> Slips()
{
    QList<TSchedaBollettino> slips;
    int day = 1;
    for (const char* payer : {"BIANCHI LUCA", "ROSSI MARIO", "VERDI ANNA"}) {
        TSchedaBollettino s;
        s.Set(SlipField::CCP, QStringLiteral("12345"));
        s.Set(SlipField::DataScade, QStringLiteral("0%1/03/2024").arg(day++));
        s.Set(SlipField::Intero, QStringLiteral("2,50"));
        s.Set(SlipField::Esecutore, QString::fromLatin1(payer));
        s.Set(SlipField::Saldato, FlagText(false));
        slips << s;
    }
    return slips;
}

template <typename Rec>
QByteArray Bytes(const QList<Rec>& records)
{
    QByteArray bytes;
    for (const Rec& r : records)
        bytes.append(r.raw().data(), Rec::kSize);
    return bytes;
}

QStringList CardLines()
{
    QStringList lines;
    for (const TSchedaEsecutore& c : Cards())
        lines << CardLine(c);
    return lines;
}

QStringList SlipLines()
{
    QStringList lines;
    for (const TSchedaBollettino& s : Slips())
        lines << SlipLine(s);
    return lines;
}

// A fault on an archive for as long as the object lives.
class ArchiveFault {
public:
    virtual ~ArchiveFault() = default;
};

// Another copy holds the archive, longer than this copy waits for it.
class HeldByAnotherCopy final : public ArchiveFault {
public:
    explicit HeldByAnotherCopy(const QString& path) : other_(path) { EXPECT_TRUE(other_.holding()); }

private:
    OtherCopyChanging other_;
};

// A folder stands where the archive should be; the archive comes back after.
class FolderInItsPlace final : public ArchiveFault {
public:
    explicit FolderInItsPlace(const QString& path) : path_(path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes_ = f.readAll();
        f.close();
        EXPECT_TRUE(QFile::remove(path));
        EXPECT_TRUE(QDir().mkdir(path));
    }
    ~FolderInItsPlace() override
    {
        EXPECT_TRUE(QDir().rmdir(path_));
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes_), bytes_.size());
    }

private:
    QString path_;
    QByteArray bytes_;
};

struct Fault {
    const char* what;
    bool busy; // says the in-use text, whatever the window says otherwise
    std::function<std::unique_ptr<ArchiveFault>(const QString& path)> make;
};

const std::vector<Fault>& Faults()
{
    static const std::vector<Fault> faults = {
        {"held by another copy", true, [](const QString& path) { return std::make_unique<HeldByAnotherCopy>(path); }},
        {"a folder in its place", false, [](const QString& path) { return std::make_unique<FolderInItsPlace>(path); }},
    };
    return faults;
}

// What a window shows of itself that a failed read must leave alone: every
// edit's text, every label's visibility, every check box, and the number of
// the record shown.
QStringList StateOf(QWidget* window)
{
    QStringList state;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        state << e->objectName() + QLatin1Char('=') + e->text();
    for (QLabel* l : window->findChildren<QLabel*>())
        state << l->objectName() + (l->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    for (QCheckBox* c : window->findChildren<QCheckBox*>())
        state << c->objectName() + (c->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" clear"));
    if (auto* position = window->findChild<QLabel*>(QStringLiteral("lblPosizione")))
        state << QStringLiteral("lblPosizione=") + position->text();
    return state;
}

} // namespace

class ArchiveReads : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeFile(kCardArchive, Bytes(Cards()));
        writeFile(kSlipArchive, Bytes(Slips()));
        for (const QString& name : kExports)
            writeFile(name, kEarlier.toLatin1());
        login();
    }

    // Opens a working window from the menu, ready for its command: the slip
    // window on the year 2024, the summary query over the whole year. Each
    // keeps something the user typed, to see that a failed read leaves it.
    QWidget* openCaller(const char* picture)
    {
        QTest::mouseClick(Find(flow->frmAvvio(), picture), Qt::LeftButton);
        if (QLatin1String(picture) == QLatin1String("imgAnagrafica")) {
            flow->frmEsecutori()->txtEsecutore->setText(QStringLiteral("SCHEDA IN CORSO"));
            return flow->frmEsecutori();
        }
        if (QLatin1String(picture) == QLatin1String("imgBollettino")) {
            TfrmBollettino* slip = flow->frmBollettino();
            slip->txtAnno->setText(QStringLiteral("2024"));
            slip->btnApri->click();
            slip->txtEsecutore->setText(QStringLiteral("BOLLETTINO IN CORSO"));
            slip->lblPosizione->setText(QStringLiteral("7"));
            return slip;
        }
        TfrmMenuRiepCosti* query = flow->frmMenuRiepCosti();
        query->txtGiornoInizio->setEditText(QStringLiteral("01"));
        query->txtMeseInizio->setEditText(QStringLiteral("Gennaio"));
        query->txtGiornoFine->setEditText(QStringLiteral("31"));
        query->txtMeseFine->setEditText(QStringLiteral("Dicembre"));
        return query;
    }
    void expectEarlierExports()
    {
        for (const QString& name : kExports)
            EXPECT_EQ(fileBytes(name), kEarlier.toLatin1()) << name.toStdString();
    }
    void reset()
    {
        services.dialogs.shown.clear();
        services.modalClasses.clear();
    }

    // A window whose lines load a record into its caller.
    struct Picker {
        const char* what;
        const char* menu;
        const char* archive;
        const char* command;
        const char* window;
        bool search;
    };
    // What the user does: opens the picker from its caller and double-clicks
    // the second line of three; beforeClick runs just before the double-click,
    // given the path of the archive listed.
    void pickSecondLine(QWidget* caller, const Picker& p, const std::function<void(const QString&)>& beforeClick);

    // Another copy is waited for this long only.
    const SeamGuard patience{&fileio::SetLockPatienceForTests, 300};
};

namespace {

// Presses "Cerca" on a search's filters, with none filled in.
void Cerca(QDialog* d)
{
    QTest::mouseClick(Find(d, "btnCerca"), Qt::LeftButton);
}

// A window that reads its archive when asked: how the user asks, what it
// says when it cannot, and what it shows when it read the whole archive.
struct Reader {
    const char* what;
    const char* menu;     // the working window it is opened from
    const char* archive;  // the archive it reads
    const char* command;  // what the user clicks in the working window
    const char* window;   // the class of the window that opens
    bool search;          // opens on its filters and reads on "Cerca"
    const QString* other; // what a failure other than the lock says
    std::function<void(QDialog*)> whole;
};

std::vector<Reader> Readers()
{
    const auto listed = [](const QStringList& lines) {
        return [lines](QDialog* d) {
            auto* f = qobject_cast<TListFrame*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(Shown(f), lines);
            EXPECT_EQ(f->lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            EXPECT_EQ(Focused(f), f->txtTrova);
            f->btnChiudi->click();
        };
    };
    const auto searched = [](const QStringList& lines) {
        return [lines](QDialog* d) {
            auto* f = qobject_cast<TSearchFrame*>(d);
            ASSERT_NE(f, nullptr);
            Cerca(f);
            EXPECT_TRUE(f->panContainer->isVisible());
            EXPECT_EQ(Shown(f), lines);
            EXPECT_EQ(f->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 3 schede."));
            f->btnChiudi->click();
        };
    };
    const auto exported = [](const char* firstColumn, const QStringList& firstCells) {
        return [=](QDialog* d) {
            auto* w = qobject_cast<ExportWindow*>(d);
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->grid()->rowCount(), 3);
            const int column = w->grid()->Column(QLatin1String(firstColumn));
            for (int r = 0; r < 3; ++r) {
                EXPECT_EQ(w->grid()->index(r, 0).data().toString(), QString::number(r + 1));
                EXPECT_EQ(w->grid()->index(r, column).data().toString(), firstCells[r]);
            }
            w->cmdEsciClick();
        };
    };
    const QStringList names = {"BIANCHI LUCA", "ROSSI MARIO", "VERDI ANNA"};
    return {
        {"recontact list", "imgAnagrafica", "Esecutori.pro", "cmdRicontatta", "TfrmRicontatta", false, &kAccess,
         listed(CardLines())},
        {"unpaid list", "imgBollettino", "2024.bol", "cmdDaSaldare", "TfrmDaSaldare", false, &kAccess,
         listed(SlipLines())},
        {"expired list", "imgBollettino", "2024.bol", "cmdScaduti", "TfrmScadute", false, &kAccess,
         listed(SlipLines())},
        {"card export", "imgAnagrafica", "Esecutori.pro", "cmdEsporta", "TfrmExpEsecutori", false, &kAccess,
         exported("colEsecutore", names)},
        {"slip export", "imgBollettino", "2024.bol", "cmdEsporta", "TfrmExpBollettini", false, &kAccess,
         exported("colEsecutore", names)},
        {"payments summary", "imgRiepilogo", "2024.bol", "btnVisualizza", "TfrmRiepCosti", false, &kSummaryAccess,
         [](QDialog* d) {
             auto* r = qobject_cast<TfrmRiepCosti*>(d);
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->lstRecords->Lines(), SlipLines());
             EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("7,50"));
             EXPECT_EQ(r->lblIntervallo->text(), QStringLiteral("Dal   01/01/2024   al   31/12/2024"));
             EXPECT_EQ(r->focusWidget(), r->txtTrova);
             r->btnEsci->click();
         }},
        {"card search", "imgAnagrafica", "Esecutori.pro", "cmdTrova", "TfrmTrovaEsecutori", true, &kAccess,
         searched(CardLines())},
        {"slip search", "imgBollettino", "2024.bol", "cmdTrova", "TfrmTrovaBollettini", true, &kAccess,
         searched(SlipLines())},
    };
}

} // namespace

void ArchiveReads::pickSecondLine(QWidget* caller, const Picker& p,
                                  const std::function<void(const QString&)>& beforeClick)
{
    const QString archive = services.path(QLatin1String(p.archive));
    services.onNextModal([&](QDialog* d) {
        auto* f = qobject_cast<TListFrame*>(d);
        ASSERT_NE(f, nullptr);
        if (p.search)
            Cerca(f);
        ASSERT_EQ(Shown(f).size(), 3);
        beforeClick(archive);
        DoubleClickLine(f, 1);
        EXPECT_FALSE(f->isVisible());
    });
    QTest::mouseClick(Find(caller, p.command), Qt::LeftButton);
}

// A read that fails says why in the caller's box (the search's own, for a
// search) and shows no window: no list, summary or export of part of the
// archive, no export written; the caller keeps what it showed. Once the
// archive is free again the same command shows all of it.
TEST_F(ArchiveReads, EveryWindowThatCannotReadItsArchiveSaysSoAndShowsNothingOfIt)
{
    for (const Reader& reader : Readers()) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(reader.what) + ", " + fault.what);
            reset();
            QWidget* caller = openCaller(reader.menu);
            const QStringList before = StateOf(caller);
            {
                const std::unique_ptr<ArchiveFault> f = fault.make(services.path(QLatin1String(reader.archive)));
                if (reader.search)
                    services.onNextModal([&](QDialog* d) {
                        auto* s = qobject_cast<TSearchFrame*>(d);
                        ASSERT_NE(s, nullptr);
                        bool waitingUnderTheMessage = true;
                        services.dialogs.onShow = [&](const ShownMessage&) {
                            waitingUnderTheMessage = s->lblAttendere->isVisible();
                        };
                        QTest::mousePress(s->btnCerca, Qt::LeftButton);
                        QTest::mouseRelease(s->btnCerca, Qt::LeftButton);
                        services.dialogs.onShow = nullptr;
                        EXPECT_FALSE(waitingUnderTheMessage);
                        // Still on the filters, to be asked again; the wait
                        // text is gone, as nothing is searched any more.
                        EXPECT_TRUE(s->panAvvio->isVisible());
                        EXPECT_FALSE(s->panContainer->isVisible());
                        EXPECT_FALSE(s->lblAttendere->isVisible());
                        EXPECT_TRUE(Shown(s).isEmpty());
                        s->btnAnnulla->click();
                    });
                QTest::mouseClick(Find(caller, reader.command), Qt::LeftButton);
            }
            EXPECT_EQ(services.modalClasses, reader.search ? QStringList{QLatin1String(reader.window)} : QStringList());
            expectOnePlainMessage(fault.busy ? kInUse : *reader.other,
                                  reader.search ? QLatin1String(reader.window) : caller->objectName());
            EXPECT_EQ(StateOf(caller), before);
            expectEarlierExports();

            reset();
            services.onNextModal(reader.whole);
            QTest::mouseClick(Find(caller, reader.command), Qt::LeftButton);
            EXPECT_EQ(services.modalClasses, QStringList{QLatin1String(reader.window)});
            EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
            caller->close();
        }
    }
}

// Every window reads its archive under the busy cursor, the lists, exports
// and summary before they are shown, the searches on "Cerca"; the window
// itself comes up without it.
TEST_F(ArchiveReads, EveryWindowReadsUnderTheBusyCursorAndIsShownWithoutIt)
{
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.what);
        reset();
        QWidget* caller = openCaller(reader.menu);
        const QString archive = services.path(QLatin1String(reader.archive));
        QList<int> reading;
        const SeamGuard opens(&fileio::SetFaultHookForTests,
                              [&](fileio::Step step, const QString& path, qint64) -> std::optional<fileio::Fault> {
                                  if (step == fileio::Step::Open && path == archive) {
                                      const QCursor* c = QGuiApplication::overrideCursor();
                                      reading << (c ? int(c->shape()) : -1);
                                  }
                                  return std::nullopt;
                              });
        bool shownWithout = false;
        services.onNextModal([&](QDialog* d) {
            shownWithout = QGuiApplication::overrideCursor() == nullptr;
            reader.whole(d);
        });
        QTest::mouseClick(Find(caller, reader.command), Qt::LeftButton);
        EXPECT_EQ(services.modalClasses, QStringList{QLatin1String(reader.window)});
        EXPECT_TRUE(shownWithout);
        ASSERT_FALSE(reading.isEmpty());
        EXPECT_EQ(reading, QList<int>(reading.size(), Qt::WaitCursor));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        caller->close();
    }
}

// The double-click reads the archive again: when that fails, nothing is
// loaded into the caller, the list window says why and closes.
TEST_F(ArchiveReads, ADoubleClickThatCannotReadTheArchiveLoadsNothingAndSaysSo)
{
    const Picker pickers[] = {
        {"recontact list", "imgAnagrafica", "Esecutori.pro", "cmdRicontatta", "TfrmRicontatta", false},
        {"card search", "imgAnagrafica", "Esecutori.pro", "cmdTrova", "TfrmTrovaEsecutori", true},
        {"unpaid list", "imgBollettino", "2024.bol", "cmdDaSaldare", "TfrmDaSaldare", false},
        {"slip search", "imgBollettino", "2024.bol", "cmdTrova", "TfrmTrovaBollettini", true},
    };
    for (const Picker& p : pickers) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(p.what) + ", " + fault.what);
            reset();
            QWidget* caller = openCaller(p.menu);
            const QStringList before = StateOf(caller);
            std::unique_ptr<ArchiveFault> broken;
            pickSecondLine(caller, p, [&](const QString& archive) { broken = fault.make(archive); });
            broken.reset();
            expectOnePlainMessage(fault.busy ? kInUse : kAccess, QLatin1String(p.window));
            EXPECT_EQ(StateOf(caller), before);

            reset();
            pickSecondLine(caller, p, [](const QString&) {});
            EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
            // The chosen record, the second, carries this name.
            EXPECT_EQ(Find<QLineEdit>(caller, "txtEsecutore")->text(), QStringLiteral("ROSSI MARIO"));
            EXPECT_EQ(Find<QLabel>(caller, "lblPosizione")->text(), QStringLiteral("2"));
            caller->close();
        }
    }
}

// Another copy changed or removed the record behind a listed line: the
// double-click says that the record is no longer in the archive, loads
// nothing into the caller (which would otherwise pass for the chosen record,
// and take the next save) and closes the list, which is out of date.
TEST_F(ArchiveReads, ADoubleClickOnALineThatNoRecordGivesAnyMoreSaysSoAndLeavesTheCaller)
{
    const QString gone = QStringLiteral("Attenzione: la scheda selezionata non è più presente in archivio.\n\r\n\r"
                                        "Nel frattempo è stata modificata o rimossa: aprire di nuovo l'elenco per "
                                        "visualizzare le schede aggiornate.");
    const Picker pickers[] = {
        {"recontact list", "imgAnagrafica", "Esecutori.pro", "cmdRicontatta", "TfrmRicontatta", false},
        {"card search", "imgAnagrafica", "Esecutori.pro", "cmdTrova", "TfrmTrovaEsecutori", true},
        {"payer picker", "imgBollettino", "Esecutori.pro", "impEsecutore", "TfrmTrovaEsecutori", true},
        {"payee picker", "imgBollettino", "Esecutori.pro", "impIntestatario", "TfrmTrovaEsecutori", true},
        {"account picker", "imgRiepilogo", "Esecutori.pro", "impCodTariffa", "TfrmTrovaEsecutori", true},
        {"unpaid list", "imgBollettino", "2024.bol", "cmdDaSaldare", "TfrmDaSaldare", false},
        {"expired list", "imgBollettino", "2024.bol", "cmdScaduti", "TfrmScadute", false},
        {"slip search", "imgBollettino", "2024.bol", "cmdTrova", "TfrmTrovaBollettini", true},
    };
    // What another copy does to the second record (ROSSI MARIO, the second
    // line) of the archive the window lists.
    const struct {
        const char* what;
        std::function<void(const QString& path)> make;
    } changes[] = {
        {"saved with another payer",
         [](const QString& path) {
             if (path.endsWith(QLatin1String(".pro"))) {
                 TSchedaEsecutore c = Cards()[1];
                 c.Set(CardField::Esecutore, QStringLiteral("ROSSI MARIA"));
                 EXPECT_EQ(ArchiveFlow<TSchedaEsecutore>(path).Save(QStringLiteral("2"), c).outcome,
                           ArchiveOutcome::Overwritten);
             } else {
                 TSchedaBollettino s = Slips()[1];
                 s.Set(SlipField::Esecutore, QStringLiteral("ROSSI MARIA"));
                 EXPECT_EQ(ArchiveFlow<TSchedaBollettino>(path).Save(QStringLiteral("2"), s).outcome,
                           ArchiveOutcome::Overwritten);
             }
         }},
        {"cut off the archive",
         [](const QString& path) {
             const int size = path.endsWith(QLatin1String(".pro")) ? TSchedaEsecutore::kSize : TSchedaBollettino::kSize;
             EXPECT_TRUE(QFile::resize(path, size));
         }},
    };
    for (const Picker& p : pickers) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(p.what) + ", " + change.what);
            writeFile(kCardArchive, Bytes(Cards()));
            writeFile(kSlipArchive, Bytes(Slips()));
            reset();
            QWidget* caller = openCaller(p.menu);
            const QStringList before = StateOf(caller);
            pickSecondLine(caller, p, change.make);
            EXPECT_EQ(services.modalClasses, QStringList{QLatin1String(p.window)});
            expectOnePlainMessage(gone, QLatin1String(p.window));
            EXPECT_EQ(StateOf(caller), before);
            caller->close();
        }
    }
}

// Opening a year in the slip window or opening the card window does not
// read the archive: where there is none, none is created (as any read
// would), and over one held by another copy or unreadable nothing is said.
TEST_F(ArchiveReads, OpeningAYearOrTheCardWindowReadsNoArchive)
{
    const auto openBoth = [&] {
        QWidget* card = openCaller("imgAnagrafica");
        EXPECT_TRUE(card->isVisible());
        card->close();
        auto* slip = static_cast<TfrmBollettino*>(openCaller("imgBollettino"));
        EXPECT_TRUE(slip->panContainer->isVisible());
        EXPECT_EQ(slip->lblFile->text(), services.path(kSlipArchive));
        slip->close();
    };
    ASSERT_TRUE(QFile::remove(services.path(kCardArchive)));
    ASSERT_TRUE(QFile::remove(services.path(kSlipArchive)));
    openBoth();
    EXPECT_FALSE(QFile::exists(services.path(kCardArchive)));
    EXPECT_FALSE(QFile::exists(services.path(kSlipArchive)));

    writeFile(kCardArchive, Bytes(Cards()));
    writeFile(kSlipArchive, Bytes(Slips()));
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        const std::unique_ptr<ArchiveFault> cards = fault.make(services.path(kCardArchive));
        const std::unique_ptr<ArchiveFault> slips = fault.make(services.path(kSlipArchive));
        openBoth();
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty()) << lastMessage().toStdString();
}
