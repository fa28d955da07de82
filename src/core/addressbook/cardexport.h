#pragma once
#include "core/addressbook/exportgrid.h"
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/recordscan.h"

// The address-book export: every card in Esecutori.xls.
const ExportSheet& CardExportSheet();
// A card's cells in the export's column order, each field trimmed.
void CardExportRow(const RecordView<TSchedaEsecutore>& card, ExportRow& row);
