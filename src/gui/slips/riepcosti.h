#pragma once
#include "core/slips/riepilogo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ListLinesView;
class Picture;

// The payments summary: the slips of a year due in an interval that match
// the payer and account filters, paid or not, with the total of their
// amounts; a quick find and a printout. Built before it is shown, and shown
// only when built from the whole archive.
class TfrmRiepCosti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRiepCosti(QWidget* owner, const SummaryRequest& request = SummaryRequest());

    ListLinesView* lstRecords;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    QLabel* lblTipologia;
    QLabel* titTipologia;
    QLabel* infIntervallo;
    QLabel* lblIntervallo;
    QLabel* infTotKmPercorsi;
    QLabel* lblTotCosti;
    QLabel* lblConta;
    QPushButton* btnStampa;
    QPushButton* btnEsci;
    Picture* imgGuida;

    // Builds the summary from the request's archive: Reachable when every
    // slip was read and every listed one converted; otherwise the window is
    // not to be shown.
    ArchiveOutcome ReadArchive();

    void btnTrovaClick();
    void btnStampaClick();
    void btnEsciClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SummaryRequest request_;
};
