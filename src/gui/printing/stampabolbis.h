#pragma once
#include "gui/printing/stampabol.h"

// The printing window of the CH8 bis model: the blank-form print, the
// preview and the print on plain A4 paper with the picture of the form.
class TfrmStampaBolBis final : public StampaBolWindow {
    Q_OBJECT
public:
    explicit TfrmStampaBolBis(QWidget* owner, SlipValuesSource values = {});

    QWidget* bkgStampaInfo02;
    QPushButton* btnAnteprima;
    QPushButton* btnFoglioA4;
    Report repBollettino_Graph;

    void btnAnteprimaClick();
    void btnFoglioA4Click();

private:
    // Fills and prepares the picture page; the calibration plays no part.
    void prepareGraph();
};
