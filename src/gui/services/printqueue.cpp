#include "gui/services/printqueue.h"

#include <QByteArray>
#include <QPaintEngine>
#include <QPrinter>

#ifdef VERSALIO_CUPS
#include <cups/cups.h>
#endif

namespace PrintQueue {

#ifdef VERSALIO_CUPS

bool AnswerAskedHere(const QPrinter& printer)
{
    // Qt's CUPS engine is its PDF engine for a printer of the system. An
    // engine of another kind (QPrinter::setEngines) tells its own state.
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() && engine
           && engine->type() == QPaintEngine::Pdf;
}

bool Accepts(const QString& printerName)
{
    // Qt hands the job to the queue without the instance: that queue is asked,
    // and looked up as libcups looks it up to create the job.
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    if (queue.isEmpty())
        return false;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    // A printer found on the network may not say; its answer comes with the job.
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

bool PaintedAndTaken(const std::function<bool()>& paint)
{
    // libcups keeps the status of the last request for each thread, and Qt's
    // engine submits the job (cupsPrintFile) in QPainter::end, on the thread
    // that paints: this one. An empty request, which libcups refuses without
    // asking the server, first leaves an error of its own as that status: a
    // status left by an earlier call cannot stand for the job's, and a
    // painting that submitted nothing cannot pass for a job taken.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, nullptr, "/"));
    if (!paint())
        return false;
    // cupsPrintFile gives a job only when the queue answered its document
    // successful-ok, and on a failure leaves the failure's status, also when
    // it then cancels the job it had created.
    return cupsLastError() == IPP_STATUS_OK;
}

#else

bool AnswerAskedHere(const QPrinter&)
{
    return false;
}

bool Accepts(const QString&)
{
    return true;
}

bool PaintedAndTaken(const std::function<bool()>& paint)
{
    return paint();
}

#endif

} // namespace PrintQueue
