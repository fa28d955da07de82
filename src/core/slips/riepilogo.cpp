/*
 * Checks the fields of the payments summary's query, and chooses and totals the slips the summary
 * lists. CheckSummaryQuery turns the query's texts into two dd/mm/yyyy dates. It stops at the
 * first failure and reports the message, the kind of box and the field to focus. SummarySelection
 * reads its interval and its two filter texts from a SummaryRequest. SummaryLines then scans the
 * archive once: for each slip the selection lists, it appends the slip's line and adds its amount
 * to the selection's running total, which SummaryTotalText formats for the window.
 */
#include "core/slips/riepilogo.h"

#include "core/platform/archiveflow.h"
#include "core/platform/errors.h"
#include "core/platform/text.h"
#include "core/slips/slipline.h"

namespace {

// Calendar order matters: MonthNumber gives a name its index plus one, so Marzo at index 2 becomes
// "03".
const char* const kMonths[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                               "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// The shared closing sentence of both messages about a date that does not exist.
const QString kValidDate = QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");

// Blanks are trimmed from the day and the year, so " 5", "marzo", "2024" gives "5/03/2024". An
// unknown month gives the empty text, whatever the day and year are.
QString composeDate(const QString& day, const QString& month, const QString& year)
{
    const std::optional<QString> number = MonthNumber(month);
    return number ? Trim(day) + QLatin1Char('/') + *number + QLatin1Char('/') + Trim(year) : QString();
}

} // namespace

// Each item is zero-padded to two digits, so the items read "01" to "31"; LeftDayField matches
// against exactly these texts.
QStringList DayItems()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    return days;
}

QStringList MonthNames()
{
    QStringList names;
    for (const char* m : kMonths)
        names << QLatin1String(m);
    return names;
}

// Both sides go through AsciiLower, so "MARZO" and " marzo " both give "03"; every name in kMonths
// is plain ASCII.
std::optional<QString> MonthNumber(const QString& month)
{
    const QString wanted = AsciiLower(Trim(month));
    for (int i = 0; i < 12; ++i)
        if (wanted == AsciiLower(QLatin1String(kMonths[i])))
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return std::nullopt;
}

// The trimmed text must equal an item, so "05" is kept but "5" and "32" are cleared. A kept text
// is returned untrimmed, as typed.
QString LeftDayField(const QString& text)
{
    return DayItems().contains(Trim(text)) ? text : QString();
}

// Any letter case of a month name is kept as typed; any other text is cleared.
QString LeftMonthField(const QString& text)
{
    return MonthNumber(text) ? text : QString();
}

// The checks run in a fixed order and return at the first failure: the year, the four required
// fields, the start date, the end date, then the order of the two dates.
QueryCheck CheckSummaryQuery(const SummaryQuery& q)
{
    QueryCheck c;
    // The year check and the missing-field checks use a warning box. From the date checks on,
    // warning is false and the box is plain.
    c.warning = true;
    // Only the length is checked, so any four characters pass. The dates are built from startYear
    // and endYear, not from this field.
    if (q.year.size() != 4) {
        c.message = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
        c.focus = QueryField::Anno;
        return c;
    }
    // Each entry holds a reference to one of q's fields, valid for this call only. The table's
    // order decides which missing field is reported first.
    const struct {
        const QString& text;
        const char* what;
        const char* bound;
        QueryField field;
    } required[] = {
        {q.startDay, "giorno", "inizio", QueryField::GiornoInizio},
        {q.startMonth, "mese", "inizio", QueryField::MeseInizio},
        {q.endDay, "giorno", "fine", QueryField::GiornoFine},
        {q.endMonth, "mese", "fine", QueryField::MeseFine},
    };
    for (const auto& r : required)
        if (Trim(r.text).isEmpty()) {
            // A blank end day, for example, names "giorno" and "fine" in the message and puts the
            // focus on GiornoFine.
            c.message =
                QStringLiteral("Attenzione: indicare il %1 di %2 intervallo selezionandolo dall'elenco a cascata.")
                    .arg(QLatin1String(r.what), QLatin1String(r.bound));
            c.focus = r.field;
            return c;
        }
    c.warning = false;

    // The composed text is kept even when the date does not exist, so the message can show it.
    c.start = composeDate(q.startDay, q.startMonth, q.startYear);
    if (!IsDate(c.start)) {
        c.message = QStringLiteral("Attenzione: la data ") + Trim(c.start)
                    + QStringLiteral(" di inizio intervallo non esiste.\n\r\n\r") + kValidDate;
        c.focus = QueryField::GiornoInizio;
        // This is the only failure that keeps the waiting text up until the message is answered.
        c.hideWaitFirst = false;
        return c;
    }
    c.end = composeDate(q.endDay, q.endMonth, q.endYear);
    if (!IsDate(c.end)) {
        c.message = QStringLiteral("Attenzione: la data ") + Trim(c.end)
                    + QStringLiteral(" di fine intervallo non esiste.\n\r\n\r") + kValidDate;
        c.focus = QueryField::GiornoFine;
        return c;
    }
    // Equal dates pass. This last failure leaves the focus at None, and c.start and c.end both
    // hold their dates.
    if (*StrToDate(c.start) > *StrToDate(c.end))
        c.message = QStringLiteral("Attenzione: la data di fine intervallo (") + Trim(c.end)
                    + QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + Trim(c.start)
                    + QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
                                     "intervallo di tempo valido.");
    return c;
}

namespace {
// The summary's two filters: the payer and the account.
const std::array<FilterDef<SlipField>, 2> kSummaryFilters = {{
    {"txtEsecutore", "", SlipField::Esecutore},
    {"txtCCP", "", SlipField::CCP},
}};
} // namespace

// The two typed texts go to the filters in kSummaryFilters' order, payer then account. The dates
// are converted once here and stay empty if they do not convert.
SummarySelection::SummarySelection(const SummaryRequest& request)
    : filter_(kSummaryFilters, std::array<QString, 2>{request.payer, request.account}),
      start_(StrToDate(request.start)), end_(StrToDate(request.end))
{
}

bool SummarySelection::Listed(const TSchedaBollettino& slip) const
{
    // The filters come first, so a slip they reject never has its due date read and cannot throw.
    if (!filter_.Match(slip))
        return false;
    const QString dueText = slip.Get(SlipField::DataScade);
    const std::optional<QDate> due = StrToDate(dueText);
    // A missing interval bound throws here, for a slip that passed the filters, rather than in the
    // constructor. When no slip passes the filters, nothing throws.
    if (!due || !start_ || !end_)
        throw ConversionError(QStringLiteral("not a date: ") + dueText);
    // Both bounds are included: with 01/03 to 31/03, the slips due on 01/03 and on 31/03 are both
    // listed.
    return *start_ <= *due && *due <= *end_;
}

void SummarySelection::Add(const TSchedaBollettino& slip)
{
    // Intero is the only amount field read and added; Importo and Cents are not read here.
    const QString text = slip.Get(SlipField::Intero);
    const std::optional<Currency> amount = StrToCurr(text);
    if (!amount)
        throw ConversionError(QStringLiteral("not an amount: ") + text);
    // The builtin reports a signed overflow of the Currency sum, and the total then fails with an
    // error.
    if (__builtin_add_overflow(total_, *amount, &total_))
        throw ConversionError(QStringLiteral("total out of range"));
}

QString SummaryTotalText(Currency total)
{
    // The magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude = total < 0 ? 0 - std::uint64_t(total) : std::uint64_t(total);
    // The four fraction digits are kept with their leading zeros: an amount of 12.0500 gives
    // "0500".
    QString fraction = QStringLiteral("%1").arg(magnitude % kCurrencyScale, 4, 10, QLatin1Char('0'));
    // Trailing zeros are dropped until two digits remain: "3450" becomes "345", "5000" becomes
    // "50" and "0000" becomes "00".
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // The result is the sign, the whole euros with no thousands separator, the current decimal
    // separator, then the fraction. With a comma separator, -12.3450 gives "-12,345".
    return (total < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / kCurrencyScale)
           + CurrentFormatSettings().decimalSeparator + fraction;
}

ArchiveOutcome SummaryLines(const QString& archivePath, SummarySelection& selection, QStringList& lines)
{
    // A slip whose due date or amount does not convert fails the scan too.
    return ArchiveFlow<TSchedaBollettino>(Trim(archivePath)).Scan([&](const SlipView& view, qint64) {
        // Listed and Add take a whole record, so the view is copied once for each slip before the
        // check.
        const TSchedaBollettino slip = view.Copy();
        if (!selection.Listed(slip))
            return;
        // The line is appended before the amount is added. If the amount does not convert, the
        // slip's line is already in lines when the scan fails.
        lines << SlipLine(slip);
        selection.Add(slip);
    });
}
