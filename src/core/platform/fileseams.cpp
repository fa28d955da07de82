/*
 * Keeps the file layer's test hooks, the slow-disk stall and the skip-flushes flag in statics that
 * only the Set…ForTests calls change, and answers the layer's own questions through the seam
 * functions. StopAt and FaultAt ask the hooks and keep the bytes they answer within the step's
 * own. Pass asks both before a step without bytes, failing it at once on a fault that is not done,
 * and ReportDone raises a done fault once the step has run.
 */
#include "core/platform/fileseams.h"

#include "core/platform/fileio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace fileio {

namespace {

// A function-local static, built at its first use, so setting or asking a hook does not depend on
// the order in which statics are built.
StepHook& stepHook()
{
    static StepHook hook;
    return hook;
}

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

std::function<void(const QString&)>& slowDisk()
{
    static std::function<void(const QString&)> stall;
    return stall;
}

std::atomic<bool> syncsSkipped{false};

} // namespace

void SetStepHookForTests(StepHook hook)
{
    stepHook() = std::move(hook);
}

void SetFaultHookForTests(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void SetSlowDiskForTests(std::function<void(const QString& path)> stall)
{
    slowDisk() = std::move(stall);
}

void SetSyncsSkippedForTests(bool skipped)
{
    syncsSkipped = skipped;
}

namespace seam {

std::optional<qint64> StopAt(Step step, const QString& path, qint64 bytes)
{
    if (!stepHook())
        return std::nullopt;
    const std::optional<qint64> cut = stepHook()(step, path, bytes);
    if (!cut)
        return std::nullopt;
    // A hook answering 500 for a 100-byte write gets 100; one answering -3 gets 0.
    return std::clamp<qint64>(*cut, 0, bytes);
}

void StopIfAsked(Step step, const QString& path)
{
    // Any answer stops the step, 0 included: the optional holds a value, and it is not read as a
    // count.
    if (StopAt(step, path, 0))
        throw Stopped{};
}

std::optional<Fault> FaultAt(Step step, const QString& path, qint64 bytes)
{
    if (!faultHook())
        return std::nullopt;
    std::optional<Fault> fault = faultHook()(step, path, bytes);
    if (fault)
        fault->bytes = fault->done ? bytes : std::clamp<qint64>(fault->bytes, 0, bytes);
    return fault;
}

std::optional<Fault> Pass(Step step, const QString& path, IoError::Op op)
{
    StopIfAsked(step, path);
    const std::optional<Fault> fault = FaultAt(step, path, 0);
    if (fault && !fault->done)
        Fail(op, path, fault->error);
    return fault;
}

void ReportDone(const std::optional<Fault>& fault, IoError::Op op, const QString& path)
{
    if (fault)
        Fail(op, path, fault->error);
}

int Open(const QString& path, const std::function<int(const QString&)>& open)
{
    const std::optional<Fault> fault = FaultAt(Step::Open, path, 0);
    if (fault && !fault->done) {
        errno = fault->error;
        return -1;
    }
    const int fd = open(path);
    // A done fault lets the open create or open the file, then closes it and answers -1 all the
    // same.
    if (fd >= 0 && fault) {
        CloseFile(fd);
        errno = fault->error;
        return -1;
    }
    return fd;
}

bool SyncsSkipped()
{
    return syncsSkipped;
}

const std::function<void(const QString& path)>& SlowDisk()
{
    return slowDisk();
}

} // namespace seam

} // namespace fileio
