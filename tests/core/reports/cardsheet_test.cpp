/*
 * Tests the card sheet report. CardSheet gives a template, FillCardSheet fills it through a
 * callback that returns the text for each CardField, and Prepare lays out the pages that the
 * checks read. Filling must come before Prepare, and a second fill on the same template replaces
 * every text of the first. The helpers build cards, read a row's memo by its numbered name and
 * find where an object landed in millimetres. The checks cover row texts, fields that must not
 * print, layout, rendered colours and clipping, line breaks, the logo, the footer's date, and the
 * PDF's location, properties and stream encoding.
 */
#include "core/reports/cardsheet.h"

#include "core/platform/clock.h"
#include "core/platform/programfolder.h"
#include "core/platform/report/memotext.h"
#include "core/platform/report/render.h"
#include "support/ink.h"
#include "support/pdfstreams.h"
#include "support/reports.h"
#include "support/seams.h"
#include "support/tools.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Render scale for RenderPageImage; the at lambda multiplies millimetres by it, so 33.5 mm becomes
// pixel 335.
constexpr double kDpm = 10; // pixels per millimetre
// The sheet has this many title and value rows, named titCampo01 to titCampo24 and txtCampo01 to
// txtCampo24.
constexpr int kRows = 24;

// Titles in row order: row k's title is at index k - 1.
const char* const kTitles[kRows] = {
    "Cognome e nome:",
    "Data di nascita:",
    "Comune di nascita:",
    "Sesso:",
    "Recapito preferenziale:",
    "Indirizzo di residenza:",
    "Comune di residenza:",
    "Categoria di appartenenza:",
    "Tel. casa:",
    "Tel. ufficio:",
    "Tel. cellulare:",
    "Fax:",
    "E-mail:",
    "Codice fiscale:",
    "Partita IVA:",
    "Carta di credito:",
    "IBAN:",
    "Tipo documento:",
    "Numero documento:",
    "Ente di rilascio:",
    "Data di rilascio:",
    "C/C Postale n.",
    "Causale:",
    "Note:",
};

// What a blank card shows: only the separators.
QStringList BlankValues()
{
    // The list starts with 24 empty strings and is indexed from 0, so values[1] is row 2, the
    // date, and values[15] is row 16, the card row.
    QStringList values(kRows);
    values[1] = QStringLiteral("//");
    values[2] = values[6] = QStringLiteral(" ");
    values[15] = QStringLiteral("N.   -  Scadenza: ");
    values[20] = QStringLiteral("  -  Scadenza: ");
    return values;
}

// The row number is zero-padded to two digits, so Row("txtCampo", 6) gives "txtCampo06".
QString Row(const char* prefix, int k)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

using Card = QMap<CardField, QString>;

// Fills and prepares a sheet from the texts of a card window.
Report Sheet(const Card& card)
{
    Report r = CardSheet();
    // QMap::value returns an empty string for a field the card lacks, so an empty Card fills every
    // field with nothing.
    FillCardSheet(r, [&card](CardField f) { return card.value(f); });
    r.Prepare();
    return r;
}

const PreparedPage& OnlyPage(const Report& r)
{
    // A non-fatal check, because the helper must still return a reference; the caller reads page
    // 0.
    EXPECT_EQ(r.PreparedPages().size(), 1u);
    return r.PreparedPages().at(0);
}

QStringList Column(const PreparedPage& page, const char* prefix)
{
    QStringList texts;
    for (int k = 1; k <= kRows; ++k) {
        const ReportMemo* m = page.FindMemo(Row(prefix, k));
        // A memo that is not found yields a marker naming it, so a failed comparison shows which
        // row is missing.
        texts << (m ? m->text : QStringLiteral("<missing %1>").arg(Row(prefix, k)));
    }
    return texts;
}

// Every field of the card holds its own name, with blanks and control
// characters around it, so that each row shows which controls it was made of.
Card NamedCard()
{
    Card card;
    // Goes over every field index and converts it to CardField.
    for (int i = 0; i < TSchedaEsecutore::kFieldCount; ++i) {
        const auto name = kCardFields.Name(std::size_t(i));
        // The leading blank and tab and the trailing control character and blank must be trimmed
        // away; the expected rows show only the bare names.
        card[CardField(i)] =
            QStringLiteral(" \t") + QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral("\x01 ");
    }
    return card;
}

QRectF PlaceOf(const PreparedPage& page, const QString& name)
{
    // Returns the first object with that name.
    for (const ReportObject& o : page.objects) {
        if (ObjectName(o) != name)
            continue;
        if (const auto* m = std::get_if<ReportMemo>(&o))
            return m->rect;
        if (const auto* p = std::get_if<ReportPicture>(&o))
            return p->rect;
        // Anything that is neither memo nor picture is read as a line, and its from and to points
        // span the rect, so a horizontal line has height 0.
        const auto& l = std::get<ReportLine>(o);
        return QRectF(l.from, l.to);
    }
    // A rect that matches no expected placement.
    return QRectF(-1, -1, -1, -1);
}

} // namespace

TEST(CardSheet, ABlankCardShowsTheTitlesAndOnlyTheSeparators)
{
    // With an empty card, every row shows only its separators.
    const Report r = Sheet(Card{});
    const PreparedPage& page = OnlyPage(r);
    ASSERT_NE(page.FindMemo(QStringLiteral("txtTitolo")), nullptr);
    EXPECT_EQ(page.FindMemo(QStringLiteral("txtTitolo"))->text, QStringLiteral("SCHEDA ANAGRAFICA"));
    QStringList titles;
    for (const char* t : kTitles)
        titles << QLatin1String(t);
    EXPECT_EQ(Column(page, "titCampo"), titles);
    EXPECT_EQ(Column(page, "txtCampo"), BlankValues());
}

// Each row is made of its own controls, trimmed, in their order, with the
// separators between them.
TEST(CardSheet, EveryRowJoinsItsOwnControlsTrimmed)
{
    // The rows join their fields: the date as GG/MM/AA, commune and province with a blank, and the
    // card and document rows with their fixed words.
    const Report r = Sheet(NamedCard());
    const QStringList expected = {
        "Esecutore",
        "GG/MM/AA",
        "ComuneNasc ProvNasc",
        "Sesso",
        "Recapito",
        "IndirizzoRes",
        "ComuneRes ProvRes",
        "Categoria",
        "TelCasa",
        "TelUff",
        "TelCel",
        "Fax",
        "Email",
        "CodFisc",
        "PartitaIva",
        "N. Carta  -  Scadenza: ScadeCarta",
        "Iban",
        "TipoDoc",
        "NumDoc",
        "EnteRil",
        "DataRil  -  Scadenza: DataSca",
        "CCP",
        "Causale01",
        "Note",
    };
    EXPECT_EQ(Column(OnlyPage(r), "txtCampo"), expected);
}

TEST(CardSheet, ThePostalCodeTheSecondReasonTheFlagAndTheAttachmentsNeverAppear)
{
    const Report r = Sheet(NamedCard());
    for (const ReportObject& o : OnlyPage(r).objects) {
        const auto* m = std::get_if<ReportMemo>(&o);
        if (!m)
            continue;
        // The names of fields that the sheet never prints must not appear in any memo's text.
        for (const char* hidden : {"CapRes", "Causale02", "Ricontatta", "File0", "Desc0"})
            EXPECT_FALSE(m->text.contains(QLatin1String(hidden)))
                << m->name.toStdString() << ": " << m->text.toStdString();
    }
}

// The template keeps the texts of the last fill; the next fill replaces all of them.
TEST(CardSheet, ASecondFillLeavesNothingOfTheFirstCard)
{
    // One template is filled twice and prepared once, so nothing from the first fill may survive.
    Report r = CardSheet();
    const Card first = NamedCard();
    FillCardSheet(r, [&first](CardField f) { return first.value(f); });
    // Only the date fields are set, with blanks around them. Trimmed and joined they give
    // "01/02/1980", and every other row falls back to its blank value.
    const Card second{{CardField::GG, QStringLiteral(" 01 ")},
                      {CardField::MM, QStringLiteral("02 ")},
                      {CardField::AA, QStringLiteral(" 1980")}};
    FillCardSheet(r, [&second](CardField f) { return second.value(f); });
    r.Prepare();
    QStringList expected = BlankValues();
    expected[1] = QStringLiteral("01/02/1980");
    EXPECT_EQ(Column(OnlyPage(r), "txtCampo"), expected);
}

struct Placement {
    const char* name;
    QRectF rect; // mm inside the margins
};

TEST(CardSheet, ObjectsStandWhereTheLayoutPutsThemOnOneA4PortraitPage)
{
    Report r = CardSheet();
    // The fill turns the page back to portrait whatever it was.
    r.FindPage(QStringLiteral("Page1"))->orientation = PageOrientation::Landscape;
    Card card;
    // A note of 250 characters must not add a page or move the other objects.
    card[CardField::Note] = QString(250, QLatin1Char('N'));
    FillCardSheet(r, [&card](CardField f) { return card.value(f); });
    r.Prepare();
    const PreparedPage& page = OnlyPage(r);
    // Page size in millimetres, A4 portrait.
    EXPECT_EQ(page.Size(), QSizeF(210, 297));
    for (const Placement& c : {
             // Rows are 10 mm apart. titCampo13 is at 24 + 12 * 10 = 144, and txtCampo24 is at 24
             // + 23 * 10 = 254.
             Placement{"imgLogo", QRectF(3, 3, 17, 13)},
             Placement{"txtTitolo", QRectF(23, 3, 165, 9)},
             Placement{"linSepara01", QRectF(23, 16, 165, 0)},
             Placement{"titCampo01", QRectF(3, 24, 52, 6)},
             Placement{"txtCampo01", QRectF(60, 24, 128, 6)},
             Placement{"titCampo13", QRectF(3, 144, 52, 6)},
             Placement{"txtCampo24", QRectF(60, 254, 128, 6)},
             Placement{"linSepara02", QRectF(3, 265, 185, 0)},
             Placement{"txtCalce", QRectF(3, 269, 185, 6)},
         }) {
        SCOPED_TRACE(c.name);
        // The placements are relative to the margins, and the sheet's margins are 10 mm. So
        // txtCampo24 at (60, 254) lands at (70, 264) on the page.
        EXPECT_EQ(PlaceOf(page, QLatin1String(c.name)), c.rect.translated(10, 10));
    }
}

// Colours as printed: orange title and footer, teal titles, no fill behind
// the values, a yellow folder in the logo's frame.
TEST(CardSheet, TheRenderedSheetHasItsColoursAndALongNoteIsCutAtTheRowEdge)
{
    Card card;
    QString note;
    // The repeated phrase is cut to exactly 250 characters.
    while (note.size() < 250)
        note += QStringLiteral("Nota lunga ");
    card[CardField::Note] = note.left(250);
    const Report r = Sheet(card);
    const PreparedPage& page = OnlyPage(r);
    const QImage image = RenderPageImage(page, kDpm);
    auto at = [&image](double xMm, double yMm) { return image.pixelColor(int(xMm * kDpm), int(yMm * kDpm)); };
    // These points fall inside txtTitolo and txtCalce (orange), titCampo01 and titCampo24 (teal),
    // and txtCampo24 (white, with no fill behind the value).
    EXPECT_EQ(at(33.5, 13.5), QColor(0xFF, 0x8C, 0x00));
    EXPECT_EQ(at(13.5, 279.5), QColor(0xFF, 0x8C, 0x00));
    EXPECT_EQ(at(13.5, 34.5), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(at(13.5, 264.5), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(at(197.5, 264.5), QColor(Qt::white));
    int yellow = 0;
    // This pixel window is the logo frame (13, 13, 17, 13) mm at 10 px/mm. More than a quarter of
    // its 170 x 130 pixels must be yellowish.
    for (int y = 130; y < 260; ++y)
        for (int x = 130; x < 300; ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 140 && c.blue() < 90;
        }
    EXPECT_GT(yellow, 170 * 130 / 4);

    // Row 24: ink up to its right edge at 10 + 60 + 128 mm, none beyond it.
    const QRectF band(70, 264, 128, 6);
    // The last 13 mm of the row must hold ink, and the strip from just past 198 mm to near the
    // page edge must hold none, so the note is clipped rather than wrapped.
    EXPECT_TRUE(HasInk(image, QRectF(185, band.top(), 13, band.height()), kDpm));
    EXPECT_FALSE(HasInk(image, QRectF(198.05, band.top(), 11.9, band.height()), kDpm));
    const ReportMemo* txtNote = page.FindMemo(QStringLiteral("txtCampo24"));
    ASSERT_NE(txtNote, nullptr);
    // Layout keeps the whole note as a single line, so the cut happens only when the page is
    // drawn.
    EXPECT_EQ(LayoutMemoText(*txtNote).lines, QStringList{note.left(250)});
}

// A damaged card whose fields hold carriage returns and line feeds: each
// row still prints on its one line, the breaks as blanks, exactly as the same
// card with blanks in their place, and nothing else on the sheet moves.
TEST(CardSheet, ALineBreakInAFieldPrintsAsABlankOnItsRow)
{
    // A fixed clock makes the two footers, and so the two renders, identical pixel for pixel.
    FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    Card damaged;
    damaged[CardField::IndirizzoRes] = QStringLiteral("VIA ROMA\r\n12");
    damaged[CardField::Note] = QStringLiteral("prima\nseconda\rterza");
    Card blanks;
    blanks[CardField::IndirizzoRes] = QStringLiteral("VIA ROMA  12");
    blanks[CardField::Note] = QStringLiteral("prima seconda terza");

    const Report r = Sheet(damaged);
    const PreparedPage& page = OnlyPage(r);
    // The CR LF pair turns into two blanks, giving "VIA ROMA  12".
    EXPECT_EQ(LayoutMemoText(*page.FindMemo(Row("txtCampo", 6))).lines, QStringList{QStringLiteral("VIA ROMA  12")});
    EXPECT_EQ(LayoutMemoText(*page.FindMemo(Row("txtCampo", 24))).lines,
              QStringList{QStringLiteral("prima seconda terza")});
    const QImage image = RenderPageImage(page, kDpm);
    EXPECT_TRUE(image == RenderPageImage(OnlyPage(Sheet(blanks)), kDpm));
    // Row 6's ink lies inside its 6 mm band, 10 + 24 + 5 * 10 mm down.
    EXPECT_TRUE(Within(InkBox(image, QRectF(70, 82, 128, 10), kDpm), QRectF(70, 84, 128, 6)));

    // In the PDF each row is one line of text beside its title.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    ExportPdf(r, path, CardSheetPdfInfo());
    const QStringList lines =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    // Returns the first output line that holds the title, with runs of blanks collapsed, or an
    // empty string if no line does.
    auto lineOf = [&lines](const QString& title) {
        for (const QString& l : lines)
            if (l.contains(title))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(lineOf(QStringLiteral("Indirizzo di residenza:")), QStringLiteral("Indirizzo di residenza: VIA ROMA 12"));
    EXPECT_EQ(lineOf(QStringLiteral("Note:")), QStringLiteral("Note: prima seconda terza"));
}

TEST(CardSheet, TheLogoLoadsWithoutWarnings)
{
    // The handler is a captureless lambda, because it must convert to a function pointer, so the
    // list it fills is static. It is cleared on each run.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // The category may be null. Only non-debug messages from qt.svg categories are kept.
            if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.svg"))
                warnings << message;
        });
    Report r = CardSheet();
    const ReportPicture* logo = FindPicture(r, QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    QSvgRenderer renderer(logo->svg);
    // The previous handler goes back once the SVG has been parsed, which is where its warnings
    // arise.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(renderer.isValid());
    // Proportions of the frame, so that the folder fills it.
    EXPECT_NEAR(renderer.viewBoxF().width() / renderer.viewBoxF().height(), 17.0 / 13.0, 0.01);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// The footer's date and time are the sheet's own; a card's field that holds
// the same words prints as stored.
TEST(CardSheet, TheFooterShowsTheDateAndTimeOfPreparingAndTheFieldsTheirText)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    Card card;
    // Placeholders in a field stay as written; only the footer expands them.
    card[CardField::Note] = QStringLiteral("nota [DATE] e [TIME]");
    const Report r = Sheet(card);
    const ReportMemo* footer = OnlyPage(r).FindMemo(QStringLiteral("txtCalce"));
    ASSERT_NE(footer, nullptr);
    // The fixed clock's moment, written as day/month/year and hours:minutes:seconds.
    EXPECT_EQ(footer->text, QStringLiteral("Stampa eseguita in data 07/03/2024 alle ore 09:05:03"));
    const ReportMemo* note = OnlyPage(r).FindMemo(Row("txtCampo", 24));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, QStringLiteral("nota [DATE] e [TIME]"));
}

TEST(CardSheet, ThePdfGoesToTheProgramFolderWithItsPropertiesAndIsReplacedByTheNextCard)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The guard redirects the program folder only while the path is computed, and restores it when
    // the lambda returns.
    const QString path = [&] {
        const SeamGuard folder(&SetProgramFolderForTests, dir.path());
        return CardSheetPdfPath();
    }();
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Esecutore.pdf"));

    Card card;
    card[CardField::Esecutore] = QStringLiteral("Rossi Mario");
    card[CardField::CodFisc] = QStringLiteral("RSSMRA80A01H501U");
    // The properties passed here are the ones that pdfinfo is asked about below.
    ExportPdf(Sheet(card), path, CardSheetPdfInfo());
    const QString text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char* shown : {"SCHEDA ANAGRAFICA", "Cognome e nome:", "Rossi Mario",
                              "Codice fiscale:", "RSSMRA80A01H501U", "C/C Postale n.", "Stampa eseguita in data"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Title: +Scheda informativa\\n")).match(info).hasMatch())
        << info.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Creator: +Marvelli\\n")).match(info).hasMatch())
        << info.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages: +1\\n")).match(info).hasMatch()) << info.toStdString();
    const QString meta = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<dc:creator>\\s*<rdf:Seq>\\s*<rdf:li>Marvelli</rdf:li>"))
                    .match(meta)
                    .hasMatch())
        << meta.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("<dc:description>\\s*<rdf:Alt>\\s*<rdf:li[^>]*>Scheda informativa</rdf:li>"))
            .match(meta)
            .hasMatch())
        << meta.toStdString();

    Card other;
    other[CardField::Esecutore] = QStringLiteral("Bianchi Anna");
    // The next export writes to the same path; none of the first card's text may remain.
    ExportPdf(Sheet(other), path, CardSheetPdfInfo());
    const QString again =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(again.contains(QStringLiteral("Bianchi Anna"))) << again.toStdString();
    EXPECT_FALSE(again.contains(QStringLiteral("Rossi Mario")));
    EXPECT_FALSE(again.contains(QStringLiteral("RSSMRA80A01H501U")));
}

// Readers look for the properties in the document information; the XMP says
// the same, and no stream of the file is compressed.
TEST(CardSheet, ThePdfCarriesItsPropertiesWhereReadersLookAndNoCompressedStream)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Esecutore.pdf"));
    Card card;
    card[CardField::Esecutore] = QStringLiteral("Rossi Mario");
    ExportPdf(Sheet(card), path, CardSheetPdfInfo());

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {path});
    const std::pair<const char*, const char*> properties[] = {
        {"Title", "Scheda informativa"}, {"Subject", "Scheda informativa"}, {"Author", "Marvelli"},
        {"Creator", "Marvelli"},         {"Producer", "Versalio"},          {"Encrypted", "no"},
    };
    // The pattern is anchored at a line start and ends at a newline, so the value must be the
    // whole field.
    for (const auto& [key, value] : properties)
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("(^|\\n)%1: +%2\\n").arg(QLatin1String(key), QLatin1String(value)))
                .match(info)
                .hasMatch())
            << key << " should be " << value << "\n"
            << info.toStdString();

    const QString meta = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    for (const char* said : {">Scheda informativa</rdf:li></rdf:Alt></dc:title>", "<rdf:li>Marvelli</rdf:li>",
                             "<xmp:CreatorTool>Marvelli</xmp:CreatorTool>", "<pdf:Producer>Versalio</pdf:Producer>"})
        EXPECT_TRUE(meta.contains(QLatin1String(said))) << said << "\n" << meta.toStdString();
    // The producer must appear exactly once in the XMP.
    EXPECT_EQ(meta.count(QStringLiteral("<pdf:Producer>")), 1) << meta.toStdString();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The counts come from the file's raw bytes. No compressed stream and no object stream must be
    // present.
    const PdfStreamCounts streams = CountPdfStreams(written.readAll());
    EXPECT_GE(streams.streams, 2); // the page's content and the metadata at least
    EXPECT_EQ(streams.compressed, 0);
    EXPECT_EQ(streams.objectStreams, 0);

    const QString text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char* shown : {"SCHEDA ANAGRAFICA", "Cognome e nome:", "Rossi Mario", "Stampa eseguita in data"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
}
