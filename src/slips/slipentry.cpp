/*
 * Holds the slip window's rules that need no widgets: the amount written out in words, the
 * completion of the cents field and the hint line's lookups. Hints are searched first in the
 * command texts shared through ArchiveTexts and only then in this window's own table, so a control
 * named in both shows the shared text. The clearer list names the background pieces and
 * decorations over which the hint line is emptied.
 */
#include "slips/slipentry.h"

#include "platform/formats.h"
#include "app/archivetexts.h"
#include "platform/hints.h"
#include "platform/text.h"
#include "slips/importo.h"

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
    "frmBollettino", "panContainer", "shpContainer", "shpSezione01", "shpSezione02", "bkgSaldato",
    "shpFrecce",     "panControlli", "bkgLogo",      "lblPosizione", "imgDecoro",    "icoPoste01",
    "icoPoste02",    "icoPoste03",   "icoPoste04",   "icoPoste05",   "icoBollettino",
};

} // namespace

// A blank amount returns empty without any parsing, and so does text that StrToCurr cannot read;
// only a parsed amount reaches NumeroToStringa.
QString AmountInWords(const QString& importo)
{
    if (Trim(importo).isEmpty())
        return QString();
    const std::optional<Currency> amount = StrToCurr(importo);
    return amount ? NumeroToStringa(*amount) : QString();
}

// Worked cases: "" or " " gives "00", "7" gives "70", "123" is cut to "12" and "45" stays "45".
// Two characters are returned as they stand, blanks included.
QString CompleteCents(const QString& cents)
{
    QString c = cents.size() > 2 ? LeftStr(cents, 2) : cents;
    if (Trim(c).isEmpty())
        return QStringLiteral("00");
    if (c.size() == 1)
        return Trim(c) + QLatin1Char('0');
    return c;
}

// The shared command table wins: the window's own table is read only when the shared one has no
// entry for the control.
std::optional<QString> HintOf(const QString& control)
{
    if (std::optional<QString> hint = FindHint(ArchiveTexts::kCommandHints, control))
        return hint;
    return FindHint(kHints, control);
}

bool ClearsHint(const QString& control)
{
    return IsNamedIn(kHintClearers, control);
}
