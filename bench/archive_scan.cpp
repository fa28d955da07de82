// Reading every field of a large archive against reading its bytes alone.
// Each benchmark writes a 100,000-record archive in a temporary folder once,
// filled either as a real archive is (short names, most long fields empty or
// a line long: "typical") or with every field filled to a length spread over
// its whole room ("full"), then per iteration reads it three ways:
//   plain  - the file in 64 KiB blocks, nothing decoded (the disk's pace);
//   scan   - record by record through the archive, nothing decoded;
//   decode - record by record through the archive, every field read.
// Counters give MB/s of each, decode_vs_plain (time of the decoding scan over
// time of the plain read) and decode_vs_scan.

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
#include <type_traits>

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

template <typename Archive>
qint64 recordScan(const QString& path)
{
    Archive archive(path);
    qint64 total = 0;
    archive.ForEach([&](const auto& rec, qint64) {
        benchmark::DoNotOptimize(rec.raw().data());
        total += rec.kSize;
    });
    archive.Close();
    return total;
}

template <typename Archive>
qint64 decodingScan(const QString& path)
{
    Archive archive(path);
    qint64 characters = 0;
    archive.ForEach([&](const auto& rec, qint64) {
        using Rec = std::decay_t<decltype(rec)>;
        for (int f = 0; f < Rec::kFieldCount; ++f) {
            const QString text = rec.Get(typename Rec::Field(f));
            benchmark::DoNotOptimize(text.constData());
            characters += text.size();
        }
    });
    archive.Close();
    return characters;
}

template <typename Archive>
void ScanArchive(benchmark::State& state, const QString& path)
{
    using Clock = std::chrono::steady_clock;
    double plain = 0, scan = 0, decode = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bytes += plainRead(path);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(recordScan<Archive>(path));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(decodingScan<Archive>(path));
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
    ScanArchive<CardArchive>(state, archives().cards[int(fill)]);
}

void BM_SlipArchive(benchmark::State& state, Fill fill)
{
    ScanArchive<SlipArchive>(state, archives().slips[int(fill)]);
}

} // namespace

BENCHMARK_CAPTURE(BM_CardArchive, typical, Fill::Typical)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_CardArchive, full, Fill::Full)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SlipArchive, typical, Fill::Typical)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SlipArchive, full, Fill::Full)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
