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

// Receives a chosen slip: called once for every slip whose line equals the
// chosen one, in archive order, with the slip's number, so the last call is
// what stays.
using SlipReceiver = std::function<void(const TSchedaBollettino& slip, qint64 n)>;

// The slip window's lists and search, over the archive of the year open there.
void OpenSlipList(QWidget* caller, SlipList list, const QString& archive, SlipReceiver receive);
// The search runs in the mode "bollettino".
void OpenSlipSearch(QWidget* caller, const QString& archive, SlipReceiver receive);
// The slip window's spreadsheet export of that archive.
void OpenSlipExport(QWidget* caller, const QString& archive);

// The payments summary query's result window for a checked request. Raises
// what the window lets escape while it opens.
void OpenSummary(QWidget* caller, const SummaryRequest& request);
