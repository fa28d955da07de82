#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The access password window: the first window shown and the program's main window.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    // accepted and changePassword lead on to the menu and to the
    // change-password window; each shows its window, then hides this one.
    TfrmPassword(std::function<void()> accepted, std::function<void()> changePassword);

    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QWidget* effPassword;
    QLabel* lblMemory;

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    // Back from the change-password window: the field and the scratch label
    // emptied, the window shown, the focus in the field.
    void ShowEmptied();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void txtPasswordChange();
    bool txtPasswordKeyDown(QKeyEvent* key);

    std::function<void()> accepted_;
    std::function<void()> changePassword_;
};
