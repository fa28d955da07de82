#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The change-password window: old password, new password and its confirmation.
class TfrmCambiaPassword : public QWidget {
    Q_OBJECT
public:
    // closing brings back the password window, emptied, whenever this
    // window closes; it hides once its close is done.
    explicit TfrmCambiaPassword(std::function<void()> closing);

    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    QWidget* effPasswordOld;
    QWidget* effPasswordNew;
    QWidget* effConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;
    QLabel* lblMemory;

    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fieldsChange();

    std::function<void()> closing_;
};
