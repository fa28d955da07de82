#include "gui/addressbook/esportaesecutori.h"

#include "core/addressbook/cardexport.h"
#include "gui/addressbook/openers.h"
#include "gui/services/modal.h"

TfrmExpEsecutori::TfrmExpEsecutori(QWidget* owner)
    : ExportWindow(owner, QStringLiteral("TfrmExpEsecutori"), CardExportSheet())
{
}

void TfrmExpEsecutori::FillGrid(ExportGrid& grid)
{
    grid.Load(ArchiveFlow<TSchedaEsecutore>(CardArchivePath()), CardExportRow);
}

void OpenCardExport(QWidget* caller)
{
    RunModalOnce(std::make_unique<TfrmExpEsecutori>(caller));
}
