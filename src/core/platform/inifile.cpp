/*
 * Holds a settings file as a list of raw byte lines, each keeping its own line end, split once by
 * the constructor, so that writing a value splices bytes into one line and leaves the others
 * untouched. parse sorts a line into header, key or other and gives a key's value range. find
 * walks the lines with parse to locate a key, or the place a missing one goes. ReadString and
 * WriteString both go through find, and UpdateFile joins the lines, or rebuilds them in
 * fixedLayout, behind the kept byte-order mark.
 */
#include "core/platform/inifile.h"

#include "core/platform/cp1252.h"
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"
#include "core/platform/text.h"

#include <algorithm>

namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

bool sameName(const QString& a, const QString& b)
{
    return CompareAsciiNoCase(a, b) == 0;
}

bool blank(char c)
{
    // Any byte up to the space counts, so tabs, CR, LF and other control bytes are trimmed off
    // both ends of a line.
    return uchar(c) <= ' ';
}

enum class Kind { Other, Section, Key };

// What a line holds; a key's value is the bytes [valueFrom, valueTo) of the line.
struct Parsed {
    Kind kind = Kind::Other;
    QString name;
    qsizetype valueFrom = 0;
    qsizetype valueTo = 0;
};

Parsed parse(const QByteArray& line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && blank(line[from]))
        ++from;
    while (to > from && blank(line[to - 1]))
        --to;
    Parsed p;
    if (from == to || line[from] == ';')
        return p;
    // Brackets must sit at both trimmed ends: "[Main]" gives "Main" and "[]" an empty name, while
    // "[Main] ;x" ends in x, has no '=' and is Other.
    if (to - from >= 2 && line[from] == '[' && line[to - 1] == ']') {
        p.kind = Kind::Section;
        p.name = Trim(FromCp1252(line.sliced(from + 1, to - from - 2)));
        return p;
    }
    // The first '=' splits the line: "a=b=c" is key "a" with value "b=c".
    const qsizetype eq = line.indexOf('=', from);
    if (eq < 0 || eq >= to)
        return p;
    p.kind = Kind::Key;
    p.name = Trim(FromCp1252(line.sliced(from, eq - from)));
    // For "  k = v \r\n" the value is just "v", so WriteString replaces only those bytes and keeps
    // the indent and the line end.
    p.valueFrom = eq + 1;
    while (p.valueFrom < to && blank(line[p.valueFrom]))
        ++p.valueFrom;
    p.valueTo = to;
    return p;
}

bool isBlankLine(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), blank);
}

// A line ends with a line feed, a carriage return and a line feed, or (as an
// old editor writes them) a lone carriage return.
bool hasLineEnd(const QByteArray& line)
{
    return line.endsWith('\n') || line.endsWith('\r');
}

} // namespace

struct IniFile::Place {
    qsizetype key = -1;     // the line of the key
    qsizetype section = -1; // the line a missing key goes after: the section's last key, or its header
};

IniFile::IniFile(QString path) : path_(std::move(path))
{
    // A few hundred bytes as the program writes them; a huge file is no
    // settings file and is refused unread.
    const std::optional<QByteArray> read = fileio::ReadSmallFile(path_, kMaxFileBytes);
    if (!read)
        return;
    QByteArrayView content = *read;
    // An editor's UTF-8 byte-order mark is no part of the first line, and is kept.
    if (content.startsWith(kByteOrderMark)) {
        bom_ = kByteOrderMark.toByteArray();
        content = content.sliced(kByteOrderMark.size());
    }
    // CR is taken with a following LF as one end only when that LF is there; "a\r\nb\rc" gives
    // "a\r\n", "b\r" and "c", the last without an end.
    for (qsizetype from = 0; from < content.size();) {
        qsizetype end = from;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        if (end < content.size())
            end += content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1;
        lines_.append(content.sliced(from, end - from).toByteArray());
        from = end;
    }
}

IniFile::Place IniFile::find(const QString& section, const QString& key) const
{
    Place place;
    bool inside = false;
    bool inFirst = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Parsed p = parse(lines_[i]);
        if (p.kind == Kind::Section) {
            inside = sameName(p.name, section);
            // Only the first header of the name sets the insertion point; a repeated one makes
            // inside true again, so its keys are still found, but a new key still goes into the
            // first.
            inFirst = inside && place.section < 0;
            if (inFirst)
                place.section = i;
        } else if (p.kind == Kind::Key && inside) {
            if (sameName(p.name, key)) {
                place.key = i;
                return place;
            }
            if (inFirst)
                place.section = i;
        }
    }
    return place;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Place place = find(section, key);
    if (place.key < 0)
        return defaultValue;
    const QByteArray& line = lines_[place.key];
    const Parsed p = parse(line);
    // A present key with an empty value gives an empty string, not defaultValue.
    return FromCp1252(QByteArrayView(line).sliced(p.valueFrom, p.valueTo - p.valueFrom));
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray bytes = ToCp1252(value);
    const Place place = find(section, key);
    if (place.key >= 0) {
        QByteArray& line = lines_[place.key];
        const Parsed p = parse(line);
        line.replace(p.valueFrom, p.valueTo - p.valueFrom, bytes);
        return;
    }
    const QByteArray eol = lineEnd();
    const QByteArray keyLine = ToCp1252(key) + '=' + bytes + eol;
    if (place.section >= 0) {
        // The section's last line may be the file's final line with no end; without this the new
        // key would join it.
        if (!hasLineEnd(lines_[place.section]))
            lines_[place.section] += eol;
        lines_.insert(place.section + 1, keyLine);
        return;
    }
    // A file whose sections end with an empty line gets one after the new section too.
    const bool spaced = lines_.isEmpty() || isBlankLine(lines_.last());
    if (!lines_.isEmpty() && !hasLineEnd(lines_.last()))
        lines_.last() += eol;
    lines_ << ToCp1252(u'[' + section + u']') + eol << keyLine;
    if (spaced)
        lines_ << eol;
}

QByteArray IniFile::lineEnd() const
{
    for (const QByteArray& line : lines_) {
        // Checked before hasLineEnd, since a CR LF line also ends with LF and right(1) would give
        // LF alone.
        if (line.endsWith("\r\n"))
            return QByteArray("\r\n");
        if (hasLineEnd(line))
            return line.right(1);
    }
    // No line has an end: an empty file or a single unended line.
    return QByteArray("\n");
}

QByteArray IniFile::fixedLayout() const
{
    struct Section {
        QString name;
        QList<QString> keys;
        QByteArray lines;
    };
    QList<Section> sections;
    // Stays -1 until the first header, so keys before any section are left out; a repeated section
    // name falls back into its first entry.
    qsizetype current = -1;
    for (const QByteArray& line : lines_) {
        const Parsed p = parse(line);
        if (p.kind == Kind::Section) {
            current = std::find_if(sections.cbegin(), sections.cend(),
                                   [&](const Section& s) { return sameName(s.name, p.name); })
                      - sections.cbegin();
            if (current == sections.size())
                sections.append(Section{p.name, {}, {}});
        } else if (p.kind == Kind::Key && current >= 0) {
            Section& s = sections[current];
            if (std::none_of(s.keys.cbegin(), s.keys.cend(), [&](const QString& k) { return sameName(k, p.name); })) {
                s.keys.append(p.name);
                // The name is trimmed and the value taken without its blanks and line end, so each
                // rebuilt line ends in LF alone.
                s.lines += ToCp1252(p.name) + '=' + line.sliced(p.valueFrom, p.valueTo - p.valueFrom) + '\n';
            }
        }
    }
    QByteArray out;
    for (const Section& s : sections)
        out += '[' + ToCp1252(s.name) + "]\n" + s.lines + '\n';
    return out;
}

void IniFile::UpdateFile(Layout layout) const
{
    // bom_ is empty unless the file was read with a mark.
    const QByteArray data = bom_ + (layout == Layout::Fixed ? fixedLayout() : lines_.join());
    fileio::ReplaceFile(path_, [&data](int fd, const QString& temporary) { fileio::WriteAll(fd, data, 0, temporary); });
}
