/*
 * Sends every message box through a replaceable backend pointer. The Dialogs functions forward to
 * whatever backend() holds, by default QtDialogs, which builds a QMessageBox on each call with the
 * icon, title and buttons of its kind, runs it and reports whether the affirmative button was
 * pressed. Tests swap the pointer through SetBackendForTests.
 */
#include "gui/services/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class QtDialogs final : public DialogBackend {
public:
    bool Show(QWidget* parent, MsgKind kind, const QString& text, const QString& title) override
    {
        QMessageBox box(parent);
        box.setText(text);
        // These defaults hold for warnings, information and errors; yes is the button that counts
        // as true.
        QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel;
        QMessageBox::StandardButton yes = QMessageBox::Ok;
        switch (kind) {
        case MsgKind::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("Attenzione"));
            break;
        case MsgKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Informazione"));
            break;
        case MsgKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("Errore"));
            break;
        case MsgKind::Question:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(QStringLiteral("Conferma"));
            buttons = QMessageBox::Yes | QMessageBox::No;
            yes = QMessageBox::Yes;
            break;
        case MsgKind::Plain:
            // Plain has no icon and a single OK.
            box.setWindowTitle(QStringLiteral("Versalio"));
            buttons = QMessageBox::Ok;
            break;
        case MsgKind::QuestionNoDefault:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(title);
            buttons = QMessageBox::Yes | QMessageBox::No;
            yes = QMessageBox::Yes;
            break;
        }
        box.setStandardButtons(buttons);
        // On QuestionNoDefault, Enter answers No; every other kind defaults to its affirmative
        // button.
        box.setDefaultButton(kind == MsgKind::QuestionNoDefault ? QMessageBox::No : yes);
        // Cancel, No or any other result than yes gives false.
        return box.exec() == yes;
    }
};

// Returns a reference to one function-local pointer, so the forwarding functions and the test
// setter share it.
DialogBackend*& backend()
{
    static QtDialogs real;
    static DialogBackend* current = &real;
    return current;
}

} // namespace

namespace Dialogs {

void Warning(QWidget* parent, const QString& text)
{
    backend()->Show(parent, MsgKind::Warning, text, QString());
}
void Information(QWidget* parent, const QString& text)
{
    backend()->Show(parent, MsgKind::Information, text, QString());
}
void Error(QWidget* parent, const QString& text)
{
    backend()->Show(parent, MsgKind::Error, text, QString());
}
bool Question(QWidget* parent, const QString& text)
{
    return backend()->Show(parent, MsgKind::Question, text, QString());
}
bool QuestionNoDefault(QWidget* parent, const QString& title, const QString& text)
{
    return backend()->Show(parent, MsgKind::QuestionNoDefault, text, title);
}
void Plain(QWidget* parent, const QString& text)
{
    backend()->Show(parent, MsgKind::Plain, text, QString());
}

// A null argument puts the Qt boxes back.
void SetBackendForTests(DialogBackend* b)
{
    static QtDialogs real;
    backend() = b ? b : &real;
}

} // namespace Dialogs
