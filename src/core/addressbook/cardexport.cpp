/*
 * Describes the address-book export to a spreadsheet: CardExportSheet holds the sheet's fixed
 * texts and its column list, and CardExportRow fills one row from a single card. The two must stay
 * in step, because the row writes its cells in exactly the order of kColumns, one cell per column.
 * Adding, removing or moving a column therefore means changing both the table and the row
 * function.
 */
#include "core/addressbook/cardexport.h"

namespace {

// Twenty-five columns, each matched by one cell that CardExportRow writes, in this same order; the
// birth date and both municipality-and-province pairs each fill a single column.
const ExportColumn kColumns[] = {
    {"colEsecutore", "Cognome e nome", 250, "Cognome e nome Esecutore", 250, false},
    {"colDataNasc", "Data di nascita", 120, "Data di nascita", 200, false},
    {"colComuneNasc", "Comune / Stato estero di nascita", 250, "Comune di nascita", 250, false},
    {"colSesso", "Sesso", 60, "Sesso", 100, false},
    {"colRecapito", "Recapito tel. preferenziale", 200, "Recapito tel. preferenziale", 250, false},
    {"colIndirizzoRes", "Indirizzo di residenza", 250, "Indirizzo di residenza", 300, false},
    {"colComuneRes", "Comune di residenza", 250, "Comune di residenza", 250, true},
    {"colCapRes", "CAP", 100, "CAP", 150, false},
    {"colCategoria", "Categoria di appartenenza", 250, "Categoria di appartenenza", 250, false},
    {"colTelCasa", "Tel. casa", 200, "Tel. casa", 250, false},
    {"colTelUff", "Tel. ufficio", 200, "Tel. ufficio", 250, false},
    {"colTelCel", "Tel. cellulare", 200, "Tel. cellulare", 250, false},
    {"colFax", "Fax", 200, "Fax", 250, false},
    {"colEmail", "E-mail", 250, "E-mail", 250, false},
    {"colCodFisc", "Codice fiscale", 150, "Codice fiscale", 250, false},
    {"colPartitaIva", "Partita IVA", 150, "Partita IVA", 250, true},
    {"colCarta", "Carta di credito n.", 250, "Carta di credito n.", 300, false},
    {"colScadeCarta", "Scadenza", 160, "Scadenza", 150, true},
    {"colIban", "IBAN", 250, "IBAN", 300, true},
    {"colNumDoc", "Numero documento", 250, "Numero documento", 250, true},
    {"colEnteRil", "Ente di rilascio", 250, "Ente di rilascio", 250, true},
    {"colDataRil", "Data di rilascio", 150, "Data di rilascio", 250, true},
    {"colCCP", "C/C Postale n.", 120, "C/C Postale n.", 200, false},
    {"colCausale01", "Causale", 300, "Causale", 300, true},
    {"colNote", "Note", 350, "Note", 300, true},
};

} // namespace

const ExportSheet& CardExportSheet()
{
    // Built once on the first call and then kept. The help text is this export's own paragraph
    // followed by the shared closing paragraphs from ExportTexts.
    static const ExportSheet sheet{
        QStringLiteral(" Esporta archivio beneficiari ed esecutori in Microsoft Excel"),
        QStringLiteral("Beneficiari ed Esecutori"),
        QStringLiteral("Esecutori.xls"),
        QStringLiteral("Esportazione archivio beneficiari o esecutori in Microsoft Excel."),
        QStringList{QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i "
                                   "beneficiari e gli esecutori registrati nell'archivio anagrafico in un file di "
                                   "Microsoft Excel, che può essere aperto da qualsiasi programma in grado di "
                                   "gestire i file .XLS.")}
            + ExportTexts::HelpClosing(),
        kColumns,
    };
    return sheet;
}

void CardExportRow(const RecordView<TSchedaEsecutore>& card, ExportRow& row)
{
    using F = CardField;
    // One cell per column: this first cell plus the 24 written below make 25, the size of
    // kColumns.
    row.Field(card, F::Esecutore);
    // Day, month and year share the single birth-date cell, joined by '/'.
    row.Fields(card, {F::GG, F::MM, F::AA}, u'/');
    // Birth municipality and province share the colComuneNasc cell, joined by a blank.
    row.Fields(card, {F::ComuneNasc, F::ProvNasc}, u' ');
    for (CardField f : {F::Sesso, F::Recapito, F::IndirizzoRes})
        row.Field(card, f);
    // Residence municipality and province likewise share the single colComuneRes cell.
    row.Fields(card, {F::ComuneRes, F::ProvRes}, u' ');
    // The last eighteen columns, from CAP to the note, take one field each.
    for (CardField f :
         {F::CapRes, F::Categoria, F::TelCasa, F::TelUff, F::TelCel, F::Fax, F::Email, F::CodFisc, F::PartitaIva,
          F::Carta, F::ScadeCarta, F::Iban, F::NumDoc, F::EnteRil, F::DataRil, F::CCP, F::Causale01, F::Note})
        row.Field(card, f);
}
