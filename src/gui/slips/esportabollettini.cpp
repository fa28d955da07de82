#include "gui/slips/esportabollettini.h"

#include "core/platform/text.h"
#include "core/slips/slipexport.h"
#include "gui/services/modal.h"
#include "gui/slips/openers.h"

TfrmExpBollettini::TfrmExpBollettini(QWidget* owner, const QString& archive)
    : ExportWindow(owner, QStringLiteral("TfrmExpBollettini"), SlipExportSheet()), archive_(Trim(archive))
{
}

void TfrmExpBollettini::FillGrid(ExportGrid& grid)
{
    grid.Load(ArchiveFlow<TSchedaBollettino>(archive_), SlipExportRow);
}

void OpenSlipExport(QWidget* caller, const QString& archive)
{
    RunModalOnce(std::make_unique<TfrmExpBollettini>(caller, archive));
}
