// What one save costs, as the windows make it (opened, written, closed), on
// the disk of the temporary folder: an append and an overwrite of a slip in
// an archive of 1,000 slips, beside the plain thing, one write of the same
// bytes into the same file followed by one flush. Each iteration times the
// three in turn; the counters give the medians and the ratios of the saves to
// the plain write.

#include "core/platform/archiveflow.h"
#include "core/slips/schedabollettino.h"
#include "samples.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace samples;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One record written after the end of the file and flushed, nothing else.
void plainWrite(const QByteArray& path, const TSchedaBollettino& slip)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (::pwrite(fd, slip.raw().data(), slip.raw().size(), end) != ssize_t(slip.raw().size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

void BM_Save(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString archive =
        writeArchive<TSchedaBollettino>(dir.path(), QStringLiteral("2024.bol"), Fill::Typical, {}, 1000);
    const QString plain =
        writeArchive<TSchedaBollettino>(dir.path(), QStringLiteral("plain.bol"), Fill::Typical, {}, 1000);
    const QByteArray plainPath = plain.toLocal8Bit();
    const ArchiveFlow<TSchedaBollettino> flow(archive);
    const TSchedaBollettino slip = sampleRecord<TSchedaBollettino>(7, Fill::Typical);
    std::vector<double> floor, append, overwrite;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plainWrite(plainPath, slip);
        const auto t1 = Clock::now();
        if (flow.Save(QString(), slip).outcome != ArchiveOutcome::Appended)
            std::abort();
        const auto t2 = Clock::now();
        if (flow.Save(QStringLiteral("500"), slip).outcome != ArchiveOutcome::Overwritten)
            std::abort();
        const auto t3 = Clock::now();
        floor.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        append.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        overwrite.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        state.SetIterationTime(std::chrono::duration<double>(t3 - t1).count());
    }
    state.counters["plain_ms"] = median(floor);
    state.counters["append_ms"] = median(append);
    state.counters["overwrite_ms"] = median(overwrite);
    state.counters["append_vs_plain"] = median(append) / median(floor);
    state.counters["overwrite_vs_plain"] = median(overwrite) / median(floor);
}

} // namespace

BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();
