// Which windows exist when: at start only the password window; each other
// long-lived window from its first use to the end; an on-demand window only
// while it is open, built whole by its opener and freed when it closes.
#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/app/password.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/menuriepcosti.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// The controls each kind of on-demand window names, beside its own.
const char* const kListFrame = "panContainer imgLogo lblRigo01 lblRigo02 txtTrova btnTrova lstRecords lblRigo03 "
                               "btnChiudi btnStampa";
const char* const kSearchFrame = "panAvvio lblRigo04 lblRigo05 lblRigo06 btnAnnulla btnCerca lblAttendere lblConta "
                                 "lblMemory lblTrovate";
const char* const kCheckFrame = "panContainer shpContainer imgLogo lblTitolo shpCodFisc btnControlla btnChiudi";
const char* const kExportFrame = "panContainer grdRecords cmdEsporta cmdGuida cmdEsci panInfo";
const char* const kPrintFrame =
    "panContainer btnAnnulla btnStampa bkgSfondoMargini panLeft panTop lblTitLeft lblTitTop "
    "txtLeft txtTop imgMargini lblTop Label2 btnApplicaTop btnApplicaLeft bkgStampaInfo01 "
    "lblStampa01 lblStampa02 btnTopMinus btnTopPlus btnLeftMinus btnLeftPlus";

// Splits each part on single spaces and appends the results in order. For example, {kCheckFrame,
// "txtIban"} gives the seven check-frame names followed by txtIban. A part should have no leading,
// trailing or doubled spaces, or an empty name joins the list.
QStringList names(std::initializer_list<const char*> parts)
{
    QStringList all;
    for (const char* part : parts)
        all += QString::fromLatin1(part).split(QLatin1Char(' '));
    return all;
}

// One on-demand window, opened by a control of a long-lived window.
struct OnDemand {
    // The object name of the control clicked in the opener window.
    const char* opener;
    // This is compared with the dialog's meta-object class name and also with its objectName.
    const char* className;
    QStringList controls;
};

// The long-lived windows that open them, each with its windows.
struct Opener {
    // The menu control clicked to show this window before its on-demand windows are tried. The
    // window is then closed afterwards. A null value marks the menu itself, which stays open.
    const char* menuPicture; // none for the menu itself
    // This is called after the menu click, so it returns the window that is already shown.
    std::function<QWidget*()> window;
    // This runs once, before the window's first on-demand window is opened.
    std::function<void(QWidget*)> prepare;
    std::vector<OnDemand> opens;
};

// The window lambdas capture flow by reference, so the returned list must not outlive it.
std::vector<Opener> Openers(WindowFlow& flow)
{
    const QStringList cardFilters = names({"txtEsecutore txtCategoria txtPartitaIva txtCodFisc txtComuneNasc "
                                           "txtComuneRes txtNumDoc txtCCP txtCausale01 txtNote"});
    // The same search window, TfrmTrovaEsecutori, is opened from the card, slip and cost-summary
    // windows, and each time it is checked for these same names.
    const QStringList cardSearch = names({kListFrame, kSearchFrame}) + cardFilters;
    return {
        {nullptr,
         [&flow] { return flow.frmAvvio(); },
         [](QWidget*) {},
         {
             {"imgInfo", "TfrmInfo", names({"panContainer imgLogo lblInformazioni btnChiudi imgEmail lnkWeb"})},
             {"imgCopyright", "TfrmSplash", names({"imgLogo imgWeb lnkWeb btnChiudi"})},
             {"imgGuida", "TfrmGuida", names({"imgLogo lblTitolo txtGuida imgPDF lnkWeb btnChiudi"})},
         }},
        {"imgAnagrafica",
         [&flow] { return flow.frmEsecutori(); },
         [](QWidget*) {},
         {
             {"cmdFile", "TfrmAllegaCartella",
              names({"imgLogo lblRigo01 lblRigo02 lblRigo03 txtFile01 txtFile02 txtFile03 txtDesc01 txtDesc02 "
                     "txtDesc03 imgCancella01 imgCancella02 imgCancella03 btnSfoglia01 btnSfoglia02 btnSfoglia03 "
                     "btnApri01 btnApri02 btnApri03 btnAnnulla btnApplica lblMemory"})},
             {"cmdTrova", "TfrmTrovaEsecutori", cardSearch},
             {"cmdRicontatta", "TfrmRicontatta", names({kListFrame})},
             {"cmdEsporta", "TfrmExpEsecutori", names({kExportFrame})},
             {"btnCodFisc", "TfrmCodFisc", names({kCheckFrame, "txtCodFisc"})},
             {"btnPartitaIva", "TfrmPartitaIva", names({kCheckFrame, "txtPartitaIva"})},
             {"btnCarta", "TfrmCarta", names({kCheckFrame, "txtNumero"})},
             {"btnIban", "TfrmIban", names({kCheckFrame, "txtIban"})},
         }},
        {"imgBollettino",
         [&flow] { return flow.frmBollettino(); },
         [](QWidget* w) {
             // The year is typed and btnApri clicked before any of the slip window's controls
             // below are clicked.
             auto* slip = static_cast<TfrmBollettino*>(w);
             slip->txtAnno->setText(QStringLiteral("2024"));
             slip->btnApri->click();
         },
         {
             {"impEsecutore", "TfrmTrovaEsecutori", cardSearch},
             {"cmdTrova", "TfrmTrovaBollettini",
              names({kListFrame, kSearchFrame,
                     "txtIntero txtCCP txtEsecutore txtComuneRes txtIntestatario "
                     "txtIndirizzoInt txtDataScade txtDataPaga txtCausale01 txtNote"})},
             {"cmdDaSaldare", "TfrmDaSaldare", names({kListFrame})},
             {"cmdScaduti", "TfrmScadute", names({kListFrame})},
             {"cmdEsporta", "TfrmExpBollettini", names({kExportFrame})},
             {"cmdStampaCH8_Bis", "TfrmStampaBolBis", names({kPrintFrame, "bkgStampaInfo02 btnAnteprima btnFoglioA4"})},
             {"cmdStampaCH8_Ter", "TfrmStampaBolTer", names({kPrintFrame})},
         }},
        {"imgRiepilogo",
         [&flow] { return flow.frmMenuRiepCosti(); },
         [](QWidget* w) {
             auto* query = static_cast<TfrmMenuRiepCosti*>(w);
             // The date range runs from 01 Gennaio to 31 Dicembre. It is typed into the editable
             // combo boxes before impCodTariffa and btnVisualizza are clicked.
             query->txtGiornoInizio->setEditText(QStringLiteral("01"));
             query->txtMeseInizio->setEditText(QStringLiteral("Gennaio"));
             query->txtGiornoFine->setEditText(QStringLiteral("31"));
             query->txtMeseFine->setEditText(QStringLiteral("Dicembre"));
         },
         {
             {"impCodTariffa", "TfrmTrovaEsecutori", cardSearch},
             {"btnVisualizza", "TfrmRiepCosti",
              names({"lstRecords txtTrova btnTrova lblRigo01 lblRigo02 lblTipologia titTipologia infIntervallo "
                     "lblIntervallo infTotKmPercorsi lblTotCosti lblConta btnStampa btnEsci imgGuida"})},
         }},
    };
}

// The windows of a class, shown or hidden.
QWidgetList Instances(const char* className)
{
    QWidgetList found;
    // The class name is matched exactly, so a subclass with its own meta-object is not counted
    // under its base's name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qstrcmp(w->metaObject()->className(), className) == 0)
            found << w;
    return found;
}

} // namespace

// The tests rely on ProgramTest for flow, services, login() and Find.
class Windows : public ProgramTest { };

TEST_F(Windows, OnlyThePasswordWindowIsBuiltAtStartAndEveryOtherLongLivedOneOnItsFirstUse)
{
    QStringList built;
    for (QWidget* w : QApplication::topLevelWidgets())
        built << QString::fromLatin1(w->metaObject()->className());
    // Joining the class names into one string fails on any extra, missing or repeated window and
    // prints the whole list.
    EXPECT_EQ(built.join(QStringLiteral(", ")).toStdString(), "TfrmPassword");

    // Built when first shown, then hidden and kept: the next use shows the same window.
    const auto expectKept = [](const char* className, const std::function<void()>& show,
                               const std::function<void()>& leave) {
        SCOPED_TRACE(className);
        EXPECT_TRUE(Instances(className).isEmpty());
        show();
        const QWidgetList first = Instances(className);
        ASSERT_EQ(first.size(), 1);
        EXPECT_TRUE(first[0]->isVisible());
        leave();
        EXPECT_FALSE(first[0]->isVisible());
        show();
        // Comparing whole lists shows that the second show reused the first instance rather than
        // building another.
        EXPECT_EQ(Instances(className), first);
        EXPECT_TRUE(first[0]->isVisible());
        leave();
    };
    TfrmPassword* password = flow->frmPassword();
    // The password-change window is reached from the password window before login, and it is left
    // through its cmdEsci button.
    expectKept(
        "TfrmCambiaPassword", [&] { password->btnCambiaPassword->click(); },
        [&] { Find<QPushButton>(Instances("TfrmCambiaPassword").value(0), "cmdEsci")->click(); });
    // The menu must not exist until login.
    EXPECT_TRUE(Instances("TfrmAvvio").isEmpty());
    login();
    ASSERT_EQ(Instances("TfrmAvvio").size(), 1);
    QWidget* menu = Instances("TfrmAvvio")[0];
    const struct {
        const char* picture;
        const char* className;
    } working[] = {
        {"imgAnagrafica", "TfrmEsecutori"},
        {"imgBollettino", "TfrmBollettino"},
        {"imgRiepilogo", "TfrmMenuRiepCosti"},
    };
    // Each working window is shown by clicking its picture on the menu and left with close().
    for (const auto& w : working)
        expectKept(
            w.className, [&] { QTest::mouseClick(Find(menu, w.picture), Qt::LeftButton); },
            [&] { Instances(w.className).value(0)->close(); });
    // After every working window has come and gone, the same single menu is still there and
    // visible.
    EXPECT_EQ(Instances("TfrmAvvio"), QWidgetList{menu});
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(Windows, AnOnDemandWindowExistsOnlyWhileOpenAndOpensWhole)
{
    // The list is built before login so the loop can check that no on-demand class of any opener
    // exists yet.
    const std::vector<Opener> openers = Openers(*flow);
    for (const Opener& o : openers)
        for (const OnDemand& d : o.opens)
            EXPECT_TRUE(Instances(d.className).isEmpty()) << d.className << " exists before it is opened";

    login();
    for (const Opener& o : openers) {
        if (o.menuPicture)
            QTest::mouseClick(Find(flow->frmAvvio(), o.menuPicture), Qt::LeftButton);
        QWidget* window = o.window();
        ASSERT_TRUE(window->isVisible());
        o.prepare(window);
        for (const OnDemand& d : o.opens) {
            SCOPED_TRACE(d.className);
            // A QPointer becomes null when its dialog is deleted. After the click, it therefore
            // tells whether the dialog was freed on closing.
            bool ran = false;
            QPointer<QDialog> opened;
            // The checks run in the handler because the dialog is expected to be gone once the
            // click below returns.
            services.onNextModal([&](QDialog* dialog) {
                ran = true;
                opened = dialog;
                EXPECT_STREQ(dialog->metaObject()->className(), d.className);
                EXPECT_EQ(dialog->objectName(), QLatin1String(d.className));
                // The parent must be the opener window itself.
                EXPECT_EQ(dialog->parent(), window);
                QStringList missing;
                for (const QString& name : d.controls)
                    if (!dialog->findChild<QWidget*>(name))
                        missing << name;
                EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
            });
            QTest::mouseClick(Find(window, d.opener), Qt::LeftButton);
            // If ran is still false, no modal dialog came from the click.
            EXPECT_TRUE(ran) << "never opened";
            EXPECT_TRUE(opened.isNull()) << "still exists after it closed";
            EXPECT_TRUE(Instances(d.className).isEmpty());
        }
        // Windows reached from the menu are closed before the next opener is tried; the menu
        // itself stays open.
        if (o.menuPicture)
            window->close();
    }
    // No message box may have been shown while any on-demand window was opened.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}
