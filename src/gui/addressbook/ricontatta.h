#pragma once
#include "gui/widgets/listframe.h"

// The cards flagged for a new contact, one card line each; a double-click
// loads the chosen card into the card window.
class TfrmRicontatta : public TListFrame {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget* owner);

protected:
    void formShow() override;
    void loadChosen(const QString& line) override;
};

// The card window's opener: the list, owned by the caller, shown modally and
// freed when it closes.
void OpenRecontactList(QWidget* caller);
