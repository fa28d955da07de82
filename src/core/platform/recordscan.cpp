/*
 * Reads the first count fixed-size records of a file in large blocks and hands each whole one to
 * the callback with its number, counted from 1. It raises IoError when the open or a read fails,
 * or when the file ends early.
 */
#include "core/platform/recordscan.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>

namespace {
// About a megabyte per read: few system calls, still a small buffer.
constexpr qint64 kBlockBytes = 1 << 20;
} // namespace

void ScanRecordBlocks(const QString& path, int recordSize, qint64 count,
                      const std::function<void(const char* record, qint64 n)>& visit)
{
    const fileio::Descriptor file(fileio::OpenForReading(path));
    if (file.fd() < 0)
        fileio::Fail(IoError::Op::Open, path, errno);
    // A record bigger than a block still gets one per block. At 100 bytes a block holds 10485
    // records, which is 1048500 bytes.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / recordSize);
    QByteArray block(perBlock * recordSize, Qt::Uninitialized);
    qint64 n = 0;
    while (n < count) {
        const qint64 want = std::min(perBlock, count - n) * recordSize;
        qint64 got = 0;
        bool ended = false;
        while (got < want) {
            // Reads are positioned at the byte where this block's unfilled part starts, so a short
            // read continues where it stopped.
            const qint64 r = fileio::ReadSome(file.fd(), block.data() + got, want - got, n * recordSize + got, path);
            if (r < 0)
                fileio::Fail(IoError::Op::Read, path, errno);
            if (r == 0) {
                ended = true;
                break;
            }
            got += r;
        }
        // Only whole records are visited, so a partial record at the end is never handed out.
        for (qint64 k = 0; k < got / recordSize; ++k)
            visit(block.constData() + k * recordSize, ++n);
        // The records that arrived whole have been visited before this raises, and n + 1 names the
        // first record that did not arrive.
        if (ended)
            throw IoError(IoError::Op::Read, path, QStringLiteral("the file ends inside record %1").arg(n + 1));
    }
}
