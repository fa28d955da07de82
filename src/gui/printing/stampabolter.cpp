#include "gui/printing/stampabolter.h"

#include "core/reports/slipforms.h"
#include "gui/services/modal.h"

TfrmStampaBolTer::TfrmStampaBolTer(QWidget* owner, SlipValuesSource values)
    : StampaBolWindow(owner, SlipModel::Ter, QStringLiteral(" Stampa bollettino postale Mod. CH8 Ter"), {448, 417, 378},
                      std::move(values))
{
    setObjectName(QStringLiteral("TfrmStampaBolTer"));
    if (MakingStartUpInstance())
        return;
    repBollettino_Blank = BollettinoTerBlank();
}
