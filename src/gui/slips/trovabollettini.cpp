/*
 * Implements the slip search on TSearchFrame. The frame's typed values become SlipFilters, both to
 * count the filters in use and for SearchSlipLines over the trimmed archive. A double-clicked line
 * is traced back through TraceSlipLine. The receiver gets the slip only when lblMemory reads
 * "bollettino", which OpenSlipSearch sets before running the window.
 */
#include "gui/slips/trovabollettini.h"

#include "core/platform/text.h"
#include "gui/services/modal.h"

#include <QLabel>

TfrmTrovaBollettini::TfrmTrovaBollettini(QWidget* owner, const QString& archive, SlipReceiver receive)
    : TSearchFrame(owner, QStringLiteral("TfrmTrovaBollettini"), QStringLiteral(" Trova versamenti in archivio"),
                   QStringLiteral("Riepilogo versamenti"), kSlipFilterDefs),
      archive_(Trim(archive)), receive_(std::move(receive))
{
}

int TfrmTrovaBollettini::filtersInUse(const Typed& typed) const
{
    return SlipFilters(typed).InUse();
}

ArchiveOutcome TfrmTrovaBollettini::searchLines(const Typed& typed, QStringList& lines) const
{
    return SearchSlipLines(archive_, SlipFilters(typed), lines);
}

ArchiveOutcome TfrmTrovaBollettini::traceChosen(const QString& line)
{
    // In any other mode the archive is still read through, and nothing loaded.
    const bool loads = Trim(lblMemory->text()) == QLatin1String("bollettino");
    // The mode is read once before the trace and captured by value, so every slip the trace yields
    // follows the same choice.
    return TraceSlipLine(archive_, line, [this, loads](const TSchedaBollettino& slip, qint64 n) {
        if (loads)
            receive_(slip, n);
    });
}

void OpenSlipSearch(QWidget* caller, const QString& archive, SlipReceiver receive)
{
    auto w = std::make_unique<TfrmTrovaBollettini>(caller, archive, std::move(receive));
    w->lblMemory->setText(QStringLiteral("bollettino"));
    RunModalOnce(std::move(w));
}
