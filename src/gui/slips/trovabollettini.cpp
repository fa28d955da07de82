#include "gui/slips/trovabollettini.h"

#include "core/platform/text.h"
#include "gui/services/modal.h"
#include "gui/slips/sliplists.h"

#include <QLabel>

TfrmTrovaBollettini::TfrmTrovaBollettini(QWidget* owner)
    : TSearchFrame(owner, QStringLiteral("TfrmTrovaBollettini"), QStringLiteral(" Trova versamenti in archivio"),
                   QStringLiteral("Riepilogo versamenti"), kSlipFilterDefs)
{
}

int TfrmTrovaBollettini::filtersInUse(const Typed& typed) const
{
    return SlipFilters(typed).InUse();
}

ArchiveOutcome TfrmTrovaBollettini::searchLines(const Typed& typed, QStringList& lines) const
{
    return SearchSlipLines(OpenYearArchive(), SlipFilters(typed), lines);
}

void TfrmTrovaBollettini::loadChosen(const QString& line)
{
    if (Trim(lblMemory->text()) == QLatin1String("bollettino"))
        LoadChosenSlip(line);
}

void OpenSlipSearch(QWidget* caller)
{
    auto* w = new TfrmTrovaBollettini(caller);
    w->lblMemory->setText(QStringLiteral("bollettino"));
    RunModal(w);
    delete w;
}
