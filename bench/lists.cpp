// The list windows on large archives, against a plain read of the same file.
// The card archives hold cards with names of their own, the slip archives
// slips of one year, four in five unpaid and most of those due.
//
// On 100,000 records each iteration times, side by side, a plain read of the
// file in 64 KiB blocks (nothing decoded), the list filled two ways (scan,
// lines, sort, model filled) and one quick-find press that tests every line
// and wraps round. Counters name the two fills after what they list: the
// searches with no filter ("all") and with two ("two_filters"), the expired
// and the unpaid lists; each in milliseconds and as a ratio to the plain read.
//
// The growth cases run the search with no filter over 100,000 and over
// 1,000,000 records in turn and give the ratio of the two, for the whole
// search and for its sort alone: what grows faster than the list.
//
// The list report of the card search with no filter is timed beside that
// search: every page laid out, ready to print, and the memory it holds
// against the characters of the lines themselves.
#include "core/addressbook/cardline.h"
#include "core/platform/formats.h"
#include "core/platform/listcore.h"
#include "core/platform/listmodel.h"
#include "core/reports/listreport.h"
#include "core/slips/slipselection.h"
#include "samples.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

using namespace samples;

constexpr int kMillion = 1000000;

// One way a list window fills its lines from its archive, and what the
// counters call it.
struct ListFill {
    const char* name;
    std::function<void(const QString& path, QStringList&)> lines;
};

// The times of one list filled as a window shows it.
struct Filled {
    double lines = 0; // scan and lines
    double sort = 0;
    double model = 0;
    qsizetype count = 0;
    double total() const { return lines + sort + model; }
};

Filled fill(const ListFill& how, const QString& path, ListLinesModel& model)
{
    Filled f;
    QStringList lines;
    const auto t0 = Clock::now();
    how.lines(path, lines);
    const auto t1 = Clock::now();
    SortListLines(lines);
    const auto t2 = Clock::now();
    f.count = lines.size();
    model.setLines(std::move(lines));
    const auto t3 = Clock::now();
    f.lines = seconds(t0, t1);
    f.sort = seconds(t1, t2);
    f.model = seconds(t2, t3);
    return f;
}

std::string counter(const char* name, const char* what)
{
    return std::string(name) + what;
}

// Two fills of one list window on 100,000 records and a quick find round the
// first one's lines, beside a plain read of the archive.
void ListCase(benchmark::State& state, const QString& path, const ListFill& first, const ListFill& second)
{
    double plain = 0, one = 0, two = 0, find = 0;
    qsizetype oneLines = 0, twoLines = 0;
    for (auto _ : state) {
        ListLinesModel model;
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plainRead(path));
        const auto t1 = Clock::now();
        const Filled a = fill(first, path, model);
        ListLinesModel few;
        const Filled b = fill(second, path, few);
        const auto t2 = Clock::now();
        // A text that no line holds, searched again from the middle line:
        // every line is tested once, round to the current one.
        QString remembered = QStringLiteral("zebra");
        const QuickFindResult r = QuickFind(model.lines(), int(a.count / 2), remembered, remembered);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(r.current);
        plain += seconds(t0, t1);
        one += a.total();
        two += b.total();
        find += seconds(t2, t3);
        oneLines = a.count;
        twoLines = b.count;
        state.SetIterationTime(a.total());
    }
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters[counter(first.name, "_ms")] = one / n * 1e3;
    state.counters[counter(second.name, "_ms")] = two / n * 1e3;
    state.counters["quickfind_ms"] = find / n * 1e3;
    state.counters[counter(first.name, "_vs_plain")] = one / plain;
    state.counters[counter(second.name, "_vs_plain")] = two / plain;
    state.counters["quickfind_vs_plain"] = find / plain;
    state.counters[counter(first.name, "_lines")] = double(oneLines);
    state.counters[counter(second.name, "_lines")] = double(twoLines);
}

// The same fill over 100,000 and over 1,000,000 records, alternately.
void GrowthCase(benchmark::State& state, const QString& small, const QString& large, const ListFill& how)
{
    double total[2] = {}, sort[2] = {}, plain[2] = {};
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < 2; ++i) {
            const QString& path = i == 0 ? small : large;
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(plainRead(path));
            plain[i] += seconds(t0, Clock::now());
            ListLinesModel model;
            const Filled f = fill(how, path, model);
            total[i] += f.total();
            sort[i] += f.sort;
            iteration += f.total();
        }
        state.SetIterationTime(iteration);
    }
    const double n = double(state.iterations());
    state.counters[counter(how.name, "_100k_ms")] = total[0] / n * 1e3;
    state.counters[counter(how.name, "_1M_ms")] = total[1] / n * 1e3;
    state.counters[counter(how.name, "_1M_vs_100k")] = total[1] / total[0];
    state.counters["sort_100k_ms"] = sort[0] / n * 1e3;
    state.counters["sort_1M_ms"] = sort[1] / n * 1e3;
    state.counters["sort_1M_vs_100k"] = sort[1] / sort[0];
    state.counters["plain_1M_vs_100k"] = plain[1] / plain[0];
}

// Names of their own, so that the sort has real work: surname, first name
// and a number, in mixed letter case.
const char* const kSurnames[] = {"Rossi", "BIANCHI", "Esposito", "ROMANO",  "colombo", "Ricci", "MARINO",   "Greco",
                                 "BRUNO", "Gallo",   "Conti",    "DE LUCA", "Mancini", "COSTA", "Giordano", "Rizzo"};
const char* const kNames[] = {"MARIO", "Anna", "LUCA", "Giulia", "PAOLO", "Sara", "MARCO", "elena", "ROBERTO"};

QString cardArchive(const QString& folder, int count)
{
    return writeArchive<TSchedaEsecutore>(
        folder, QStringLiteral("Esecutori.pro"), samples::Fill::Typical,
        [](TSchedaEsecutore& card, int i) {
            const unsigned h = unsigned(i) * 2654435761u;
            card.Set(CardField::Esecutore,
                     QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(kSurnames[h % 16]), QLatin1String(kNames[(h >> 8) % 9]))
                         .arg(h % 100000));
            card.Set(CardField::CCP, QString::number(10000000 + h % 90000000));
        },
        count);
}

// Accounts, payers and due dates of their own, so that the sort, the
// filters and the date test have real work.
QString slipArchive(const QString& folder, int count)
{
    return writeArchive<TSchedaBollettino>(
        folder, QStringLiteral("2024.bol"), samples::Fill::Typical,
        [](TSchedaBollettino& slip, int i) {
            const unsigned h = unsigned(i) * 2654435761u;
            slip.Set(SlipField::CCP, QString::number(10000 + h % 90000));
            slip.Set(SlipField::Esecutore, QStringLiteral("%1 %2").arg(QLatin1String(kSurnames[h % 16]),
                                                                       QLatin1String(kNames[(h >> 8) % 9])));
            slip.Set(SlipField::DataScade, QStringLiteral("%1/%2/2024")
                                               .arg(1 + (h >> 4) % 28, 2, 10, QLatin1Char('0'))
                                               .arg(1 + (h >> 12) % 12, 2, 10, QLatin1Char('0')));
            slip.Set(SlipField::Intero,
                     QStringLiteral("%1,%2").arg(h % 5000).arg((h >> 16) % 100, 2, 10, QLatin1Char('0')));
            slip.Set(SlipField::Saldato, FlagText((h >> 20) % 5 == 0));
        },
        count);
}

// Each archive is written once, when a case first needs it, in a folder of
// its own that goes with the program.
template <QString (*write)(const QString&, int), int count>
const QString& archive()
{
    struct Made {
        QTemporaryDir dir;
        QString path = write(dir.path(), count);
    };
    static const auto made = std::make_unique<Made>();
    return made->path;
}

const ListFill kAllCards{
    "all", [](const QString& path, QStringList& lines) { SearchCardLines(path, CardFilters({}), lines); }};
const ListFill kAllSlips{
    "all", [](const QString& path, QStringList& lines) { SearchSlipLines(path, SlipFilters({}), lines); }};

void BM_CardSearch(benchmark::State& state)
{
    std::array<QString, kCardFilters> two;
    two[0] = QStringLiteral("ros"); // name
    two[7] = QStringLiteral("1");   // account
    const CardFilters chosen(two);
    ListCase(state, archive<cardArchive, kRecords>(), kAllCards,
             ListFill{"two_filters",
                      [&](const QString& path, QStringList& lines) { SearchCardLines(path, chosen, lines); }});
}

void BM_SlipSearch(benchmark::State& state)
{
    std::array<QString, kSlipFilters> two;
    two[2] = QStringLiteral("ros");   // payer
    two[6] = QStringLiteral("/2024"); // due date
    const SlipFilters chosen(two);
    ListCase(state, archive<slipArchive, kRecords>(), kAllSlips,
             ListFill{"two_filters",
                      [&](const QString& path, QStringList& lines) { SearchSlipLines(path, chosen, lines); }});
}

void BM_SlipLists(benchmark::State& state)
{
    SetProgramFormatSettings();
    const QDate today(2024, 10, 15);
    ListCase(state, archive<slipArchive, kRecords>(),
             ListFill{"expired", [&](const QString& path,
                                     QStringList& lines) { SlipListLines(path, SlipList::Expired, today, lines); }},
             ListFill{"unpaid", [&](const QString& path, QStringList& lines) {
                          SlipListLines(path, SlipList::Unpaid, today, lines);
                      }});
}

void BM_CardSearchGrowth(benchmark::State& state)
{
    GrowthCase(state, archive<cardArchive, kRecords>(), archive<cardArchive, kMillion>(), kAllCards);
}

void BM_SlipSearchGrowth(benchmark::State& state)
{
    GrowthCase(state, archive<slipArchive, kRecords>(), archive<slipArchive, kMillion>(), kAllSlips);
}

} // namespace

// Bytes the program has taken from the heap and not given back.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// The list as the search window shows it, then printed: title, every line
// in pages of its own, footer.
void BM_CardListReport(benchmark::State& state)
{
    const QString& path = archive<cardArchive, kRecords>();
    // Fonts are found once per program, not per report.
    {
        Report warm = ListReport(QStringLiteral("Riepilogo schede"));
        FillListReport(warm, QStringLiteral("Riepilogo"), {QStringLiteral("RIGA")});
        warm.Prepare();
    }
    double search = 0, report = 0, held = 0, characters = 0;
    size_t pages = 0;
    qsizetype listed = 0;
    for (auto _ : state) {
        ListLinesModel model;
        const auto t0 = Clock::now();
        listed = fill(kAllCards, path, model).count;
        const auto t1 = Clock::now();
        const double before = heapInUse();
        Report r = ListReport(QStringLiteral("Riepilogo schede"));
        FillListReport(r, QStringLiteral("Riepilogo beneficiari ed esecutori"), model.lines());
        r.Prepare();
        const auto t2 = Clock::now();
        held = heapInUse() - before;
        pages = r.PreparedPages().size();
        characters = 0;
        for (const QString& line : model.lines())
            characters += double(line.size()) * sizeof(QChar);
        search += seconds(t0, t1);
        report += seconds(t1, t2);
        state.SetIterationTime(seconds(t1, t2));
    }
    const double n = double(state.iterations());
    state.counters["search_ms"] = search / n * 1e3;
    state.counters["report_ms"] = report / n * 1e3;
    state.counters["report_vs_search"] = report / search;
    state.counters["lines_MB"] = characters / 1e6;
    state.counters["report_MB"] = held / 1e6;
    state.counters["report_KB_per_page"] = held / 1e3 / double(pages);
    state.counters["pages"] = double(pages);
    state.counters["listed"] = double(listed);
}

BENCHMARK(BM_CardSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CardSearchGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SlipSearchGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardListReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // The list report measures its text with the fonts of the machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
