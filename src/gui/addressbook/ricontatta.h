#pragma once
#include "gui/addressbook/trovaesecutori.h"
#include "gui/widgets/listframe.h"

// The cards flagged for a new contact, one card line each; a double-click
// hands the chosen card to the receiver its opener gave.
class TfrmRicontatta : public TListFrame {
    Q_OBJECT
public:
    TfrmRicontatta(QWidget* owner, CardReceiver receive);

protected:
    void formShow() override;
    void loadChosen(const QString& line) override;

private:
    CardReceiver receive_;
};

// The card window's opener: the list, owned by the caller, shown modally and
// freed when it closes; the chosen card goes to receive.
void OpenRecontactList(QWidget* caller, CardReceiver receive);
