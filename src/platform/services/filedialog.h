#pragma once
#include <QString>
#include <optional>

class QWidget;

// The open-file dialog. Empty optional: the user cancelled. Tests script the
// answers; a scripted failure raises an exception as a broken dialog would.
class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
};

namespace FileDialogs {
std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter);
void SetBackend(FileDialogBackend* backend);
} // namespace FileDialogs
