#pragma once
#include "core/addressbook/exportgrid.h"

#include <QDialog>

class QLabel;
class QTableView;
class Picture;

// The frame both export windows share: the archive in a grid, the export,
// help and exit commands and the hint line. Each export supplies its sheet
// and fills the grid from its archive when the window is shown.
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
    // Where the document is written: the program folder + the export's file name.
    QString DocumentPath() const;

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    ExportWindow(QWidget* owner, const QString& name, const ExportSheet& sheet);
    virtual void FillGrid(ExportGrid& grid) = 0;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void commitEdits();
    const ExportSheet& sheet_;
    ExportGrid* grid_;
    bool filled_ = false;
};
