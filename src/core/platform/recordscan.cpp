#include "core/platform/recordscan.h"

#include "core/platform/errors.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>

namespace {
// About a megabyte per read: few system calls, still a small buffer.
constexpr qint64 kBlockBytes = 1 << 20;
} // namespace

void ScanRecordBlocks(const QString& path, int recordSize, qint64 count,
                      const std::function<void(const char* record, qint64 n)>& visit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw IoError(IoError::Op::Open, path, file.errorString());
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / recordSize);
    QByteArray block(perBlock * recordSize, Qt::Uninitialized);
    qint64 n = 0;
    while (n < count) {
        const qint64 want = std::min(perBlock, count - n) * recordSize;
        qint64 got = 0;
        bool ended = false;
        while (got < want) {
            const qint64 r = file.read(block.data() + got, want - got);
            if (r < 0)
                throw IoError(IoError::Op::Read, path, file.errorString());
            if (r == 0) {
                ended = true;
                break;
            }
            got += r;
        }
        for (qint64 k = 0; k < got / recordSize; ++k)
            visit(block.constData() + k * recordSize, ++n);
        if (ended)
            throw IoError(IoError::Op::Read, path, QStringLiteral("the file ends inside record %1").arg(n + 1));
    }
}
