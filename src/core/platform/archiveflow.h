#pragma once
#include "core/platform/navigation.h"
#include "core/platform/recordfile.h"
#include "core/platform/recordscan.h"
#include "core/platform/text.h"

#include <QString>
#include <exception>
#include <utility>

// What an archive action came to; each window turns it into its own messages.
enum class ArchiveOutcome {
    Nothing,     // no record to show and nothing to say
    Loaded,      // the step's record is to be shown as its number
    Empty,       // the archive holds no record
    Appended,    // a new record was written as its number
    Overwritten, // the record was written over its number
    Reachable,   // the archive opened and closed (and a scan read it to the end)
    Failed,      // opening, counting, reading, writing or closing failed
    Busy,        // another copy of the program kept the archive's lock past our patience
};

template <typename Rec>
struct ArchiveStep {
    ArchiveOutcome outcome = ArchiveOutcome::Nothing;
    qint64 number = 0; // counted from 1
    Rec record;        // what was read, when Loaded
};

// One archive of Rec records as the windows browse, save and scan it. Every
// call opens the archive (a missing one is created empty), does its work and
// closes it again before it returns: no archive stays open between two user
// actions. Failures come back as an outcome, never as an exception.
template <typename Rec>
class ArchiveFlow {
public:
    explicit ArchiveFlow(QString path) : path_(std::move(path)) { }

    // The four arrows, from the number shown (empty for a new record). The
    // archive is opened first in every case, so any arrow creates it.
    ArchiveStep<Rec> Navigate(Navigation command, const QString& position) const
    {
        return run(RecordFile::Access::Read, [&](RecordArchive<Rec>& archive, ArchiveStep<Rec>& step) {
            const NavigationStep to = ::Navigate(command, position, [&] { return archive.Count(); });
            if (to.emptyArchive) {
                step.outcome = ArchiveOutcome::Empty;
            } else if (to.load) {
                step.record = archive.Read(*to.load);
                step.number = *to.load;
                step.outcome = ArchiveOutcome::Loaded;
            }
        });
    }

    // Appends a new record (empty position) or writes record n over itself.
    // The number comes back only once the record is on disk and the archive
    // closed, so a failed save leaves a new record new.
    ArchiveStep<Rec> Save(const QString& position, const Rec& record) const
    {
        return run(RecordFile::Access::Change, [&](RecordArchive<Rec>& archive, ArchiveStep<Rec>& step) {
            const QString p = Trim(position);
            if (p.isEmpty()) {
                step.number = archive.Append(record);
                step.outcome = ArchiveOutcome::Appended;
            } else {
                step.number = p.toLongLong();
                archive.Overwrite(step.number, record);
                step.outcome = ArchiveOutcome::Overwritten;
            }
        });
    }

    // Opens and closes the archive: whether it can be reached at all.
    ArchiveStep<Rec> Probe() const
    {
        return run(RecordFile::Access::Read,
                   [](RecordArchive<Rec>&, ArchiveStep<Rec>& step) { step.outcome = ArchiveOutcome::Reachable; });
    }

    // Every whole record from the first to the last, read in large blocks:
    // visit(const RecordView<Rec>& record, qint64 n), n counted from 1. The
    // view lives for its visit only; a record to keep is taken with Copy().
    // Reachable when the archive was read to the end; on a failure (a file
    // that shrinks meanwhile, or a visit that raises) the records visited
    // before stay visited. No copy of the program changes the archive while
    // it is read.
    template <typename Visit>
    ArchiveOutcome Scan(Visit&& visit) const
    {
        return Scan([](qint64) {}, visit);
    }

    // The same, telling counted(qint64 records) how many there are to visit
    // before the first visit.
    template <typename Counted, typename Visit>
    ArchiveOutcome Scan(Counted&& counted, Visit&& visit) const
    {
        return run(RecordFile::Access::Read,
                   [&](RecordArchive<Rec>& archive, ArchiveStep<Rec>& step) {
                       const qint64 count = archive.Count();
                       counted(count);
                       ScanRecordBlocks(path_, Rec::kSize, count,
                                        [&visit](const char* record, qint64 n) { visit(RecordView<Rec>(record), n); });
                       step.outcome = ArchiveOutcome::Reachable;
                   })
            .outcome;
    }

    const QString& path() const { return path_; }

private:
    template <typename Work>
    ArchiveStep<Rec> run(RecordFile::Access access, Work&& work) const
    {
        ArchiveStep<Rec> step;
        try {
            RecordArchive<Rec> archive(path_, access);
            work(archive, step);
            archive.Close();
        } catch (const fileio::LockBusy&) {
            return ArchiveStep<Rec>{ArchiveOutcome::Busy, 0, Rec()};
        } catch (const std::exception&) {
            return ArchiveStep<Rec>{ArchiveOutcome::Failed, 0, Rec()};
        }
        return step;
    }

    QString path_;
};
