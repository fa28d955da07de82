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
// card window, the slip window and the payments summary query window. Its
// hidden mode label shows who opened it; the picked card goes to the
// receiver that the opener gave.
class TfrmTrovaEsecutori : public TSearchFrame {
    Q_OBJECT
public:
    explicit TfrmTrovaEsecutori(QWidget* owner, PickMode mode = PickMode::Esecutori, CardReceiver receive = {});

    QLineEdit* filter(CardField field) const;

protected:
    int filtersInUse(const Typed& typed) const override;
    ArchiveOutcome searchLines(const Typed& typed, QStringList& lines) const override;
    void loadChosen(const QString& line) override;

private:
    CardReceiver receive_;
};

// Opens the search, owned by the caller, modally, and frees it when it
// closes: the card window loads the picked card whole (PickMode::Esecutori),
// the slip window fills its payer or payee from PayerOf or PayeeOf, the
// payments summary query its account from AccountOf.
void OpenCardSearch(QWidget* caller, PickMode mode, CardReceiver receive);
