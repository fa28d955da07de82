#include "gui/addressbook/esportaesecutori.h"

#include "core/addressbook/cardexport.h"

TfrmExpEsecutori::TfrmExpEsecutori(QWidget* owner)
    : ExportWindow(owner, QStringLiteral("TfrmExpEsecutori"), CardExportSheet())
{
}

void TfrmExpEsecutori::FillGrid(ExportGrid& grid)
{
    grid.Load(ArchiveFlow<TSchedaEsecutore>(CardArchivePath()), CardExportRow);
}
