#pragma once
#include <memory>

class QWidget;
class TfrmAvvio;
class TfrmBollettino;
class TfrmCambiaPassword;
class TfrmEsecutori;
class TfrmMenuRiepCosti;
class TfrmPassword;

// The six long-lived windows and the moves between them; the one place that
// knows their classes. Each window is built whole on its first use and kept
// until the flow ends, so it keeps its contents while hidden. A move shows
// the window it leads to first and then hides the one it leaves. main owns
// the flow; on-demand windows are no part of it (each opener builds its own).
class WindowFlow final {
public:
    WindowFlow();
    ~WindowFlow();
    WindowFlow(const WindowFlow&) = delete;
    WindowFlow& operator=(const WindowFlow&) = delete;

    // Start-up: the password window, the only window built before the first
    // paint, is built and shown.
    void Start();

    // Each window, built now when this is its first use.
    TfrmPassword* frmPassword();
    TfrmAvvio* frmAvvio();
    TfrmCambiaPassword* frmCambiaPassword();
    TfrmEsecutori* frmEsecutori();
    TfrmBollettino* frmBollettino();
    TfrmMenuRiepCosti* frmMenuRiepCosti();

private:
    std::unique_ptr<TfrmPassword> password_;
    std::unique_ptr<TfrmAvvio> menu_;
    std::unique_ptr<TfrmCambiaPassword> changePassword_;
    std::unique_ptr<TfrmEsecutori> cards_;
    std::unique_ptr<TfrmBollettino> slips_;
    std::unique_ptr<TfrmMenuRiepCosti> summary_;
};
