#pragma once
#include <QDialog>

class QPushButton;
class LinkLabel;
class Picture;

// The credits window, with the link to the program's web site.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner);

    LinkLabel* lnkWeb;
    Picture* imgWeb;
    QPushButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick();
};
