/*
 * Drives both export windows, the card export and the annual slip export, through one
 * parameterised fixture. It checks the document each one writes against the expected bytes, the
 * two questions it asks, the grid's look, the hint line and the help. Export::open builds the
 * window on its caller's window, reads the archive and shows it. exportWith queues the scripted
 * answers and then clicks Esporta, so the answers always exist before the questions come.
 * CardExport and SlipExport hold the cases of one export only, some of them opened the way the
 * program's own windows open them.
 */
#include "core/platform/spreadsheet.h"
#include "core/platform/text.h"
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/esportaesecutori.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/esportabollettini.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"
#include "support/exports.h"
#include "support/files.h"
#include "support/program.h"
#include "support/readonly.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The first question, asked before anything is written; the scripted dialogs compare its text
// exactly, CR-LF pairs included.
const QString kAsk = QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del "
                                    "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// The second question, asked once the document is in place; a yes makes the program open the
// document, which shows up in services.opened.
const QString kDone =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// Shown as a plain message, not a question, when the document cannot be written; its line breaks
// run in the order written here and are compared as they stand.
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                       "Accertarsi che il file di Excel non sia già aperto.");

// What tells the two exports apart in the tests they share.
struct Kind {
    // Names each test instance and is what PrintTo writes.
    const char* label;
    // The objectName the window must carry.
    const char* windowName;
    // The window title the window must carry, leading blank included.
    const char* caption;
    // The document's name in the services folder.
    const char* fileName;
    // The archive the window reads; writeSamples fills it with the sample records.
    const char* archive;
    // Data columns in the grid and in the document, without the N. column; the fixture also tells
    // the card export from the slip export by this count being 25.
    int columns;
    const char* editable; // a column the user may change
    const char* fixed;    // one the user may not
    const char* oldNote;  // the first record's editable cell in the document
};
// The card export: 25 columns, read from the card archive.
const Kind kCards{"cards",         "TfrmExpEsecutori", " Esporta archivio beneficiari ed esecutori in Microsoft Excel",
                  "Esecutori.xls", "Esecutori.pro",    25,
                  "colNote",       "colEsecutore",     ">Pagato in \x80 contanti<"};
// The slip export: 15 columns, read from one year's archive, whose path open() hands to the
// window.
const Kind kSlips{"slips",
                  "TfrmExpBollettini",
                  " Esporta archivio annuale versamenti in Microsoft Excel",
                  "Riepilogo_Annuale_Versamenti.xls",
                  "2024.bol",
                  15,
                  "colNote",
                  "colCCP",
                  ">R&amp;D<"};

// Test names show the label rather than the bytes.
void PrintTo(const Kind& k, std::ostream* os)
{
    *os << k.label;
}

} // namespace

// Runs an export window as its caller does, on the caller's archive.
class Export : public ProgramTest, public ::testing::WithParamInterface<Kind> {
protected:
    // The parameter of the running instance.
    const Kind& kind() const { return GetParam(); }
    // A name relative to the services folder, as writeFile and fileBytes take it.
    QString file() const { return QString::fromLatin1(kind().fileName); }
    void writeSamples()
    {
        // Writes the sample records in the archive format of the kind under test.
        writeFile(QString::fromLatin1(kind().archive),
                  kind().columns == 25 ? ArchiveBytes(SampleCards()) : ArchiveBytes(SampleSlips()));
    }
    // The cells the document must hold for the samples: one list per record, one trimmed string
    // per data column.
    QList<QStringList> sampleCells() const { return kind().columns == 25 ? SampleCardCells() : SampleSlipCells(); }
    // A fresh window, its grid filled as its opener fills it, shown.
    std::unique_ptr<ExportWindow> open()
    {
        // The card export is built on the card window, the slip export on the slip window and the
        // year archive's path.
        std::unique_ptr<ExportWindow> w;
        if (kind().columns == 25)
            w = std::make_unique<TfrmExpEsecutori>(flow->frmEsecutori());
        else
            w = std::make_unique<TfrmExpBollettini>(flow->frmBollettino(), services.path(QStringLiteral("2024.bol")));
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns
        // a value; the window is still returned after a failure.
        EXPECT_EQ(w->ReadArchive(), ArchiveOutcome::Reachable);
        // Shown before the tests click, type or hover in it.
        w->show();
        return w;
    }
    // The export as the user runs it, with the answers to its two questions.
    void exportWith(ExportWindow& w, bool doIt, bool openIt = false)
    {
        // The scripted dialogs consume the answers in order: the first answers kAsk, the second
        // kDone.
        services.dialogs.setNextAnswer(doIt);
        // "No" ends the export before the second question.
        if (doIt)
            services.dialogs.setNextAnswer(openIt);
        // A real mouse click, so the export starts through the button as a user starts it.
        QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    }
    // The table part of the document: what lies between the header row and the end.
    QByteArray rowsOf(const QByteArray& document) const
    {
        // The first "</tr>" ends the header row, and 5 is that tag's length, so the slice starts
        // right after it; with no "</tr>" indexOf gives -1 and the slice starts at 4.
        const qsizetype from = document.indexOf("</tr>") + 5;
        // The length reaches to "</table>"; if that tag is missing the length is negative and mid
        // returns everything to the end.
        return document.mid(from, document.indexOf("</table>") - from);
    }
};

// Yes to both questions, with the samples in the archive: the whole document must equal the
// expected bytes.
TEST_P(Export, TheWholeDocumentIsTheExpectedOne)
{
    writeSamples();
    // Read before the window opens, so the last check shows that neither reading nor exporting
    // rewrote the archive.
    const QByteArray archive = fileBytes(QString::fromLatin1(kind().archive));
    auto w = open();
    exportWith(*w, true, true);
    ASSERT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Question);
    EXPECT_EQ(services.dialogs.shown[0].text, kAsk);
    EXPECT_EQ(services.dialogs.shown[1].kind, MsgKind::Question);
    EXPECT_EQ(services.dialogs.shown[1].text, kDone);
    EXPECT_EQ(fileBytes(file()), ExpectedDocument(file()));
    ASSERT_EQ(services.opened.size(), 1);
    // The document is opened by its full path, given as the only argument.
    EXPECT_EQ(services.opened[0].arguments, QStringList{services.path(file())});
    EXPECT_TRUE(w->isVisible());
    // No temporary file of the replacement is left in the folder.
    EXPECT_TRUE(ReplacementTemporariesIn(services.folder()).isEmpty());
    EXPECT_EQ(fileBytes(QString::fromLatin1(kind().archive)), archive);
}

TEST_P(Export, TheGridShowsEveryRecordNumberedInFileOrder)
{
    writeSamples();
    auto w = open();
    const QList<QStringList> cells = sampleCells();
    ASSERT_EQ(w->grid()->rowCount(), cells.size());
    // One more than the data columns, for the N. column.
    ASSERT_EQ(w->grid()->columnCount(), kind().columns + 1);
    for (int r = 0; r < cells.size(); ++r) {
        // Column 0 holds the record's 1-based position in the archive.
        EXPECT_EQ(w->grid()->index(r, 0).data().toString(), QString::number(r + 1));
        for (int c = 0; c < kind().columns; ++c) {
            // The grid shows the fields as joined; the document trims them.
            EXPECT_EQ(Trim(w->grid()->index(r, c + 1).data().toString()), cells[r][c]) << r << "," << c;
        }
    }
    // Reading the archive and filling the grid asks nothing.
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_P(Export, AnEmptyArchiveExportsTheHeaderAndTenEmptyRows)
{
    // No writeSamples here: the archive does not exist until the window opens it.
    auto w = open();
    EXPECT_TRUE(QFile::exists(services.path(QString::fromLatin1(kind().archive)))); // created by opening it
    // With no records the grid still holds ten blank rows, and all ten are exported.
    ASSERT_EQ(w->grid()->rowCount(), 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c <= kind().columns; ++c)
            EXPECT_TRUE(w->grid()->index(r, c).data().toString().isEmpty());
    exportWith(*w, true);
    ASSERT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_EQ(services.dialogs.shown[1].text, kDone);
    // Each blank row has one empty cell per data column, with the same cell mark-up a filled cell
    // has, and no cell for the N. column.
    const QByteArray row =
        "<tr>" + QByteArray("<td style=\"text-align: left;\" sdnum=\"1040;1040;@\"></td>").repeated(kind().columns)
        + "</tr>";
    const QByteArray document = fileBytes(file());
    EXPECT_EQ(rowsOf(document), row.repeated(10));
    // The header is the same as with records.
    const QByteArray expected = ExpectedDocument(file());
    // Everything before the first "</tr>" must match the export with samples, so an empty archive
    // does not change the header.
    EXPECT_EQ(document.left(document.indexOf("</tr>")), expected.left(expected.indexOf("</tr>")));
}

TEST_P(Export, NoToTheFirstQuestionLeavesTheOldFileUntouched)
{
    writeSamples();
    writeFile(file(), "vecchia esportazione");
    auto w = open();
    // Only the first answer is queued, since exportWith skips the second on a no.
    exportWith(*w, false);
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    // The placeholder stands for an earlier export, which must keep its bytes.
    EXPECT_EQ(fileBytes(file()), QByteArray("vecchia esportazione"));
    EXPECT_TRUE(ReplacementTemporariesIn(services.folder()).isEmpty());
    EXPECT_TRUE(services.opened.isEmpty());
}

TEST_P(Export, ExportingAgainReplacesTheFileWithTheGridAsItIsNow)
{
    writeSamples();
    const QByteArray archive = fileBytes(QString::fromLatin1(kind().archive));
    auto w = open();
    // The first export writes the grid as read from the archive.
    exportWith(*w, true, false);
    EXPECT_EQ(fileBytes(file()), ExpectedDocument(file()));
    EXPECT_TRUE(services.opened.isEmpty());

    // A column the user may not change opens no editor.
    w->grdRecords->edit(w->grid()->index(0, w->grid()->Column(QLatin1String(kind().fixed))));
    EXPECT_EQ(OpenCellEditor(*w), nullptr);
    // One edit confirmed with Return, one still being typed when the export starts.
    TypeIntoCell(*w, 0, kind().editable, QStringLiteral("Nota <i>nuova</i> & più € あ"));
    // The false leaves the editor open, so the export must take the text that is still being
    // typed.
    TypeIntoCell(*w, 1, kind().editable, QStringLiteral("  rivista  "), false);
    exportWith(*w, true, false);
    // Four dialogs in all: two for each of the two exports.
    ASSERT_EQ(services.dialogs.shown.size(), 4);
    EXPECT_EQ(services.dialogs.shown[3].text, kDone);
    const QByteArray second = fileBytes(file());
    // Mark-up in the typed text is escaped, characters of the document's single-byte encoding are
    // written as bytes, and the Japanese character, which that encoding lacks, becomes a numeric
    // character reference.
    EXPECT_TRUE(second.contains(">Nota &lt;i&gt;nuova&lt;/i&gt; &amp; pi\xf9 \x80 &#12354;</td>"));
    // The blanks around the text still being typed are trimmed.
    EXPECT_TRUE(second.contains(">rivista</td>"));
    EXPECT_FALSE(second.contains(kind().oldNote));
    // One "<tr>" for the header row and one for each of the two sample records: no row of the
    // first export is left over.
    EXPECT_EQ(second.count("<tr>"), 3);
    // The archive keeps its records as they were.
    EXPECT_EQ(fileBytes(QString::fromLatin1(kind().archive)), archive);
}

TEST_P(Export, AFolderThatRefusesTheFileGivesTheMessageAndKeepsTheOldFile)
{
    writeSamples();
    writeFile(file(), "vecchia esportazione");
    auto w = open();
    // Not even root may put a new file into it.
    ReadOnlyFolder readOnly(services.folder());
    // Skipped rather than failed where the folder stays writable.
    if (!readOnly.ok())
        GTEST_SKIP() << "the file system cannot make a folder read-only";
    // The second answer is never used: the failure message comes in place of the second question.
    exportWith(*w, true, true);
    ASSERT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_EQ(services.dialogs.shown[1].kind, MsgKind::Plain);
    EXPECT_EQ(services.dialogs.shown[1].text, kFailed);
    EXPECT_EQ(fileBytes(file()), QByteArray("vecchia esportazione"));
    // Nothing is opened after a failed write.
    EXPECT_TRUE(services.opened.isEmpty());
    // The window stays open after the failure.
    EXPECT_TRUE(w->isVisible());
}

// The user's own file under the export's name followed by ".tmp" is left
// as it was, and the export is written.
TEST_P(Export, AUsersFileNamedAfterTheExportWithTmpIsLeftAlone)
{
    writeSamples();
    writeFile(file(), "vecchia esportazione");
    // A name the export might choose for a temporary of its own; the export must neither overwrite
    // nor delete this file.
    const QString own = file() + QStringLiteral(".tmp");
    writeFile(own, "mio");
    auto w = open();
    exportWith(*w, true, false);
    ASSERT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_EQ(services.dialogs.shown[1].text, kDone);
    EXPECT_EQ(fileBytes(file()), ExpectedDocument(file()));
    EXPECT_EQ(fileBytes(own), QByteArray("mio"));
    EXPECT_TRUE(ReplacementTemporariesIn(services.folder()).isEmpty());
}

TEST_P(Export, WindowFrameAndGrid)
{
    auto w = open();
    EXPECT_EQ(w->objectName(), QLatin1String(kind().windowName));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(kind().caption));
    // A fixed size and no close button in the frame.
    EXPECT_EQ(w->size(), QSize(862, 560));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    QTableView* grid = w->grdRecords;
    EXPECT_EQ(grid->objectName(), QStringLiteral("grdRecords"));
    EXPECT_TRUE(grid->alternatingRowColors());
    EXPECT_EQ(grid->rowHeight(0), 21);
    EXPECT_EQ(w->grid()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    EXPECT_EQ(grid->columnWidth(0), 60);
    for (int c = 1; c <= kind().columns; ++c) {
        const ExportColumn& column = w->grid()->columns()[c - 1];
        // Each grid column takes its header, its width and whether it can be edited from the
        // window's column table, the table's entry c - 1 giving grid column c.
        EXPECT_EQ(w->grid()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(column.gridHeader));
        EXPECT_EQ(grid->columnWidth(c), column.gridWidth);
        EXPECT_EQ(bool(w->grid()->flags(w->grid()->index(0, c)) & Qt::ItemIsEditable), column.editable);
    }
    // The N. column can never be edited.
    EXPECT_FALSE(w->grid()->flags(w->grid()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(w->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QTest::mouseClick(w->cmdEsci, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_P(Export, EscapeLeavesTheWindowOpenOnlyEsciClosesIt)
{
    writeSamples();
    auto w = open();
    QTableView* grid = w->grdRecords;
    // Escape while a cell is being typed into drops the typing, not the window.
    const QModelIndex note = w->grid()->index(0, w->grid()->Column(QLatin1String(kind().editable)));
    const QString before = note.data().toString();
    grid->setCurrentIndex(note);
    grid->edit(note);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("XYZ"));
    // Escape in the editor cancels the typing, so the cell keeps the text it had.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(note.data().toString(), before);
    // Nor does it close the window from the grid or from the window itself.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->cmdEsci, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(Export, HintLineFollowsTheMouse)
{
    auto w = open();
    const struct {
        const char* control;
        const char* hint;
    } hints[] = {
        {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questo ambiente di lavoro."},
    };
    // Hovering each button writes its hint into panInfo, and moving onto panInfo itself must leave
    // the hint in place.
    for (const auto& h : hints) {
        SCOPED_TRACE(h.control);
        MoveOver(Find(w.get(), h.control));
        EXPECT_EQ(w->panInfo->text(), QString::fromUtf8(h.hint));
        MoveOver(w->panInfo); // over the hint line itself it stays
        EXPECT_EQ(w->panInfo->text(), QString::fromUtf8(h.hint));
    }
    // Each of these widgets clears the hint; cmdEsporta is hovered first so that there is a hint
    // to clear.
    for (QWidget* clearer : {static_cast<QWidget*>(w.get()), Find(w.get(), "panContainer"), Find(w.get(), "shpComandi"),
                             Find(w.get(), "shpInfo"), static_cast<QWidget*>(w->grdRecords->viewport())}) {
        SCOPED_TRACE(clearer->objectName().toStdString());
        MoveOver(w->cmdEsporta);
        MoveOver(clearer);
        EXPECT_TRUE(w->panInfo->text().isEmpty());
    }
}

TEST_P(Export, HelpHasItsTitleAndThreeParagraphs)
{
    auto w = open();
    // HelpShownBy records the help the click shows: its owner, title and paragraphs.
    const ShownHelp help = HelpShownBy(services, [&] { QTest::mouseClick(w->cmdGuida, Qt::LeftButton); });
    EXPECT_EQ(help.owner, w.get());
    const QString& title = help.title;
    const bool cards = kind().columns == 25;
    EXPECT_EQ(title, cards ? QStringLiteral("Esportazione archivio beneficiari o esecutori in Microsoft Excel.")
                           : QStringLiteral("Esportazione archivio annuale versamenti in Microsoft Excel."));
    const QStringList& paragraphs = help.paragraphs;
    // Only the start of each paragraph is compared.
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_TRUE(paragraphs[0].startsWith(
        cards ? QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i beneficiari")
              : QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti i versamenti registrati in un "
                               "anno solare")));
    EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral(
        "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel.")));
    EXPECT_TRUE(paragraphs[2].startsWith(QStringLiteral(
        "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.")));
}

// Runs every Export test once for each kind; the lambda names each instance after the kind's
// label.
INSTANTIATE_TEST_SUITE_P(Both, Export, ::testing::Values(kCards, kSlips),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.label); });

// The card export's own cases.
class CardExport : public ProgramTest { };

TEST_F(CardExport, MissingBirthDataShowsTwoSlashesAndNoResidenceASpaceThatTheDocumentTrims)
{
    writeFile(QStringLiteral("Esecutori.pro"), ArchiveBytes(SampleCards()));
    TfrmExpEsecutori w(flow->frmEsecutori());
    ASSERT_EQ(w.ReadArchive(), ArchiveOutcome::Reachable);
    w.show();
    // A card without birth data shows the date's two separators alone, and missing municipalities
    // show as a single blank.
    EXPECT_EQ(GridCell(w, 1, "colDataNasc"), QStringLiteral("//"));
    EXPECT_EQ(GridCell(w, 1, "colComuneNasc"), QStringLiteral(" "));
    EXPECT_EQ(GridCell(w, 1, "colComuneRes"), QStringLiteral(" "));
    // cmdEsportaClick() is called directly; it still takes its answers from the queue.
    services.dialogs.setNextAnswer(true);
    services.dialogs.setNextAnswer(false);
    w.cmdEsportaClick();
    const QByteArray cell = "<td style=\"text-align: left;\" sdnum=\"1040;1040;@\">";
    const QByteArray document = fileBytes(QStringLiteral("Esecutori.xls"));
    // In the document the date keeps its "//", while the single blanks are trimmed to empty cells.
    EXPECT_TRUE(
        document.contains("<tr>" + cell + "ALFA SRL</td>" + cell + "//</td>" + cell + "</td>" + cell + "</td>"));
}

TEST_F(CardExport, TheCardWindowOpensItOverItselfAndStaysAsItWas)
{
    writeFile(QStringLiteral("Esecutori.pro"), ArchiveBytes(SampleCards()));
    login();
    flow->frmAvvio()->imgAnagraficaClick();
    // Unsaved text in the card window, which opening and leaving the export must not touch.
    flow->frmEsecutori()->txtEsecutore->setText(QStringLiteral("SCHEDA IN CORSO"));
    int rows = 0;
    // The export is modal: the callback runs while it is shown and leaves it through Esci.
    services.onNextModal([&](QDialog* d) {
        EXPECT_EQ(d->parent(), flow->frmEsecutori());
        rows = qobject_cast<TfrmExpEsecutori*>(d)->grid()->rowCount();
        QTest::mouseClick(Find(d, "cmdEsci"), Qt::LeftButton);
    });
    QTest::mouseClick(Find(flow->frmEsecutori(), "cmdEsporta"), Qt::LeftButton);
    EXPECT_EQ(services.modalClasses, QStringList{QStringLiteral("TfrmExpEsecutori")});
    // Two rows, one for each sample card.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(flow->frmEsecutori()->txtEsecutore->text(), QStringLiteral("SCHEDA IN CORSO"));
    // The card archive keeps its bytes.
    EXPECT_EQ(fileBytes(QStringLiteral("Esecutori.pro")), ArchiveBytes(SampleCards()));
}

// The slip export's own cases.
class SlipExport : public ProgramTest { };

TEST_F(SlipExport, TheSlipWindowOpensItOnTheYearItHasOpen)
{
    writeFile(QStringLiteral("2024.bol"), ArchiveBytes(SampleSlips()));
    // Another year's archive holding one record: the export must read only the year that the slip
    // window has open.
    writeFile(QStringLiteral("2023.bol"), ArchiveBytes(QList<TSchedaBollettino>{SampleSlips()[1]}));
    login();
    flow->frmAvvio()->imgBollettinoClick();
    flow->frmBollettino()->txtAnno->setText(QStringLiteral("2024"));
    // Opens year 2024 in the slip window before its export is started.
    flow->frmBollettino()->btnApri->click();
    QStringList amounts;
    services.onNextModal([&](QDialog* d) {
        EXPECT_EQ(d->parent(), flow->frmBollettino());
        auto* w = qobject_cast<TfrmExpBollettini*>(d);
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            amounts << GridCell(*w, r, "colIntero");
        // The grid shows the euro sign and a space even before an empty amount.
        services.dialogs.setNextAnswer(true);
        services.dialogs.setNextAnswer(false);
        w->cmdEsportaClick();
        w->cmdEsciClick();
    });
    QTest::mouseClick(Find(flow->frmBollettino(), "cmdEsporta"), Qt::LeftButton);
    EXPECT_EQ(services.modalClasses, QStringList{QStringLiteral("TfrmExpBollettini")});
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("€ 12,50"), QStringLiteral("€ ")}));
    // Opened from the slip window, the export writes the same document as one opened directly on
    // the 2024 archive.
    EXPECT_EQ(fileBytes(QStringLiteral("Riepilogo_Annuale_Versamenti.xls")),
              ExpectedDocument(QStringLiteral("Riepilogo_Annuale_Versamenti.xls")));
    // The two exports keep to their own files.
    EXPECT_FALSE(QFile::exists(services.path(QStringLiteral("Esecutori.xls"))));
}
