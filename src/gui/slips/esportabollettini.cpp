#include "gui/slips/esportabollettini.h"

#include "core/platform/text.h"
#include "core/slips/slipexport.h"

TfrmExpBollettini::TfrmExpBollettini(QWidget* owner, const QString& archive)
    : ExportWindow(owner, QStringLiteral("TfrmExpBollettini"), SlipExportSheet()), archive_(Trim(archive))
{
}

void TfrmExpBollettini::FillGrid(ExportGrid& grid)
{
    grid.Load(ArchiveFlow<TSchedaBollettino>(archive_), SlipExportRow);
}
