#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class Report;

// Printing and previewing reports. The prepared pages are printed (a report
// that was never prepared is prepared on the way). Tests install a backend
// that records the calls and renders the pages instead.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // The print dialog first, with the default printer chosen; false when the
    // user cancels it, and then nothing is printed.
    virtual bool Print(const Report& report, QWidget* parent) = 0;
    // A modal preview; returns when the user closes it. Its Print button
    // prints the same pages through the print dialog.
    virtual void Preview(const Report& report, QWidget* parent) = 0;
};

namespace Printing {
bool Print(const Report& report, QWidget* parent);
void Preview(const Report& report, QWidget* parent);
// Prints lines in the given order through the list report, under its title
// (print dialog first; cancelling it prints nothing).
void PrintList(QWidget* window, const QString& reportName, const QString& title, const QStringList& lines);
// nullptr restores the printer and preview of the system.
void SetBackendForTests(PrintBackend* backend);
} // namespace Printing
