#pragma once
#include "gui/printing/stampabol.h"

// The printing window of the CH8 ter model: the print on the blank form only.
class TfrmStampaBolTer final : public StampaBolWindow {
    Q_OBJECT
public:
    explicit TfrmStampaBolTer(QWidget* owner, SlipValuesSource values = {});
};
