// An archive and its rollback journal as a damaged disk or a crash may leave
// them. Opening never grows the archive and changes at most the one record a
// journal names; afterwards counting, reading, appending and overwriting
// behave exactly as on a sound file, and the journal is gone.
//
// Input: one byte of choices (bit 0: card or slip archive; bit 1: a journal
// is present), two bytes of journal length (little-endian), the journal, then
// the archive's bytes.
#include "fuzz.h"

#include "core/addressbook/schedaesecutore.h"
#include "core/platform/errors.h"
#include "core/platform/recordfile.h"
#include "core/slips/schedabollettino.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, QByteArrayView bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray filled(int size, char c)
{
    return QByteArray(size, c);
}

void run(int recordSize, QByteArrayView archive, std::optional<QByteArrayView> journal)
{
    QTemporaryDir& folder = fuzz::ScratchFolder();
    const QString path = folder.filePath(QStringLiteral("fuzz.arc"));
    const QString journalPath = RecordFile::JournalPath(path);
    QFile::remove(path);
    QFile::remove(journalPath);
    writeAll(path, archive);
    if (journal)
        writeAll(journalPath, *journal);

    QByteArray opened;
    try {
        RecordFile file(path, recordSize);
        opened = readAll(path);
        FUZZ_CHECK(!QFile::exists(journalPath));
        // Recovery never grows the file and touches one whole record at most.
        FUZZ_CHECK(opened.size() == archive.size());
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < opened.size(); ++i)
            if (opened[i] != archive[i]) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first >= 0)
            FUZZ_CHECK(first / recordSize == last / recordSize);

        const qint64 count = file.Count();
        FUZZ_CHECK(count == archive.size() / recordSize);
        for (qint64 n = 1; n <= count; ++n)
            FUZZ_CHECK(file.Read(n) == opened.mid((n - 1) * recordSize, recordSize));
        const QByteArray appended = filled(recordSize, 'A');
        FUZZ_CHECK(file.Append(appended) == count + 1);
        file.Close();
        RecordFile second(path, recordSize);
        second.Overwrite(1, filled(recordSize, 'W'));
        FUZZ_CHECK(second.Count() == count + 1);
        second.Close();
    } catch (const IoError&) {
        FUZZ_CHECK(false); // a file in a writable folder always opens
    }

    // Reopened: the same records, the old ones untouched by the two writes.
    RecordFile again(path, recordSize);
    const qint64 count = again.Count();
    FUZZ_CHECK(count == opened.size() / recordSize + 1);
    FUZZ_CHECK(again.Read(1) == filled(recordSize, 'W'));
    FUZZ_CHECK(again.Read(count) == (count == 1 ? filled(recordSize, 'W') : filled(recordSize, 'A')));
    for (qint64 n = 2; n < count; ++n)
        FUZZ_CHECK(again.Read(n) == opened.mid((n - 1) * recordSize, recordSize));
    FUZZ_CHECK(!QFile::exists(journalPath));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool card = data[0] & 1;
    const bool withJournal = data[0] & 2;
    std::size_t journalLength = std::size_t(data[1]) | (std::size_t(data[2]) << 8);
    const char* rest = reinterpret_cast<const char*>(data + 3);
    const std::size_t restSize = size - 3;
    journalLength = std::min(journalLength, restSize);
    const QByteArrayView journal(rest, qsizetype(journalLength));
    const QByteArrayView archive(rest + journalLength, qsizetype(restSize - journalLength));
    run(card ? TSchedaEsecutore::kSize : TSchedaBollettino::kSize, archive,
        withJournal ? std::optional<QByteArrayView>(journal) : std::nullopt);
    return 0;
}
