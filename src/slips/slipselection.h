#pragma once
#include "platform/recordfilter.h"
#include "slips/schedabollettino.h"

#include <QDate>
#include <array>

// Which slips of a year the unpaid list, the expired list and the slip search
// show.

enum class SlipList { Unpaid, Expired };

// Unpaid: the paid flag, blanks around it removed, is exactly "No" (any other
// text, "Sì" included, is not unpaid). Expired: unpaid, and due today or
// earlier. A due date that is no date, which only a damaged archive holds,
// leaves that slip out and nothing else.
bool ListsSlip(SlipList list, const TSchedaBollettino& slip, const QDate& today);

// The slip search's filters in the window's order, and the field each looks in.
inline constexpr std::array<SlipField, 10> kSlipSearchFields = {
    SlipField::Intero,       SlipField::CCP,          SlipField::Esecutore, SlipField::ComuneRes,
    SlipField::Intestatario, SlipField::IndirizzoInt, SlipField::DataScade, SlipField::DataPaga,
    SlipField::Causale01,    SlipField::Note,
};
using SlipFilter = RecordFilter<TSchedaBollettino>;
// The filter made of the texts typed into the ten filters, in that order.
SlipFilter SlipSearchFilter(const std::array<QString, 10>& typed);
