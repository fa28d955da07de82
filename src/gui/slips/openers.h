#pragma once
#include "core/slips/riepilogo.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipselection.h"

#include <QString>
#include <functional>

class QWidget;

// How the other windows open the payment slips' on-demand windows. Each
// opener builds its window whole, owned by the caller, hands it what it needs,
// shows it modally and frees it when it closes; what comes back goes to the
// receiver the caller gives.

// Receives a chosen slip: called once, and only after the whole archive was
// read, with what loading every slip whose line equals the chosen one in turn
// leaves (the last slip's fields and number, the last valid paid flag); a
// read that fails, or a line no slip gives any more, hands nothing.
using SlipReceiver = std::function<void(const TSchedaBollettino& slip, qint64 n)>;

// The slip window's lists and search, over the archive of the year open there.
// A list reads the archive whole before it is shown; when it cannot, it is
// never shown and the caller says so (the in-use or the access message).
void OpenSlipList(QWidget* caller, SlipList list, const QString& archive, SlipReceiver receive);
// The search runs in the mode "bollettino"; it reads the archive on "Cerca".
void OpenSlipSearch(QWidget* caller, const QString& archive, SlipReceiver receive);
// The slip window's spreadsheet export of that archive, read whole first as
// the lists are.
void OpenSlipExport(QWidget* caller, const QString& archive);

// The payments summary query's result window for a checked request, built
// from the whole archive before it is shown. Anything but Reachable when it
// could not be: the window was never shown and the caller says why. Raises
// what the window lets escape while it opens.
ArchiveOutcome OpenSummary(QWidget* caller, const SummaryRequest& request);
