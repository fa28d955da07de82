#pragma once
#include "core/slips/slipselection.h"
#include "gui/widgets/listframe.h"

#include <functional>

// Receives a chosen slip: called once for every slip whose line equals the
// chosen one, in archive order, with the slip's number, so the last call is
// what stays.
using SlipReceiver = std::function<void(const TSchedaBollettino& slip, qint64 n)>;

// The slips of a year's archive that are not paid (TfrmDaSaldare), or not
// paid and due today or earlier (TfrmScadute), one slip line each; a
// double-click hands the chosen slip to the receiver the opener gave.
class TSlipListWindow : public TListFrame {
    Q_OBJECT
protected:
    TSlipListWindow(QWidget* owner, SlipList list, const QString& className, const QString& title,
                    const QString& archive, SlipReceiver receive);
    void formShow() override;
    void loadChosen(const QString& line) override;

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

// The slip window's openers: the list of the archive at archive (the year
// open there), owned by the caller, shown modally and freed when it closes;
// the chosen slip goes to receive.
void OpenSlipList(QWidget* caller, SlipList list, const QString& archive, SlipReceiver receive);
