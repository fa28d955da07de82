/*
 * The CH8 bis printing window adds a second strip with a preview button and an A4 print button to
 * the shared window. Both use a separate graph report showing the picture of the form, while the
 * inherited Stampa prints the blank-form report set here. OpenBisPrinting builds one window and
 * runs it modally.
 */
#include "gui/printing/stampabolbis.h"

#include "core/printing/slipfill.h"
#include "core/reports/slipforms.h"
#include "gui/printing/openers.h"
#include "gui/services/modal.h"
#include "gui/services/printing.h"
#include "gui/widgets/look.h"

#include <QPushButton>

TfrmStampaBolBis::TfrmStampaBolBis(QWidget* owner, SlipValuesSource values)
    : StampaBolWindow(owner, SlipModel::Bis, QStringLiteral(" Stampa bollettino postale Mod. CH8 Bis"), {510, 476, 434},
                      std::move(values))
{
    setObjectName(QStringLiteral("TfrmStampaBolBis"));
    QWidget* p = panContainer;
    bkgStampaInfo02 = Look::Rect(p, QStringLiteral("bkgStampaInfo02"), 8, 376, 449, 48, QColor(0x77, 0x88, 0x99),
                                 Qt::white, Qt::white);
    btnAnteprima =
        Look::Button(p, QStringLiteral("btnAnteprima"), QStringLiteral("Visualizza anteprima"), 16, 385, 170, 30);
    btnFoglioA4 =
        Look::Button(p, QStringLiteral("btnFoglioA4"), QStringLiteral("Stampa su foglio A4"), 280, 385, 170, 30);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmStampaBolBis::btnAnteprimaClick);
    connect(btnFoglioA4, &QPushButton::clicked, this, &TfrmStampaBolBis::btnFoglioA4Click);

    // Both reports are set after the base is built; the inherited print reads repBollettino_Blank.
    repBollettino_Graph = BollettinoBisGraph();
    repBollettino_Blank = BollettinoBisBlank();
}

void TfrmStampaBolBis::prepareGraph()
{
    FillBollettinoBis(repBollettino_Graph, slipValues());
    repBollettino_Graph.Prepare();
}

void TfrmStampaBolBis::btnAnteprimaClick()
{
    prepareGraph();
    Printing::Preview(repBollettino_Graph, this);
    // The window closes after the preview, whatever happened there.
    finish();
}

void TfrmStampaBolBis::btnFoglioA4Click()
{
    prepareGraph();
    // A failed A4 print keeps the window open for another try.
    if (Printing::Print(repBollettino_Graph, this) == PrintOutcome::Failed)
        return;
    finish();
}

void OpenBisPrinting(QWidget* caller, SlipValuesSource values)
{
    RunModalOnce(std::make_unique<TfrmStampaBolBis>(caller, std::move(values)));
}
