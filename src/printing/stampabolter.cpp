/*
 * Sets up the print window for the Ter slip model, with its caption and blank form.
 */
#include "printing/stampabolter.h"

#include "reports/slipforms.h"

TfrmStampaBolTer::TfrmStampaBolTer(QWidget* owner)
    : StampaBolWindow(owner, SlipModel::Ter, QStringLiteral(" Stampa bollettino postale Mod. CH8 Ter"), {448, 417, 378})
{
    repBollettino_Blank = BollettinoTerBlank();
}
