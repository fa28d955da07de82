#pragma once
#include <QDialog>

class QPushButton;
class LinkLabel;
class Picture;

// The about window, with the mail link to the program's contact address.
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* owner);

    LinkLabel* lnkWeb;
    Picture* imgEmail;
    QPushButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick();
};
