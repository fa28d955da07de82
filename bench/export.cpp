// The spreadsheet exports on 100,000 records, against the disk's own pace.
// Each iteration times, side by side:
//   plain  - the archive read in 64 KiB blocks, nothing decoded;
//   grid   - the export window's grid filled from the archive;
//   write  - the grid written as the spreadsheet document, on disk;
//   floor  - as many bytes as the document holds written to the same folder
//            in one buffered write, with its sync.
// Counters give each in milliseconds, export_vs_floor (grid and write over
// the floor) and export_vs_plain (grid and write over the plain read).

#include "core/addressbook/cardexport.h"
#include "core/platform/fileio.h"
#include "core/slips/slipexport.h"
#include "samples.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace samples;

// One buffered write of size bytes and its sync, as a file written whole.
void floorWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        std::abort();
    fileio::Sync(int(file.handle()), path);
}

template <typename Rec, typename RowOf>
void ExportCase(benchmark::State& state, const ExportSheet& sheet, RowOf rowOf)
{
    QTemporaryDir dir;
    const QString archive = writeArchive<Rec>(dir.path(), QStringLiteral("archive"), Fill::Typical);
    const QString document = dir.filePath(sheet.fileName);
    const QString floorPath = dir.filePath(QStringLiteral("floor.bin"));
    double plain = 0, grid = 0, write = 0, floor = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plainRead(archive));
        const auto t1 = Clock::now();
        ExportGrid model(sheet.columns);
        if (model.Load(ArchiveFlow<Rec>(archive), rowOf) != ArchiveOutcome::Reachable)
            std::abort();
        const auto t2 = Clock::now();
        WriteSpreadsheet(document, sheet.sheetName, model.Header(), model);
        const auto t3 = Clock::now();
        bytes = QFileInfo(document).size();
        const QByteArray same(bytes, 'x');
        const auto t4 = Clock::now();
        floorWrite(floorPath, same);
        const auto t5 = Clock::now();
        plain += seconds(t0, t1);
        grid += seconds(t1, t2);
        write += seconds(t2, t3);
        floor += seconds(t4, t5);
        state.SetIterationTime(seconds(t1, t3));
    }
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["grid_ms"] = grid / n * 1e3;
    state.counters["write_ms"] = write / n * 1e3;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["export_vs_floor"] = (grid + write) / floor;
    state.counters["export_vs_plain"] = (grid + write) / plain;
    state.counters["document_MB"] = double(bytes) / 1e6;
}

void BM_CardExport(benchmark::State& state)
{
    ExportCase<TSchedaEsecutore>(state, CardExportSheet(), CardExportRow);
}

void BM_SlipExport(benchmark::State& state)
{
    ExportCase<TSchedaBollettino>(state, SlipExportSheet(), SlipExportRow);
}

} // namespace

BENCHMARK(BM_CardExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
