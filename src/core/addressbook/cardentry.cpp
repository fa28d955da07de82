/*
 * Supplies the card window's per-field edit rules and its hint-line table, each built once on
 * first use and then kept for the rest of the run. Each text field's rule names its edit, its
 * room, a digits-only limit, the rewrites applied on key-up and on exit, and the next edit of the
 * Return chain. The hint table joins the shared command hints with this window's own control texts
 * and its list of background controls.
 */
#include "core/addressbook/cardentry.h"

#include "core/app/archivetexts.h"

#include <vector>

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

// Third part of the HintTable built in CardHints; a background control that should empty the hint
// line has to be named here.
const char* const kHintClearers[] = {
    "frmEsecutori", "panContainer", "shpContainer", "shpSezione01", "shpSezione02", "shpSezione03", "shpSezione04",
    "shpSezione05", "bkgSezione01", "bkgSezione02", "bkgSezione03", "bkgSezione04", "bkgSezione05", "panControlli",
    "shpDecoro",    "imgDecoro",    "shpInfo",      "panInfo",      "shpFrecce",    "lblPosizione",
};

// A field named Foo gives the edit name txtFoo. Name returns a string_view, so its bytes are
// wrapped with their explicit length rather than read up to a terminator.
QString controlOf(int field)
{
    const std::string_view name = TSchedaEsecutore::Name(CardField(field));
    return QStringLiteral("txt") + QLatin1String(name.data(), qsizetype(name.size()));
}

// With N fields, field i chains to (i + 1) % N, so field N - 1 gives N % N = 0 and wraps to the
// first edit.
FieldRule ruleOf(int i)
{
    // Every field takes what its room holds; the rest differ by field.
    FieldRule r{controlOf(i),  TSchedaEsecutore::Room(CardField(i)), false, Rewrite::None,
                Rewrite::None, controlOf((i + 1) % kCardTextFields)};
    switch (CardField(i)) {
    case CardField::Carta:
    case CardField::PartitaIva:
    case CardField::CCP:
        // These three fields accept digits alone.
        r.digitsOnly = true;
        break;
    case CardField::Esecutore:
    case CardField::GG:
    case CardField::MM:
    case CardField::AA:
    case CardField::Sesso:
    case CardField::IndirizzoRes:
    case CardField::ComuneRes:
    case CardField::CapRes:
        r.onKeyUp = Rewrite::Upper;
        break;
    case CardField::CodFisc:
    case CardField::Iban:
        r.onKeyUp = Rewrite::TrimUpper;
        break;
    case CardField::ProvNasc:
    case CardField::ProvRes:
        // Province codes are trimmed and upper-cased both while typing and again when the edit is
        // left.
        r.onKeyUp = r.onExit = Rewrite::TrimUpper;
        break;
    case CardField::Email:
        // The e-mail is only trimmed, never upper-cased, so the address keeps the case it was
        // typed in.
        r.onKeyUp = r.onExit = Rewrite::Trim;
        break;
    default:
        break;
    }
    return r;
}

} // namespace

std::span<const FieldRule> CardFieldRules()
{
    // The immediately invoked lambda runs once, on the first call; the returned span points into
    // this static vector, so it stays valid for the whole run.
    static const std::vector<FieldRule> rules = [] {
        std::vector<FieldRule> v;
        for (int i = 0; i < kCardTextFields; ++i)
            v.push_back(ruleOf(i));
        return v;
    }();
    return rules;
}

const HintTable& CardHints()
{
    // Built once on the first call, joining the shared command hints with this window's own texts
    // and clearers.
    static const HintTable table{ArchiveTexts::kCommandHints, kHints, kHintClearers};
    return table;
}
