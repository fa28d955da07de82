// A file replaced whole under every mix of faults a failing disk, a full one
// or a network file system gives: each call of the replacement failing once,
// some kinds of call staying broken, a second and a third failure along the
// path the first one takes, and calls that do their work yet answer an error.
// After each: reported written is the new content whole under the name,
// reported failed is the old content byte for byte (or no file, if there was
// none); no temporary file of the program's is left unless removals
// themselves stay broken; the user's files beside it are never touched.
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"
#include "core/platform/inifile.h"
#include "core/platform/replacefile.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace {

using fileio::Step;

// What stands beside the file before it is replaced.
struct Beside {
    const char* what;
    bool oldFile; // the file exists already
    bool viaLink; // it is named through a symbolic link
};

const Beside kBesides[] = {
    {"an existing file", true, false},
    {"a new file", false, false},
    {"a file named through a link", true, true},
};

// How the new content is put down: the writers the program has.
struct Writer {
    const char* what;
    std::function<void(const QString& path)> replace;
};

const QByteArray kOld = "[A]\nx=1\nvecchio contenuto\n";

const std::vector<Writer>& writers()
{
    static const std::vector<Writer> table = {
        {"one write",
         [](const QString& path) {
             fileio::ReplaceFile(path, [](int fd, const QString& temporary) {
                 fileio::WriteAll(fd, "nuovo contenuto, tutto in una volta", 0, temporary);
             });
         }},
        {"three writes",
         [](const QString& path) {
             fileio::ReplaceFile(path, [](int fd, const QString& temporary) {
                 const QByteArray pieces[] = {"primo pezzo, ", "secondo pezzo, ", "terzo pezzo"};
                 qint64 at = 0;
                 for (const QByteArray& piece : pieces) {
                     fileio::WriteAll(fd, piece, at, temporary);
                     at += piece.size();
                 }
             });
         }},
        {"the settings file",
         [](const QString& path) {
             IniFile ini(path);
             ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
             ini.UpdateFile();
         }},
    };
    return table;
}

// The user's own files beside the target: one under its name and ".tmp",
// one under a name like the program's temporary files.
const char* const kUsersFiles[] = {"lista.pdf.tmp", "Versalio-Utente01.tmp"};

// One call of the replacement as the fault seam is asked about it.
struct Call {
    Step step;
    QString path;
};

struct Fault {
    std::size_t at; // the call, counted from 0
    fileio::Fault fault;
};

// The faults of one run: single ones at given calls, and from one call on
// every call of some kinds.
struct Plan {
    std::vector<Fault> faults;
    std::set<Step> broken;
    std::size_t brokenFrom = std::numeric_limits<std::size_t>::max();
    bool brokenDone = false;
    // Removals that fail for good: a temporary file may stay.
    bool removalsBroken() const { return broken.count(Step::Remove) && !brokenDone; }
};

Plan onlyAt(std::vector<Fault> faults)
{
    Plan plan;
    plan.faults = std::move(faults);
    return plan;
}

// The ways one call fails.
struct FaultKind {
    const char* what;
    fileio::Fault fault;
    bool halfTheBytes = false;
};

const FaultKind kOnce[] = {
    {"an I/O error", {EIO}},
    {"a full disk, half the bytes written", {ENOSPC}, true},
    {"the work done, then an error", {EIO, 0, true}},
};

const struct {
    const char* what;
    std::set<Step> kinds;
} kBroken[] = {
    {"flushes and removals", {Step::Flush, Step::Remove}},
    {"removals", {Step::Remove}},
    {"the rename and removals", {Step::Rename, Step::Remove}},
    {"closes and removals", {Step::Close, Step::Remove}},
    {"flushes", {Step::Flush}},
    {"opens", {Step::Open}},
};

const char* stepName(Step step)
{
    switch (step) {
    case Step::Write:
        return "write";
    case Step::Flush:
        return "flush";
    case Step::Remove:
        return "removal";
    case Step::Rename:
        return "rename";
    case Step::Truncate:
        return "truncation";
    case Step::Close:
        return "close";
    case Step::Open:
        return "open";
    case Step::Read:
        return "read";
    case Step::Stat:
        return "look at a name";
    case Step::FStat:
        return "look at an open file";
    }
    return "?";
}

class ReplaceFaults : public ::testing::Test {
protected:
    QString target() const { return dir_.filePath(QStringLiteral("lista.pdf")); }
    QString name(const Beside& setup) const
    {
        return setup.viaLink ? dir_.filePath(QStringLiteral("collegamento.pdf")) : target();
    }

    // Lays the folder out afresh for a run.
    void lay(const Beside& setup)
    {
        QDir folder(dir_.path());
        for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            ASSERT_TRUE(folder.remove(entry));
        if (setup.oldFile)
            WriteFileBytes(target(), kOld);
        if (setup.viaLink) {
            ASSERT_TRUE(QFile::link(QStringLiteral("lista.pdf"), name(setup)));
        }
        for (const char* user : kUsersFiles)
            WriteFileBytes(dir_.filePath(QLatin1String(user)), QByteArray("dell'utente: ") + user);
    }

    // Replaces the file under the plan's faults; whether it was reported
    // written, and the calls made.
    bool run(const Writer& writer, const QString& path, const Plan& plan, std::vector<Call>* calls = nullptr)
    {
        std::vector<Call> seen;
        const FaultHookScope hook([&](Step step, const QString& at, qint64 bytes) -> std::optional<fileio::Fault> {
            const std::size_t index = seen.size();
            seen.push_back({step, at});
            stepsMet_.insert(step);
            for (const Fault& f : plan.faults)
                if (f.at == index) {
                    fileio::Fault fault = f.fault;
                    if (fault.bytes < 0)
                        fault.bytes = bytes / 2;
                    return fault;
                }
            if (index >= plan.brokenFrom && plan.broken.count(step))
                return fileio::Fault{EIO, 0, plan.brokenDone};
            return std::nullopt;
        });
        bool written = true;
        try {
            writer.replace(path);
        } catch (const IoError&) {
            written = false;
        }
        if (calls)
            *calls = std::move(seen);
        return written;
    }

    // What the next reader finds is what was reported, and nothing of the
    // user's was touched.
    void expectTruth(const Beside& setup, bool written, const Plan& plan)
    {
        if (written)
            EXPECT_EQ(ReadFileBytes(name(setup)), newContent_) << "reported written";
        else if (setup.oldFile)
            EXPECT_EQ(ReadFileBytes(name(setup)), kOld) << "reported failed";
        else
            EXPECT_FALSE(QFileInfo::exists(target())) << "reported failed";
        if (setup.viaLink) {
            EXPECT_TRUE(QFileInfo(name(setup)).isSymLink());
        }
        QStringList expected;
        for (const char* user : kUsersFiles) {
            EXPECT_EQ(ReadFileBytes(dir_.filePath(QLatin1String(user))), QByteArray("dell'utente: ") + user);
            expected << QLatin1String(user);
        }
        if (written || setup.oldFile)
            expected << QStringLiteral("lista.pdf");
        if (setup.viaLink)
            expected << QStringLiteral("collegamento.pdf");
        QStringList left = ReplacementTemporariesIn(dir_.path());
        left.removeAll(QStringLiteral("Versalio-Utente01.tmp"));
        if (!plan.removalsBroken()) {
            EXPECT_TRUE(left.isEmpty()) << "a temporary file is left: " << left.join(u' ').toStdString();
        }
        expected << left;
        expected.sort();
        QStringList entries = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.sort();
        EXPECT_EQ(entries, expected);
    }

    // The calls of a replacement without faults, and the content it writes.
    std::vector<Call> cleanPath(const Beside& setup, const Writer& writer)
    {
        lay(setup);
        std::vector<Call> calls;
        EXPECT_TRUE(run(writer, name(setup), {}, &calls));
        newContent_ = ReadFileBytes(target());
        EXPECT_NE(newContent_, kOld);
        return calls;
    }

    // Every setup and writer, with the clean path of each.
    void forEachReplacement(const std::function<void(const Beside&, const Writer&, const std::vector<Call>&)>& body)
    {
        for (const Beside& setup : kBesides)
            for (const Writer& writer : writers()) {
                SCOPED_TRACE(testing::Message() << setup.what << ", " << writer.what);
                const std::vector<Call> clean = cleanPath(setup, writer);
                body(setup, writer, clean);
            }
    }

    // One run under the plan, laid out afresh and checked.
    std::vector<Call> tryPlan(const Beside& setup, const Writer& writer, const Plan& plan)
    {
        lay(setup);
        std::vector<Call> calls;
        const bool written = run(writer, name(setup), plan, &calls);
        expectTruth(setup, written, plan);
        ++runs_;
        return calls;
    }

    static fileio::Fault faultOf(const FaultKind& kind)
    {
        fileio::Fault fault = kind.fault;
        if (kind.halfTheBytes)
            fault.bytes = -1; // half of what the call carries
        return fault;
    }

    QTemporaryDir dir_;
    QByteArray newContent_;
    std::set<Step> stepsMet_;
    int runs_ = 0;
    void TearDown() override { RecordProperty("faulty_replacements", runs_); }
    // Real flushes make thousands of replacements slow on a slow disk; the
    // flushes are still asked of the seam.
    SeamGuard syncs_{&fileio::SetSyncsSkippedForTests, true};
};

QString describe(const std::vector<Call>& calls, std::size_t at)
{
    return QStringLiteral("call %1, the %2 of %3")
        .arg(at)
        .arg(QLatin1String(stepName(calls[at].step)))
        .arg(QFileInfo(calls[at].path).fileName());
}

} // namespace

// Every call of the replacement's path, each failing once in each way.
TEST_F(ReplaceFaults, EveryCallFailingOnce)
{
    forEachReplacement([&](const Beside& setup, const Writer& writer, const std::vector<Call>& clean) {
        for (std::size_t at = 0; at < clean.size(); ++at)
            for (const FaultKind& kind : kOnce) {
                SCOPED_TRACE(testing::Message() << describe(clean, at).toStdString() << ": " << kind.what);
                tryPlan(setup, writer, onlyAt({{at, faultOf(kind)}}));
            }
    });
    // The path met every kind of call a replacement makes.
    for (const Step step : {Step::Open, Step::Write, Step::Flush, Step::Close, Step::Remove, Step::Rename})
        EXPECT_TRUE(stepsMet_.count(step)) << stepName(step);
}

// From one call on, every call of some kinds fails: for good, or doing its
// work and answering an error each time.
TEST_F(ReplaceFaults, SomeKindsOfCallStayingBroken)
{
    forEachReplacement([&](const Beside& setup, const Writer& writer, const std::vector<Call>& clean) {
        for (const auto& broken : kBroken)
            for (std::size_t from = 0; from < clean.size(); ++from) {
                if (!broken.kinds.count(clean[from].step))
                    continue;
                for (const bool done : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << broken.what << " broken from " << describe(clean, from).toStdString()
                                 << (done ? ", their work done" : ""));
                    Plan plan;
                    plan.broken = broken.kinds;
                    plan.brokenFrom = from;
                    plan.brokenDone = done;
                    tryPlan(setup, writer, plan);
                }
            }
    });
}

// A first failure at every call, then a second at every later call of the
// path the first one made the replacement take, then a third along the
// path of the two.
TEST_F(ReplaceFaults, ASecondAndAThirdFailureAlongThePathTaken)
{
    const FaultKind later[] = {kOnce[0], kOnce[2]};
    forEachReplacement([&](const Beside& setup, const Writer& writer, const std::vector<Call>& clean) {
        for (std::size_t first = 0; first < clean.size(); ++first)
            for (const FaultKind& kind : kOnce) {
                SCOPED_TRACE(testing::Message()
                             << "first " << describe(clean, first).toStdString() << ": " << kind.what);
                const Plan once = onlyAt({{first, faultOf(kind)}});
                const std::vector<Call> afterOne = tryPlan(setup, writer, once);
                for (std::size_t second = first + 1; second < afterOne.size(); ++second)
                    for (const FaultKind& secondKind : later) {
                        SCOPED_TRACE(testing::Message() << "second " << describe(afterOne, second).toStdString() << ": "
                                                        << secondKind.what);
                        Plan twice = once;
                        twice.faults.push_back({second, faultOf(secondKind)});
                        const std::vector<Call> afterTwo = tryPlan(setup, writer, twice);
                        for (std::size_t third = second + 1; third < afterTwo.size(); ++third)
                            for (const FaultKind& thirdKind : later) {
                                SCOPED_TRACE(testing::Message() << "third " << describe(afterTwo, third).toStdString()
                                                                << ": " << thirdKind.what);
                                Plan thrice = twice;
                                thrice.faults.push_back({third, faultOf(thirdKind)});
                                tryPlan(setup, writer, thrice);
                            }
                    }
            }
    });
    EXPECT_TRUE(stepsMet_.count(Step::Remove));
}
