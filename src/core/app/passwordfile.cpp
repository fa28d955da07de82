#include "core/app/passwordfile.h"

#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/inifile.h"
#include "core/platform/programfolder.h"

#include <QFileInfo>

#include <cerrno>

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
    const QString path = PasswordFilePath();
    const IniFile ini(path);
    // Only a file missing from a folder that is there holds no password (every
    // password is then wrong). A file that is there and cannot be reached, as
    // a link that leads nowhere, or a folder not found under its name, is a
    // file that cannot be read: the right password is never called wrong.
    if (!QFileInfo::exists(path)
        && (fileio::LookAt(path).kind != fileio::Entry::Kind::Missing || !QFileInfo(QFileInfo(path).path()).isDir()))
        fileio::Fail(IoError::Op::Open, path, ENOENT);
    const QString value = ini.ReadString(kSection, kKey, QString());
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
