// Versalio.ini as a user's editor may leave it. Setting a key reads back
// the value set, leaves every other key's value as it was, and changes the
// file's bytes within one line at most (an added key or section only adds).
#include "fuzz.h"

#include "core/platform/errors.h"
#include "core/platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct Probe {
    QString section;
    QString key;
};

// Every "[section]" and "key=" the text seems to hold, as a user would read it.
QList<Probe> probes(const QString& text)
{
    QList<Probe> out;
    QString section;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
            out.append({section, line.left(eq)});
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTemporaryDir& folder = fuzz::ScratchFolder();
    const QString path = folder.filePath(QStringLiteral("Versalio.ini"));
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(before) == before.size());
    }
    const QString section = QStringLiteral("Margini Stampa CH8 Bis");
    const QString key = QStringLiteral("Superiore");
    const QList<Probe> keys = probes(QString::fromLatin1(before));

    IniFile ini(path);
    QStringList values;
    for (const Probe& p : keys)
        values.append(ini.ReadString(p.section, p.key));
    ini.WriteString(section, key, QStringLiteral("-7"));
    ini.UpdateFile();

    const IniFile reread(path);
    FUZZ_CHECK(reread.ReadString(section, key) == QLatin1String("-7"));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const bool same = keys[i].section.compare(section, Qt::CaseInsensitive) == 0
                          && keys[i].key.trimmed().compare(key, Qt::CaseInsensitive) == 0;
        if (!same)
            FUZZ_CHECK(reread.ReadString(keys[i].section, keys[i].key) == values[i]);
    }

    // What differs between the old and the new bytes lies within one line.
    const QByteArray after = readAll(path);
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QByteArray removed = before.mid(prefix, before.size() - prefix - suffix);
    FUZZ_CHECK(!removed.contains('\n'));
    FUZZ_CHECK(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden)
               == QStringList{QFileInfo(path).fileName()});
    return 0;
}
