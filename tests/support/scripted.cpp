#include "support/scripted.h"

#include "core/app/opener.h"
#include "core/platform/programfolder.h"
#include "gui/services/modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

bool ScriptedDialogs::Show(QWidget* parent, MsgKind kind, const QString& text, const QString& title)
{
    // A box that waits for the user never comes up under the busy cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy cursor over: " << text.toStdString();
    // The owner is the parent's object name, empty for a box shown without a parent.
    shown.append(ShownMessage{kind, text, parent ? parent->objectName() : QString(), title});
    // Runs after the box is recorded and before an answer is taken from the queue.
    if (onShow)
        onShow(shown.last());
    if (answers.empty())
        return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedFileDialog::GetOpenFileName(QWidget*, const QString& title, const FileFilter& filter)
{
    // Title, label and patterns are recorded even when no answer is queued, so a test can still
    // check an unexpected dialog.
    titles.append(title);
    filters.append(filter.label);
    patterns.append(filter.patterns);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    const Answer a = answers.front();
    answers.pop_front();
    switch (a.kind) {
    case Answer::File:
        return a.name;
    case Answer::Cancel:
        return std::nullopt;
    case Answer::Fail:
        break;
    }
    // Fail breaks out of the switch to reach this throw, so the caller sees the dialog fail with a
    // runtime_error.
    throw std::runtime_error("file dialog failed");
}

ScriptedServices::ScriptedServices()
{
    Dialogs::SetBackendForTests(&dialogs);
    FileDialogs::SetBackendForTests(&files);
    SetOpenerForTests([this](const QString& program, const QStringList& args) { opened.append({program, args}); });
    SetModalHandlerForTests([this](QDialog* dialog) {
        // Recorded before the queue is checked, so an unexpected window still appears in
        // modalClasses.
        modalClasses.append(QString::fromLatin1(dialog->metaObject()->className()));
        if (modalHandlers.empty()) {
            ADD_FAILURE() << "unexpected modal window " << dialog->metaObject()->className();
            return;
        }
        // Popped before the call, so the queue is already up to date if the handler opens another
        // modal window.
        auto handler = std::move(modalHandlers.front());
        modalHandlers.pop_front();
        handler(dialog);
    });
    // dir_ already exists here, since members are built before the body runs.
    SetProgramFolderForTests(dir_.path());
}

ScriptedServices::~ScriptedServices()
{
    // What a test queued and nothing used is a box, a dialog or a window the
    // test counted on and the program never showed: its checks never ran.
    EXPECT_TRUE(dialogs.answers.empty()) << dialogs.answers.size() << " message box answer(s) never asked for";
    EXPECT_TRUE(files.answers.empty()) << files.answers.size() << " file dialog answer(s) never asked for";
    EXPECT_TRUE(modalHandlers.empty()) << modalHandlers.size() << " modal window(s) expected and never opened";
    // The seams go in the reverse order of their installation.
    SetProgramFolderForTests(QString());
    SetModalHandlerForTests(nullptr);
    SetOpenerForTests(nullptr);
    FileDialogs::SetBackendForTests(nullptr);
    Dialogs::SetBackendForTests(nullptr);
}

QString ScriptedServices::folder() const
{
    return dir_.path() + QLatin1Char('/');
}

QString KindName(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("warning");
    case MsgKind::Information:
        return QStringLiteral("information");
    case MsgKind::Error:
        return QStringLiteral("error");
    case MsgKind::Question:
        return QStringLiteral("question");
    case MsgKind::Plain:
        return QStringLiteral("plain");
    case MsgKind::QuestionNoDefault:
        return QStringLiteral("question, No the default");
    }
    // Reached only by a value outside the listed kinds, which gets an empty name.
    return {};
}
