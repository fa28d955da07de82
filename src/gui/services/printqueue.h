#pragma once

#include <QString>

#include <functional>

class QPrinter;

// The print queue's answer to a job. Qt's CUPS engine hands the job to the
// queue as the painter ends and drops what the queue answers, so a refused
// job would pass for a printed one; here libcups is asked instead. Built
// without CUPS (macOS, Windows), no printer is one whose answer is asked.
namespace PrintQueue {

// Whether the printer is a CUPS queue printed through Qt's CUPS engine, whose
// answer only these functions can learn.
bool AnswerAskedHere(const QPrinter& printer);

// Whether the queue that the printer name gives ("queue" or
// "queue/instance", as Qt names them) exists and accepts jobs now.
bool Accepts(const QString& printerName);

// Runs the painting of a job for a CUPS queue on this thread and tells
// whether the queue took it: the painting succeeded and the job it handed to
// the queue was answered successful-ok.
bool PaintedAndTaken(const std::function<bool()>& paint);

} // namespace PrintQueue
