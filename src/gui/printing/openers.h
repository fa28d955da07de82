#pragma once
#include "core/printing/slipvalues.h"

class QWidget;

// How the slip window opens the printing windows of the two models: each is
// built whole, owned by the caller, shown modally and freed when it closes;
// it reads the slip's values from `values` at the moment it prints.
void OpenBisPrinting(QWidget* caller, SlipValuesSource values);
void OpenTerPrinting(QWidget* caller, SlipValuesSource values);
