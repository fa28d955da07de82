#pragma once
#include "addressbook/cardline.h"
#include "widgets/listframe.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Receives a picked card: called once for every card whose line equals the
// chosen one, in archive order, with the card's number, so the last call is
// what stays.
using CardReceiver = std::function<void(const TSchedaEsecutore& card, qint64 n)>;

// The address-book search with its ten filters, and the card picker of the
// card window, the slip window and the payments summary query window.
class TfrmTrovaEsecutori : public TListFrame {
    Q_OBJECT
public:
    TfrmTrovaEsecutori(QWidget* owner, CardReceiver riepilogo = {});

    // Filter panel.
    QWidget* panAvvio;
    std::array<QLineEdit*, kCardFilters> filters; // in the order of kCardFilterDefs
    QPushButton* btnAnnulla;
    QPushButton* btnCerca;
    QLabel* lblAttendere;
    QLabel* lblConta;
    // The picker mode: "esecutori", "esecutore", "intestatario" or "riepilogo".
    QLabel* lblMemory;
    // Result panel, beside the frame's controls.
    QLabel* lblTrovate;

    QLineEdit* filter(CardField field) const;

    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();

protected:
    void formShow() override;
    void loadChosen(const QString& line) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFilterPanel();
    void receive(PickMode mode, const TSchedaEsecutore& card, qint64 n);
    CardReceiver riepilogo_;
};

// The four openers: the search, owned by the caller, shown modally with its
// mode and freed when it closes. "esecutori" loads the card into the card
// window, "esecutore" and "intestatario" fill the slip window's payer or
// payee; "riepilogo" hands the card to the receiver given (the payments
// summary query window puts PickedFields(PickMode::Riepilogo, card) into its
// account field).
void OpenCardSearch(QWidget* caller, const QString& mode, CardReceiver riepilogo = {});
