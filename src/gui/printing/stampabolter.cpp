/*
 * The CH8 ter printing window adds only its title, geometry and blank-form report to the shared
 * window; OpenTerPrinting runs one instance modally.
 */
#include "gui/printing/stampabolter.h"

#include "core/reports/slipforms.h"
#include "gui/printing/openers.h"
#include "gui/services/modal.h"

TfrmStampaBolTer::TfrmStampaBolTer(QWidget* owner, SlipValuesSource values)
    : StampaBolWindow(owner, SlipModel::Ter, QStringLiteral(" Stampa bollettino postale Mod. CH8 Ter"), {448, 417, 378},
                      std::move(values))
{
    setObjectName(QStringLiteral("TfrmStampaBolTer"));
    repBollettino_Blank = BollettinoTerBlank();
}

void OpenTerPrinting(QWidget* caller, SlipValuesSource values)
{
    RunModalOnce(std::make_unique<TfrmStampaBolTer>(caller, std::move(values)));
}
