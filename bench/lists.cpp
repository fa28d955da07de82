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
// The list of the card search with no filter, over 100,000 and 1,000,000
// cards, is printed to a file: what the user waits for from the print
// dialog's OK to the complete file, and the peak memory of the process, each
// beside the search alone, the way it was printed before, and Qt's own PDF
// writer drawing the same lines.
#include "core/addressbook/cardline.h"
#include "core/platform/formats.h"
#include "core/platform/listcore.h"
#include "core/platform/listmodel.h"
#include "core/platform/report/render.h"
#include "core/reports/listreport.h"
#include "core/slips/slipselection.h"
#include "samples.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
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

// The list of the card search printed to a file, from the print dialog's OK
// to the complete file, each measurement in a process of its own so that
// peak memories do not mix. Every process first fills the list as the
// search window does (scan, lines, sort, model); then:
//   search - nothing more: the memory the list window holds;
//   after  - the list window's Stampa as the program does it: the report
//            filled and laid out before the dialog, then, from OK, the pages
//            painted straight into the file (PrintToFile);
//   before - the same before pages were streamed: every page made and
//            copied before the dialog, then, from OK, all painted into memory
//            and rewritten uncompressed (WritePdf, the card PDF's form);
//   floor  - Qt alone: QPdfWriter on the file, each line drawn with plain
//            QPainter::drawText, as many lines a page as the list report.
// A child prints its figures as "name=value" pairs on one line.
namespace {

constexpr char kChildFlag[] = "--print-child";
const QString kListTitle = QStringLiteral("Riepilogo beneficiari ed esecutori");

// A figure of this process's memory from /proc/self/status, in bytes:
// "VmHWM:" its peak resident memory, "VmRSS:" what is resident now.
double residentBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line; !(line = status.readLine()).isEmpty();)
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Starts the peak anew from what is resident now, so that the peak of the
// printing is not hidden under the search's own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The list report's lines drawn by Qt alone: title band and line pitch as the
// report has them, one drawText a line.
void floorPrint(const QStringList& lines, const QString& path)
{
    constexpr double kMargin = 10, kTitle = 8, kPitch = 12.822 * 25.4 / 96, kBottom = 200;
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    const double dots = writer.resolution() / 25.4;
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Courier New"), 8));
    double y = kMargin + kTitle;
    for (const QString& line : lines) {
        if (y + kPitch > kBottom) {
            writer.newPage();
            y = kMargin;
        }
        painter.drawText(QPointF((kMargin + 3) * dots, (y + kPitch * 0.8) * dots), line);
        y += kPitch;
    }
}

int printChild(const QString& what, const QString& archivePath, const QString& pdf)
{
    ListLinesModel model;
    const auto t0 = Clock::now();
    const qsizetype listed = fill(kAllCards, archivePath, model).count;
    const auto t1 = Clock::now();
    const double searchPeak = residentBytes("VmHWM:");
    const double withList = residentBytes("VmRSS:");
    auto t2 = t1, t3 = t1;
    int pages = 0;
    double atOk = 0;
    if (what == QLatin1String("after")) {
        Report report = ListReport(QStringLiteral("Riepilogo schede"));
        FillListReport(report, kListTitle, model.lines());
        report.Prepare();
        const PreparedReport prepared = PagesToPrint(report);
        pages = prepared.PageCount();
        atOk = residentBytes("VmRSS:");
        resetPeak();
        t2 = Clock::now();
        PrintToFile(prepared, pdf, kListTitle);
        t3 = Clock::now();
    } else if (what == QLatin1String("before")) {
        Report report = ListReport(QStringLiteral("Riepilogo schede"));
        FillListReport(report, kListTitle, model.lines());
        report.Prepare();
        const std::vector<PreparedPage> every = report.PreparedPages();
        pages = int(every.size());
        atOk = residentBytes("VmRSS:");
        resetPeak();
        t2 = Clock::now();
        WritePdf(every, pdf, PdfInfo{kListTitle, {}, {}, {}});
        t3 = Clock::now();
    } else if (what == QLatin1String("floor")) {
        atOk = residentBytes("VmRSS:");
        resetPeak();
        t2 = Clock::now();
        floorPrint(model.lines(), pdf);
        t3 = Clock::now();
    }
    const double printPeak = atOk > 0 ? residentBytes("VmHWM:") : 0;
    const qint64 fileBytes = QFileInfo(pdf).size();
    QFile::remove(pdf);
    printf("search_s=%.6f dialog_s=%.6f ok_to_file_s=%.6f peak_bytes=%.0f with_list_bytes=%.0f at_ok_bytes=%.0f "
           "print_peak_bytes=%.0f file_bytes=%lld pages=%d listed=%lld\n",
           seconds(t0, t1), seconds(t1, t2), seconds(t2, t3), std::max(searchPeak, printPeak), withList, atOk,
           printPeak, (long long)fileBytes, pages, (long long)listed);
    return 0;
}

using Figures = QHash<QString, double>;

// One measurement in a fresh process.
Figures runChild(const QString& what, const QString& archivePath, const QString& pdf)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildFlag), what, archivePath, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        fprintf(stderr, "the %s measurement failed\n", qPrintable(what));
        std::abort();
    }
    Figures figures;
    for (const QByteArray& pair : child.readAllStandardOutput().trimmed().split(' ')) {
        const qsizetype at = pair.indexOf('=');
        figures.insert(QString::fromLatin1(pair.left(at)), pair.mid(at + 1).toDouble());
    }
    return figures;
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Whether this machine has the memory the old way takes for count lines
// (about 11 KB a line), with room to spare for everything else.
bool roomForBefore(qsizetype count)
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (QByteArray line; !(line = meminfo.readLine()).isEmpty();)
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toDouble() * 1024 > double(count) * 16e3;
    return false;
}

void CardListPrintToFile(benchmark::State& state, const QString& archivePath)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    std::map<QString, std::vector<Figures>> runs;
    bool before = true;
    for (auto _ : state) {
        for (const char* what : {"search", "after", "before", "floor"}) {
            const QString name = QLatin1String(what);
            if (name == QLatin1String("before") && !(before = roomForBefore(qsizetype(state.range(0)))))
                continue;
            runs[name].push_back(runChild(name, archivePath, pdf));
        }
        state.SetIterationTime(runs[QStringLiteral("after")].back().value(QStringLiteral("ok_to_file_s")));
    }
    auto median = [&runs](const char* what, const char* figure) {
        std::vector<double> values;
        for (const Figures& f : runs[QLatin1String(what)])
            values.push_back(f.value(QLatin1String(figure)));
        return values.empty() ? std::nan("") : medianOf(values);
    };
    const double lines = median("search", "listed");
    const double listPeak = median("search", "peak_bytes");
    for (const char* what : {"after", "before", "floor"}) {
        const std::string w = what;
        state.counters[w + "_ok_to_file_ms"] = median(what, "ok_to_file_s") * 1e3;
        state.counters[w + "_peak_MB"] = median(what, "peak_bytes") / 1e6;
        state.counters[w + "_B_per_line"] = (median(what, "peak_bytes") - listPeak) / lines;
        // What the process holds at OK beyond the list: the report laid out.
        state.counters[w + "_held_B_per_line"] =
            (median(what, "at_ok_bytes") - median(what, "with_list_bytes")) / lines;
        // Above what the process held at OK: the printing's own memory.
        state.counters[w + "_print_B_per_line"] =
            (median(what, "print_peak_bytes") - median(what, "at_ok_bytes")) / lines;
        state.counters[w + "_file_MB"] = median(what, "file_bytes") / 1e6;
    }
    state.counters["after_dialog_ms"] = median("after", "dialog_s") * 1e3;
    state.counters["before_dialog_ms"] = median("before", "dialog_s") * 1e3;
    state.counters["search_ms"] = median("search", "search_s") * 1e3;
    state.counters["search_peak_MB"] = listPeak / 1e6;
    state.counters["after_peak_vs_search"] = median("after", "peak_bytes") / listPeak;
    state.counters["after_vs_before"] = median("after", "ok_to_file_s") / median("before", "ok_to_file_s");
    state.counters["after_vs_floor"] = median("after", "ok_to_file_s") / median("floor", "ok_to_file_s");
    state.counters["pages"] = median("after", "pages");
    state.counters["listed"] = lines;
    if (!before)
        state.SetLabel("before skipped: not enough free memory");
}

void BM_CardListPrintToFile(benchmark::State& state)
{
    CardListPrintToFile(state, state.range(0) == kRecords ? archive<cardArchive, kRecords>()
                                                          : archive<cardArchive, kMillion>());
}

} // namespace

BENCHMARK(BM_CardSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlipLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CardSearchGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SlipSearchGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardListPrintToFile)->Arg(kRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardListPrintToFile)->Arg(kMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // The list report measures its text with the fonts of the machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        return printChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
