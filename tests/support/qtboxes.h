#pragma once
// Answers the message boxes that Qt's own dialogs open by themselves, not
// through the program's Dialogs service (the print dialog's question before
// replacing a file): while the object lives, every box that comes up is
// recorded as the user sees it and answered from a queue, No when it is empty.
#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <deque>

struct QtBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class QtBoxAnswerer {
public:
    QtBoxAnswerer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
        timer_.start(5);
    }
    void setNextAnswer(QMessageBox::StandardButton answer) { answers.push_back(answer); }

    std::deque<QMessageBox::StandardButton> answers;
    QList<QtBox> seen;

private:
    void answerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered_)
            return;
        answered_ = box;
        seen.append(QtBox{box->windowTitle(), box->text(), box->standardButtons(),
                          box->standardButton(box->defaultButton()), box->icon()});
        QMessageBox::StandardButton answer = QMessageBox::No;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    }
    QTimer timer_;
    QPointer<QMessageBox> answered_;
};
