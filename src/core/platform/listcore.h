#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/text.h"

#include <QString>
#include <QStringList>

// The mechanics every list window shares, without widgets: the order of the
// lines, the quick find and the trace-back of a chosen line to its records.
// Each window supplies its own line format (built with PadStr, text.h).

// Sorts lines as the lists show them: code unit by code unit with the ASCII
// letters folded to upper case (accented letters by their code), a line that
// begins a longer one first. Equal lines keep their order.
void SortListLines(QStringList& lines);

// Whether lowered (already in ASCII lower case) occurs in text with its ASCII
// letters lowered. An empty text to find occurs nowhere.
bool ContainsLowered(QStringView text, QStringView lowered);
// The same in text as it is shown (OneCellPerCharacter: a soft hyphen as "-",
// a control character as a blank), as the quick find looks at a list's lines.
bool ShownContainsLowered(QStringView text, QStringView lowered);

// One press of the quick find over the lines as shown. current is the index
// of the current line, -1 for none; remembered is the window class's last
// searched text, updated here.
struct QuickFindResult {
    bool emptyList = false; // nothing was searched: the caller says so
    int current = -1;       // the line to make current
};
QuickFindResult QuickFind(const QStringList& lines, int current, const QString& typed, QString& remembered);

// Finds the records of a chosen line again: every record of the archive whose
// line, blanks around it ignored, equals the chosen one is handed to load in
// archive order, with its number, so the last one is what stays. lineOf takes
// a RecordView<Rec>; load takes (const Rec&, qint64 n). False when the archive
// could not be read to the end; what was loaded before stays loaded.
template <typename Rec, typename LineOf, typename Load>
bool TraceBack(const QString& archivePath, const QString& chosen, LineOf&& lineOf, Load&& load)
{
    const QString wanted = Trim(chosen);
    return ArchiveFlow<Rec>(archivePath).Scan([&](const RecordView<Rec>& record, qint64 n) {
        if (Trim(lineOf(record)) == wanted)
            load(record.Copy(), n);
    }) == ArchiveOutcome::Reachable;
}
