#pragma once
#include <QWidget>
#include <functional>

class Picture;

// The menu's three entries, each leading to its working window.
enum class MenuEntry { Anagrafica, Bollettino, Riepilogo };

// The main menu: three working windows, help, about, credits, the web site and exit.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    // open leads to an entry's working window: it shows the window, then
    // hides the menu.
    explicit TfrmAvvio(std::function<void(MenuEntry)> open);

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

private:
    std::function<void(MenuEntry)> open_;
};
