#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class Report;

// How a print ended: the pages went out, the user cancelled the dialog, or
// they could not be printed (the user has been told).
enum class PrintOutcome { Printed, Cancelled, Failed };

// Printing and previewing reports. The prepared pages are printed (a report
// that was never prepared is prepared on the way). Tests install a backend
// that records the calls and renders the pages instead.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // The print dialog first, with the default printer chosen; when the user
    // cancels it nothing is printed. What the dialog offers is honoured: the
    // pages (all or a range), the copies and their collation, and the order
    // (first or last page first). Printing to a file writes it as every file
    // of the program is written: a file that cannot be written (a FIFO, a
    // folder) is reported in the box of FileNotWrittenMessage. The pages go
    // into it one at a time as they are painted, compressed. A printer that
    // cannot be painted on, or that ends in its error state, and a print
    // queue that is gone, refuses jobs or does not take the job, are reported
    // in the box of PrinterFailedMessage. Either failure is Failed.
    virtual PrintOutcome Print(const Report& report, QWidget* parent) = 0;
    // A modal preview of every page; returns when the user closes it. Its
    // Print button prints the same pages through the same print dialog, with
    // the same choices honoured, and closes the preview.
    virtual void Preview(const Report& report, QWidget* parent) = 0;
};

namespace Printing {
PrintOutcome Print(const Report& report, QWidget* parent);
void Preview(const Report& report, QWidget* parent);
// Prints lines in the given order through the list report, under its title
// (print dialog first; cancelling it prints nothing).
void PrintList(QWidget* window, const QString& reportName, const QString& title, const QStringList& lines);
// What the user is told when a printed document's file cannot be written.
QString FileNotWrittenMessage(const QString& path);
// What the user is told when a printer did not print.
QString PrinterFailedMessage(const QString& printer);
// The printer the print dialog and the preview start from, instead of the
// system's default; nullptr restores it.
void SetPrinterForTests(std::function<std::unique_ptr<QPrinter>()> make);
// nullptr restores the printer and preview of the system.
void SetBackendForTests(PrintBackend* backend);
} // namespace Printing
