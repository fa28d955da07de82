#pragma once
#include "addressbook/exportgrid.h"
#include "addressbook/schedaesecutore.h"

// The address-book export: every card in Esecutori.xls.
const ExportSheet& CardExportSheet();
// A card's cells in the export's column order, each field trimmed.
QStringList CardExportRow(const TSchedaEsecutore& card);
