/*
 * Builds the slip export window for one year's archive, whose path is kept trimmed. FillGrid reads
 * every slip of it through SlipExportRow into the grid, and OpenSlipExport hands the new window to
 * OpenWhenRead.
 */
#include "gui/slips/esportabollettini.h"

#include "core/platform/text.h"
#include "core/slips/slipexport.h"
#include "gui/services/readfirst.h"
#include "gui/slips/openers.h"

TfrmExpBollettini::TfrmExpBollettini(QWidget* owner, const QString& archive)
    : ExportWindow(owner, QStringLiteral("TfrmExpBollettini"), SlipExportSheet()), archive_(Trim(archive))
{
}

ArchiveOutcome TfrmExpBollettini::FillGrid(ExportGrid& grid)
{
    return grid.Load(ArchiveFlow<TSchedaBollettino>(archive_), SlipExportRow);
}

void OpenSlipExport(QWidget* caller, const QString& archive)
{
    OpenWhenRead(caller, std::make_unique<TfrmExpBollettini>(caller, archive));
}
