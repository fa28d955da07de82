#pragma once
#include "core/platform/formats.h"
#include "core/platform/recordfilter.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipselection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The widget-free rules of the payments summary: the query's fields and
// checks, the choice of the slips and their exact total.

// The message of an archive that cannot be read for the summary.
inline const QString kSummaryArchiveMessage =
    QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");

// The drop-down items of the day fields ("01" to "31") and of the month fields.
QStringList DayItems();
QStringList MonthNames();
// The two-digit number of a month name in any letter case, blanks around it
// ignored; nothing for anything else.
std::optional<QString> MonthNumber(const QString& month);
// What a day or month field keeps when the focus leaves it: its text when
// valid, otherwise nothing.
QString LeftDayField(const QString& text);
QString LeftMonthField(const QString& text);

// The query as its fields hold it.
struct SummaryQuery {
    QString year;                 // as typed
    QString startDay, startMonth; // as typed
    QString endDay, endMonth;
    QString startYear, endYear; // the year shown beside each date
};

// Where a failed check puts the focus.
enum class QueryField { None, Anno, GiornoInizio, MeseInizio, GiornoFine, MeseFine };

// The outcome of the checks: the two dates as composed so far (a date that
// does not exist is kept, as the message names it), and the first failure.
struct QueryCheck {
    QString start;
    QString end;
    QString message;      // empty when every check passed
    bool warning = false; // a warning box; otherwise a plain one
    QueryField focus = QueryField::None;
    // Whether the waiting text goes before the message; a start date that
    // does not exist leaves it up until the message is answered.
    bool hideWaitFirst = true;
    bool passed() const { return message.isEmpty(); }
};
QueryCheck CheckSummaryQuery(const SummaryQuery& query);

// What the summary lists: the filters as typed and the interval's dates.
struct SummaryRequest {
    QString payer;
    QString account;
    QString start; // dd/mm/yyyy
    QString end;
    QString file; // the year's archive
};

// Decides slip by slip, in archive order, what the summary lists, and adds
// the amounts of the listed slips exactly. A due date or an amount that does
// not convert, and a total past the range of Currency, throw ConversionError.
class SummarySelection {
public:
    explicit SummarySelection(const SummaryRequest& request);
    // How many of the two filters are in use.
    int FiltersInUse() const { return filter_.InUse(); }
    // Whether the slip matches the filters in use and falls due in the
    // interval, both bounds included. Only a slip that passes the filters has
    // its due date read.
    bool Listed(const TSchedaBollettino& slip) const;
    // Adds a listed slip's amount to the total.
    void Add(const TSchedaBollettino& slip);
    Currency total() const { return total_; }

private:
    RecordFilter<TSchedaBollettino> filter_;
    std::optional<QDate> start_, end_;
    Currency total_ = 0;
};

// The lines of the slips the summary lists, in archive order, appended to
// lines, each slip's amount added to the selection's total. Anything but
// Reachable when the archive could not be read to the end or a listed slip's
// due date or amount does not convert; what was listed before stays.
ArchiveOutcome SummaryLines(const QString& archivePath, SummarySelection& selection, QStringList& lines);

// The total as the window shows it: a comma and at least two decimals (up to
// four when the amounts have them), no thousands separator.
QString SummaryTotalText(Currency total);
