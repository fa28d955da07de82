#pragma once
#include "core/addressbook/cardline.h"
#include "gui/widgets/searchframe.h"

#include <functional>

class QLineEdit;

// Receives a picked card: called once for every card whose line equals the
// chosen one, in archive order, with the card's number, so the last call is
// what stays.
using CardReceiver = std::function<void(const TSchedaEsecutore& card, qint64 n)>;

// The address-book search with its ten filters, and the card picker of the
// card window, the slip window and the payments summary query window.
class TfrmTrovaEsecutori : public TSearchFrame {
    Q_OBJECT
public:
    TfrmTrovaEsecutori(QWidget* owner, CardReceiver riepilogo = {});

    QLineEdit* filter(CardField field) const;

protected:
    int filtersInUse(const Typed& typed) const override;
    bool searchLines(const Typed& typed, QStringList& lines) const override;
    void loadChosen(const QString& line) override;

private:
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
