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

#include "addressbook/schedaesecutore.h"
#include "slips/schedabollettino.h"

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

constexpr int kRecords = 100000;

enum class Fill { Typical, Full };

// Characters a real card or slip holds in each field, about.
constexpr int kTypicalCard[39] = {18, 2, 2, 2, 10, 2, 1, 12, 20, 2, 10, 5, 15, 10, 10, 10, 0, 24, 16, 16,
                                  5,  11, 27, 16, 9, 15, 10, 10, 12, 40, 20, 30, 2, 45, 0, 0, 20, 0, 0};
constexpr int kTypicalSlip[25] = {3, 2, 24, 2, 6, 12, 25, 30, 40, 20, 18, 20, 5,
                                  10, 10, 10, 30, 20, 2, 45, 0, 0, 20, 0, 0};

template <typename Rec>
int typicalLength(int field);
template <>
int typicalLength<TSchedaEsecutore>(int field)
{
    return kTypicalCard[field];
}
template <>
int typicalLength<TSchedaBollettino>(int field)
{
    return kTypicalSlip[field];
}

// Texts with accented letters and the euro sign, so that the whole code page
// table is in use; lengths vary from record to record.
template <typename Rec>
Rec sampleRecord(int i, Fill fill)
{
    static const QString words = QString::fromUtf16(
        u"Via Garibaldi 12, Forl\u00ec - quota associativa \u20AC 25,00 - pi\u00f9 volte citt\u00e0 ");
    Rec rec;
    for (int f = 0; f < Rec::kFieldCount; ++f) {
        const auto field = typename Rec::Field(f);
        const int room = Rec::Room(field);
        const unsigned spread = unsigned(i) * 2654435761u + unsigned(f) * 40503u;
        const int length = fill == Fill::Full
                               ? int(spread % unsigned(room + 1))
                               : std::min(room, typicalLength<Rec>(f) * int(75 + spread % 51) / 100);
        QString text;
        while (text.size() < length)
            text += words;
        text.truncate(length);
        // Keep the ends non-blank so that the stored length is the one chosen.
        if (length > 0) {
            text[0] = QLatin1Char('A');
            text[length - 1] = QLatin1Char('Z');
        }
        rec.Set(field, text);
    }
    return rec;
}

template <typename Rec>
QString writeArchive(const QString& folder, const QString& name, Fill fill)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    // A few distinct records repeated: writing is not what is measured.
    constexpr int kDistinct = 97;
    QByteArray block;
    for (int i = 0; i < kDistinct; ++i)
        block.append(sampleRecord<Rec>(i, fill).raw().data(), Rec::kSize);
    for (int i = 0; i < kRecords; ++i)
        file.write(block.constData() + qsizetype(i % kDistinct) * Rec::kSize, Rec::kSize);
    file.close();
    return path;
}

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

qint64 plainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    static char buffer[64 * 1024];
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer, sizeof buffer)) > 0;)
        total += got;
    benchmark::DoNotOptimize(buffer);
    return total;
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
