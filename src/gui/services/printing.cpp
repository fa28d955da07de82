#include "gui/services/printing.h"

#include "core/platform/report/render.h"
#include "core/platform/report/report.h"
#include "core/reports/listreport.h"
#include "gui/services/busycursor.h"
#include "gui/services/modal.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace {

void setUp(QPrinter& printer, const Report& report, const std::vector<PreparedPage>& pages)
{
    printer.setDocName(report.title.isEmpty() ? report.name : report.title);
    printer.setFullPage(true);
    if (!pages.empty()) {
        QPageLayout layout = PageLayoutOf(pages.front());
        layout.setMode(QPageLayout::FullPageMode);
        printer.setPageLayout(layout);
    }
}

QString previewText(const char* source)
{
    return QCoreApplication::translate("QPrintPreviewDialog", source);
}

// The preview offers printing, zooming, fitting the page, the page overview
// and moving between pages, and closing; nothing else. It opens at 100 %.
void reduceToolBar(QPrintPreviewDialog& dialog)
{
    QToolBar* bar = dialog.findChild<QToolBar*>();
    if (!bar)
        return;
    const QStringList removedNames = {QStringLiteral("fitWidthAction"), QStringLiteral("facingModeAction")};
    const QStringList removedTexts = {previewText("Portrait"), previewText("Landscape"), previewText("Page setup")};
    for (QAction* action : bar->actions())
        if (removedNames.contains(action->objectName()) || removedTexts.contains(action->text()))
            bar->removeAction(action);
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

class SystemPrinting final : public PrintBackend {
public:
    bool Print(const Report& report, QWidget* parent) override
    {
        const std::vector<PreparedPage> pages = PagesToPrint(report);
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, report, pages);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Stampa"));
        RunModal(&dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        BusyCursor busy;
        PaintPages(pages, printer);
        return true;
    }

    void Preview(const Report& report, QWidget* parent) override
    {
        const std::vector<PreparedPage> pages = PagesToPrint(report);
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, report, pages);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Anteprima di stampa"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&pages](QPrinter* target) { PaintPages(pages, *target); });
        reduceToolBar(dialog);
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

bool Print(const Report& report, QWidget* parent)
{
    return backend()->Print(report, parent);
}

void Preview(const Report& report, QWidget* parent)
{
    backend()->Preview(report, parent);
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
