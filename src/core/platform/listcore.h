#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/record.h"
#include "core/platform/recordscan.h"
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

// What loading records into a window one after the other leaves there, kept
// as one record: every field as the last record has it, but for the yes/no
// flag. A flag neither "Sì" nor "No" leaves the window's box as it was, so the
// box ends as the last record with a valid flag left it, or as it was before
// the first when none had one. Loading Record() alone, as Number(), leaves the
// window exactly as loading each record in turn did.
template <typename Rec>
class LoadedInTurn {
public:
    explicit LoadedInTurn(typename Rec::Field flag) : flag_(flag) { }

    void Load(const RecordView<Rec>& record, qint64 n)
    {
        last_ = record.Copy();
        number_ = n;
        if (const std::optional<bool> on = FlagFromText(record.Get(flag_)))
            flagOn_ = on;
        else if (flagOn_)
            last_.Set(flag_, FlagText(*flagOn_));
    }
    bool Any() const { return number_ > 0; }
    const Rec& Record() const { return last_; }
    qint64 Number() const { return number_; }

private:
    typename Rec::Field flag_;
    Rec last_;
    qint64 number_ = 0;
    std::optional<bool> flagOn_;
};

// Finds the records of a chosen line again: reads the whole archive and loads,
// in archive order, every record whose line (lineOf takes a RecordView<Rec>),
// blanks around it ignored, equals the chosen one; flag is the record's yes/no
// field that a window shows in a check box. Nothing reaches the caller before
// the archive was read to the end: then load(const Rec&, qint64 n) is called
// once, with what loading the equal records in turn leaves (LoadedInTurn), and
// the answer is Loaded. Reachable when no record gives the line any more (the
// caller stays as it was); a read that fails loads nothing at all.
template <typename Rec, typename LineOf, typename Load>
ArchiveOutcome TraceBack(const QString& archivePath, const QString& chosen, typename Rec::Field flag, LineOf&& lineOf,
                         Load&& load)
{
    const QString wanted = Trim(chosen);
    LoadedInTurn<Rec> loaded(flag);
    const ArchiveOutcome read = ArchiveFlow<Rec>(archivePath).Scan([&](const RecordView<Rec>& record, qint64 n) {
        if (Trim(lineOf(record)) == wanted)
            loaded.Load(record, n);
    });
    if (read != ArchiveOutcome::Reachable || !loaded.Any())
        return read;
    load(loaded.Record(), loaded.Number());
    return ArchiveOutcome::Loaded;
}
