#pragma once
#include "gui/addressbook/exportwindow.h"

// The address-book export: every card of Esecutori.pro in a grid, written
// to Esecutori.xls.
class TfrmExpEsecutori : public ExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpEsecutori(QWidget* owner);

protected:
    ArchiveOutcome FillGrid(ExportGrid& grid) override;
};
