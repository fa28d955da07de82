#pragma once
#include "core/addressbook/exportgrid.h"

#include <QDialog>

class QLabel;
class QTableView;
class Picture;

// The frame both export windows share: the archive in a grid, the export,
// help and exit commands and the hint line. Each export supplies its sheet
// and fills the grid from its archive before the window is shown; a window
// whose grid does not hold the whole archive is never shown, so Esporta
// never writes part of one over the user's earlier file.
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    QWidget* panContainer;
    QTableView* grdRecords;
    Picture* cmdEsporta;
    Picture* cmdGuida;
    Picture* cmdEsci;
    QLabel* panInfo;

    ExportGrid* grid() const { return grid_; }
    // Fills the grid from the export's archive, before the window is shown:
    // Reachable when it holds the whole archive.
    ArchiveOutcome ReadArchive();
    // Where the document is written: the program folder + the export's file name.
    QString DocumentPath() const;

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    ExportWindow(QWidget* owner, const QString& name, const ExportSheet& sheet);
    virtual ArchiveOutcome FillGrid(ExportGrid& grid) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void commitEdits();
    const ExportSheet& sheet_;
    ExportGrid* grid_;
};
