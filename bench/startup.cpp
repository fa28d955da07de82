// Start-up: a fresh process from its start to its password window's first
// frame on the screen (under an X server, once the server has it; headless,
// once it is painted), beside two floors from a program that links Qt Widgets
// alone, timed to the same moment: a bare window of the same flags and size,
// and the same window with one text label (drawing any text loads the font
// database). Each iteration starts the three in turn and waits for each to
// end; counters give the medians over all iterations in milliseconds and
// their ratios to the bare window. The windows go to the X server of DISPLAY
// when it is set, and are headless (QT_QPA_PLATFORM=offscreen) otherwise.
#include "firstframe.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
static_assert(std::is_same_v<Clock::duration, std::chrono::nanoseconds>);

// Where a probe finds the write end of the pipe that its first frame's moment goes down.
constexpr int kFrameFd = 3;

// Seconds from starting the program with args to its first frame on the
// screen, the moment it writes to the descriptor of kFirstFrameFd before it
// ends; how long ending takes is not counted. The clocks of the two processes
// are one: the system's monotonic clock.
double timedRun(const char* program, std::vector<const char*> args)
{
    args.insert(args.begin(), program);
    args.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        std::abort();
    // Both ends clear of the probe's number, which the write end is given.
    const int ends[2] = {::fcntl(pipeEnds[0], F_DUPFD_CLOEXEC, kFrameFd + 1),
                         ::fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, kFrameFd + 1)};
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    if (ends[0] < 0 || ends[1] < 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kFrameFd);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, const_cast<char* const*>(args.data()), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::int64_t shown = 0;
    const bool told = ::read(ends[0], &shown, sizeof shown) == ssize_t(sizeof shown);
    ::close(ends[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !told)
        std::abort();
    return std::chrono::duration<double>(Clock::time_point(std::chrono::nanoseconds(shown)) - start).count();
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
    // An X server resets itself whenever its last client leaves, and the
    // next client waits for that: some 12 ms on Xvfb, alike for the three
    // and none of it the program's. The bench stays connected throughout, as
    // a desktop's own clients do, so no start waits for a reset.
    xcb_connection_t* const server = x ? xcb_connect(nullptr, nullptr) : nullptr;
    if (server && xcb_connection_has_error(server))
        std::abort();
    setenv(kFirstFrameFd, std::to_string(kFrameFd).c_str(), 1);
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
    if (server)
        xcb_disconnect(server);
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

BENCHMARK_MAIN();
