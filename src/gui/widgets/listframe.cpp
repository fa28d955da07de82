/*
 * Implements the list box and the list window frame. ListLinesView shows sorted lines from its
 * model; ReadLines fills it only when the collector reports Reachable. TListFrame lays out the
 * fixed panel, wires the find field and the buttons, and catches double-clicks on the list to
 * trace the chosen line through the subclass's traceChosen before closing. The find texts
 * remembered by window class sit in one static hash, emptied on each show the program makes; the
 * lines are dropped on close.
 */
#include "gui/widgets/listframe.h"

#include "core/app/archivetexts.h"
#include "core/platform/formats.h"
#include "core/platform/listcore.h"
#include "gui/services/busycursor.h"
#include "gui/services/dialogs.h"
#include "gui/services/printing.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/hooks.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ListLinesView::ListLinesView(QWidget* parent, const QString& name, int x, int y, int width, int height)
    : QListView(parent), model_(new ListLinesModel(this))
{
    setObjectName(name);
    setGeometry(x, y, width, height);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(11);
    setFont(courier);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    setModel(model_);
    // Every line is as high as the others: the view lays out a hundred
    // thousand lines without measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListLinesView::SetLines(QStringList lines)
{
    // Sorting comes first, so the indices CurrentLine returns, and the text handed to traceChosen,
    // follow the sorted order.
    SortListLines(lines);
    model_->setLines(std::move(lines));
}

void ListLinesView::ClearLines()
{
    model_->setLines({});
}

int ListLinesView::CurrentLine() const
{
    const QModelIndex i = currentIndex();
    // No valid current index gives -1.
    return i.isValid() ? i.row() : -1;
}

void ListLinesView::SetCurrentLine(int index)
{
    const QModelIndex i = model_->index(index);
    setCurrentIndex(i);
    scrollTo(i);
}

void ListLinesView::ShowWide()
{
    // Each item is 1400 pixels wide and one font line plus 2 high; in the 801-wide list this
    // brings up the horizontal bar.
    model_->setItemSize(1400, QFontMetrics(font()).height() + 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

ArchiveOutcome ListLinesView::ReadLines(const std::function<ArchiveOutcome(QStringList&)>& collect)
{
    QStringList lines;
    // The collector fills a local list, so a failed read leaves the shown lines untouched.
    const ArchiveOutcome read = collect(lines);
    // Part of an archive would pass for the whole.
    if (read != ArchiveOutcome::Reachable)
        return read;
    SetLines(std::move(lines));
    ShowWide();
    return read;
}

QString& RememberedFind(const QString& windowClass)
{
    // A function-local static, built on first call and kept until exit; operator[] adds an empty
    // text for a class not seen yet, so the reference is always writable.
    static QHash<QString, QString> texts;
    return texts[windowClass];
}

void QuickFindInList(QWidget* window, ListLinesView* list, const QString& typed)
{
    // The lines, the current line, the typed text and the class's remembered text go in; the
    // result tells whether the list was empty and which line is now current.
    const QuickFindResult r =
        QuickFind(list->Lines(), list->CurrentLine(), typed, RememberedFind(window->objectName()));
    if (r.emptyList) {
        Dialogs::Plain(window, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // The selection moves only when the found line differs, so the view does not scroll for
    // nothing.
    if (r.current != list->CurrentLine())
        list->SetCurrentLine(r.current);
}

TListFrame::TListFrame(QWidget* owner, const QString& className, const QString& caption, const QString& reportTitle)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), reportTitle_(reportTitle)
{
    setObjectName(className);
    setWindowTitle(caption);
    Look::FixClientSize(this, 862, 560);
    Look::CenterOnScreen(this);
    Look::SetGradient(this, Qt::black, Qt::white);
    // The 833 by 529 panel sits centred in the 862 by 560 client area.
    panContainer = Look::CenteredPanel(this, 833, 529);
    QWidget* p = panContainer;

    Look::Rect(p, QStringLiteral("shpSfondo"), 0, 0, 833, 529, Qt::white, Qt::white);
    imgLogo = new Picture(p, QStringLiteral("imgLogo"), QStringLiteral(":/art/liste/banner.svg"), 8, 8, 817, 53);
    lblRigo01 = Look::Label(p, QStringLiteral("lblRigo01"), QuickFindTexts::kType, 16, 70, Look::Verdana(12));
    lblRigo02 = Look::Label(p, QStringLiteral("lblRigo02"), QuickFindTexts::kAgain, 16, 88, Look::Verdana(12));
    Look::FitWidth(lblRigo01, 801);
    Look::FitWidth(lblRigo02, 801);
    new Picture(p, QStringLiteral("imgTrova"), QStringLiteral(":/art/liste/lente.svg"), 16, 112, 32, 32);
    txtTrova = Look::Edit(p, QStringLiteral("txtTrova"), 56, 114, 640, 28, Look::Verdana(12, true));
    btnTrova = Look::Button(p, QStringLiteral("btnTrova"), QStringLiteral("Trova"), 704, 112, 113, 32);
    lstRecords = new ListLinesView(p, QStringLiteral("lstRecords"), 16, 152, 801, 273);
    lblRigo03 = Look::Label(p, QStringLiteral("lblRigo03"),
                            QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."), 16,
                            433, Look::Verdana(12), QColor(0xDC, 0x14, 0x3C));
    btnChiudi = Look::Button(p, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), 16, 481, 126, 32);
    btnStampa = Look::Button(p, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), 691, 481, 126, 32);

    // Tab moves from the find field to Trova, the list, Chiudi, then Stampa.
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnChiudi);
    setTabOrder(btnChiudi, btnStampa);

    // Return goes to the button; it does not search by itself.
    const FieldRule find[] = {{txtTrova->objectName(), 0, false, Rewrite::None, Rewrite::None, btnTrova->objectName()}};
    FieldKeys::Apply(this, find);
    // There, Return presses the button, as Space does.
    Hooks::Of(btnTrova).keyDown = [this](QKeyEvent* k) {
        if (!FieldKeys::IsReturn(k))
            return false;
        btnTrova->click();
        return true;
    };
    connect(btnTrova, &QPushButton::clicked, this, &TListFrame::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TListFrame::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TListFrame::btnChiudiClick);
    // Mouse events reach the viewport, not the view, so the filter goes there.
    lstRecords->viewport()->installEventFilter(this);
}

void TListFrame::btnTrovaClick()
{
    // A failure of the quick find is ignored without a message.
    try {
        QuickFindInList(this, lstRecords, txtTrova->text());
    } catch (...) {
    }
}

void TListFrame::btnStampaClick()
{
    Printing::PrintList(this, QStringLiteral("Riepilogo schede"), reportTitle_, lstRecords->Lines());
}

void TListFrame::btnChiudiClick()
{
    close();
}

void TListFrame::lstRecordsDblClick()
{
    const int current = lstRecords->CurrentLine();
    // Loaded is the start value, so no current line closes without a message.
    ArchiveOutcome traced = ArchiveOutcome::Loaded;
    if (current >= 0) {
        // The busy cursor lasts as long as the trace.
        BusyCursor busy;
        traced = traceChosen(lstRecords->Lines().at(current));
    }
    // Nothing was loaded: without a word, what the caller still shows would
    // pass for the record chosen. A line that no record gives any more shows
    // the whole list out of date: it closes as always, and opening it again
    // lists the archive as it is now.
    if (traced == ArchiveOutcome::Reachable)
        Dialogs::Plain(this, ArchiveTexts::kNoLongerThere);
    else if (traced != ArchiveOutcome::Loaded)
        Dialogs::Plain(this, ArchiveTexts::FailureText(traced, ArchiveTexts::kAccess));
    // The window closes whatever the trace gave.
    close();
}

void TListFrame::formShow()
{
    txtTrova->setFocus();
}

void TListFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as one after restoring a minimized window, comes from the window
    // system and keeps the find state.
    if (event->spontaneous())
        return;
    RememberedFind(objectName()).clear();
    txtTrova->clear();
    formShow();
}

void TListFrame::closeEvent(QCloseEvent* event)
{
    // The lines are dropped when the window closes, so a large list is not held while the dialog
    // object lives on.
    lstRecords->ClearLines();
    QDialog::closeEvent(event);
}

bool TListFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lstRecordsDblClick();
        // The double-click is consumed, so the view's own handling does not run.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TListFrame::keyPressEvent(QKeyEvent* event)
{
    // Only the window's own buttons close it, Escape included.
    if (event->key() == Qt::Key_Escape) {
        // Accepted and dropped, so QDialog's handling of Escape never closes the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
