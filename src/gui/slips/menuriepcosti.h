#pragma once
#include "core/slips/riepilogo.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

// The payments summary query: a year, the payer and account filters and an
// interval of due dates given as day and month; "Visualizza riepilogo" checks
// them and opens the summary.
class TfrmMenuRiepCosti : public QWidget {
    Q_OBJECT
public:
    // closing leads back to the menu whenever the window closes; the window
    // hides once its close is done.
    explicit TfrmMenuRiepCosti(std::function<void()> closing);
    ~TfrmMenuRiepCosti() override;

    QLineEdit* txtAnno;
    QLineEdit* txtEsecutore;
    QLineEdit* txtCCP;
    Picture* impCodTariffa;
    QComboBox* txtGiornoInizio;
    QComboBox* txtMeseInizio;
    QComboBox* txtGiornoFine;
    QComboBox* txtMeseFine;
    QLabel* lblAnnoInizio;
    QLabel* lblAnnoFine;
    QLabel* lblDataInizio;
    QLabel* lblDataFine;
    QLabel* lblFile;
    QLabel* lblAttendere;
    QPushButton* btnVisualizza;
    QPushButton* btnEsci;

    // What the summary lists: the filters as typed, the dates and the archive
    // of the last request.
    SummaryRequest Request() const;

    void impCodTariffaClick();
    void btnVisualizzaClick();
    void btnEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields(QWidget* panel);
    void buildInterval(QWidget* panel);
    void leftField(QLineEdit* edit);
    void mirrorYear();
    QWidget* fieldOf(QueryField field) const;

    std::function<void()> closing_;
};
