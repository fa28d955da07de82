// A save meeting a failing disk, as a table: every call the file layer makes
// for a save (opens, writes, short writes, flushes, removals, truncations, the
// folder's opens and flushes, reads, and looks at names and at open files)
// fails once; fails and then some kinds of call stay broken; fails, and a
// second and a third call along the path the save then takes fail as well; or
// does its work and reports an error all the same. Then seeded random mixes of
// these. After each, the archive is opened afresh, as the next list, arrow or
// save opens it: a save reported made holds the new record once and whole, a
// save reported failed the old archive byte for byte. And the user's natural
// next Salva (again as new after a failure, over the record after a success)
// stores the record once.
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/archiveflow.h"
#include "core/slips/schedabollettino.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/seams.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

using fileio::Step;

// How a call meets the fault: it fails having done nothing, puts half its
// bytes down and fails (a write on a full disk), or does all its work and
// then reports an error.
enum class Mode { Fail, Short, Done };

struct Hit {
    std::size_t call; // counted over every call of the save, from 0
    Mode mode;
    int error = EIO;
};

// Kinds of call that fail from a call on, to the end of the save.
struct Broken {
    std::size_t from;
    std::set<Step> kinds;
    Mode mode = Mode::Fail;
    int error = EIO;
};

struct Call {
    Step step;
    QString path;
    qint64 bytes;
};

struct Scenario {
    std::vector<Hit> hits;
    std::vector<Broken> broken;
};

struct Run {
    bool made = false;
    std::vector<Call> calls;
};

const std::set<Step> kEveryKind = {Step::Write, Step::Flush, Step::Remove, Step::Rename, Step::Truncate,
                                   Step::Close, Step::Open,  Step::Read,   Step::Stat,   Step::FStat};

const char* nameOf(Step step)
{
    static const char* const names[] = {"write", "flush", "remove", "rename", "truncate",
                                        "close", "open",  "read",   "stat",   "fstat"};
    return names[int(step)];
}

const char* nameOf(Mode mode)
{
    static const char* const names[] = {"fails", "writes half and fails", "does its work and fails"};
    return names[int(mode)];
}

// The kinds of call that may stay broken once the disk starts failing.
const std::vector<std::set<Step>> kBrokenKinds = {
    {Step::Flush},
    {Step::Remove},
    {Step::Flush, Step::Remove},
    {Step::Write, Step::Truncate},
    {Step::Open},
    {Step::Stat, Step::FStat},
    {Step::Read, Step::Stat, Step::FStat},
    kEveryKind,
};

bool looks(Step step)
{
    return step == Step::Read || step == Step::Stat || step == Step::FStat;
}

// A read or a look that does its work and then fails tells as little as one
// that fails at once.
std::vector<Mode> modesOf(const Call& call)
{
    if (looks(call.step))
        return {Mode::Fail};
    std::vector<Mode> modes{Mode::Fail, Mode::Done};
    if (call.step == Step::Write && call.bytes > 1)
        modes.push_back(Mode::Short);
    return modes;
}

fileio::Fault faultOf(Mode mode, int error, qint64 bytes)
{
    return fileio::Fault{error, mode == Mode::Short ? bytes / 2 : 0, mode == Mode::Done};
}

bool isJournal(const QString& path)
{
    return path.endsWith(QStringLiteral("-journal"));
}

// A removal of the journal that does its work and answers an error, after
// which no call of any kind answers: the journal gone and the journal kept
// look alike to every call the program could make, so no program can tell
// whether the save stands. Not a case to judge.
bool undecidable(const Scenario& scenario, const std::vector<Call>& calls)
{
    for (const Hit& hit : scenario.hits) {
        if (hit.mode != Mode::Done || hit.call >= calls.size() || calls[hit.call].step != Step::Remove
            || !isJournal(calls[hit.call].path))
            continue;
        for (const Broken& broken : scenario.broken)
            if (broken.from <= hit.call + 1 && broken.mode == Mode::Fail && broken.kinds == kEveryKind)
                return true;
    }
    return false;
}

template <typename Rec>
class SaveFaults {
public:
    SaveFaults(const QString& path, bool append) : path_(path), append_(append)
    {
        for (int n = 1; n <= 2; ++n)
            before_ += bytesOf(recordNamed(QStringLiteral("VECCHIO %1").arg(n)));
        const QByteArray added = bytesOf(recordNamed(QStringLiteral("NUOVO")));
        after_ = append ? before_ + added : before_.left(Rec::kSize) + added;
    }

    // The calls of a save on a sound disk.
    std::vector<Call> Clean()
    {
        const Run clean = run({});
        EXPECT_TRUE(clean.made) << "the save fails on a sound disk";
        return clean.calls;
    }

    // Runs the whole table; a line for each save whose report the archive
    // opened afresh does not bear out, or whose next Salva stores the record
    // other than once.
    void CheckTable()
    {
        const std::vector<Call> clean = Clean();
        for (std::size_t i = 0; i < clean.size(); ++i) {
            for (const Mode first : modesOf(clean[i])) {
                const Hit once{i, first};
                const Run failed = check({{once}, {}});
                for (const std::set<Step>& kinds : kBrokenKinds)
                    for (const Mode mode : {Mode::Fail, Mode::Done})
                        check({{once}, {{i + 1, kinds, mode}}});
                // A second and a third failure on the path the save takes
                // after the first.
                for (std::size_t j = i + 1; j < failed.calls.size(); ++j)
                    for (const Mode second : modesOf(failed.calls[j])) {
                        const Run twice = check({{once, {j, second}}, {}});
                        for (std::size_t k = j + 1; k < twice.calls.size(); ++k)
                            for (const Mode third : modesOf(twice.calls[k]))
                                check({{once, {j, second}, {k, third}}, {}});
                    }
            }
            // Every call failing from this one on, with nothing before it.
            check({{}, {{i, kEveryKind, Mode::Fail}}});
        }
    }

    // Seeded random mixes of one to four faults: a call failing with a
    // failing disk's error, a short write, a call that does its work and
    // fails, or a kind of call broken from a call on.
    void CheckMixes(unsigned seed, int count)
    {
        const std::size_t calls = Clean().size();
        std::mt19937 random(seed);
        const auto below = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        static const int errors[] = {EIO, ENOSPC, EINTR, EACCES};
        for (int m = 0; m < count; ++m) {
            Scenario scenario;
            const std::size_t faults = 1 + below(4);
            for (std::size_t f = 0; f < faults; ++f) {
                // Calls past the clean path's end reach the steps a failure adds.
                const std::size_t call = below(calls + 12);
                const int error = errors[below(4)];
                switch (below(4)) {
                case 0:
                    scenario.hits.push_back({call, Mode::Fail, error});
                    break;
                case 1:
                    scenario.hits.push_back({call, Mode::Short, error});
                    break;
                case 2:
                    scenario.hits.push_back({call, Mode::Done, error});
                    break;
                default:
                    scenario.broken.push_back(
                        {call, {Step(below(kEveryKind.size()))}, below(2) ? Mode::Done : Mode::Fail, error});
                    break;
                }
            }
            check(scenario);
        }
    }

    const std::vector<std::string>& Wrong() const { return wrong_; }
    int Saves() const { return saves_; }

private:
    static Rec recordNamed(const QString& text)
    {
        Rec rec;
        rec.Set(typename Rec::Field(0), text);
        return rec;
    }
    static QByteArray bytesOf(const Rec& rec) { return QByteArray(rec.raw().data(), rec.raw().size()); }

    Run run(const Scenario& scenario)
    {
        ++saves_;
        WriteFileBytes(path_, before_);
        Run run;
        {
            FaultHookScope faults([&](Step step, const QString& at, qint64 bytes) -> std::optional<fileio::Fault> {
                const std::size_t n = run.calls.size();
                run.calls.push_back({step, at, bytes});
                for (const Hit& hit : scenario.hits)
                    if (hit.call == n)
                        return faultOf(looks(step) ? Mode::Fail : hit.mode, hit.error, bytes);
                for (const Broken& broken : scenario.broken)
                    if (n >= broken.from && broken.kinds.count(step))
                        return faultOf(looks(step) ? Mode::Fail : broken.mode, broken.error, bytes);
                return std::nullopt;
            });
            const ArchiveStep<Rec> step = ArchiveFlow<Rec>(path_).Save(append_ ? QString() : QStringLiteral("2"),
                                                                       recordNamed(QStringLiteral("NUOVO")));
            run.made = step.outcome == (append_ ? ArchiveOutcome::Appended : ArchiveOutcome::Overwritten);
            EXPECT_TRUE(run.made || step.outcome == ArchiveOutcome::Failed);
            EXPECT_EQ(step.number, run.made ? (append_ ? 3 : 2) : 0);
        }
        return run;
    }

    Run check(const Scenario& scenario)
    {
        const Run done = run(scenario);
        if (undecidable(scenario, done.calls))
            return done;
        // Opened afresh, as a list opens it: a journal left behind is put back first.
        const QByteArray expected = done.made ? after_ : before_;
        bool right = listed() == expected && ReadFileBytes(path_) == expected
                     && !QFileInfo::exists(RecordFile::JournalPath(path_));
        // Salva again: a slip or card said not saved is still new, one said
        // saved is shown as its record.
        const bool again = append_ && !done.made;
        const ArchiveStep<Rec> next = ArchiveFlow<Rec>(path_).Save(
            again ? QString() : QStringLiteral("%1").arg(append_ ? 3 : 2), recordNamed(QStringLiteral("NUOVO")));
        right = right && next.outcome == (again ? ArchiveOutcome::Appended : ArchiveOutcome::Overwritten)
                && listed() == after_ && !QFileInfo::exists(RecordFile::JournalPath(path_));
        if (!right)
            wrong_.push_back(describe(scenario, done));
        return done;
    }

    QByteArray listed() const
    {
        QByteArray records;
        const ArchiveOutcome read = ArchiveFlow<Rec>(path_).Scan(
            [&](const RecordView<Rec>& r, qint64) { records.append(r.Copy().raw().data(), Rec::kSize); });
        return read == ArchiveOutcome::Reachable ? records : QByteArray("<unreadable>");
    }

    std::string describe(const Scenario& scenario, const Run& done) const
    {
        std::ostringstream line;
        line << (append_ ? "append" : "overwrite") << ", reported " << (done.made ? "made" : "failed") << ":";
        for (const Hit& hit : scenario.hits) {
            if (hit.call >= done.calls.size())
                continue;
            const Call& call = done.calls[hit.call];
            line << " call " << hit.call << " (" << nameOf(call.step) << " "
                 << QFileInfo(call.path).fileName().toStdString() << ") "
                 << nameOf(looks(call.step) ? Mode::Fail : hit.mode) << " with " << hit.error << ";";
        }
        for (const Broken& broken : scenario.broken) {
            line << " from call " << broken.from << " every";
            for (const Step step : broken.kinds)
                line << " " << nameOf(step);
            line << (broken.mode == Mode::Done ? " does its work and fails" : " fails") << " with " << broken.error
                 << ";";
        }
        return line.str();
    }

    QString path_;
    bool append_;
    QByteArray before_;
    QByteArray after_;
    int saves_ = 0;
    std::vector<std::string> wrong_;
};

struct Archive {
    const char* name;
    bool cards;
    bool append;
};

void PrintTo(const Archive& archive, std::ostream* out)
{
    *out << archive.name;
}

class SaveFaultTable : public ::testing::TestWithParam<Archive> {
protected:
    template <typename Rec>
    void checkWith(const std::function<void(SaveFaults<Rec>&)>& runs)
    {
        // The flushes themselves are not what is tested: their answers are.
        const SeamGuard syncs(&fileio::SetSyncsSkippedForTests, true);
        const QString path =
            dir.filePath(GetParam().cards ? QStringLiteral("Esecutori.pro") : QStringLiteral("2024.bol"));
        SaveFaults<Rec> table(path, GetParam().append);
        runs(table);
        std::string shown;
        for (std::size_t i = 0; i < table.Wrong().size() && i < 20; ++i)
            shown += "\n  " + table.Wrong()[i];
        EXPECT_TRUE(table.Wrong().empty()) << table.Wrong().size() << " of " << table.Saves()
                                           << " faulty saves say something else than the archive holds, or their "
                                              "next Salva stores the record other than once:"
                                           << shown;
    }

    template <typename Check>
    void check(Check&& runs)
    {
        if (GetParam().cards)
            checkWith<TSchedaEsecutore>(runs);
        else
            checkWith<TSchedaBollettino>(runs);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_P(SaveFaultTable, WhatASaveReportsIsWhatTheNextOpeningFinds)
{
    check([](auto& table) { table.CheckTable(); });
}

TEST_P(SaveFaultTable, RandomMixesOfFaultsReportWhatTheNextOpeningFinds)
{
    // One seed per archive and kind of save, so a failure comes back as it was.
    const Archive archive = GetParam();
    const unsigned seed = 20261213u + (archive.cards ? 2u : 0u) + (archive.append ? 1u : 0u);
    check([seed](auto& table) { table.CheckMixes(seed, 1000); });
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFaultTable,
                         ::testing::Values(Archive{"SlipAppend", false, true}, Archive{"SlipOverwrite", false, false},
                                           Archive{"CardAppend", true, true}, Archive{"CardOverwrite", true, false}),
                         [](const ::testing::TestParamInfo<Archive>& info) { return std::string(info.param.name); });
