// Start-up: a fresh process from its start to the first painted password
// window, beside two floors from a program that links Qt Widgets alone: a bare
// window of the same flags and size, and the same window with one text label
// (drawing any text loads the font database). Each iteration starts the three
// in turn and waits for each to end; counters give the medians over all
// iterations in milliseconds and their ratios to the bare window. The windows
// go to the X server of DISPLAY when it is set, and are headless
// (QT_QPA_PLATFORM=offscreen) otherwise.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from starting the program with args to its end.
double timedRun(const char* program, std::vector<const char*> args)
{
    args.insert(args.begin(), program);
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, const_cast<char* const*>(args.data()), environ) != 0)
        std::abort();
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUp(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    const bool x = display && *display;
    setenv("QT_QPA_PLATFORM", x ? "xcb" : "offscreen", 1);
    state.SetLabel(x ? "X server" : "headless");
    QTemporaryDir folder;
    const QByteArray path = folder.path().toLocal8Bit();
    std::vector<double> program, bare, label;
    for (auto _ : state) {
        program.push_back(timedRun(STARTUP_PROBE, {"versalio", path.constData()}));
        bare.push_back(timedRun(STARTUP_FLOOR, {"bare"}));
        label.push_back(timedRun(STARTUP_FLOOR, {"label"}));
        state.SetIterationTime(program.back());
    }
    state.counters["program_ms"] = median(program) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["label_ms"] = median(label) * 1e3;
    state.counters["program_vs_bare"] = median(program) / median(bare);
    state.counters["label_vs_bare"] = median(label) / median(bare);
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

BENCHMARK_MAIN();
