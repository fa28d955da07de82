#pragma once
#include "core/slips/slipselection.h"
#include "gui/widgets/searchframe.h"

// The slip search: up to ten filters over the slips of the year open in the
// slip window, then the slips found, paid or not, one slip line each; in the
// mode "bollettino" a double-click loads the chosen slip into the slip window.
class TfrmTrovaBollettini final : public TSearchFrame {
    Q_OBJECT
public:
    explicit TfrmTrovaBollettini(QWidget* owner);

protected:
    int filtersInUse(const Typed& typed) const override;
    ArchiveOutcome searchLines(const Typed& typed, QStringList& lines) const override;
    void loadChosen(const QString& line) override;
};

// The slip window's opener: the search in the mode "bollettino", owned by the
// caller, shown modally and freed when it closes.
void OpenSlipSearch(QWidget* caller);
