/*
 * Holds the slip window's field rules, its amount in words, its completion of the cents and its
 * hint table, as plain data and functions with no widgets. The field rules take their lengths from
 * TSchedaBollettino's record rooms, so an edit cannot hold more than its archive field stores.
 * AmountInWords passes the euros text through StrToCurr to NumeroToStringa's words.
 */
#include "core/slips/slipentry.h"

#include "core/app/archivetexts.h"
#include "core/platform/formats.h"
#include "core/platform/text.h"
#include "core/slips/importo.h"
#include "core/slips/schedabollettino.h"

namespace {

// The hint line's texts of the slip window's own controls.
const HintRow kHints[] = {
    {"cmdAllega", "Allega file alla scheda corrente."},
    {"cmdStampaCH8_Bis", "Stampa il bollettino postale Mod. CH8 Bis."},
    {"cmdStampaCH8_Ter", "Stampa il bollettino postale Mod. CH8 Ter."},
    {"cmdDaSaldare", "Visualizza l'elenco dei bollettini non saldati."},
    {"cmdScaduti", "Visualizza l'elenco dei bollettini scaduti e non ancora saldati."},
    {"impIntestatario", "Importa i dati dell'intestatario dall'archivio anagrafico."},
    {"impEsecutore", "Importa i dati dell'esecutore dall'archivio anagrafico."},
    {"chkSaldato", "Annota che il bollettino è stato saldato."},
};

// The controls over which the hint line empties.
const char* const kHintClearers[] = {
    "frmBollettino", "panContainer", "shpContainer", "shpSezione01", "shpSezione02",  "bkgSaldato",
    "shpFrecce",     "panControlli", "bkgLogo",      "lblPosizione", "imgDecoro",     "icoPoste01",
    "icoPoste02",    "icoPoste03",   "icoPoste04",   "icoPoste05",   "icoBollettino",
};

// A shorthand for a field's room in the record, which sets the maximum length of that field's
// edit.
constexpr int room(SlipField f)
{
    return TSchedaBollettino::Room(f);
}

} // namespace

std::span<const FieldRule> SlipFieldRules()
{
    using R = Rewrite;
    // Each rule gives the edit, its maximum length, whether only digits may be typed, the rewrite
    // on key release, a second rewrite that is None for every field here, and the next field on
    // Return. The year, account, euros and cents fields take digits only. Names, addresses and the
    // town are upper-cased; the postcode is trimmed as well. The slip fields loop from txtNote
    // back to txtCCP, while txtAnno leads to btnApri and stays outside that loop.
    static const FieldRule rules[] = {
        // The year names its archive: four digits.
        {QStringLiteral("txtAnno"), 4, true, R::None, R::None, QStringLiteral("btnApri")},
        {QStringLiteral("txtCCP"), room(SlipField::CCP), true, R::None, R::None, QStringLiteral("txtImporto")},
        {QStringLiteral("txtImporto"), room(SlipField::Importo), true, R::None, R::None, QStringLiteral("txtCents")},
        {QStringLiteral("txtCents"), room(SlipField::Cents), true, R::None, R::None, QStringLiteral("txtIntestatario")},
        {QStringLiteral("txtIntestatario"), room(SlipField::Intestatario), false, R::Upper, R::None,
         QStringLiteral("txtIndirizzoInt")},
        {QStringLiteral("txtIndirizzoInt"), room(SlipField::IndirizzoInt), false, R::Upper, R::None,
         QStringLiteral("txtCausale01")},
        {QStringLiteral("txtCausale01"), room(SlipField::Causale01), false, R::None, R::None,
         QStringLiteral("txtCausale02")},
        {QStringLiteral("txtCausale02"), room(SlipField::Causale02), false, R::None, R::None,
         QStringLiteral("txtEsecutore")},
        {QStringLiteral("txtEsecutore"), room(SlipField::Esecutore), false, R::Upper, R::None,
         QStringLiteral("txtIndirizzoRes")},
        {QStringLiteral("txtIndirizzoRes"), room(SlipField::IndirizzoRes), false, R::Upper, R::None,
         QStringLiteral("txtCapRes")},
        {QStringLiteral("txtCapRes"), room(SlipField::CapRes), false, R::TrimUpper, R::None,
         QStringLiteral("txtComuneRes")},
        {QStringLiteral("txtComuneRes"), room(SlipField::ComuneRes), false, R::Upper, R::None,
         QStringLiteral("txtDataScade")},
        {QStringLiteral("txtDataScade"), room(SlipField::DataScade), false, R::None, R::None,
         QStringLiteral("txtDataPaga")},
        {QStringLiteral("txtDataPaga"), room(SlipField::DataPaga), false, R::None, R::None,
         QStringLiteral("txtTimbro")},
        {QStringLiteral("txtTimbro"), room(SlipField::Timbro), false, R::None, R::None, QStringLiteral("txtNote")},
        {QStringLiteral("txtNote"), room(SlipField::Note), false, R::None, R::None, QStringLiteral("txtCCP")},
    };
    // The array is static, so the returned span stays valid for the life of the program.
    return rules;
}

QString AmountInWords(const QString& importo)
{
    // A blank amount gives no words, rather than the "ZERO" that NumeroToStringa would give for 0.
    if (Trim(importo).isEmpty())
        return QString();
    // An amount that StrToCurr rejects also gives the empty text. For 1250 euros the words are
    // "MILLEDUECENTOCINQUANTA".
    const std::optional<Currency> amount = StrToCurr(importo);
    return amount ? NumeroToStringa(*amount) : QString();
}

QString CompleteCents(const QString& cents)
{
    // Only the first two characters count, so "123" becomes "12".
    QString c = cents.size() > 2 ? LeftStr(cents, 2) : cents;
    // Blank text, including a single space, becomes "00".
    if (Trim(c).isEmpty())
        return QStringLiteral("00");
    // A single digit counts as tenths, so "5" becomes "50".
    if (c.size() == 1)
        return Trim(c) + QLatin1Char('0');
    // Two characters are kept as they are, blanks included.
    return c;
}

const HintTable& SlipHints()
{
    // The table is built once, on the first call: the shared command hints, this window's own
    // hints, then the controls that empty the hint line.
    static const HintTable table{ArchiveTexts::kCommandHints, kHints, kHintClearers};
    return table;
}
