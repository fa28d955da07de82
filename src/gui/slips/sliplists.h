#pragma once
#include "core/slips/slipselection.h"
#include "gui/widgets/listframe.h"

// The slips of the year open in the slip window that are not paid
// (TfrmDaSaldare), or not paid and due today or earlier (TfrmScadute), one
// slip line each; a double-click loads the chosen slip into the slip window.
class TSlipListWindow : public TListFrame {
    Q_OBJECT
protected:
    TSlipListWindow(QWidget* owner, SlipList list, const QString& className, const QString& title);
    void formShow() override;
    void loadChosen(const QString& line) override;

private:
    SlipList list_;
};

class TfrmDaSaldare final : public TSlipListWindow {
    Q_OBJECT
public:
    explicit TfrmDaSaldare(QWidget* owner);
};

class TfrmScadute final : public TSlipListWindow {
    Q_OBJECT
public:
    explicit TfrmScadute(QWidget* owner);
};

// The slip window's openers: the list, owned by the caller, shown modally and
// freed when it closes.
void OpenSlipList(QWidget* caller, SlipList list);

// The archive of the year last opened in the slip window.
QString OpenYearArchive();
// Loads every slip of that archive whose line is the chosen one into the slip
// window with its number, in archive order, so the last one stays. Raises
// IoError.
void LoadChosenSlip(const QString& line);
