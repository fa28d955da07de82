/*
 * Holds an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value entries; section and key names are compared without regard to ASCII case. The constructor
 * reads the file once, if it exists. ReadString and WriteString then work on the copy in memory
 * only, and UpdateFile writes the whole copy back through QSaveFile, so a failed write leaves the
 * old file as it was. Open, read and write failures throw IoError.
 */
#include "platform/inifile.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool sameName(const QString& a, const QString& b)
{
    return CompareAsciiNoCase(a, b) == 0;
}
} // namespace

IniFile::IniFile(QString path) : path_(std::move(path))
{
    QFile file(path_);
    // A missing file is not an error: the object starts empty, and UpdateFile creates the file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(IoError::Op::Open, path_, file.errorString());
    const QString content = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError)
        throw IoError(IoError::Op::Read, path_, file.errorString());

    Section* current = nullptr;
    for (const QString& raw : content.split(QLatin1Char('\n'))) {
        const QString line = Trim(raw);
        // Blank lines and lines starting with ';' are dropped, so Serialize never writes comments
        // back.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = Trim(line.mid(1, line.size() - 2));
            // A repeated section header continues the first section of that name.
            current = findSection(name);
            if (!current) {
                sections_.append(Section{name, {}});
                // current is taken again right after the append, because appending may move the
                // list's elements.
                current = &sections_.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before any header, and lines without '=', are skipped. The split is at the first
        // '=', so "a=b=c" gives key "a" and value "b=c".
        if (!current || eq < 0)
            continue;
        const QString key = Trim(line.left(eq));
        const QString value = Trim(line.mid(eq + 1));
        // A repeated key keeps its last value, at the place where it first appeared.
        bool replaced = false;
        for (Entry& e : current->entries)
            if (sameName(e.key, key)) {
                e.value = value;
                replaced = true;
                break;
            }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    for (Section& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    for (const Section& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key))
                return e.value;
    return defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    for (Entry& e : s->entries)
        if (sameName(e.key, key)) {
            e.value = value;
            return;
        }
    s->entries.append(Entry{key, value});
}

QByteArray IniFile::Serialize() const
{
    QString out;
    for (const Section& s : sections_) {
        // Names are written as first stored, with a blank line after each section, encoded as
        // UTF-8.
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

void IniFile::UpdateFile() const
{
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw IoError(IoError::Op::Create, path_, file.errorString());
    const QByteArray data = Serialize();
    // A short write throws; only commit replaces the target, and only when every write succeeded.
    if (file.write(data) != data.size())
        throw IoError(IoError::Op::Write, path_, file.errorString());
    if (!file.commit())
        throw IoError(IoError::Op::Close, path_, file.errorString());
}
