/*
 * Builds and fills the one-page information sheet of an address-book card. CardSheet lays out a
 * logo read from the resources, an orange title, 24 pairs of caption and value memos 10 mm apart,
 * and a footer carrying the print date and time. FillCardSheet walks sheetRows in order and writes
 * row k into titCampoNN and txtCampoNN, so the table must hold no more entries than kRows; it
 * holds exactly 24 now. Filling looks every memo up by name and throws std::logic_error on a
 * report that lacks them.
 */
#include "core/reports/cardsheet.h"

#include "core/platform/programfolder.h"
#include "core/platform/text.h"

#include <QFile>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

const QColor kDarkOrange(0xFF, 0x8C, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
constexpr int kRows = 24;
// Rows start 24 mm down and follow one another every 10 mm.
constexpr double kFirstRowTop = 24;
// Row k starts at 24 + 10 × (k − 1) mm: row 24 starts at 254 and ends at 260, above the separator
// at 265.
constexpr double kRowPitch = 10;

QString rowName(const char* prefix, int k)
{
    // Pads to two digits: rowName("titCampo", 3) gives "titCampo03".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

ReportFont arial(double size)
{
    ReportFont f;
    f.family = QStringLiteral("Arial");
    f.size = size;
    return f;
}

// A value is a sequence of control texts and fixed separators; the
// separators stay even when the texts around them are empty.
using Piece = std::variant<CardField, const char*>;
struct SheetRow {
    const char* title;
    std::vector<Piece> value;
};

// The postal code, the second reason line, the recontact flag and the
// attachments are not on the sheet.
const std::vector<SheetRow>& sheetRows()
{
    using F = CardField;
    // Built once on the first call; the vector's order is the order of the rows on the sheet.
    static const std::vector<SheetRow> rows = {
        {"Cognome e nome:", {F::Esecutore}},
        {"Data di nascita:", {F::GG, "/", F::MM, "/", F::AA}},
        {"Comune di nascita:", {F::ComuneNasc, " ", F::ProvNasc}},
        {"Sesso:", {F::Sesso}},
        {"Recapito preferenziale:", {F::Recapito}},
        {"Indirizzo di residenza:", {F::IndirizzoRes}},
        {"Comune di residenza:", {F::ComuneRes, " ", F::ProvRes}},
        {"Categoria di appartenenza:", {F::Categoria}},
        {"Tel. casa:", {F::TelCasa}},
        {"Tel. ufficio:", {F::TelUff}},
        {"Tel. cellulare:", {F::TelCel}},
        {"Fax:", {F::Fax}},
        {"E-mail:", {F::Email}},
        {"Codice fiscale:", {F::CodFisc}},
        {"Partita IVA:", {F::PartitaIva}},
        {"Carta di credito:", {"N. ", F::Carta, "  -  Scadenza: ", F::ScadeCarta}},
        {"IBAN:", {F::Iban}},
        {"Tipo documento:", {F::TipoDoc}},
        {"Numero documento:", {F::NumDoc}},
        {"Ente di rilascio:", {F::EnteRil}},
        {"Data di rilascio:", {F::DataRil, "  -  Scadenza: ", F::DataSca}},
        {"C/C Postale n.", {F::CCP}},
        {"Causale:", {F::Causale01}},
        {"Note:", {F::Note}},
    };
    return rows;
}

QByteArray folderIcon()
{
    QFile file(QStringLiteral(":/reports/cartella.svg"));
    // A ":/" path names a Qt resource. If it cannot be opened, the function throws rather than
    // return empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("the folder icon is missing from the resources");
    return file.readAll();
}

// Row texts stay on one line, a line break in a damaged field included, and
// are cut at the right edge of their frame.
ReportMemo& addRowMemo(ReportPage& page, const QString& name, const QRectF& rect, double size)
{
    // The returned memo belongs to the page; callers use the reference to set colours.
    ReportMemo& m = page.AddMemo(name, rect, arial(size));
    m.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m.wordWrap = false;
    m.lineBreaks = false;
    m.clip = true;
    return m;
}

} // namespace

Report CardSheet()
{
    Report r;
    r.name = QStringLiteral("Scheda informativa");
    ReportPage& page = r.AddPage(QStringLiteral("Page1"));
    page.SetA4(PageOrientation::Portrait);
    // Margins of 10 mm on every side of the A4 page.
    page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 10.0;

    page.AddPicture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13)).svg = folderIcon();

    ReportMemo& txtTitolo = page.AddMemo(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), arial(16));
    txtTitolo.color = Qt::white;
    txtTitolo.fill = kDarkOrange;
    txtTitolo.alignment = Qt::AlignCenter;
    txtTitolo.wordWrap = false;

    page.AddLine(QStringLiteral("linSepara01"), QPointF(23, 16), QPointF(188, 16));

    // k runs from 1 to match the two-digit names that FillCardSheet looks up.
    for (int k = 1; k <= kRows; ++k) {
        const double top = kFirstRowTop + kRowPitch * (k - 1);
        ReportMemo& title = addRowMemo(page, rowName("titCampo", k), QRectF(3, top, 52, 6), 9);
        title.color = Qt::white;
        title.fill = kTeal;
        addRowMemo(page, rowName("txtCampo", k), QRectF(60, top, 128, 6), 10);
    }

    page.AddLine(QStringLiteral("linSepara02"), QPointF(3, 265), QPointF(188, 265));

    ReportMemo& txtCalce = page.AddMemo(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), arial(10),
                                        QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
    // Lets [DATE] and [TIME] in the text be replaced when the sheet is printed.
    txtCalce.expandsVariables = true;
    txtCalce.color = Qt::white;
    txtCalce.fill = kDarkOrange;
    txtCalce.alignment = Qt::AlignCenter;
    txtCalce.wordWrap = false;
    return r;
}

void FillCardSheet(Report& sheet, const std::function<QString(CardField)>& text)
{
    ReportPage* page = sheet.FindPage(QStringLiteral("Page1"));
    ReportMemo* txtTitolo = sheet.FindMemo(QStringLiteral("txtTitolo"));
    if (!page || !txtTitolo)
        throw std::logic_error("not a card sheet");
    // Portrait is set again on each fill, so a template whose page was turned still prints
    // upright.
    page->orientation = PageOrientation::Portrait;
    txtTitolo->text = QStringLiteral("SCHEDA ANAGRAFICA");

    int k = 0;
    for (const SheetRow& row : sheetRows()) {
        ++k;
        ReportMemo* title = sheet.FindMemo(rowName("titCampo", k));
        ReportMemo* value = sheet.FindMemo(rowName("txtCampo", k));
        if (!title || !value)
            throw std::logic_error("not a card sheet");
        title->text = QLatin1String(row.title);
        // Cleared before the pieces are appended, so nothing from an earlier card stays.
        value->text.clear();
        for (const Piece& piece : row.value) {
            // Only field texts are trimmed, and separators stay even next to empty fields. For
            // example, the day "5 ", the month "3" and an empty year give "5/3/".
            if (const auto* field = std::get_if<CardField>(&piece))
                value->text += Trim(text(*field));
            else
                value->text += QLatin1String(std::get<const char*>(piece));
        }
    }
}

// Fixed document properties written into the exported PDF.
PdfInfo CardSheetPdfInfo()
{
    return PdfInfo{.title = QStringLiteral("Scheda informativa"),
                   .creator = QStringLiteral("Marvelli"),
                   .author = QStringLiteral("Marvelli"),
                   .subject = QStringLiteral("Scheda informativa")};
}

QString CardSheetPdfPath()
{
    // One fixed file name inside the program's folder.
    return ProgramFolder() + QStringLiteral("Esecutore.pdf");
}
