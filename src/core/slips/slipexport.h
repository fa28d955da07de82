#pragma once
#include "core/addressbook/exportgrid.h"
#include "core/platform/recordscan.h"
#include "core/slips/schedabollettino.h"

// The slip export: every slip of a year's archive in Riepilogo_Annuale_Versamenti.xls.
const ExportSheet& SlipExportSheet();
// A slip's cells in the export's column order, each field trimmed.
void SlipExportRow(const RecordView<TSchedaBollettino>& slip, ExportRow& row);
