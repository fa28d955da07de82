#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/recordfilter.h"
#include "core/slips/slipline.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>

// Which slips of a year the unpaid list, the expired list and the slip search
// show, and the scans that collect their lines.

enum class SlipList { Unpaid, Expired };

// Unpaid: the paid flag, blanks around it removed, is exactly "No" (any other
// text, "Sì" included, is not unpaid). Expired: unpaid, and due today or
// earlier. A due date that is no date, which only a damaged archive holds,
// leaves that slip out and nothing else.
bool ListsSlip(SlipList list, const SlipView& slip, const QDate& today);

// The slip search's filters in the window's order, and the field each looks in.
using SlipFilterDef = FilterDef<SlipField>;
inline constexpr int kSlipFilters = 10;
extern const std::array<SlipFilterDef, kSlipFilters> kSlipFilterDefs;

// The filters as typed, by position in kSlipFilterDefs.
class SlipFilters : public RecordFilter<TSchedaBollettino> {
public:
    explicit SlipFilters(const std::array<QString, kSlipFilters>& typed) : RecordFilter(kSlipFilterDefs, typed) { }
};

// The lines of the slips of the archive at path that a list shows, or that
// pass the search's filter, appended to lines in archive order as they are
// found. Open the archive by its open protocol (a missing one is created
// empty); anything but Reachable when it could not be read to the end, and
// then lines holds only part of what the archive would list.
ArchiveOutcome SlipListLines(const QString& path, SlipList list, const QDate& today, QStringList& lines);
ArchiveOutcome SearchSlipLines(const QString& path, const SlipFilters& filters, QStringList& lines);

// Hands what loading every slip of the archive whose line is the chosen one
// in turn leaves (its fields, its paid flag and its number) to load, once the
// whole archive was read (TraceBack in listcore.h).
ArchiveOutcome TraceSlipLine(const QString& path, const QString& chosen,
                             const std::function<void(const TSchedaBollettino&, qint64)>& load);
