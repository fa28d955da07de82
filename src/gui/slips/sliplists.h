#pragma once
#include "core/slips/slipselection.h"
#include "gui/slips/openers.h"
#include "gui/widgets/listframe.h"

// The slips of a year's archive that are not paid (TfrmDaSaldare), or not
// paid and due today or earlier (TfrmScadute), one slip line each; a
// double-click hands the chosen slip to the receiver the opener gave.
class TSlipListWindow : public TListFrame {
    Q_OBJECT
public:
    // Lists the window's slips, before it is shown.
    ArchiveOutcome ReadArchive();

protected:
    TSlipListWindow(QWidget* owner, SlipList list, const QString& className, const QString& title,
                    const QString& archive, SlipReceiver receive);
    ArchiveOutcome traceChosen(const QString& line) override;

private:
    SlipList list_;
    QString archive_;
    SlipReceiver receive_;
};

class TfrmDaSaldare final : public TSlipListWindow {
    Q_OBJECT
public:
    TfrmDaSaldare(QWidget* owner, const QString& archive, SlipReceiver receive);
};

class TfrmScadute final : public TSlipListWindow {
    Q_OBJECT
public:
    TfrmScadute(QWidget* owner, const QString& archive, SlipReceiver receive);
};
