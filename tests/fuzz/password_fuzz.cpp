// The access password's cipher text as the password file may hold it:
// deciphering either refuses the text or gives a password that enciphers
// back to the same digits; the file reader never returns an oversized value.
#include "fuzz.h"

#include "core/app/crypt.h"
#include "core/app/passwordfile.h"
#include "core/platform/errors.h"
#include "core/platform/programfolder.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString cipher = fuzz::Latin1(data, size);
    try {
        const QString plain = TCrypt::Desencripta(cipher);
        const qsizetype pairs = qMin<qsizetype>(cipher.size() / 2, 255);
        FUZZ_CHECK(plain.size() == pairs);
        FUZZ_CHECK(TCrypt::Encripta(plain) == cipher.left(2 * pairs).toUpper());
    } catch (const ConversionError&) {
    }

    QTemporaryDir& folder = fuzz::ScratchFolder();
    static const bool pointed = (SetProgramFolderForTests(folder.path() + QLatin1Char('/')), true);
    (void)pointed;
    {
        QFile file(PasswordFilePath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        FUZZ_CHECK(ReadStoredCipher().size() <= 510);
    } catch (const ConversionError&) {
    } catch (const IoError&) {
    }
    return 0;
}
