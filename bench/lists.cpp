// The list windows on a large archive, against a plain read of the same file.
// The card archive holds 100,000 cards with names of their own; each
// iteration times, side by side:
//   plain    - the file read in 64 KiB blocks, nothing decoded;
//   search   - the search with no filter: scan, lines, sort, model filled;
//   filtered - the same with two filters in use;
//   find     - one quick-find press that tests every line and wraps round.
// Counters give each in milliseconds and as a ratio to the plain read.
// Other lists add their own case with ListCase (one line source each).
// The slip archive holds 100,000 slips of one year, four in five unpaid and
// most of those due: the slip search (with no filter and with two) and the
// expired list (its "filtered" case is the unpaid list).
// The list report of the card search with no filter is timed beside that
// search: every page laid out, ready to print, and the memory it holds
// against the characters of the lines themselves.

#include "core/addressbook/cardline.h"
#include "core/platform/listcore.h"
#include "core/platform/formats.h"
#include "core/platform/listmodel.h"
#include "core/reports/listreport.h"
#include "core/slips/slipselection.h"
#include "samples.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace samples;
using Clock = std::chrono::steady_clock;

// What a list window does for its archive: fill lines, all of them or with
// its filters in use.
struct ListSource {
    QString path;
    std::function<void(QStringList&)> all;
    std::function<void(QStringList&)> filtered;
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A time summed over the iterations, as milliseconds each.
void millisecondsEach(benchmark::State& state, const char* counter, double totalSeconds)
{
    state.counters[counter] = totalSeconds / double(state.iterations()) * 1e3;
}

// Lines found, sorted and handed to the model, as a list window shows them.
qsizetype fill(const std::function<void(QStringList&)>& source, ListLinesModel& model)
{
    QStringList lines;
    source(lines);
    SortListLines(lines);
    const qsizetype n = lines.size();
    model.setLines(std::move(lines));
    return n;
}

void ListCase(benchmark::State& state, const ListSource& source)
{
    double plain = 0, search = 0, filtered = 0, find = 0;
    qsizetype listed = 0, matched = 0;
    for (auto _ : state) {
        ListLinesModel model;
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plainRead(source.path));
        const auto t1 = Clock::now();
        listed = fill(source.all, model);
        const auto t2 = Clock::now();
        ListLinesModel few;
        matched = fill(source.filtered, few);
        const auto t3 = Clock::now();
        // A text that no line holds, searched again from the middle line:
        // every line is tested once, round to the current one.
        QString remembered = QStringLiteral("zebra");
        const QuickFindResult r = QuickFind(model.lines(), int(listed / 2), remembered, remembered);
        const auto t4 = Clock::now();
        benchmark::DoNotOptimize(r.current);
        plain += seconds(t0, t1);
        search += seconds(t1, t2);
        filtered += seconds(t2, t3);
        find += seconds(t3, t4);
        state.SetIterationTime(seconds(t1, t2));
    }
    millisecondsEach(state, "plain_ms", plain);
    millisecondsEach(state, "search_ms", search);
    millisecondsEach(state, "filtered_ms", filtered);
    millisecondsEach(state, "find_ms", find);
    state.counters["search_vs_plain"] = search / plain;
    state.counters["filtered_vs_plain"] = filtered / plain;
    state.counters["find_vs_plain"] = find / plain;
    state.counters["listed"] = double(listed);
    state.counters["matched"] = double(matched);
}

// Names of their own, so that the sort has real work: surname, first name
// and a number, in mixed letter case.
const char* const kSurnames[] = {"Rossi", "BIANCHI", "Esposito", "ROMANO", "colombo", "Ricci", "MARINO", "Greco",
                                 "BRUNO", "Gallo", "Conti", "DE LUCA", "Mancini", "COSTA", "Giordano", "Rizzo"};
const char* const kNames[] = {"MARIO", "Anna", "LUCA", "Giulia", "PAOLO", "Sara", "MARCO", "elena", "ROBERTO"};

QString cardArchive(const QString& folder)
{
    return writeArchive<TSchedaEsecutore>(folder, QStringLiteral("Esecutori.pro"), Fill::Typical,
                                          [](TSchedaEsecutore& card, int i) {
                                              const unsigned h = unsigned(i) * 2654435761u;
                                              card.Set(CardField::Esecutore,
                                                       QStringLiteral("%1 %2 %3")
                                                           .arg(QLatin1String(kSurnames[h % 16]),
                                                                QLatin1String(kNames[(h >> 8) % 9]))
                                                           .arg(h % 100000));
                                              card.Set(CardField::CCP, QString::number(10000000 + h % 90000000));
                                          });
}

struct CardLists {
    QTemporaryDir dir;
    QString path = cardArchive(dir.path());
};

const CardLists& cardLists()
{
    static const auto made = std::make_unique<CardLists>();
    return *made;
}

void BM_CardSearch(benchmark::State& state)
{
    const QString path = cardLists().path;
    std::array<QString, kCardFilters> two;
    two[0] = QStringLiteral("ros");  // name
    two[7] = QStringLiteral("1");    // account
    const CardFilters none({}), chosen(two);
    ListCase(state, ListSource{path, [&](QStringList& lines) { SearchCardLines(path, none, lines); },
                               [&](QStringList& lines) { SearchCardLines(path, chosen, lines); }});
}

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
    const QString path = cardLists().path;
    const CardFilters none({});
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
        listed = fill([&](QStringList& lines) { SearchCardLines(path, none, lines); }, model);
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
    millisecondsEach(state, "search_ms", search);
    millisecondsEach(state, "report_ms", report);
    state.counters["report_vs_search"] = report / search;
    state.counters["lines_MB"] = characters / 1e6;
    state.counters["report_MB"] = held / 1e6;
    state.counters["report_KB_per_page"] = held / 1e3 / double(pages);
    state.counters["pages"] = double(pages);
    state.counters["listed"] = double(listed);
}

// Accounts, payers and due dates of their own, so that the sort, the
// filters and the date test have real work.
QString slipArchive(const QString& folder)
{
    return writeArchive<TSchedaBollettino>(folder, QStringLiteral("2024.bol"), Fill::Typical,
                                           [](TSchedaBollettino& slip, int i) {
                                               const unsigned h = unsigned(i) * 2654435761u;
                                               slip.Set(SlipField::CCP, QString::number(10000 + h % 90000));
                                               slip.Set(SlipField::Esecutore,
                                                        QStringLiteral("%1 %2")
                                                            .arg(QLatin1String(kSurnames[h % 16]),
                                                                 QLatin1String(kNames[(h >> 8) % 9])));
                                               slip.Set(SlipField::DataScade, QStringLiteral("%1/%2/2024")
                                                                                  .arg(1 + (h >> 4) % 28, 2, 10, QLatin1Char('0'))
                                                                                  .arg(1 + (h >> 12) % 12, 2, 10, QLatin1Char('0')));
                                               slip.Set(SlipField::Intero, QStringLiteral("%1,%2")
                                                                               .arg(h % 5000)
                                                                               .arg((h >> 16) % 100, 2, 10, QLatin1Char('0')));
                                               slip.Set(SlipField::Saldato, FlagText((h >> 20) % 5 == 0));
                                           });
}

struct SlipLists {
    QTemporaryDir dir;
    QString path = slipArchive(dir.path());
};

const SlipLists& slipLists()
{
    static const auto made = std::make_unique<SlipLists>();
    return *made;
}

void BM_SlipSearch(benchmark::State& state)
{
    const QString path = slipLists().path;
    std::array<QString, kSlipFilters> two;
    two[2] = QStringLiteral("ros");     // payer
    two[6] = QStringLiteral("/2024");   // due date
    const SlipFilters none({}), chosen(two);
    ListCase(state, ListSource{path, [&](QStringList& lines) { SearchSlipLines(path, none, lines); },
                               [&](QStringList& lines) { SearchSlipLines(path, chosen, lines); }});
}

void BM_SlipExpired(benchmark::State& state)
{
    SetProgramFormatSettings();
    const QString path = slipLists().path;
    const QDate today(2024, 10, 15);
    ListCase(state, ListSource{path, [&](QStringList& lines) { SlipListLines(path, SlipList::Expired, today, lines); },
                               [&](QStringList& lines) { SlipListLines(path, SlipList::Unpaid, today, lines); }});
}

} // namespace

BENCHMARK(BM_CardSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CardListReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipExpired)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
