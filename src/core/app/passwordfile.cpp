#include "core/app/passwordfile.h"

#include "core/platform/errors.h"
#include "core/platform/inifile.h"
#include "core/platform/programfolder.h"

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
constexpr int kMaxCipherDigits = 510;
} // namespace

QString PasswordFilePath()
{
    return ProgramFolder() + QStringLiteral("unins000.dll");
}

QString ReadStoredCipher()
{
    const QString value = IniFile(PasswordFilePath()).ReadString(kSection, kKey, QString());
    // A longer value cannot come from the program and must never match.
    if (value.size() > kMaxCipherDigits)
        throw ConversionError(QStringLiteral("stored password value too long"));
    return value;
}

void WriteStoredCipher(const QString& cipher)
{
    IniFile ini(PasswordFilePath());
    ini.WriteString(kSection, kKey, cipher);
    // The password file is written back in the program's own layout.
    ini.UpdateFile(IniFile::Layout::Fixed);
}
