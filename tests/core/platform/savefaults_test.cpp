// A save meeting a failing disk, as a table: every call the file layer makes
// for a save (opens, writes, short writes, flushes, removals, truncations, the
// folder's opens and flushes) fails once; fails and then some kinds of call
// stay broken; fails, and a second and a third call along the path the save
// then takes fail as well; or does its work and reports an error all the
// same. After each, the archive is opened afresh, as the next list, arrow or
// save opens it: a save reported made holds the new record once and whole, a
// save reported failed the old archive byte for byte.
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
};

struct Call {
    Step step;
    QString path;
    qint64 bytes;
};

struct Scenario {
    std::vector<Hit> hits;
    std::set<Step> broken; // kinds of call failing after the first hit
    Mode brokenMode = Mode::Fail;
};

struct Run {
    bool made = false;
    std::vector<Call> calls;
};

const char* nameOf(Step step)
{
    static const char* const names[] = {"write", "flush", "remove", "rename", "truncate", "close", "open"};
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
    {Step::Write, Step::Flush, Step::Remove, Step::Rename, Step::Truncate, Step::Close, Step::Open},
};

std::vector<Mode> modesOf(const Call& call)
{
    std::vector<Mode> modes{Mode::Fail, Mode::Done};
    if (call.step == Step::Write && call.bytes > 1)
        modes.push_back(Mode::Short);
    return modes;
}

fileio::Fault faultOf(Mode mode, qint64 bytes)
{
    return fileio::Fault{EIO, mode == Mode::Short ? bytes / 2 : 0, mode == Mode::Done};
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

    // Runs the whole table; gives a line for each save whose report the
    // archive opened afresh does not bear out.
    std::vector<std::string> Check()
    {
        std::vector<std::string> wrong;
        const Run clean = run({});
        EXPECT_TRUE(clean.made) << "the save fails on a sound disk";
        for (std::size_t i = 0; i < clean.calls.size(); ++i) {
            for (const Mode first : modesOf(clean.calls[i])) {
                const Hit once{i, first};
                const Run failed = check({{once}, {}}, wrong);
                for (const std::set<Step>& broken : kBrokenKinds)
                    for (const Mode mode : {Mode::Fail, Mode::Done})
                        check({{once}, broken, mode}, wrong);
                // A second and a third failure on the path the save takes
                // after the first.
                for (std::size_t j = i + 1; j < failed.calls.size(); ++j)
                    for (const Mode second : modesOf(failed.calls[j])) {
                        const Run twice = check({{once, {j, second}}, {}}, wrong);
                        for (std::size_t k = j + 1; k < twice.calls.size(); ++k)
                            for (const Mode third : modesOf(twice.calls[k]))
                                check({{once, {j, second}, {k, third}}, {}}, wrong);
                    }
            }
        }
        return wrong;
    }

    int saves() const { return saves_; }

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
                        return faultOf(hit.mode, bytes);
                if (!scenario.hits.empty() && n > scenario.hits.front().call && scenario.broken.count(step))
                    return faultOf(scenario.brokenMode, bytes);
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

    Run check(const Scenario& scenario, std::vector<std::string>& wrong)
    {
        const Run done = run(scenario);
        // Opened afresh, as a list opens it: a journal left behind is put back first.
        QByteArray listed;
        const ArchiveOutcome read = ArchiveFlow<Rec>(path_).Scan(
            [&](const RecordView<Rec>& r, qint64) { listed.append(r.Copy().raw().data(), Rec::kSize); });
        const QByteArray expected = done.made ? after_ : before_;
        if (read != ArchiveOutcome::Reachable || listed != expected || ReadFileBytes(path_) != expected
            || QFileInfo::exists(RecordFile::JournalPath(path_)))
            wrong.push_back(describe(scenario, done));
        return done;
    }

    std::string describe(const Scenario& scenario, const Run& done) const
    {
        std::ostringstream line;
        line << (append_ ? "append" : "overwrite") << ", reported " << (done.made ? "made" : "failed") << ":";
        for (const Hit& hit : scenario.hits) {
            const Call& call = done.calls[hit.call];
            line << " call " << hit.call << " (" << nameOf(call.step) << " "
                 << QFileInfo(call.path).fileName().toStdString() << ") " << nameOf(hit.mode) << ";";
        }
        if (!scenario.broken.empty()) {
            line << " then every";
            for (const Step step : scenario.broken)
                line << " " << nameOf(step);
            line << (scenario.brokenMode == Mode::Done ? " does its work and fails" : " fails");
        }
        return line.str();
    }

    QString path_;
    bool append_;
    QByteArray before_;
    QByteArray after_;
    int saves_ = 0;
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
    QTemporaryDir dir;
};

template <typename Rec>
void checkTable(const QString& path, bool append)
{
    // The flushes themselves are not what is tested: their answers are.
    const SeamGuard syncs(&fileio::SetSyncsSkippedForTests, true);
    SaveFaults<Rec> table(path, append);
    const std::vector<std::string> wrong = table.Check();
    std::string shown;
    for (std::size_t i = 0; i < wrong.size() && i < 20; ++i)
        shown += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << table.saves()
                               << " faulty saves say something else than the archive holds:" << shown;
}

} // namespace

TEST_P(SaveFaultTable, WhatASaveReportsIsWhatTheNextOpeningFinds)
{
    const Archive archive = GetParam();
    if (archive.cards)
        checkTable<TSchedaEsecutore>(dir.filePath(QStringLiteral("Esecutori.pro")), archive.append);
    else
        checkTable<TSchedaBollettino>(dir.filePath(QStringLiteral("2024.bol")), archive.append);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFaultTable,
                         ::testing::Values(Archive{"SlipAppend", false, true}, Archive{"SlipOverwrite", false, false},
                                           Archive{"CardAppend", true, true}, Archive{"CardOverwrite", true, false}),
                         [](const ::testing::TestParamInfo<Archive>& info) { return std::string(info.param.name); });
