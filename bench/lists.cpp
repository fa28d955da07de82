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

#include "core/addressbook/cardline.h"
#include "core/platform/listcore.h"
#include "core/platform/formats.h"
#include "core/platform/listmodel.h"
#include "core/slips/slipselection.h"
#include "samples.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["search_ms"] = search / n * 1e3;
    state.counters["filtered_ms"] = filtered / n * 1e3;
    state.counters["find_ms"] = find / n * 1e3;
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
BENCHMARK(BM_SlipSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipExpired)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
