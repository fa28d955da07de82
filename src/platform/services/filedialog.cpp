/*
 * Routes the open-file dialog through a replaceable backend. By default this is a Qt dialog, whose
 * empty answer becomes an empty optional; otherwise it is whatever SetBackend installed.
 */
#include "platform/services/filedialog.h"

#include <QFileDialog>

namespace {

class QtFileDialog final : public FileDialogBackend {
public:
    std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) override
    {
        const QString name = QFileDialog::getOpenFileName(parent, title, QString(), filter);
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
};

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

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return backend()->GetOpenFileName(parent, title, filter);
}

void SetBackend(FileDialogBackend* b)
{
    // Passing null puts the Qt dialog back.
    backend() = b ? b : &real();
}

} // namespace FileDialogs
