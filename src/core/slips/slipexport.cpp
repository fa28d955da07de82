/*
 * Describes the Excel export of a year's slips: the sheet's captions, file name, help text and
 * columns, and how one slip fills a row. SlipExportRow writes one cell per column, in the column
 * table's order. The two lists must therefore name the same fields in the same order.
 */
#include "core/slips/slipexport.h"

namespace {

// Fifteen columns, from the amount paid to the paid flag. The record's Importo, Cents,
// amount-in-words, file and description fields have no column.
const ExportColumn kColumns[] = {
    {"colIntero", "Importo versato", 160, "Importo versato", 250, false},
    {"colCCP", "C/C Postale n.", 150, "C/C Postale n.", 200, false},
    {"colIntestatario", "Cognome e nome Intestatario", 250, "Cognome e nome Intestatario", 250, false},
    {"colIndirizzoInt", "Indirizzo", 250, "Indirizzo", 250, false},
    {"colCausale01", "Causale (rigo 1)", 300, "Causale (rigo 1)", 300, false},
    {"colCausale02", "Causale (rigo 2)", 300, "Causale (rigo 2)", 300, false},
    {"colEsecutore", "Cognome e nome Esecutore", 250, "Cognome e nome Esecutore", 250, false},
    {"colIndirizzoRes", "Indirizzo di residenza", 250, "Indirizzo di residenza", 250, false},
    {"colCapRes", "CAP", 100, "CAP", 120, false},
    {"colComuneRes", "Comune di residenza", 250, "Comune di residenza", 250, true},
    {"colDataScade", "Data scadenza", 120, "Data scadenza", 150, false},
    {"colDataPaga", "Data versamento", 120, "Data versamento", 150, false},
    {"colTimbro", "Estremi timbro postale", 250, "Estremi timbro postale", 250, false},
    {"colNote", "Note", 350, "Note", 350, true},
    {"colSaldato", "Saldato", 100, "Saldato", 100, true},
};

} // namespace

const ExportSheet& SlipExportSheet()
{
    // The sheet is built once, on the first call. Its help lines are this export's own paragraph
    // followed by the closing lines that ExportTexts supplies.
    static const ExportSheet sheet{
        QStringLiteral(" Esporta archivio annuale versamenti in Microsoft Excel"),
        QStringLiteral("Riepilogo annuale versamenti"),
        QStringLiteral("Riepilogo_Annuale_Versamenti.xls"),
        QStringLiteral("Esportazione archivio annuale versamenti in Microsoft Excel."),
        QStringList{QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti i versamenti registrati "
                                   "in un anno solare, cioè tutti i bollettini dell'archivio annuale aperto, in un "
                                   "file di Microsoft Excel, che può essere aperto da qualsiasi programma in grado "
                                   "di gestire i file .XLS.")}
            + ExportTexts::HelpClosing(),
        kColumns,
    };
    return sheet;
}

void SlipExportRow(const RecordView<TSchedaBollettino>& slip, ExportRow& row)
{
    using F = SlipField;
    // The amount cell gets a euro sign and a space before the Intero text, under the "Importo
    // versato" column.
    row.Field(u"\u20AC ", slip, F::Intero);
    // These fields follow kColumns' order after the amount, so each value lands under its header;
    // a change to one list needs the same change in the other.
    for (SlipField f :
         {F::CCP, F::Intestatario, F::IndirizzoInt, F::Causale01, F::Causale02, F::Esecutore, F::IndirizzoRes,
          F::CapRes, F::ComuneRes, F::DataScade, F::DataPaga, F::Timbro, F::Note, F::Saldato})
        row.Field(slip, f);
}
