#pragma once
#include "core/slips/slipselection.h"
#include "gui/slips/openers.h"
#include "gui/widgets/searchframe.h"

// The slip search: up to ten filters over the slips of a year's archive, then
// the slips found, paid or not, one slip line each; in the mode "bollettino" a
// double-click hands the chosen slip to the receiver the opener gave.
class TfrmTrovaBollettini final : public TSearchFrame {
    Q_OBJECT
public:
    TfrmTrovaBollettini(QWidget* owner, const QString& archive, SlipReceiver receive);

protected:
    int filtersInUse(const Typed& typed) const override;
    ArchiveOutcome searchLines(const Typed& typed, QStringList& lines) const override;
    ArchiveOutcome traceChosen(const QString& line) override;

private:
    QString archive_;
    SlipReceiver receive_;
};
