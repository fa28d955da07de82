#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/text.h"

#include <QString>
#include <QStringList>
#include <optional>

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

// Finds the record of a chosen line again: reads the whole archive and keeps
// the last record whose line, blanks around it ignored, equals the chosen
// one; lineOf takes a RecordView<Rec>. Only once the archive was read to the
// end is that record handed to load(const Rec&, qint64 n), with its number:
// the caller ends as if every equal record had been loaded in archive order,
// and a read that fails loads nothing at all. A line that no record gives any
// more loads nothing either. Reachable when the archive was read to the end.
template <typename Rec, typename LineOf, typename Load>
ArchiveOutcome TraceBack(const QString& archivePath, const QString& chosen, LineOf&& lineOf, Load&& load)
{
    const QString wanted = Trim(chosen);
    std::optional<Rec> last;
    qint64 number = 0;
    const ArchiveOutcome read = ArchiveFlow<Rec>(archivePath).Scan([&](const RecordView<Rec>& record, qint64 n) {
        if (Trim(lineOf(record)) == wanted) {
            last = record.Copy();
            number = n;
        }
    });
    if (read == ArchiveOutcome::Reachable && last)
        load(*last, number);
    return read;
}
