#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The access password window: the first window shown and the program's main window.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    TfrmPassword();

    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QWidget* effPassword;
    QLabel* lblMemory;

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void txtPasswordChange();
    bool txtPasswordKeyDown(QKeyEvent* key);
};
