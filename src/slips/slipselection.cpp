/*
 * Chooses which slips the unpaid and expired lists show, and turns the ten typed search texts into
 * a filter.
 */
#include "slips/slipselection.h"

#include "platform/formats.h"
#include "platform/record.h"

bool ListsSlip(SlipList list, const TSchedaBollettino& slip, const QDate& today)
{
    // An unreadable paid flag keeps the slip out of both lists.
    const std::optional<bool> paid = FlagFromText(slip.Get(SlipField::Saldato));
    if (!paid || *paid)
        return false;
    if (list == SlipList::Unpaid)
        return true;
    const std::optional<QDate> due = StrToDate(slip.Get(SlipField::DataScade));
    return due && today >= *due;
}

SlipFilter SlipSearchFilter(const std::array<QString, 10>& typed)
{
    SlipFilter filter;
    // Pairs typed[i] with kSlipSearchFields[i]: typed[0] searches Intero, typed[9] searches Note.
    for (std::size_t i = 0; i < typed.size(); ++i)
        filter.Add(kSlipSearchFields[i], typed[i]);
    return filter;
}
