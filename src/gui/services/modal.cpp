/*
 * Runs a dialog with exec unless tests installed a handler; then the dialog is shown, handed to
 * the handler and hidden.
 */
#include "gui/services/modal.h"

#include <QDialog>

namespace {
std::function<void(QDialog*)>& handler()
{
    static std::function<void(QDialog*)> h;
    return h;
}
} // namespace

void RunModal(QDialog* dialog)
{
    if (handler()) {
        dialog->show();
        handler()(dialog);
        dialog->hide();
        return;
    }
    dialog->exec();
}

void RunModalOnce(std::unique_ptr<QDialog> dialog)
{
    // The dialog is destroyed when this returns.
    RunModal(dialog.get());
}

void SetModalHandlerForTests(std::function<void(QDialog*)> h)
{
    handler() = std::move(h);
}
