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
// amounts; a quick find and a printout. Built once, when it is shown.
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

    void btnTrovaClick();
    void btnStampaClick();
    void btnEsciClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSummary();

    SummaryRequest request_;
    bool built_ = false;
};
