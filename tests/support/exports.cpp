/*
 * Builds the sample records and the expected cell texts the export tests compare against, and
 * drives the export window's grid as a user would. Sample cards and slips are made by filling a
 * default record field by field; the matching ...Cells functions list the texts each record should
 * show in the exported document, in column order. The grid helpers find a column by name, open the
 * cell's line editor through the view, type into it and optionally commit with Return.
 * ExpectedDocument loads the hand-written reference files from the test data folder.
 */
#include "support/exports.h"

#include "support/files.h"
#include "support/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// A record holding the texts given and nothing else.
template <typename Rec>
Rec Filled(std::initializer_list<std::pair<typename Rec::Field, const char*>> fields)
{
    // Starts from a default record, so every field not listed keeps its default.
    Rec r;
    for (const auto& [field, text] : fields)
        r.Set(field, QString::fromUtf8(text));
    return r;
}

} // namespace

QList<TSchedaEsecutore> SampleCards()
{
    // The full card fills the date as three parts, the birth and home place as town plus province,
    // and uses accents, mark-up characters and the euro sign. This exercises the escaping and
    // encoding of each export.
    const TSchedaEsecutore full = Filled<TSchedaEsecutore>({
        {CardField::Esecutore, "BERTÈ ANNA"},
        {CardField::GG, "05"},
        {CardField::MM, "03"},
        {CardField::AA, "80"},
        {CardField::ComuneNasc, "ROMA"},
        {CardField::ProvNasc, "RM"},
        {CardField::Sesso, "F"},
        {CardField::Recapito, "Cellulare"},
        {CardField::IndirizzoRes, "VIA APPIA 12"},
        {CardField::ProvRes, "RM"},
        {CardField::ComuneRes, "ROMA"},
        {CardField::CapRes, "00184"},
        {CardField::Categoria, "Socio"},
        {CardField::TelCasa, "06 1234567"},
        {CardField::TelCel, "333 1234567"},
        {CardField::Email, "anna@example.org"},
        {CardField::CodFisc, "BRTNNA80C45H501X"},
        {CardField::Iban, "IT60X0542811101000000123456"},
        {CardField::TipoDoc, "Carta d'identità"},
        {CardField::NumDoc, "AB123"},
        {CardField::EnteRil, "Comune di Roma"},
        {CardField::DataRil, "01/02/2020"},
        {CardField::DataSca, "01/02/2030"},
        {CardField::CCP, "000012345678"},
        {CardField::Causale01, "Quota <2024> R&D"},
        {CardField::Causale02, "Seconda riga"},
        {CardField::Note, "Pagato in € contanti"},
        {CardField::Ricontatta, "Sì"},
        {CardField::File01, "/home/anna/ricevuta.pdf"},
        {CardField::Desc01, "ricevuta"},
    });
    // The bare card has only a name, a note with '<' and a "No" answer, which shows how empty
    // fields come out.
    const TSchedaEsecutore bare = Filled<TSchedaEsecutore>(
        {{CardField::Esecutore, "ALFA SRL"}, {CardField::Note, "a<b"}, {CardField::Ricontatta, "No"}});
    return {full, bare};
}

QList<QStringList> SampleCardCells()
{
    // 25 cells per card. The bare card's date joins three empty parts to "//", and its note is the
    // last cell.
    QStringList bare(25);
    bare[0] = QStringLiteral("ALFA SRL");
    bare[1] = QStringLiteral("//");
    bare[24] = QStringLiteral("a<b");
    // The full card's date cell joins day, month and year as "05/03/80". Birth place and residence
    // each read "ROMA RM". The empty strings are columns the sample leaves unfilled.
    return {
        {QStringLiteral("BERTÈ ANNA"),
         QStringLiteral("05/03/80"),
         QStringLiteral("ROMA RM"),
         QStringLiteral("F"),
         QStringLiteral("Cellulare"),
         QStringLiteral("VIA APPIA 12"),
         QStringLiteral("ROMA RM"),
         QStringLiteral("00184"),
         QStringLiteral("Socio"),
         QStringLiteral("06 1234567"),
         QString(),
         QStringLiteral("333 1234567"),
         QString(),
         QStringLiteral("anna@example.org"),
         QStringLiteral("BRTNNA80C45H501X"),
         QString(),
         QString(),
         QString(),
         QStringLiteral("IT60X0542811101000000123456"),
         QStringLiteral("AB123"),
         QStringLiteral("Comune di Roma"),
         QStringLiteral("01/02/2020"),
         QStringLiteral("000012345678"),
         QStringLiteral("Quota <2024> R&D"),
         QStringLiteral("Pagato in € contanti")},
        bare,
    };
}

QList<TSchedaBollettino> SampleSlips()
{
    const TSchedaBollettino paid = Filled<TSchedaBollettino>({
        {SlipField::Importo, "12"},
        {SlipField::Cents, "50"},
        {SlipField::ImpLettere, "DODICI"},
        {SlipField::CentLettere, "50"},
        {SlipField::Intero, "12,50"},
        {SlipField::CCP, "000012345678"},
        {SlipField::Intestatario, "COMUNE DI ROMA"},
        {SlipField::IndirizzoInt, "VIA DEL CORSO 1"},
        {SlipField::Causale01, "TARI 2024"},
        {SlipField::Causale02, "RATA 1"},
        {SlipField::Esecutore, "BERTÈ ANNA"},
        {SlipField::IndirizzoRes, "VIA APPIA 12"},
        {SlipField::CapRes, "00184"},
        {SlipField::ComuneRes, "ROMA"},
        {SlipField::DataScade, "31/03/2024"},
        {SlipField::DataPaga, "30/03/2024"},
        {SlipField::Timbro, "UP ROMA 12"},
        {SlipField::Note, "R&D"},
        {SlipField::Saldato, "Sì"},
        {SlipField::File01, "/home/anna/bollettino.pdf"},
    });
    // The unpaid slip has nothing but its paid flag set to "No".
    return {paid, Filled<TSchedaBollettino>({{SlipField::Saldato, "No"}})};
}

QList<QStringList> SampleSlipCells()
{
    // 15 cells per slip. With no amount, the first cell is the euro sign alone, against "€ 12,50"
    // for the paid slip.
    QStringList unpaid(15);
    unpaid[0] = QStringLiteral("€");
    unpaid[14] = QStringLiteral("No");
    return {
        {QStringLiteral("€ 12,50"), QStringLiteral("000012345678"), QStringLiteral("COMUNE DI ROMA"),
         QStringLiteral("VIA DEL CORSO 1"), QStringLiteral("TARI 2024"), QStringLiteral("RATA 1"),
         QStringLiteral("BERTÈ ANNA"), QStringLiteral("VIA APPIA 12"), QStringLiteral("00184"), QStringLiteral("ROMA"),
         QStringLiteral("31/03/2024"), QStringLiteral("30/03/2024"), QStringLiteral("UP ROMA 12"),
         QStringLiteral("R&D"), QStringLiteral("Sì")},
        unpaid,
    };
}

QByteArray ExpectedDocument(const QString& name)
{
    // VERSALIO_TEST_DATA is a folder path given at build time; the name is appended after a slash.
    return ReadFileBytes(QStringLiteral(VERSALIO_TEST_DATA "/") + name);
}

QString GridCell(const ExportWindow& w, int row, const char* column)
{
    // Column gives a negative number for an unknown name. The EXPECT records the failure, and the
    // invalid index that follows yields an empty string.
    const int c = w.grid()->Column(QLatin1String(column));
    EXPECT_GE(c, 0) << "no column " << column;
    return w.grid()->index(row, c).data().toString();
}

void TypeIntoCell(ExportWindow& w, int row, const char* column, const QString& text, bool commit)
{
    // Making the cell current before edit() places the editor on that cell. selectAll makes the
    // typed text replace the old value instead of adding to it.
    const QModelIndex index = w.grid()->index(row, w.grid()->Column(QLatin1String(column)));
    w.grdRecords->setCurrentIndex(index);
    w.grdRecords->edit(index);
    QLineEdit* editor = OpenCellEditor(w);
    // On failure this returns from the helper only, and the caller's test goes on.
    ASSERT_NE(editor, nullptr) << "no editor on " << column;
    editor->selectAll();
    Type(editor, text);
    // Without commit the editor stays open with its text not yet taken into the record, for tests
    // of an unconfirmed edit.
    if (commit)
        Press(editor, Qt::Key_Return);
}

QLineEdit* OpenCellEditor(const ExportWindow& w)
{
    // A closed editor stays hidden until it is deleted.
    for (QLineEdit* editor : w.grdRecords->viewport()->findChildren<QLineEdit*>())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}
