#pragma once
#include <QString>

class QWidget;

// Every message box of the program goes through here, so that tests can
// record what was shown and answer it.
enum class MsgKind {
    Warning,     // OK and Cancel
    Information, // OK and Cancel
    Error,       // OK and Cancel
    Question,    // Yes and No
    Plain,       // OK
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Returns true for OK or Yes.
    virtual bool Show(QWidget* parent, MsgKind kind, const QString& text) = 0;
};

namespace Dialogs {
void Warning(QWidget* parent, const QString& text);
void Information(QWidget* parent, const QString& text);
void Error(QWidget* parent, const QString& text);
bool Question(QWidget* parent, const QString& text);
void Plain(QWidget* parent, const QString& text);

// Tests install their own backend; nullptr restores the real boxes.
void SetBackendForTests(DialogBackend* backend);
} // namespace Dialogs
