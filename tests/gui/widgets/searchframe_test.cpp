// What the address-book search and the slip search share through their frame:
// the filters in use, the count, the two panels, and an archive that cannot
// be read. One typed test for both windows.
#include "core/addressbook/schedaesecutore.h"
#include "core/slips/schedabollettino.h"
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/trovaesecutori.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/trovabollettini.h"
#include "support/lists.h"
#include "support/messages.h"
#include "support/program.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

template <typename Rec>
QByteArray bytesOf(const Rec& r)
{
    return QByteArray(r.raw().data(), r.raw().size());
}

// The address-book search, opened from the card window.
struct CardSearch {
    using Window = TfrmTrovaEsecutori;
    static constexpr const char* kMenuPicture = "imgAnagrafica";
    static QString archive() { return QStringLiteral("Esecutori.pro"); }
    static QWidget* caller(WindowFlow& flow) { return flow.frmEsecutori(); }
    static void prepare(WindowFlow&) { }
    static constexpr int kName = 0;     // txtEsecutore
    static constexpr int kCategory = 1; // txtCategoria
    static QByteArray record(const QString& name, const QString& category)
    {
        TSchedaEsecutore r;
        r.Set(CardField::Esecutore, name);
        r.Set(CardField::Categoria, category);
        return bytesOf(r);
    }
};

// The slip search, opened from the slip window on the year 2024.
struct SlipSearch {
    using Window = TfrmTrovaBollettini;
    static constexpr const char* kMenuPicture = "imgBollettino";
    static QString archive() { return QStringLiteral("2024.bol"); }
    static QWidget* caller(WindowFlow& flow) { return flow.frmBollettino(); }
    static void prepare(WindowFlow& flow)
    {
        flow.frmBollettino()->txtAnno->setText(QStringLiteral("2024"));
        flow.frmBollettino()->btnApri->click();
    }
    static constexpr int kName = 2;     // txtEsecutore
    static constexpr int kCategory = 9; // txtNote
    static QByteArray record(const QString& name, const QString& note)
    {
        TSchedaBollettino r;
        r.Set(SlipField::Esecutore, name);
        r.Set(SlipField::Note, note);
        r.Set(SlipField::DataScade, QStringLiteral("01/06/2024"));
        return bytesOf(r);
    }
};

template <typename Kind>
class Searches : public ProgramTest {
protected:
    using Window = typename Kind::Window;
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFromMenu(Kind::kMenuPicture));
        Kind::prepare(*this->flow);
    }
    void open(const std::function<void(Window*)>& act)
    {
        bool ran = false;
        services.onNextModal([&](QDialog* d) {
            auto* s = qobject_cast<Window*>(d);
            ASSERT_NE(s, nullptr);
            ran = true;
            act(s);
        });
        QTest::mouseClick(Find(Kind::caller(*this->flow), "cmdTrova"), Qt::LeftButton);
        EXPECT_TRUE(ran) << "no search opened";
    }
    // Puts the texts in the filters (by position) and presses Cerca.
    static void search(Window* s, const std::map<int, QString>& typed)
    {
        for (const auto& [i, text] : typed)
            s->filters[std::size_t(i)]->setText(text);
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
    }
    QString archivePath() const { return services.path(Kind::archive()); }
};

using Kinds = ::testing::Types<CardSearch, SlipSearch>;
TYPED_TEST_SUITE(Searches, Kinds);

} // namespace

// Every filter in use must occur, a filter of blanks is none, no filter lists
// everything; the count of filters, the number found and the list panel follow.
TYPED_TEST(Searches, EveryFilterInUseMustOccurAndTheCountsFollow)
{
    using K = TypeParam;
    this->writeFile(K::archive(), K::record(QStringLiteral("ROSSI MARIO"), QStringLiteral("SOCI"))
                                      + K::record(QStringLiteral("BIANCHI LUCA"), QStringLiteral("SOCI"))
                                      + K::record(QStringLiteral("ROSSI ANNA"), QStringLiteral("OSPITI")));
    const struct {
        const char* what;
        std::map<int, QString> typed;
        int inUse;
        int found;
    } cases[] = {
        {"no filter", {}, 0, 3},
        {"one filter, any case", {{K::kName, QStringLiteral("rossi")}}, 1, 2},
        {"two filters, both must occur",
         {{K::kName, QStringLiteral("rossi")}, {K::kCategory, QStringLiteral("soc")}},
         2,
         1},
        {"blanks are no filter", {{K::kName, QStringLiteral("rossi")}, {K::kCategory, QStringLiteral("   ")}}, 1, 2},
        {"nothing matches", {{K::kName, QStringLiteral("verdi")}}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->open([&](typename K::Window* s) {
            EXPECT_TRUE(s->panAvvio->isVisible());
            EXPECT_FALSE(s->panContainer->isVisible());
            this->search(s, c.typed);
            EXPECT_EQ(s->lblConta->text(), QString::number(c.inUse));
            EXPECT_EQ(Shown(s).size(), c.found);
            EXPECT_EQ(s->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(c.found));
            EXPECT_TRUE(s->panContainer->isVisible());
            EXPECT_FALSE(s->panAvvio->isVisible());
            EXPECT_EQ(Focused(s), s->txtTrova);
            s->btnChiudi->click();
        });
    }
    EXPECT_TRUE(this->services.dialogs.shown.isEmpty());
}

// An archive that cannot be read: the access message, and the search stays on
// its filters, as typed, without the wait text (nothing is searched any
// more), so Cerca can be pressed again once it is mended.
TYPED_TEST(Searches, AnUnreadableArchiveSaysSoAndTheSearchStaysOnItsFilters)
{
    using K = TypeParam;
    QFile::remove(this->archivePath());
    ASSERT_TRUE(QDir().mkdir(this->archivePath())); // a folder where the file should be
    this->open([&](typename K::Window* s) {
        this->search(s, {{K::kName, QStringLiteral("rossi")}});
        ASSERT_EQ(this->services.dialogs.shown.size(), 1);
        EXPECT_EQ(this->services.dialogs.shown[0].kind, MsgKind::Plain);
        EXPECT_EQ(this->services.dialogs.shown[0].text, kAccess);
        EXPECT_TRUE(s->panAvvio->isVisible());
        EXPECT_FALSE(s->panContainer->isVisible());
        EXPECT_FALSE(s->lblAttendere->isVisible());
        EXPECT_EQ(s->filters[std::size_t(K::kName)]->text(), QStringLiteral("rossi"));

        ASSERT_TRUE(QDir().rmdir(this->archivePath()));
        this->writeFile(K::archive(), K::record(QStringLiteral("ROSSI MARIO"), QString()));
        this->search(s, {});
        EXPECT_EQ(this->services.dialogs.shown.size(), 1);
        EXPECT_TRUE(s->panContainer->isVisible());
        EXPECT_EQ(Shown(s).size(), 1);
        s->btnChiudi->click();
        EXPECT_FALSE(s->lblAttendere->isVisible());
    });
}
