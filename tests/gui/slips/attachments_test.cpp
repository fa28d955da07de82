/*
 * Exercises the attachments window that the slip window opens, with its three slots of file path
 * and description. Each test fills the slip window's file and description labels, opens the window
 * through withWindow, acts on its slots from inside the modal hook, then checks either the labels
 * handed back or what the stubbed services recorded. File dialog answers are queued on
 * services.files before the window opens and are consumed one per Sfoglia click, in click order.
 */
#include "core/slips/schedabollettino.h"
#include "gui/app/allegacartella.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "gui/widgets/picture.h"
#include "support/program.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Fixture that reaches the slip window through login and the start window, then opens year 2024,
// so every test begins with a slip window that has an archive open.
class Attachments : public ProgramTest {
protected:
    // Order matters: the base setup comes before login, and the year is typed before btnApri is
    // clicked, since Apri opens the year currently in txtAnno.
    void SetUp() override
    {
        ProgramTest::SetUp();
        login();
        flow->frmAvvio()->imgBollettinoClick();
        w = flow->frmBollettino();
        w->txtAnno->setText(QStringLiteral("2024"));
        w->btnApri->click();
    }
    // Opens the attachments window from the slip window and runs body on it.
    void withWindow(const std::function<void(TfrmAllegaCartella*)>& body)
    {
        // ran catches a click that opens no modal: the hook would never run, and the final check
        // fails instead of the test passing silently.
        bool ran = false;
        // The hook is registered before the click because the window runs modally and body can
        // only act while it is shown; every body in this file ends by pressing Annulla or Applica.
        services.onNextModal([&](QDialog* d) {
            auto* a = qobject_cast<TfrmAllegaCartella*>(d);
            // ASSERT_NE returns only from the lambda, so with a wrong window type body is skipped
            // and ran stays false.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->parent(), w);
            EXPECT_EQ(a->windowTitle(), QStringLiteral(" Allega file"));
            EXPECT_EQ(a->lblMemory->text(), QStringLiteral("bollettino"));
            body(a);
            ran = true;
        });
        QTest::mouseClick(Find(w, "cmdAllega"), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    // Order is the three file labels and then the three descriptions, which is the order the
    // expected lists in the tests follow.
    QStringList labels() const
    {
        return {w->lblFile01->text(), w->lblFile02->text(), w->lblFile03->text(),
                w->lblDesc01->text(), w->lblDesc02->text(), w->lblDesc03->text()};
    }
    TfrmBollettino* w = nullptr;
};

TEST_F(Attachments, EmptyCallerShowsEmptySlotsWithApriDisabled)
{
    withWindow([](TfrmAllegaCartella* a) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(a->txtFile[i]->text().isEmpty());
            EXPECT_TRUE(a->txtDesc[i]->text().isEmpty());
            EXPECT_FALSE(a->btnApri[i]->isEnabled());
            EXPECT_TRUE(a->txtFile[i]->isReadOnly());
        }
        a->btnAnnulla->click();
    });
}

// The label carries blanks on both sides; the slot is expected to show the path trimmed. Only the
// second slot has a path, so only btnApri[1] is enabled, and Apri hands the path to
// services.opened while the window stays open.
TEST_F(Attachments, ArrivingPathEnablesOnlyItsApriAndApriOpensIt)
{
    w->lblFile02->setText(QStringLiteral(" /home/anna/Documenti/ricevuta marzo.pdf "));
    w->lblDesc02->setText(QStringLiteral("ricevuta"));
    withWindow([&](TfrmAllegaCartella* a) {
        EXPECT_FALSE(a->btnApri[0]->isEnabled());
        EXPECT_TRUE(a->btnApri[1]->isEnabled());
        EXPECT_FALSE(a->btnApri[2]->isEnabled());
        EXPECT_EQ(a->txtFile[1]->text(), QStringLiteral("/home/anna/Documenti/ricevuta marzo.pdf"));
        a->btnApri[1]->click();
        EXPECT_TRUE(a->isVisible());
        a->btnAnnulla->click();
    });
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0].arguments, QStringList{QStringLiteral("/home/anna/Documenti/ricevuta marzo.pdf")});
}

TEST_F(Attachments, BrowseEraseAndApplyHandBackTrimmedValues)
{
    w->lblFile01->setText(QStringLiteral("/vecchio.pdf"));
    w->lblDesc01->setText(QStringLiteral("vecchia"));
    // Two queued answers: the first Sfoglia click receives the file name and the second the
    // cancel, so the clicks below must come in that order.
    services.files.setNextFileName(QStringLiteral("/dati/città/foto 1.jpg"));
    services.files.setNextCancel();
    withWindow([&](TfrmAllegaCartella* a) {
        a->btnSfoglia[2]->click();
        EXPECT_EQ(a->txtFile[2]->text(), QStringLiteral("/dati/città/foto 1.jpg"));
        EXPECT_TRUE(a->btnApri[2]->isEnabled());
        // A cancelled dialog keeps the slot's path.
        a->btnSfoglia[0]->click();
        EXPECT_EQ(a->txtFile[0]->text(), QStringLiteral("/vecchio.pdf"));
        // Erasing clears only the path and disables Apri; the slot's description survives.
        QTest::mouseClick(a->imgCancella[0], Qt::LeftButton);
        EXPECT_TRUE(a->txtFile[0]->text().isEmpty());
        EXPECT_FALSE(a->btnApri[0]->isEnabled());
        EXPECT_EQ(a->txtDesc[0]->text(), QStringLiteral("vecchia"));
        // The outer blanks are trimmed when handed back, while the double blank inside is kept.
        a->txtDesc[2]->setText(QStringLiteral("  foto  della sede "));
        a->btnApplica->click();
        EXPECT_FALSE(a->isVisible());
    });
    // One title per Sfoglia click, so two browses record two titles.
    EXPECT_EQ(services.files.titles, QStringList(2, QStringLiteral("Selezionare il file da allegare:")));
    EXPECT_EQ(services.files.filters.first(), QStringLiteral("Tutti i file (*.*)"));
    // Slot 1 lost its path but kept its description; slot 3 got the browsed path and the trimmed
    // description.
    EXPECT_EQ(labels(), (QStringList{QString(), QString(), QStringLiteral("/dati/città/foto 1.jpg"),
                                     QStringLiteral("vecchia"), QString(), QStringLiteral("foto  della sede")}));
}

TEST_F(Attachments, TheFileDialogListsEveryFileDotOrNot)
{
    services.files.setNextCancel();
    withWindow([](TfrmAllegaCartella* a) {
        a->btnSfoglia[1]->click();
        a->btnAnnulla->click();
    });
    ASSERT_EQ(services.files.patterns.size(), 1);
    EXPECT_EQ(services.files.filters, QStringList{QStringLiteral("Tutti i file (*.*)")});
    // Each name is matched with Qt's wildcard conversion against the recorded patterns, so the
    // test needs some pattern that accepts names with no dot and names that start with a dot.
    for (const char* name : {"LEGGIMI", "Makefile", "foto 1.jpg", ".nascosto"}) {
        const QStringList& patterns = services.files.patterns[0];
        EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) {
            return QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                .match(QLatin1String(name))
                .hasMatch();
        })) << name;
    }
}

TEST_F(Attachments, AnnullaLeavesTheCallerUnchanged)
{
    // The Sfoglia answer and the new description below are made before Annulla, and none of them
    // may reach the six labels.
    w->lblFile03->setText(QStringLiteral("/a.txt"));
    const QStringList before = labels();
    services.files.setNextFileName(QStringLiteral("/b.txt"));
    withWindow([](TfrmAllegaCartella* a) {
        a->btnSfoglia[0]->click();
        a->txtDesc[1]->setText(QStringLiteral("nuova"));
        a->btnAnnulla->click();
    });
    EXPECT_EQ(labels(), before);
}

TEST_F(Attachments, FailingFileDialogEmptiesTheSlotSilently)
{
    w->lblFile01->setText(QStringLiteral("/a.txt"));
    // A failure, unlike a cancel, empties the slot's path, and the test expects no message box for
    // it.
    services.files.setNextFailure();
    withWindow([](TfrmAllegaCartella* a) {
        a->btnSfoglia[0]->click();
        EXPECT_TRUE(a->txtFile[0]->text().isEmpty());
        EXPECT_FALSE(a->btnApri[0]->isEnabled());
        a->btnAnnulla->click();
    });
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(Attachments, LongDescriptionHandedBackWholeAndCutWhenSaved)
{
    // 260 characters, ten more than the 250 that the saved record keeps.
    const QString longText = QString(260, QLatin1Char('d'));
    withWindow([&](TfrmAllegaCartella* a) {
        a->txtDesc[0]->setText(longText);
        a->btnApplica->click();
    });
    EXPECT_EQ(w->lblDesc01->text(), longText);
    // Account, holder, payer and due date are filled before cmdSalvaClick; the test expects this
    // save to write a single record.
    w->txtCCP->setText(QStringLiteral("1"));
    w->txtIntestatario->setText(QStringLiteral("A"));
    w->txtEsecutore->setText(QStringLiteral("B"));
    w->txtDataScade->setText(QStringLiteral("01/01/2024"));
    w->cmdSalvaClick();
    QFile f(services.path(QStringLiteral("2024.bol")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TSchedaBollettino r;
    const QByteArray bytes = f.readAll();
    // The year's archive holds exactly one record of kSize bytes after this save.
    ASSERT_EQ(bytes.size(), TSchedaBollettino::kSize);
    std::copy(bytes.begin(), bytes.end(), r.raw().begin());
    // The label kept all 260 characters, while the stored field holds only the first 250.
    EXPECT_EQ(r.Get(SlipField::Desc01), longText.left(250));
}

TEST_F(Attachments, UnknownKindAppliesNothingAndStaysOpen)
{
    // Built directly rather than through withWindow, so that lblMemory can hold a kind other than
    // "bollettino". With that kind Applica leaves the window open and hands nothing back, so
    // lblFile01 stays empty. The window is not run modally, so it is deleted by hand.
    auto* a = new TfrmAllegaCartella(w, [this](const AttachedFiles& chosen) { w->setAttachments(chosen); });
    a->lblMemory->setText(QStringLiteral("altro"));
    a->txtFile[0]->setText(QStringLiteral("/x"));
    a->show();
    a->btnApplica->click();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(w->lblFile01->text().isEmpty());
    delete a;
}
