/*
 * Ties the export window to the card archive: FillGrid loads the card archive into the grid with
 * CardExportRow, and OpenCardExport opens the window through OpenWhenRead.
 */
#include "gui/addressbook/esportaesecutori.h"

#include "core/addressbook/cardexport.h"
#include "gui/addressbook/openers.h"
#include "gui/services/readfirst.h"

TfrmExpEsecutori::TfrmExpEsecutori(QWidget* owner)
    : ExportWindow(owner, QStringLiteral("TfrmExpEsecutori"), CardExportSheet())
{
}

ArchiveOutcome TfrmExpEsecutori::FillGrid(ExportGrid& grid)
{
    return grid.Load(ArchiveFlow<TSchedaEsecutore>(CardArchivePath()), CardExportRow);
}

void OpenCardExport(QWidget* caller)
{
    OpenWhenRead(caller, std::make_unique<TfrmExpEsecutori>(caller));
}
