#pragma once
// Simulated kills: the file layer's step hook stops the program at a chosen
// step that changes a file, after a chosen number of its bytes reach the file.
#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <utility>
#include <vector>

struct FileStepSeen {
    fileio::Step step;
    QString path;
    qint64 bytes;
};

// Sets a file-layer hook for the life of the object.
template <typename Hook, void (*Set)(Hook)>
class HookScope {
public:
    explicit HookScope(Hook hook) { Set(std::move(hook)); }
    ~HookScope() { Set({}); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
};
using StepHookScope = HookScope<fileio::StepHook, &fileio::SetStepHookForTests>;
using FaultHookScope = HookScope<fileio::FaultHook, &fileio::SetFaultHookForTests>;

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

// An I/O error at a step of a kind on an archive, its journal or its folder,
// once: what a failing disk or a full one does to one save.
struct OneFault {
    enum class On { Archive, Journal, Folder };
    fileio::Step step;
    int error;
    qint64 bytes = 0; // of a write, reaching the file before the error
    On on = On::Archive;
    int nth = 1; // the step of that kind on that path that fails, from 1
};

// Where an append meets a failing disk: its journal's flush, the write, a
// short write on a full disk, the flush and the removal of its journal.
inline const OneFault kSaveFaults[] = {{fileio::Step::Flush, EIO, 0, OneFault::On::Journal},
                                       {fileio::Step::Write, EIO},
                                       {fileio::Step::Write, ENOSPC, 1320},
                                       {fileio::Step::Flush, EIO},
                                       {fileio::Step::Remove, EIO, 0, OneFault::On::Journal}};

// The fault, once, on the archive at path; when cutBackFails, every cut of
// the archive back to a length fails too, as a disk failing twice in a row does.
class OneFaultScope {
public:
    OneFaultScope(const QString& path, OneFault fault, bool cutBackFails = false)
        : scope_([this, path, fault, cutBackFails](fileio::Step step, const QString& at,
                                                   qint64) -> std::optional<fileio::Fault> {
              if (cutBackFails && step == fileio::Step::Truncate && at == path)
                  return fileio::Fault{EIO};
              const QString on = fault.on == OneFault::On::Archive   ? path
                                 : fault.on == OneFault::On::Journal ? path + QStringLiteral("-journal")
                                                                     : QFileInfo(path).absolutePath();
              if (spent_ || step != fault.step || at != on || ++seen_ < fault.nth)
                  return std::nullopt;
              spent_ = true;
              return fileio::Fault{fault.error, fault.bytes};
          })
    {
    }
    // Whether the fault was met.
    bool spent() const { return spent_; }

private:
    bool spent_ = false;
    int seen_ = 0;
    FaultHookScope scope_;
};
