#pragma once
#include "gui/addressbook/openers.h"
#include "gui/widgets/listframe.h"

// The cards flagged for a new contact, one card line each; a double-click
// hands the chosen card to the receiver its opener gave.
class TfrmRicontatta : public TListFrame {
    Q_OBJECT
public:
    TfrmRicontatta(QWidget* owner, CardReceiver receive);

    // Lists the flagged cards, before the window is shown.
    ArchiveOutcome ReadArchive();

protected:
    ArchiveOutcome traceChosen(const QString& line) override;

private:
    CardReceiver receive_;
};
