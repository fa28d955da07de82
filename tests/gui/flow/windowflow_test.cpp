// Which windows exist when: an on-demand window exists only while it is open,
// built whole by its opener and freed when it closes.
#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/app/forms.h"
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

QStringList names(std::initializer_list<const char*> parts)
{
    QStringList all;
    for (const char* part : parts)
        all += QString::fromLatin1(part).split(QLatin1Char(' '));
    return all;
}

// One on-demand window, opened by a control of a long-lived window.
struct OnDemand {
    const char* opener;
    const char* className;
    QStringList controls;
};

// The long-lived windows that open them, each with its windows.
struct Opener {
    const char* menuPicture; // none for the menu itself
    std::function<QWidget*()> window;
    std::function<void(QWidget*)> prepare;
    std::vector<OnDemand> opens;
};

std::vector<Opener> Openers()
{
    const QStringList cardFilters = names({"txtEsecutore txtCategoria txtPartitaIva txtCodFisc txtComuneNasc "
                                           "txtComuneRes txtNumDoc txtCCP txtCausale01 txtNote"});
    const QStringList cardSearch = names({kListFrame, kSearchFrame}) + cardFilters;
    return {
        {nullptr,
         [] { return frmAvvio; },
         [](QWidget*) {},
         {
             {"imgInfo", "TfrmInfo", names({"panContainer imgLogo lblInformazioni btnChiudi imgEmail lnkWeb"})},
             {"imgCopyright", "TfrmSplash", names({"imgLogo imgWeb lnkWeb btnChiudi"})},
             {"imgGuida", "TfrmGuida", names({"imgLogo lblTitolo txtGuida imgPDF lnkWeb btnChiudi"})},
         }},
        {"imgAnagrafica",
         [] { return frmEsecutori; },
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
         [] { return frmBollettino; },
         [](QWidget*) {
             frmBollettino->txtAnno->setText(QStringLiteral("2024"));
             frmBollettino->btnApri->click();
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
         [] { return frmMenuRiepCosti; },
         [](QWidget*) {
             frmMenuRiepCosti->txtGiornoInizio->setEditText(QStringLiteral("01"));
             frmMenuRiepCosti->txtMeseInizio->setEditText(QStringLiteral("Gennaio"));
             frmMenuRiepCosti->txtGiornoFine->setEditText(QStringLiteral("31"));
             frmMenuRiepCosti->txtMeseFine->setEditText(QStringLiteral("Dicembre"));
         },
         {
             {"impCodTariffa", "TfrmTrovaEsecutori", cardSearch},
             {"btnVisualizza", "TfrmRiepCosti",
              names({"lstRecords txtTrova btnTrova lblRigo01 lblRigo02 lblTipologia titTipologia infIntervallo "
                     "lblIntervallo infTotKmPercorsi lblTotCosti lblConta btnStampa btnEsci imgGuida"})},
         }},
    };
}

bool Exists(const char* className)
{
    for (QWidget* w : QApplication::allWidgets())
        if (qstrcmp(w->metaObject()->className(), className) == 0)
            return true;
    return false;
}

} // namespace

class Windows : public ProgramTest { };

TEST_F(Windows, AnOnDemandWindowExistsOnlyWhileOpenAndOpensWhole)
{
    const std::vector<Opener> openers = Openers();
    for (const Opener& o : openers)
        for (const OnDemand& d : o.opens)
            EXPECT_FALSE(Exists(d.className)) << d.className << " exists before it is opened";

    login();
    for (const Opener& o : openers) {
        if (o.menuPicture)
            QTest::mouseClick(Find(frmAvvio, o.menuPicture), Qt::LeftButton);
        QWidget* window = o.window();
        ASSERT_TRUE(window->isVisible());
        o.prepare(window);
        for (const OnDemand& d : o.opens) {
            SCOPED_TRACE(d.className);
            bool ran = false;
            QPointer<QDialog> opened;
            services.onNextModal([&](QDialog* dialog) {
                ran = true;
                opened = dialog;
                EXPECT_STREQ(dialog->metaObject()->className(), d.className);
                EXPECT_EQ(dialog->parent(), window);
                QStringList missing;
                for (const QString& name : d.controls)
                    if (!dialog->findChild<QWidget*>(name))
                        missing << name;
                EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
            });
            QTest::mouseClick(Find(window, d.opener), Qt::LeftButton);
            EXPECT_TRUE(ran) << "never opened";
            EXPECT_TRUE(opened.isNull()) << "still exists after it closed";
            EXPECT_FALSE(Exists(d.className));
        }
        if (o.menuPicture)
            window->close();
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}
