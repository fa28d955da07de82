// Reading every field of a large archive against reading its bytes alone.
// Each benchmark writes a 100,000-record archive in a temporary folder once,
// filled either as a real archive is (short names, most long fields empty or
// a line long: "typical") or with every field filled to a length spread over
// its whole room ("full"), then per iteration reads it three ways:
//   plain  - the file in 64 KiB blocks, nothing decoded (the disk's pace);
//   scan   - every record through the archive flow, nothing decoded;
//   decode - every record through the archive flow, every field read.
// Counters give MB/s of each, decode_vs_plain (time of the decoding scan over
// time of the plain read) and decode_vs_scan.

#include "core/platform/archiveflow.h"
#include "samples.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace samples;

struct Archives {
    QTemporaryDir dir;
    QString cards[2] = {writeArchive<TSchedaEsecutore>(dir.path(), QStringLiteral("typical.pro"), Fill::Typical),
                        writeArchive<TSchedaEsecutore>(dir.path(), QStringLiteral("full.pro"), Fill::Full)};
    QString slips[2] = {writeArchive<TSchedaBollettino>(dir.path(), QStringLiteral("typical.bol"), Fill::Typical),
                        writeArchive<TSchedaBollettino>(dir.path(), QStringLiteral("full.bol"), Fill::Full)};
};

const Archives& archives()
{
    static const auto made = std::make_unique<Archives>();
    return *made;
}

template <typename Rec>
qint64 recordScan(const QString& path)
{
    qint64 total = 0;
    if (ArchiveFlow<Rec>(path).Scan([&](const RecordView<Rec>& rec, qint64) {
            benchmark::DoNotOptimize(rec.data());
            total += Rec::kSize;
        })
        != ArchiveOutcome::Reachable)
        std::abort();
    return total;
}

template <typename Rec>
qint64 decodingScan(const QString& path)
{
    qint64 characters = 0;
    if (ArchiveFlow<Rec>(path).Scan([&](const RecordView<Rec>& rec, qint64) {
            for (int f = 0; f < Rec::kFieldCount; ++f) {
                const QString text = rec.Get(typename Rec::Field(f));
                benchmark::DoNotOptimize(text.constData());
                characters += text.size();
            }
        })
        != ArchiveOutcome::Reachable)
        std::abort();
    return characters;
}

template <typename Rec>
void ScanArchive(benchmark::State& state, const QString& path)
{
    double plain = 0, scan = 0, decode = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bytes += plainRead(path);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(recordScan<Rec>(path));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(decodingScan<Rec>(path));
        const auto t3 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        scan += std::chrono::duration<double>(t2 - t1).count();
        decode += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t2).count());
    }
    const double mb = double(bytes) / 1e6;
    state.counters["plain_MBps"] = mb / plain;
    state.counters["scan_MBps"] = mb / scan;
    state.counters["decode_MBps"] = mb / decode;
    state.counters["decode_vs_plain"] = decode / plain;
    state.counters["decode_vs_scan"] = decode / scan;
}

void BM_CardArchive(benchmark::State& state, Fill fill)
{
    ScanArchive<TSchedaEsecutore>(state, archives().cards[int(fill)]);
}

void BM_SlipArchive(benchmark::State& state, Fill fill)
{
    ScanArchive<TSchedaBollettino>(state, archives().slips[int(fill)]);
}

} // namespace

BENCHMARK_CAPTURE(BM_CardArchive, typical, Fill::Typical)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CardArchive, full, Fill::Full)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SlipArchive, typical, Fill::Typical)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SlipArchive, full, Fill::Full)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
