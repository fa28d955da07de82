#pragma once
#include "core/platform/errors.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The test seams of the file layer: a kill or an I/O error at any step of a
// file, a slow disk, flushes skipped. The program sets none of them.
namespace fileio {

// A kill at a step that changes a file. When a hook is set, it is asked
// before every write, flush, truncation, removal and rename; it answers
// nothing to let the step run, or how many of the step's bytes reach the file
// (only a write has any) before the program stops there, which the step shows
// by throwing Stopped. Opens, reads and looks are asked only by the fault
// seam below.
// Stat is a look at a name (what stands there), FStat one at an open file
// (its size, which file it is, how many names it has).
enum class Step { Write, Flush, Remove, Rename, Truncate, Close, Open, Read, Stat, FStat };
struct Stopped { };
using StepHook = std::function<std::optional<qint64>(Step step, const QString& path, qint64 bytes)>;
void SetStepHookForTests(StepHook hook);

// An I/O error at a step, as a failing disk or a full one gives. The hook is
// asked before every step, closes and opens included (a file's, and its
// folder's before the folder is flushed), and before every read of a file and
// every look at a file or a name (its size, which file it is, whether it is
// there); it answers nothing to let the step run, or the error (errno) the
// step meets once `bytes` of its bytes reached the file (a short write when
// fewer than all). With `done`, the step does all its work and only then
// reports the error, as a network file system may answer a call it retried:
// an open opens (or creates) the file and closes it again, a removal removes,
// a flush flushes. A read or a look that fails tells nothing, done or not.
struct Fault {
    int error;
    qint64 bytes = 0;
    bool done = false;
};
using FaultHook = std::function<std::optional<Fault>(Step step, const QString& path, qint64 bytes)>;
void SetFaultHookForTests(FaultHook hook);

// A slow disk. When set, every WriteAll and ReadExactly does the first half
// of its bytes, calls the stall with the path, then does the rest.
void SetSlowDiskForTests(std::function<void(const QString& path)> stall);

// The fuzz targets run thousands of saves a second only without flushes to
// the disk; nothing else may turn them off.
void SetSyncsSkippedForTests(bool skipped);

// The file layer's own side of the seams.
namespace seam {
// How many of a step's bytes reach the file before a kill, if one is asked.
std::optional<qint64> StopAt(Step step, const QString& path, qint64 bytes);
// Throws Stopped when a kill is asked at a step without bytes.
void StopIfAsked(Step step, const QString& path);
// The error a test makes the step meet, with the bytes that reach the file first.
std::optional<Fault> FaultAt(Step step, const QString& path, qint64 bytes);
// Both seams for a step without bytes, before it: a kill stops it, a fault
// fails it. What comes back is a fault to report once the step did its work.
std::optional<Fault> Pass(Step step, const QString& path, IoError::Op op);
// After the step's work: the error of a fault that lets the work be done.
void ReportDone(const std::optional<Fault>& fault, IoError::Op op, const QString& path);
// An open through the fault seam: one failed by a test does nothing and
// answers -1 with errno set; one that does its work first opens (or creates)
// the file and closes it again.
int Open(const QString& path, const std::function<int(const QString&)>& open);
bool SyncsSkipped();
// The stall of a slow disk, empty when the disk is not slow.
const std::function<void(const QString& path)>& SlowDisk();
} // namespace seam

} // namespace fileio
