#include "gui/services/printing.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"
#include "core/platform/report/render.h"
#include "core/platform/report/report.h"
#include "core/reports/listreport.h"
#include "gui/services/busycursor.h"
#include "gui/services/dialogs.h"
#include "gui/services/modal.h"
#include "gui/services/printqueue.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

void setUp(QPrinter& printer, const Report& report, const PreparedReport& pages)
{
    printer.setDocName(report.title.isEmpty() ? report.name : report.title);
    printer.setFullPage(true);
    if (pages.PageCount() > 0) {
        QPageLayout layout = PageLayoutOf(pages.Page(0));
        layout.setMode(QPageLayout::FullPageMode);
        printer.setPageLayout(layout);
        // A range, when the user picks one, starts out as the whole document.
        printer.setFromTo(1, pages.PageCount());
    }
}

// The print dialog offers what the printing honours: every page or a range
// of pages, the copies and their collation, and the order. The print
// system's own page lists and odd or even pages are not offered: it would
// pick them from the pages as they reach it, already chosen and perhaps
// reversed, not from the document.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, int pageCount, QWidget* parent) : QPrintDialog(printer, parent)
    {
        setWindowTitle(QStringLiteral("Stampa"));
        setOptions(PrintToFile | PrintPageRange | PrintCollateCopies | PrintShowPageSize);
        setMinMax(1, std::max(1, pageCount));
        auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::printClicked);
    }

    // Showing the dialog shows its whole page group again.
    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char* name : {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo"})
            if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
                widget->hide();
    }

private:
    // A file to print to is taken only when the program will write it, and
    // that is said before any question about replacing it: the same checks
    // as the writing's, which look and open nothing. Qt's own check then asks
    // before replacing a file, but it opens the name: it would wait for ever
    // on a FIFO and make a dangling link's target. A link is asked about here
    // instead, as Qt asks about the file it names.
    void printClicked()
    {
        auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file || !file->isEnabled()) {
            QMetaObject::invokeMethod(this, "_q_checkFields");
            return;
        }
        // Qt checks a name without a folder, and asks about it, in the working
        // folder, but writes it in the home folder. Made whole here, in the
        // home folder where Qt writes it, the name is one file for the check,
        // the question and the writing, and the question shows which.
        if (!file->text().isEmpty() && QDir::isRelativePath(file->text()))
            file->setText(QDir::homePath() + QLatin1Char('/') + file->text());
        const QString name = file->text();
        if (!fileio::CanReplace(name)) {
            Dialogs::Error(this, Printing::FileNotWrittenMessage(name));
            return;
        }
        const QFileInfo entry(name);
        if (!entry.isSymLink()) {
            QMetaObject::invokeMethod(this, "_q_checkFields");
            return;
        }
        if (entry.exists() && !replaceConfirmed(name))
            return;
        accept();
    }

    // The very question Qt asks before replacing a file: its text, title and
    // buttons, No the default.
    bool replaceConfirmed(const QString& name)
    {
        const QString text = QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(name);
        return Dialogs::QuestionNoDefault(this, windowTitle(), text);
    }
};

// What the user chose in the dialog. A printer of the print system makes
// the copies itself (and collates them as asked): it is sent one, and only a
// file or a printer that cannot gets them painted.
PrintChoices choicesOf(const QPrinter& printer, bool paintsCopies)
{
    PrintChoices choices;
    if (printer.printRange() == QPrinter::PageRange)
        choices.pages = printer.pageRanges();
    if (paintsCopies) {
        choices.copies = printer.copyCount();
        choices.collate = printer.collateCopies();
    }
    choices.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choices;
}

// The pages the dialog chose go to the printer, or into the file printed to,
// written like every other file of the program, page by page as they are
// painted. A range that lies past the document's end prints nothing. A
// printer that cannot be painted on, or that ends in its error state, has
// printed nothing the user can count on; nor has a print queue that is gone,
// refuses jobs, or does not take this one (its answer is learnt from the
// queue: what becomes of the job later is the queue's to show). That is said,
// as a file that cannot be written is, and the print is a failure the caller
// can offer again.
PrintOutcome printChosen(const PreparedReport& pages, QPrinter& printer, QWidget* parent)
{
    // A printer with an output file name prints to that file; a printer of
    // the print system has none.
    const bool toFile = !printer.outputFileName().isEmpty();
    const bool paintsCopies = toFile || !printer.supportsMultipleCopies();
    const PrintChoices choices = choicesOf(printer, paintsCopies);
    if (PagesInPrintOrder(pages.PageCount(), choices).empty())
        return PrintOutcome::Printed;
    if (!toFile) {
        bool printed = false;
        {
            BusyCursor busy;
            if (paintsCopies)
                printer.setCopyCount(1);
            const auto paint = [&] {
                return PaintPages(pages, printer, choices) && printer.printerState() != QPrinter::Error;
            };
            // A queue that would refuse the job is not painted for.
            if (!PrintQueue::AnswerAskedHere(printer))
                printed = paint();
            else
                printed = PrintQueue::Accepts(printer.printerName()) && PrintQueue::PaintedAndTaken(paint);
        }
        if (!printed) {
            Dialogs::Error(parent, Printing::PrinterFailedMessage(printer.printerName()));
            return PrintOutcome::Failed;
        }
        return PrintOutcome::Printed;
    }
    const QString path = printer.outputFileName();
    try {
        BusyCursor busy;
        PrintToFile(pages, path, printer.docName(), choices);
    } catch (const IoError&) {
        Dialogs::Error(parent, Printing::FileNotWrittenMessage(path));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

// The print dialog, then, unless the user cancels it, the pages it chose.
PrintOutcome printThroughDialog(const PreparedReport& pages, QPrinter& printer, QWidget* parent)
{
    PrintDialog dialog(&printer, pages.PageCount(), parent);
    RunModal(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return printChosen(pages, printer, parent);
}

QString previewText(const char* source)
{
    return QCoreApplication::translate("QPrintPreviewDialog", source);
}

// The preview offers printing, zooming, fitting the page, the page overview
// and moving between pages, and closing; nothing else. It opens at 100 %.
// Its Print prints as the program's Print does: the same dialog, the same
// choices honoured; then the preview closes.
void setUpToolBar(QPrintPreviewDialog& dialog, const PreparedReport& pages, QPrinter& printer)
{
    QToolBar* bar = dialog.findChild<QToolBar*>();
    if (!bar)
        return;
    const QStringList removedNames = {QStringLiteral("fitWidthAction"), QStringLiteral("facingModeAction")};
    const QStringList removedTexts = {previewText("Portrait"), previewText("Landscape"), previewText("Page setup")};
    for (QAction* action : bar->actions()) {
        if (removedNames.contains(action->objectName()) || removedTexts.contains(action->text())) {
            bar->removeAction(action);
        } else if (action->text() == previewText("Print")) {
            QObject::disconnect(action, nullptr, &dialog, nullptr);
            QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &pages, &printer] {
                if (printThroughDialog(pages, printer, &dialog) == PrintOutcome::Printed)
                    dialog.accept();
            });
        }
    }
    // Drop separators left next to each other by the removals.
    QAction* previous = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() && previous && previous->isSeparator())
            bar->removeAction(action);
        else
            previous = action;
    }
    bar->addSeparator();
    QAction* close = bar->addAction(QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("actChiudi"));
    close->setToolTip(QStringLiteral("Chiudi l'anteprima"));
    QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);

    // Not fitted: the dialog would fit the page again whenever it is resized.
    if (auto* fit = dialog.findChild<QAction*>(QStringLiteral("fitPageAction"))) {
        if (QActionGroup* group = fit->actionGroup())
            group->setExclusive(false);
        fit->setChecked(false);
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setViewMode(QPrintPreviewWidget::SinglePageView);
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
}

std::function<std::unique_ptr<QPrinter>()>& printerForTests()
{
    static std::function<std::unique_ptr<QPrinter>()> make;
    return make;
}

// The printer the print dialog and the preview start from.
std::unique_ptr<QPrinter> newPrinter()
{
    if (printerForTests())
        return printerForTests()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

class SystemPrinting final : public PrintBackend {
public:
    PrintOutcome Print(const Report& report, QWidget* parent) override
    {
        const PreparedReport pages = PagesToPrint(report);
        const std::unique_ptr<QPrinter> made = newPrinter();
        QPrinter& printer = *made;
        setUp(printer, report, pages);
        return printThroughDialog(pages, printer, parent);
    }

    void Preview(const Report& report, QWidget* parent) override
    {
        const PreparedReport pages = PagesToPrint(report);
        const std::unique_ptr<QPrinter> made = newPrinter();
        QPrinter& printer = *made;
        setUp(printer, report, pages);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Anteprima di stampa"));
        // The preview shows every page once.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&pages](QPrinter* target) { PaintPages(pages, *target); });
        setUpToolBar(dialog, pages, printer);
        // The whole screen even where no window manager maximises it.
        if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            dialog.setGeometry(screen->availableGeometry());
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        RunModal(&dialog);
    }
};

SystemPrinting& systemPrinting()
{
    static SystemPrinting system;
    return system;
}

PrintBackend*& backend()
{
    static PrintBackend* current = &systemPrinting();
    return current;
}

} // namespace

namespace Printing {

PrintOutcome Print(const Report& report, QWidget* parent)
{
    return backend()->Print(report, parent);
}

void Preview(const Report& report, QWidget* parent)
{
    backend()->Preview(report, parent);
}

QString FileNotWrittenMessage(const QString& path)
{
    return QStringLiteral("Attenzione: non è possibile scrivere il file %1.").arg(path);
}

QString PrinterFailedMessage(const QString& printer)
{
    if (printer.isEmpty())
        return QStringLiteral("Attenzione: non è possibile stampare sulla stampante.");
    return QStringLiteral("Attenzione: non è possibile stampare sulla stampante %1.").arg(printer);
}

void SetPrinterForTests(std::function<std::unique_ptr<QPrinter>()> make)
{
    printerForTests() = std::move(make);
}

void SetBackendForTests(PrintBackend* b)
{
    backend() = b ? b : &systemPrinting();
}

void PrintList(QWidget* window, const QString& reportName, const QString& title, const QStringList& lines)
{
    Report report = ListReport(reportName);
    {
        BusyCursor busy;
        FillListReport(report, title, lines);
        report.Prepare();
    }
    Print(report, window);
}

} // namespace Printing
