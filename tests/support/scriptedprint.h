#pragma once
#include "core/platform/report/report.h"
#include "gui/services/printing.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <vector>

// One call of the print service as a test sees it.
struct PrintCall {
    enum Kind { Print, Preview } kind;
    QString reportName;
    bool printed = false; // pages went to the "printer" (dialog confirmed)
    std::vector<PreparedPage> pages;
    QString pdf;          // the pages as a PDF file, when rendered
    QList<QImage> images; // the pages as images, when rendered
};

// Stands in for the printer and the preview for the length of a test: each
// call is recorded, the print dialog is answered from a queue (print when the
// queue is empty) and the pages are rendered into a PDF and images, as a
// printer would receive them.
class ScriptedPrint final : public PrintBackend {
public:
    ScriptedPrint();
    ~ScriptedPrint() override;
    ScriptedPrint(const ScriptedPrint&) = delete;
    ScriptedPrint& operator=(const ScriptedPrint&) = delete;

    PrintOutcome Print(const Report& report, QWidget* parent) override;
    void Preview(const Report& report, QWidget* parent) override;

    void setNextPrint() { answers.push_back(true); }
    void setNextCancel() { answers.push_back(false); }
    // Whether the user prints from the next preview (the print dialog then
    // takes the next answer of the queue).
    void setNextPreviewPrints(bool prints) { previewPrints.push_back(prints); }

    // What pdftotext -layout reads from a call's PDF.
    static QString PdfText(const QString& pdf);

    bool renderPdf = true;
    bool renderImages = true;
    double dotsPerMm = 10;

    QList<PrintCall> calls;
    std::deque<bool> answers;
    std::deque<bool> previewPrints;

private:
    void render(PrintCall& call);
    QTemporaryDir dir_;
};
