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
    // Yes and No, No the default, under a title of the caller's: the
    // question before replacing a file, as Qt's print dialog asks it.
    QuestionNoDefault,
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Returns true for OK or Yes. title is the caller's, for the kind that
    // takes one; every other kind has its own.
    virtual bool Show(QWidget* parent, MsgKind kind, const QString& text, const QString& title) = 0;
};

namespace Dialogs {
void Warning(QWidget* parent, const QString& text);
void Information(QWidget* parent, const QString& text);
void Error(QWidget* parent, const QString& text);
bool Question(QWidget* parent, const QString& text);
void Plain(QWidget* parent, const QString& text);
bool QuestionNoDefault(QWidget* parent, const QString& title, const QString& text);

// Tests install their own backend; nullptr restores the real boxes.
void SetBackendForTests(DialogBackend* backend);
} // namespace Dialogs
