#pragma once
// Simulated kills: the file layer's step hook stops the program at a chosen
// step that changes a file, after a chosen number of its bytes reach the file.
#include "core/platform/fileio.h"

#include <QString>

#include <utility>
#include <vector>

struct FileStepSeen {
    fileio::Step step;
    QString path;
    qint64 bytes;
};

// Sets the hook for the life of the object.
class StepHookScope {
public:
    explicit StepHookScope(fileio::StepHook hook) { fileio::SetStepHookForTests(std::move(hook)); }
    ~StepHookScope() { fileio::SetStepHookForTests({}); }
    StepHookScope(const StepHookScope&) = delete;
    StepHookScope& operator=(const StepHookScope&) = delete;
};

// The steps action takes that change a file, in order.
template <typename Action>
std::vector<FileStepSeen> StepsOf(Action&& action)
{
    std::vector<FileStepSeen> seen;
    StepHookScope scope([&](fileio::Step step, const QString& path, qint64 bytes) -> std::optional<qint64> {
        seen.push_back({step, path, bytes});
        return std::nullopt;
    });
    action();
    return seen;
}

// Runs action with a kill at its step number index (from 0) once bytes of
// that step reached the file; false when action ended before that step.
template <typename Action>
bool KilledAt(std::size_t index, qint64 bytes, Action&& action)
{
    std::size_t at = 0;
    StepHookScope scope([&](fileio::Step, const QString&, qint64) -> std::optional<qint64> {
        if (at++ == index)
            return bytes;
        return std::nullopt;
    });
    try {
        action();
    } catch (const fileio::Stopped&) {
        return true;
    }
    return false;
}

// The byte counts at which a kill cuts a step: before it, one byte in, part way,
// one byte short and all of it.
inline std::vector<qint64> CutsOf(const FileStepSeen& step)
{
    std::vector<qint64> cuts{0};
    if (step.step == fileio::Step::Write)
        for (const qint64 cut : {qint64(1), qint64(1320), step.bytes / 2, step.bytes - 1, step.bytes})
            if (cut > cuts.back() && cut <= step.bytes)
                cuts.push_back(cut);
    return cuts;
}
