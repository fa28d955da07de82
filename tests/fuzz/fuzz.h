#pragma once
// Shared by the fuzz targets: an invariant that does not hold aborts, so both
// libFuzzer and the plain driver report the input that broke it.
#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// The input as Latin-1 text: every byte one character, so every code up to
// 255 is reachable, including the Windows-1252 range typed users produce.
inline QString Latin1(const std::uint8_t* data, std::size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as UTF-8 text, for typed text beyond Latin-1.
inline QString Utf8(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A scratch folder for the targets that write files, in memory where the
// system has one, and with flushes to the disk turned off: what the targets
// check is the bytes, never the disk, and a flush per run would hold them to
// a few dozen runs a second. The crash tests keep the real flushes.
inline QTemporaryDir& ScratchFolder()
{
    static QTemporaryDir folder = [] {
        fileio::SetSyncsSkippedForTests(true);
        const QString memory = QStringLiteral("/dev/shm");
        const QString base = QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
        return QTemporaryDir(base + QStringLiteral("/versalio-fuzz-XXXXXX"));
    }();
    return folder;
}

} // namespace fuzz
