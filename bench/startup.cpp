// Start-up: a fresh process from its start to the first painted password
// window, beside a bare window of the same flags in a process of the same
// build, in the same run. Each iteration starts the two in turn (headless,
// QT_QPA_PLATFORM=offscreen) and waits for each to end; counters give the
// medians over all iterations in milliseconds and their ratio.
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

// Seconds from starting the probe with args to its end.
double timedRun(std::vector<const char*> args)
{
    args.insert(args.begin(), STARTUP_PROBE);
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, STARTUP_PROBE, nullptr, nullptr, const_cast<char* const*>(args.data()), environ) != 0)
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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir folder;
    const QByteArray path = folder.path().toLocal8Bit();
    std::vector<double> program, bare;
    for (auto _ : state) {
        program.push_back(timedRun({"versalio", path.constData()}));
        bare.push_back(timedRun({"bare"}));
        state.SetIterationTime(program.back());
    }
    state.counters["program_ms"] = median(program) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["program_vs_bare"] = median(program) / median(bare);
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

BENCHMARK_MAIN();
