/*
 * Decides which slips the unpaid list, the expired list and the search show, and collects their
 * lines with one archive scan each. All three share collect, which appends SlipLine's text for
 * each slip that its test accepts.
 */
#include "core/slips/slipselection.h"

#include "core/platform/archiveflow.h"
#include "core/platform/formats.h"
#include "core/platform/listcore.h"
#include "core/platform/record.h"

// The order matches the search window's filters; SlipFilters reads the typed texts by this
// position.
const std::array<SlipFilterDef, kSlipFilters> kSlipFilterDefs = {{
    {"txtIntero", "Importo in cifre:", SlipField::Intero},
    {"txtCCP", "C/C Postale n.", SlipField::CCP},
    {"txtEsecutore", "Cognome e nome Esecutore:", SlipField::Esecutore},
    {"txtComuneRes", "Comune di residenza:", SlipField::ComuneRes},
    {"txtIntestatario", "Cognome e nome Intestatario:", SlipField::Intestatario},
    {"txtIndirizzoInt", "Indirizzo di residenza:", SlipField::IndirizzoInt},
    {"txtDataScade", "Data scadenza (gg/mm/aaaa):", SlipField::DataScade},
    {"txtDataPaga", "Data versamento (gg/mm/aaaa):", SlipField::DataPaga},
    {"txtCausale01", "Causale (rigo 1):", SlipField::Causale01},
    {"txtNote", "Note:", SlipField::Note},
}};

bool ListsSlip(SlipList list, const SlipView& slip, const QDate& today)
{
    // A flag that FlagFromText cannot read leaves the slip out, just like a paid one.
    const std::optional<bool> paid = FlagFromText(slip.Get(SlipField::Saldato));
    if (!paid || *paid)
        return false;
    if (list == SlipList::Unpaid)
        return true;
    // Only the expired list reads the due date. A slip due today counts as expired.
    const std::optional<QDate> due = StrToDate(slip.Get(SlipField::DataScade));
    return due && today >= *due;
}

namespace {
template <typename Listed>
ArchiveOutcome collect(const QString& path, Listed&& listed, QStringList& lines)
{
    // Each slip is read through the view in place and is not copied into a whole record.
    return ArchiveFlow<TSchedaBollettino>(path).Scan([&](const SlipView& slip, qint64) {
        if (listed(slip))
            lines.append(SlipLine(slip));
    });
}
} // namespace

ArchiveOutcome SlipListLines(const QString& path, SlipList list, const QDate& today, QStringList& lines)
{
    return collect(
        path, [&](const SlipView& slip) { return ListsSlip(list, slip, today); }, lines);
}

ArchiveOutcome SearchSlipLines(const QString& path, const SlipFilters& filters, QStringList& lines)
{
    return collect(
        path, [&](const SlipView& slip) { return filters.Match(slip); }, lines);
}

ArchiveOutcome TraceSlipLine(const QString& path, const QString& chosen,
                             const std::function<void(const TSchedaBollettino&, qint64)>& load)
{
    // The chosen line is matched by formatting each slip with SlipLine again, the same function
    // the lists use to build their lines.
    return TraceBack<TSchedaBollettino>(path, chosen, SlipField::Saldato, SlipLine, load);
}
