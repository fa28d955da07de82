#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// A filter of the open-file dialog: the text the user sees, and the name
// patterns that decide which files are listed.
struct FileFilter {
    QString label;
    QStringList patterns;
};

// The open-file dialog. Empty optional: the user cancelled. Tests script the
// answers; a scripted failure raises an exception as a broken dialog would.
class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const FileFilter& filter) = 0;
};

namespace FileDialogs {
std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const FileFilter& filter);
void SetBackendForTests(FileDialogBackend* backend);
} // namespace FileDialogs
