#pragma once
#include <QWidget>

class Picture;

// The main menu: three working windows, help, about, credits, the web site and exit.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    TfrmAvvio();

    void imgInfoClick();
    void imgGuidaClick();
    void imgAnagraficaClick();
    void imgBollettinoClick();
    void imgRiepilogoClick();
    void imgWebClick();
    void imgCopyrightClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};
