/*
 * Shows the program's first window, where access is granted. OK is enabled only while the field
 * holds something other than blanks, and Enter in the field runs the same check as OK. The check
 * reads the stored cipher into the hidden label and replaces it with its decryption. It then
 * compares that with the typed text, and on a match calls the accepted callback. A read or decrypt
 * failure shows a reinstall message; a mismatch warns and empties the field. Closing the window
 * ends the program. ShowEmptied resets the field and the label when the change-password window
 * hands control back.
 */
#include "gui/app/password.h"

#include "core/app/crypt.h"
#include "core/app/passwordfile.h"
#include "core/platform/terminate.h"
#include "core/platform/text.h"
#include "gui/app/passwordheader.h"
#include "gui/services/dialogs.h"
#include "gui/widgets/hooks.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QColor kCrimson(0xDC, 0x14, 0x3C);
}

TfrmPassword::TfrmPassword(std::function<void()> accepted, std::function<void()> changePassword)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), accepted_(std::move(accepted)),
      changePassword_(std::move(changePassword))
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Versalio - Lampadinaverde"));
    Look::FixClientSize(this, 434, 419);
    Look::CenterOnScreen(this);
    QWidget* pan = Look::CenteredPanel(this, 410, 392);

    BuildPasswordHeader(pan, QStringLiteral(":/art/password/titolo.svg"), QRect(96, 25, 261, 28),
                        QStringLiteral("E' possibile proteggere l'accesso al programma"),
                        QStringLiteral("con una password di propria scelta."));

    Look::Rect(pan, QStringLiteral("shpAvviso"), 16, 104, 377, 57, Qt::white, Qt::white);
    Look::FitWidth(Look::Label(pan, QStringLiteral("lblRigo03"),
                               QStringLiteral("Per il primo accesso dopo ogni installazione del software,"), 22, 114,
                               Look::Verdana(12), kCrimson),
                   365);
    Look::FitWidth(Look::Label(pan, QStringLiteral("lblRigo04"),
                               QStringLiteral("usare la password \"lampadinaverde\" (senza le virgolette)."), 22, 134,
                               Look::Verdana(12), kCrimson),
                   365);

    Look::Rect(pan, QStringLiteral("shpPadlock"), 16, 200, 57, 46, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgPadlock"), QStringLiteral(":/art/password/padlock.svg"), 26, 208, 33, 30);
    Look::Label(pan, QStringLiteral("lblRigo05"), QStringLiteral("Immettere la password e premere OK."), 82, 200,
                Look::Verdana(12));

    txtPassword = Look::Edit(pan, QStringLiteral("txtPassword"), 82, 222, 252, 22, Look::Verdana(14, true));
    txtPassword->setEchoMode(QLineEdit::Password);
    effPassword = Look::FocusFrame(pan, QStringLiteral("effPassword"), txtPassword);
    cmdOK = Look::Button(pan, QStringLiteral("cmdOK"), QStringLiteral("OK"), 344, 216, 49, 33);
    // Starts disabled because the field starts empty. txtPasswordChange re-enables it.
    cmdOK->setEnabled(false);
    cmdEsci = Look::Button(pan, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), 8, 294, 161, 33);
    btnCambiaPassword =
        Look::Button(pan, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia Password"), 240, 294, 161, 33);
    lblMemory = Look::Hidden(pan, QStringLiteral("lblMemory"));

    // Tab order runs field, OK, Esci, Cambia Password, whatever the creation order.
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    Hooks& h = Hooks::Of(txtPassword);
    // Returning true consumes the key, so an Enter that triggered the check goes no further.
    h.keyDown = [this](QKeyEvent* k) { return txtPasswordKeyDown(k); };
    // The key-up hook recomputes the OK state alongside textChanged.
    h.keyUp = [this](QKeyEvent*) { txtPasswordChange(); };
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show called by the program moves the focus into the field.
    if (!event->spontaneous())
        txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The main window: closing it ends the program.
    event->accept();
    ApplicationTerminate();
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!Trim(txtPassword->text()).isEmpty());
}

bool TfrmPassword::txtPasswordKeyDown(QKeyEvent* key)
{
    // Enter on an empty or blanks-only field returns false and is left to normal handling,
    // matching the disabled OK button.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !Trim(txtPassword->text()).isEmpty()) {
        cmdOKClick();
        return true;
    }
    return false;
}

void TfrmPassword::cmdOKClick()
{
    try {
        // The hidden label first holds the cipher, then its decrypted text. On success it keeps
        // that text until ShowEmptied clears it.
        lblMemory->setText(ReadStoredCipher());
        lblMemory->setText(TCrypt::Desencripta(lblMemory->text()));
        // Only the typed side is upper-cased (ASCII only), so a match needs the decrypted text to
        // be upper case already. Typing " abc " gives "ABC" after both steps.
        if (Trim(lblMemory->text()) == Trim(AsciiUpper(txtPassword->text()))) {
            // The typed text stays in the hidden window.
            accepted_();
            return;
        }
    } catch (const std::exception&) {
        // Any std::exception from reading or decrypting ends here. The field is left as typed and
        // no wrong-password warning follows.
        Dialogs::Plain(this,
                       QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                      "password. Si consiglia di reinstallare il software."));
        return;
    }
    // Reached only when both steps succeeded but the texts differ. The field is emptied and
    // refocused for another try.
    Dialogs::Warning(this, QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    changePassword_();
}

void TfrmPassword::ShowEmptied()
{
    // Clearing the field also disables OK through textChanged, before the window is shown again.
    txtPassword->clear();
    lblMemory->clear();
    show();
    txtPassword->setFocus();
}
