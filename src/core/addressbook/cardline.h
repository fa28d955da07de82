#pragma once
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/archiveflow.h"
#include "core/platform/listcore.h"
#include "core/platform/recordfilter.h"
#include "core/platform/recordscan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// The widget-free side of the address-book search, the card picker and the
// recontact list.

using CardView = RecordView<TSchedaEsecutore>;

// One line per card: name, tax code, municipality and province, contact and
// account in columns (116 characters), then the note.
QString CardLine(const CardView& card);

// The search's filters, in the order of their edits and of the Return chain.
using CardFilterDef = FilterDef<CardField>;
inline constexpr int kCardFilters = 10;
extern const std::array<CardFilterDef, kCardFilters> kCardFilterDefs;

// The filters as typed, by position in kCardFilterDefs.
class CardFilters : public RecordFilter<TSchedaEsecutore> {
public:
    explicit CardFilters(const std::array<QString, kCardFilters>& typed) : RecordFilter(kCardFilterDefs, typed) { }
};

// The lines of the cards that pass the filters, in archive order, appended to
// lines as they are found. Anything but Reachable when the archive could not
// be read to the end (what was found before stays).
ArchiveOutcome SearchCardLines(const QString& archivePath, const CardFilters& filters, QStringList& lines);
// The lines of the cards flagged for a new contact (flag exactly "Sì"), the
// same way.
ArchiveOutcome RecontactCardLines(const QString& archivePath, QStringList& lines);

// Who opened the search and so receives the picked card.
enum class PickMode {
    Esecutori,    // the card window: the whole card
    Esecutore,    // the slip window: the payer
    Intestatario, // the slip window: the account, the payee and the reasons
    Riepilogo,    // the payments summary query: the account filter
};
// The mode as the search's hidden mode label shows it.
QString PickModeText(PickMode mode);

// What a picked card hands the slip window, each value trimmed and whole:
// its payer, or its account, payee and payment reasons.
struct SlipPayer {
    QString esecutore;
    QString indirizzoRes;
    QString capRes;
    QString comuneRes;
};
struct SlipPayee {
    QString ccp;
    QString intestatario;
    QString indirizzoInt; // street and municipality, one blank between
    QString causale01;
    QString causale02;
};
SlipPayer PayerOf(const TSchedaEsecutore& card);
SlipPayee PayeeOf(const TSchedaEsecutore& card);
// The account the payments summary query takes from a picked card.
QString AccountOf(const TSchedaEsecutore& card);

// Hands what loading every card of the archive whose line equals the chosen
// one in turn leaves (its fields, its recontact flag and its number) to
// load(const TSchedaEsecutore&, qint64 n), once the whole archive was read
// (TraceBack in listcore.h).
template <typename Load>
ArchiveOutcome TraceCardLine(const QString& archivePath, const QString& chosen, Load&& load)
{
    return TraceBack<TSchedaEsecutore>(
        archivePath, chosen, CardField::Ricontatta, [](const CardView& card) { return CardLine(card); },
        std::forward<Load>(load));
}
