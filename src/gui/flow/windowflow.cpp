/*
 * Wires the program's long-lived windows together. Each accessor builds its window lazily through
 * Built, handing it callbacks that perform the moves, and returns the kept instance. The callbacks
 * call other accessors, so a target window is built only when a move first reaches it. Pass shows
 * the target before hiding the source, and Start does nothing but show the password window.
 */
#include "gui/flow/windowflow.h"

#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/app/cambiapassword.h"
#include "gui/app/password.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/menuriepcosti.h"

namespace {

// From one long-lived window to another: the new one shows first.
void Pass(QWidget* from, QWidget* to)
{
    // Showing first keeps a window on screen throughout the move.
    to->show();
    from->hide();
}

// Constructs the window from the given arguments only on the first call; later calls ignore the
// arguments and return the same pointer.
template <typename W, typename... Moves>
W* Built(std::unique_ptr<W>& window, Moves&&... moves)
{
    if (!window)
        window = std::make_unique<W>(std::forward<Moves>(moves)...);
    return window.get();
}

} // namespace

WindowFlow::WindowFlow() = default;
WindowFlow::~WindowFlow() = default;

void WindowFlow::Start()
{
    frmPassword()->show();
}

TfrmPassword* WindowFlow::frmPassword()
{
    // The first callback moves to the menu window, the second to the password-change window.
    return Built(
        password_, [this] { Pass(password_.get(), frmAvvio()); },
        [this] { Pass(password_.get(), frmCambiaPassword()); });
}

TfrmAvvio* WindowFlow::frmAvvio()
{
    // Each menu entry leaves the menu for its own window; the menu is built before this callback
    // can run.
    return Built(menu_, [this](MenuEntry entry) {
        switch (entry) {
        case MenuEntry::Anagrafica:
            Pass(menu_.get(), frmEsecutori());
            break;
        case MenuEntry::Bollettino:
            Pass(menu_.get(), frmBollettino());
            break;
        case MenuEntry::Riepilogo:
            Pass(menu_.get(), frmMenuRiepCosti());
            break;
        }
    });
}

// A window that closes hides once its close is done: the window it leads
// back to is shown while it closes.
TfrmCambiaPassword* WindowFlow::frmCambiaPassword()
{
    return Built(changePassword_, [this] { frmPassword()->ShowEmptied(); });
}

TfrmEsecutori* WindowFlow::frmEsecutori()
{
    // The three windows reached from the menu lead back by showing the menu only, as the comment
    // above describes.
    return Built(cards_, [this] { frmAvvio()->show(); });
}

TfrmBollettino* WindowFlow::frmBollettino()
{
    return Built(slips_, [this] { frmAvvio()->show(); });
}

TfrmMenuRiepCosti* WindowFlow::frmMenuRiepCosti()
{
    return Built(summary_, [this] { frmAvvio()->show(); });
}
