#pragma once
#include "core/platform/report/report.h"

#include <QStringList>

// The report that prints the lines of a list window: a title band, the lines
// in one memo of a data band that continues over as many pages as it needs,
// and a footer with the date and time of printing after the last line.
Report ListReport(const QString& reportName);
// Sets the title, puts every line into the memo and sizes the memo and its
// band to the number of lines.
void FillListReport(Report& report, const QString& title, const QStringList& lines);
