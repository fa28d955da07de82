/*
 * Routes the open-file dialog through a replaceable backend. By default it builds a Qt name filter
 * from the label and patterns, runs QFileDialog's static open dialog and turns an empty result
 * into an empty optional; tests swap the backend.
 */
#include "gui/services/filedialog.h"

#include <QFileDialog>

namespace {

class QtFileDialog final : public FileDialogBackend {
public:
    std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const FileFilter& filter) override
    {
        // The dialog shows the label alone; the patterns in the last brackets decide.
        const QString nameFilter =
            filter.label + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        const QString name = QFileDialog::getOpenFileName(parent, title, QString(), nameFilter, nullptr,
                                                          QFileDialog::HideNameFilterDetails);
        // An empty name means the user cancelled.
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
};

// Shared by backend and SetBackendForTests, so restoring returns to the same instance.
QtFileDialog& real()
{
    static QtFileDialog r;
    return r;
}

FileDialogBackend*& backend()
{
    static FileDialogBackend* current = &real();
    return current;
}

} // namespace

namespace FileDialogs {

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const FileFilter& filter)
{
    return backend()->GetOpenFileName(parent, title, filter);
}

void SetBackendForTests(FileDialogBackend* b)
{
    backend() = b ? b : &real();
}

} // namespace FileDialogs
