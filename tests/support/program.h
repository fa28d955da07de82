#pragma once
#include "core/platform/clock.h"
#include "gui/flow/windowflow.h"
#include "support/scripted.h"
#include "support/seams.h"

#include <QDateTime>
#include <QStringList>

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

class QLineEdit;

// Starts the whole program as the main block does, in a fresh program folder
// holding the first-access password file, with scripted services. The test
// reaches the long-lived windows through the flow, which builds one that was
// not used yet when asked for it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the password file with the cipher text of a password.
    void storePassword(const QString& plain);
    QByteArray fileBytes(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    // Logs in with the first-access password and returns with the menu shown.
    void login();
    // Logs in and opens a working window by clicking its picture on the menu;
    // returns with the window shown in the menu's place, and active.
    void openFromMenu(const char* picture);
    // The text of the last message box shown, empty when none was.
    QString lastMessage() const;
    // Exactly one box was shown: a plain one with this text, owned by the
    // window of this object name.
    void expectOnePlainMessage(const QString& text, const QString& owner) const;
    // Saves a new record with `save`, under each fault a failing disk gives
    // (alone, and followed by a failure to cut the file back) and then again
    // without it: each failure shows the access message (of `kind`), each
    // retry appends the record once and no journal stays.
    // newRecord() puts a new record that passes the save checks in the window.
    void expectFailedSavesStoreNothing(const QString& archive, int recordSize, MsgKind kind,
                                       const std::function<void()>& newRecord, const std::function<void()>& save,
                                       const std::function<QString()>& position);

    // The program's "now" for every test: 15 June 2024, 10:30.
    SeamGuard clock{&SetClockForTests, [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 30, 0)); }};
    ScriptedServices services;
    std::unique_ptr<WindowFlow> flow;
};

// A control a test looked for and the window does not have.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a help window opened by open() showed: its owner, its title and its
// text split into paragraphs.
struct ShownHelp {
    QObject* owner = nullptr;
    QString title;
    QStringList paragraphs;
};
ShownHelp HelpShownBy(ScriptedServices& services, const std::function<void()>& open);

// Finds a control by its name. A missing one ends the test as a failure
// (the test runner reports the exception), so no test goes on with nothing.
template <typename T = QWidget>
T* Find(QWidget* window, const char* name)
{
    T* w = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!w)
        throw MissingControl(std::string("no control named ") + name);
    return w;
}

// Types text key by key (press and release each), accented letters included.
void Type(QWidget* target, const QString& text);
// Presses and releases one key.
void Press(QWidget* target, Qt::Key key, const QString& text = QString());
// Moves the mouse over a control, no button held.
void MoveOver(QWidget* target);
// Activates a window and waits until it has the focus.
void Activate(QWidget* window);
// The widget that has the keyboard focus inside a window.
QWidget* Focused(QWidget* window);
