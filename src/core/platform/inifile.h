#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A key-value text file in Windows-1252, read whole when it is opened and
// written whole by UpdateFile. Section and key names compare without regard
// to ASCII case; names and values are trimmed of blanks and control
// characters. Lines starting with ";" are comments. When a key or a section
// appears more than once, the first occurrence is the one read and written.
// Writing a key changes only its line and keeps every other byte of the file:
// a missing key is added after the last key of its section, a missing
// section at the end of the file, with the file's own line ends (LF, CR LF,
// or the lone CR of old editors).
//
// A missing file reads as empty. One that cannot be read, that is no regular
// file (a FIFO would block), or that is larger than kMaxFileBytes raises
// IoError. A leading UTF-8 byte-order mark is skipped and written back.
class IniFile {
public:
    static constexpr qint64 kMaxFileBytes = 1 << 20;
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void WriteString(const QString& section, const QString& key, const QString& value);

    enum class Layout {
        AsRead, // every byte as read but the values written
        Fixed,  // one "[Name]" line per section name, its "key=value" lines and an
                // empty line, with LF line ends; comments and repeats are left out
    };
    // Replaces the file through a temporary file of the program's own beside
    // it, flushed and renamed over it, so a crash never leaves it half
    // written. The file
    // keeps its permission bits, a link to it stays a link, and a file the
    // user may not write is refused (fileio::ReplaceFile). Raises IoError.
    void UpdateFile(Layout layout = Layout::AsRead) const;

    const QString& path() const { return path_; }

private:
    struct Place;
    Place find(const QString& section, const QString& key) const;
    QByteArray fixedLayout() const;
    QByteArray lineEnd() const;

    QString path_;
    QByteArray bom_;
    QList<QByteArray> lines_; // each with its line end, when it has one
};
