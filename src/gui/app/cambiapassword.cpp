/*
 * The change-password window has three masked fields, and OK is enabled only when all three hold
 * non-blank text. OK decrypts the stored cipher and compares it with the old password in upper
 * case. It then checks that the new password matches its confirmation and can be stored, and only
 * then encrypts and writes it. The hidden label carries each in-between value. Every show that the
 * program requests empties the fields, and every close runs the closing callback given to the
 * constructor.
 */
#include "gui/app/cambiapassword.h"

#include "core/app/crypt.h"
#include "core/app/passwordfile.h"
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

// A top-level window with no parent, showing only a title bar hint.
TfrmCambiaPassword::TfrmCambiaPassword(std::function<void()> closing)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), closing_(std::move(closing))
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Modifica Password"));
    Look::FixClientSize(this, 434, 371);
    Look::CenterOnScreen(this);
    QWidget* pan = Look::CenteredPanel(this, 410, 341);

    BuildPasswordHeader(pan, QStringLiteral(":/art/password/titolo_modifica.svg"), QRect(98, 26, 216, 26),
                        QStringLiteral("Per cambiare la password, compilare i campi"),
                        QStringLiteral("sottostanti e premere il pulsante OK."));

    struct Row {
        const char* label;
        const char* labelText;
        const char* edit;
        const char* frame;
        int y;
    };
    // Each row's y places the edit at y + 4 and its label at y − 17; the old password row at 125
    // puts the label at 108 and the edit at 129.
    const Row rows[] = {
        {"lblRigo05", "Vecchia PW:", "txtPasswordOld", "effPasswordOld", 125},
        {"lblRigo06", "Nuova PW:", "txtPasswordNew", "effPasswordNew", 181},
        {"lblRigo07", "Conferma nuova PW:", "txtConferma", "effConferma", 237},
    };
    QLineEdit* edits[3];
    QWidget* frames[3];
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        Look::Label(pan, QLatin1String(r.label), QString::fromUtf8(r.labelText), 16, r.y - 17, Look::Verdana(12, true));
        edits[i] = Look::Edit(pan, QLatin1String(r.edit), 16, r.y + 4, 280, 22, Look::Verdana(14, true));
        edits[i]->setEchoMode(QLineEdit::Password);
        frames[i] = Look::FocusFrame(pan, QLatin1String(r.frame), edits[i]);
    }
    txtPasswordOld = edits[0];
    txtPasswordNew = edits[1];
    txtConferma = edits[2];
    effPasswordOld = frames[0];
    effPasswordNew = frames[1];
    effConferma = frames[2];

    Look::Rect(pan, QStringLiteral("shpChiave"), 312, 104, 81, 169, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgChiave"), QStringLiteral(":/art/password/chiave.svg"), 326, 132, 54, 114);
    cmdEsci = Look::Button(pan, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), 8, 294, 161, 33);
    cmdOK = Look::Button(pan, QStringLiteral("cmdOK"), QStringLiteral("OK"), 240, 294, 161, 33);
    // OK stays disabled until fieldsChange finds all three fields non-blank.
    cmdOK->setEnabled(false);
    lblMemory = Look::Hidden(pan, QStringLiteral("lblMemory"));

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    // The ring of next fields is edits[(i + 1) % 3], so Return moves from old to new, from new to
    // confirm, and from confirm back to old.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* next = edits[(i + 1) % 3];
        // fieldsChange runs on every text change and again on each key release in the field.
        connect(edits[i], &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
        Hooks& h = Hooks::Of(edits[i]);
        h.keyUp = [this](QKeyEvent*) { fieldsChange(); };
        // Return walks the three fields in a ring and never presses OK.
        h.keyDown = [next](QKeyEvent* k) {
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
                return false;
            next->setFocus();
            return true;
        };
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for resets the window. A spontaneous show from the window
    // system, such as restoring it from minimized, keeps what was typed.
    if (event->spontaneous())
        return;
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    // Both Chiudi and a successful OK go through close(), so closing_ runs in each case before the
    // close is accepted.
    closing_();
    event->accept();
}

void TfrmCambiaPassword::fieldsChange()
{
    // Trimming means a field holding only spaces counts as empty.
    cmdOK->setEnabled(!Trim(txtPasswordOld->text()).isEmpty() && !Trim(txtPasswordNew->text()).isEmpty()
                      && !Trim(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    try {
        // Reads the stored cipher and then replaces it in the label with its decrypted text.
        lblMemory->setText(ReadStoredCipher());
        lblMemory->setText(TCrypt::Desencripta(lblMemory->text()));
        // The decrypted text is compared trimmed as it stands, and the typed old password is
        // upper-cased and trimmed first; typing "abc " matches a stored "ABC".
        if (Trim(lblMemory->text()) != Trim(AsciiUpper(txtPasswordOld->text()))) {
            Dialogs::Plain(this, QStringLiteral("Attenzione: vecchia password errata."));
            txtPasswordOld->clear();
            txtPasswordOld->setFocus();
            return;
        }
        // New and confirmation are compared trimmed but in the case they were typed. "abc" and
        // "ABC" therefore fail here, even though both would be stored as "ABC".
        if (Trim(txtPasswordNew->text()) != Trim(txtConferma->text())) {
            Dialogs::Plain(this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                                "E' necessario reinserire entrambi i valori."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        // The form that gets stored: trimmed and upper-cased, as the old-password check expects.
        const QString plain = Trim(AsciiUpper(txtPasswordNew->text()));
        // The cipher holds at most 255 characters of codes up to 255: anything
        // else could never be matched again, so it is refused before writing.
        if (!IsStorablePassword(plain)) {
            Dialogs::Plain(this, QStringLiteral("Attenzione: la nuova password non può essere memorizzata. Usare al "
                                                "massimo 255 caratteri, scegliendo tra lettere, cifre e segni "
                                                "dell'alfabeto latino (niente simboli come €)."));
            // After a refusal, both new fields are emptied so the two values are entered again
            // together.
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        lblMemory->setText(plain);
        lblMemory->setText(TCrypt::Encripta(lblMemory->text()));
        // The encrypted text is trimmed before it is written to the password file.
        WriteStoredCipher(Trim(lblMemory->text()));
    } catch (const std::exception&) {
        Dialogs::Plain(this,
                       QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                                      "password. Si consiglia di reinstallare il software."));
        return;
    }
    // Reached only after the write returned; closing afterwards also runs the closing callback.
    Dialogs::Plain(this, QStringLiteral("Modifica della password completata con successo."));
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    // Goes through close(), so closeEvent runs the closing callback.
    close();
}
