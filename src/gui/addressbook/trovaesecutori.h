#pragma once
#include "core/addressbook/cardline.h"
#include "gui/addressbook/openers.h"
#include "gui/widgets/searchframe.h"

class QLineEdit;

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
    ArchiveOutcome traceChosen(const QString& line) override;

private:
    CardReceiver receive_;
};
