/*
 * Stands in for the print service. It records each print and preview call, answers the print
 * dialog from a queue and renders a call's pages into a PDF in its own temporary folder and into
 * images. The constructor installs the object as the print backend; the destructor checks that no
 * queued answer was left unused, then removes it. A preview that prints goes through Print, which
 * takes the next answer of the print queue.
 */
#include "support/scriptedprint.h"

#include "core/platform/report/render.h"

#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

ScriptedPrint::ScriptedPrint()
{
    Printing::SetBackendForTests(this);
}

ScriptedPrint::~ScriptedPrint()
{
    EXPECT_TRUE(answers.empty()) << answers.size() << " print dialog answer(s) never asked for";
    EXPECT_TRUE(previewPrints.empty()) << previewPrints.size() << " preview answer(s) never asked for";
    Printing::SetBackendForTests(nullptr);
}

void ScriptedPrint::render(PrintCall& call)
{
    if (renderPdf) {
        // Named from calls.size() + 1 because the call is appended only after render: the first
        // call writes call1.pdf, the second call2.pdf.
        call.pdf = dir_.filePath(QStringLiteral("call%1.pdf").arg(calls.size() + 1));
        WritePdf(call.pages, call.pdf, PdfInfo{call.reportName, QStringLiteral("Versalio"), {}, {}});
    }
    if (renderImages)
        for (const PreparedPage& page : call.pages)
            call.images.append(RenderPageImage(page, dotsPerMm));
}

PrintOutcome ScriptedPrint::Print(const Report& report, QWidget*)
{
    // The print dialog never comes up under the busy cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy cursor over the print dialog";
    PrintCall call{PrintCall::Print, report.name, false, PagesToPrint(report).AllPages(), {}, {}};
    if (!answers.empty()) {
        call.printed = answers.front();
        answers.pop_front();
    } else {
        call.printed = true;
    }
    // A cancelled dialog renders nothing, so pdf stays empty and images holds no page.
    if (call.printed)
        render(call);
    calls.append(call);
    return call.printed ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

void ScriptedPrint::Preview(const Report& report, QWidget*)
{
    // The preview shows the pages; they are rendered as it would draw them.
    PrintCall call{PrintCall::Preview, report.name, false, PagesToPrint(report).AllPages(), {}, {}};
    // A preview is always rendered, and it is appended before any print made from it, so calls
    // lists the Preview before its Print.
    render(call);
    calls.append(call);
    bool prints = false;
    if (!previewPrints.empty()) {
        prints = previewPrints.front();
        previewPrints.pop_front();
    }
    if (prints)
        Print(report, nullptr);
}

QString ScriptedPrint::PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A pdftotext that cannot start, or does not finish within 30 s, gives empty text.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
