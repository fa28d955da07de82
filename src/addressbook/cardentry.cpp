/*
 * Turns the card window's per-field settings into plain functions that need no widgets: the order
 * of the Return chain, the text rewrite each field applies on key release and on exit, and the
 * lookups behind the hint line. The card window asks RuleOf for each field's rule and passes its
 * rewrites to Rewritten. Hint lookups try the shared command hints before this file's own table.
 */
#include "addressbook/cardentry.h"

#include "app/archivetexts.h"
#include "platform/hints.h"
#include "platform/text.h"

namespace {

// The hint line's texts of the card window's own controls.
const HintRow kHints[] = {
    {"cmdFile", "Allega file alla scheda corrente."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdPDF", "Esporta la scheda in formato PDF."},
    {"cmdRicontatta", "Visualizza l'elenco dei beneficiari o esecutori da ricontattare."},
    {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"btnPartitaIva", "Controlla il numero di partita IVA."},
    {"btnCarta", "Controlla il numero di carta di credito."},
    {"btnIban", "Controlla l'IBAN."},
    {"chkRicontatta", "Annota che il beneficiario o l'esecutore è da ricontattare per questioni in sospeso."},
};

// Background controls: a mouse move over one of these names empties the hint line.
const char* const kHintClearers[] = {
    "frmEsecutori", "panContainer", "shpContainer", "shpSezione01", "shpSezione02", "shpSezione03",
    "shpSezione04", "shpSezione05", "bkgSezione01", "bkgSezione02", "bkgSezione03", "bkgSezione04",
    "bkgSezione05", "panControlli", "shpDecoro",    "imgDecoro",    "shpInfo",      "panInfo",
    "shpFrecce",    "lblPosizione",
};

} // namespace

CardField NextInChain(CardField field)
{
    // Wraps at the end. Note is the last text field, so (Note + 1) % kCardTextFields is 0 and the
    // chain goes back to field 0.
    return CardField((int(field) + 1) % kCardTextFields);
}

QString Rewritten(Rewrite rule, const QString& text)
{
    // Rewrite::None breaks out to the final return, so the text comes back unchanged, as it does
    // for any value outside the enum.
    switch (rule) {
    case Rewrite::None:
        break;
    case Rewrite::Upper:
        return AsciiUpper(text);
    case Rewrite::TrimUpper:
        return AsciiUpper(Trim(text));
    case Rewrite::Trim:
        return Trim(text);
    }
    return text;
}

// Each rule reads {digitsOnly, onKeyUp, onExit}. Any field not listed accepts every character and
// keeps its text as typed, both on key release and on exit.
CardFieldRule RuleOf(CardField field)
{
    switch (field) {
    case CardField::Carta:
    case CardField::PartitaIva:
    case CardField::CCP:
        return {true, Rewrite::None, Rewrite::None};
    case CardField::Esecutore:
    case CardField::GG:
    case CardField::MM:
    case CardField::AA:
    case CardField::Sesso:
    case CardField::IndirizzoRes:
    case CardField::ComuneRes:
    case CardField::CapRes:
        return {false, Rewrite::Upper, Rewrite::None};
    case CardField::CodFisc:
    case CardField::Iban:
        return {false, Rewrite::TrimUpper, Rewrite::None};
    case CardField::ProvNasc:
    case CardField::ProvRes:
        return {false, Rewrite::TrimUpper, Rewrite::TrimUpper};
    case CardField::Email:
        return {false, Rewrite::Trim, Rewrite::Trim};
    default:
        return {false, Rewrite::None, Rewrite::None};
    }
}

std::optional<QString> CardHintOf(const QString& control)
{
    // The shared command hints come first, so a control named in both tables shows the shared
    // text.
    if (std::optional<QString> hint = FindHint(ArchiveTexts::kCommandHints, control))
        return hint;
    return FindHint(kHints, control);
}

bool CardClearsHint(const QString& control)
{
    return IsNamedIn(kHintClearers, control);
}
