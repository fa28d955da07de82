#pragma once
#include "gui/services/dialogs.h"
#include "gui/services/filedialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

struct ShownMessage {
    MsgKind kind;
    QString text;
    QString owner; // the object name of the window that owns the box
    QString title; // the caller's, for a box that takes one
};

// Records every message box and answers it from a queue (OK/Yes when empty).
class ScriptedDialogs final : public DialogBackend {
public:
    bool Show(QWidget* parent, MsgKind kind, const QString& text, const QString& title) override;
    void setNextAnswer(bool answer) { answers.push_back(answer); }
    QList<ShownMessage> shown;
    std::deque<bool> answers;
    // Runs while a box is "open", to look at the windows behind it.
    std::function<void(const ShownMessage&)> onShow;
};

// Answers the open-file dialog: a file name, a cancel (nullopt) or a failure.
class ScriptedFileDialog final : public FileDialogBackend {
public:
    std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const FileFilter& filter) override;
    void setNextFileName(const QString& name) { answers.push_back(Answer{Answer::File, name}); }
    void setNextCancel() { answers.push_back(Answer{Answer::Cancel, {}}); }
    void setNextFailure() { answers.push_back(Answer{Answer::Fail, {}}); }
    struct Answer {
        enum Kind { File, Cancel, Fail } kind;
        QString name;
    };
    std::deque<Answer> answers;
    QStringList titles;
    QStringList filters; // the labels the user sees
    QList<QStringList> patterns;
};

struct OpenerCall {
    QString program;
    QStringList arguments;
};

// Installs scripted services for one test and a fresh program folder; the
// real services come back when it goes out of scope.
class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // The next modal window is handed to this function instead of running.
    void onNextModal(std::function<void(QDialog*)> handler) { modalHandlers.push_back(std::move(handler)); }

    QString folder() const; // with its trailing separator
    QString path(const QString& name) const { return folder() + name; }

    ScriptedDialogs dialogs;
    ScriptedFileDialog files;
    QList<OpenerCall> opened;
    std::deque<std::function<void(QDialog*)>> modalHandlers;
    QStringList modalClasses; // class names of the modal windows shown, in order

private:
    QTemporaryDir dir_;
};

// Message helpers for assertions.
QString KindName(MsgKind kind);
