#pragma once
#include <QList>
#include <QString>

// A key-value file read whole when it is opened and written whole by
// UpdateFile. Section and key names compare without regard to ASCII case.
// The layout written back is fixed: each section as its "[Name]" line, its
// "key=value" lines and an empty line, with LF line ends.
class IniFile {
public:
    // A missing file reads as empty; an unreadable one raises IoError.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Replaces the file through a temporary file in the same folder, synced and
    // renamed, so a crash never leaves it half written. Raises IoError.
    void UpdateFile() const;

    QByteArray Serialize() const;
    const QString& path() const { return path_; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString path_;
    QList<Section> sections_;
};
