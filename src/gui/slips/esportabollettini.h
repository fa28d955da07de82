#pragma once
#include "gui/addressbook/exportwindow.h"

// The slip export: every slip of the year's archive open in the slip window
// in a grid, written to Riepilogo_Annuale_Versamenti.xls.
class TfrmExpBollettini : public ExportWindow {
    Q_OBJECT
public:
    // archive: the path of the year's archive, as the slip window holds it.
    TfrmExpBollettini(QWidget* owner, const QString& archive);

protected:
    ArchiveOutcome FillGrid(ExportGrid& grid) override;

private:
    QString archive_;
};
