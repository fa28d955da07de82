/*
 * Shows an archive in an editable grid and writes it out as a spreadsheet. A subclass supplies
 * FillGrid, reached through ReadArchive, and the sheet gives the caption, columns, file name,
 * sheet name and help. Esporta first commits any open cell editor, asks, writes the grid and its
 * header to DocumentPath under a busy cursor, then offers to open the file. The event filter shows
 * command hints in panInfo as the mouse moves, and Escape is swallowed so that only Esci closes
 * the window.
 */
#include "gui/addressbook/exportwindow.h"

#include "core/app/opener.h"
#include "core/platform/hints.h"
#include "core/platform/programfolder.h"
#include "gui/app/openers.h"
#include "gui/services/busycursor.h"
#include "gui/services/dialogs.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

namespace {

// Hints by object name, shown in panInfo while the mouse is over the matching command.
const HintRow kHints[] = {
    {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questo ambiente di lavoro."},
};
// Moving over one of these names, or over the window itself, clears panInfo.
const char* const kHintClearers[] = {"panContainer", "shpComandi", "shpInfo"};

} // namespace

ExportWindow::ExportWindow(QWidget* owner, const QString& name, const ExportSheet& sheet)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sheet_(sheet)
{
    setObjectName(name);
    setWindowTitle(sheet.caption);
    // The client area is 862 by 560 and the 846 by 544 panel is centred in it, leaving 8 on each
    // side.
    Look::FixClientSize(this, 862, 560);
    Look::SetGradient(this, QColor(0xE6, 0xE6, 0xFA), Qt::white);
    panContainer = Look::CenteredPanel(this, 846, 544);
    QWidget* p = panContainer;

    // The model is parented to the window and made before the view, which shows it through
    // setModel below.
    grid_ = new ExportGrid(sheet.columns, this);
    grdRecords = new QTableView(p);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(0, 0, 846, 456);
    grdRecords->setFont(Look::Verdana(12));
    grdRecords->setModel(grid_);
    grdRecords->setAlternatingRowColors(true);
    // Any key starts editing a cell, so the user can change values in the grid before they are
    // exported.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(ExportGrid::kRowHeight);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setFont(Look::Verdana(12, true));
    // Column 0 is the grid's own leading column; sheet column i goes to view column i+1, so
    // columns[0].gridWidth sizes view column 1.
    grdRecords->setColumnWidth(0, 60);
    for (std::size_t i = 0; i < sheet.columns.size(); ++i)
        grdRecords->setColumnWidth(int(i) + 1, sheet.columns[i].gridWidth);

    const QColor lightBlue(0xD6, 0xE6, 0xF5);
    Look::Rect(p, QStringLiteral("shpComandi"), 0, 464, 846, 44, lightBlue, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    cmdEsporta = new Picture(p, QStringLiteral("cmdEsporta"), QStringLiteral(":/art/comandi/esporta.svg"), 8, 470, 148,
                             32, true);
    cmdGuida =
        new Picture(p, QStringLiteral("cmdGuida"), QStringLiteral(":/art/comandi/guida.svg"), 164, 470, 148, 32, true);
    cmdEsci =
        new Picture(p, QStringLiteral("cmdEsci"), QStringLiteral(":/art/comandi/esci.svg"), 690, 470, 148, 32, true);
    const QColor slateBlue(0x6A, 0x5A, 0xCD);
    Look::Rect(p, QStringLiteral("shpInfo"), 0, 512, 846, 32, slateBlue, slateBlue);
    panInfo = Look::Label(p, QStringLiteral("panInfo"), QStringLiteral("Esportazione archivio in Microsoft Excel."), 8,
                          519, Look::Font(QStringLiteral("Tahoma"), 12), Qt::white);
    panInfo->setFixedWidth(830);

    connect(cmdEsporta, &Picture::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(cmdGuida, &Picture::clicked, this, &ExportWindow::cmdGuidaClick);
    connect(cmdEsci, &Picture::clicked, this, &ExportWindow::cmdEsciClick);

    Look::FollowMouse(this, this);
    Look::CenterOnScreen(this);
}

QString ExportWindow::DocumentPath() const
{
    return ProgramFolder() + sheet_.fileName;
}

ArchiveOutcome ExportWindow::ReadArchive()
{
    return FillGrid(*grid_);
}

void ExportWindow::commitEdits()
{
    // A cell still being typed into counts as typed: the export takes it.
    QAbstractItemDelegate* delegate = grdRecords->itemDelegate();
    // Only open line editors among the viewport's children are touched; commitData goes before
    // closeEditor so the typed text reaches the model before the editor is dropped.
    for (QLineEdit* editor : grdRecords->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isHidden()) // closed already, waiting to be deleted
            continue;
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
}

void ExportWindow::cmdEsportaClick()
{
    commitEdits();
    // Edits are committed before the question, so they stay in the grid even when the user
    // declines the export.
    if (!Dialogs::Question(this, ExportTexts::kAsk))
        return;
    const QString path = DocumentPath();
    try {
        // The busy cursor lives only inside the try block, so it is gone before either message box
        // appears, also after a throw.
        BusyCursor busy;
        WriteSpreadsheet(path, sheet_.sheetName, grid_->Header(), *grid_);
    } catch (const std::exception&) {
        // Any std::exception ends the export with the plain failure text, and nothing is opened.
        Dialogs::Plain(this, ExportTexts::kFailed);
        return;
    }
    if (Dialogs::Question(this, ExportTexts::kDone))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void ExportWindow::cmdGuidaClick()
{
    ShowHelp(this, sheet_.helpTitle, sheet_.helpParagraphs);
}

void ExportWindow::cmdEsciClick()
{
    close();
}

void ExportWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Esci leaves the window: Escape would drop the cells changed for the export.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ExportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse moves with no button held, over widgets, are handled here; every other event goes
    // to the base filter.
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType()
        || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
        return QDialog::eventFilter(watched, event);
    auto* over = static_cast<QWidget*>(watched);
    // Over the grid or anything inside it the hint line is cleared.
    if (over == grdRecords || grdRecords->isAncestorOf(over)) {
        panInfo->clear();
        return false; // the grid follows the mouse too
    }
    // Moving onto cmdEsporta shows its Excel hint; moving onto shpInfo clears the line.
    if (const std::optional<QString> hint = FindHint(kHints, over->objectName()))
        panInfo->setText(*hint);
    else if (over == this || IsNamedIn(kHintClearers, over->objectName()))
        panInfo->clear();
    // Over the hint line and the pictures the last hint stays; no move
    // reaches what lies under them.
    return true;
}
