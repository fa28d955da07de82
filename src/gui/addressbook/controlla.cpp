/*
 * Builds the address book's four check windows (tax code, VAT number, credit card and IBAN) from
 * one CheckWindow class driven by a design record. Each design gives the caption, the banner
 * picture, one of three layouts, the edit's typing rules and the verdict function; the subclasses
 * only name the window and give the shared edit their own name. An opener trims the card's text,
 * creates the window, puts the text in the edit and runs the window modally once. Pressing
 * Controlla asks the verdict, then either keeps the window open for another try or shows the
 * result and closes.
 */
#include "gui/addressbook/controlla.h"

#include "core/platform/text.h"
#include "gui/addressbook/openers.h"
#include "gui/services/dialogs.h"
#include "gui/services/modal.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The colour of the gradient's top and of the edit strip.
const QColor kMidnightBlue(0x19, 0x19, 0x70);
// The fill and border colour of the light box behind the controls.
const QColor kLightGrey(0xF3, 0xF1, 0xF1);

// The tax-code and VAT windows share their layout; the card and IBAN ones are wider.
const CheckLayout kNarrow{
    .panel = {453, 222},
    .box = {437, 169},
    .logo = {421, 73},
    .title = {16, 95},
    .strip = {16, 118, 421, 50},
    .edit = {26, 128, 233, 28},
    .controlla = {268, 128, 160, 28},
    .chiudi = {170, 184, 116, 28},
};
// The same rows as kNarrow, but wider: the box, logo, strip and edit grow, and Controlla and
// Chiudi move right. In every layout the logo and the strip are 16 narrower than the box; in
// kNarrow the box spans x 8 to 445 and the logo and strip span 16 to 437.
const CheckLayout kWide{
    .panel = {490, 222},
    .box = {473, 169},
    .logo = {457, 73},
    .title = {16, 95},
    .strip = {16, 118, 457, 50},
    .edit = {26, 128, 271, 28},
    .controlla = {304, 128, 160, 28},
    .chiudi = {186, 184, 116, 28},
};
// Taller as well as wider: the logo is 85 high instead of 73, the panel and box are 16 taller, and
// the title, strip, edit and Chiudi sit 16 lower.
const CheckLayout kWidest{
    .panel = {577, 238},
    .box = {561, 185},
    .logo = {545, 85},
    .title = {16, 111},
    .strip = {16, 134, 545, 50},
    .edit = {26, 144, 359, 28},
    .controlla = {392, 144, 160, 28},
    .chiudi = {232, 200, 116, 28},
};

// Tax code: up to 16 characters, letters allowed, trimmed and upper-cased on each key release.
const CheckWindowDesign kCodFisc{
    .caption = " Controllo codice fiscale",
    .instruction = "Immettere il codice fiscale e premere il pulsante di controllo.",
    .editName = "txtCodFisc",
    .banner = "codfisc",
    .client = {478, 254},
    .layout = kNarrow,
    .maxLength = 16,
    .digitsOnly = false,
    .onKeyUp = Rewrite::TrimUpper,
    .verdict = &CodFiscVerdict,
};
// VAT number: up to 11 characters, digits only, left as typed.
const CheckWindowDesign kPartitaIva{
    .caption = " Controllo partita IVA",
    .instruction = "Immettere il numero di partita IVA e premere il pulsante di controllo.",
    .editName = "txtPartitaIva",
    .banner = "partitaiva",
    .client = {480, 254},
    .layout = kNarrow,
    .maxLength = 11,
    .digitsOnly = true,
    .onKeyUp = Rewrite::None,
    .verdict = &PartitaIvaVerdict,
};
// Card number: up to 30 characters, digits only, in the wide layout.
const CheckWindowDesign kCarta{
    .caption = " Controllo carta di credito",
    .instruction = "Immettere il numero di carta di credito e premere il pulsante di controllo.",
    .editName = "txtNumero",
    .banner = "carta",
    .client = {519, 254},
    .layout = kWide,
    .maxLength = 30,
    .digitsOnly = true,
    .onKeyUp = Rewrite::TrimUpper,
    .verdict = &CartaVerdict,
};
// IBAN: up to 27 characters, letters allowed, trimmed and upper-cased, in the widest layout.
const CheckWindowDesign kIban{
    .caption = " Controllo IBAN",
    .instruction = "Immettere l'IBAN e premere il pulsante di controllo.",
    .editName = "txtIban",
    .banner = "iban",
    .client = {608, 270},
    .layout = kWidest,
    .maxLength = 27,
    .digitsOnly = false,
    .onKeyUp = Rewrite::TrimUpper,
    .verdict = &IbanVerdict,
};

} // namespace

// The window flags ask for a title bar without the usual window buttons. design_ keeps the design
// for the verdict in btnControllaClick.
CheckWindow::CheckWindow(QWidget* owner, const CheckWindowDesign& d)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), design_(d)
{
    setWindowTitle(QString::fromUtf8(d.caption));
    const CheckLayout& at = d.layout;
    // The client size is fixed first and the window then centred, so it opens at the design's size
    // in the middle of the screen.
    Look::FixClientSize(this, d.client.width(), d.client.height());
    Look::CenterOnScreen(this);
    Look::SetGradient(this, kMidnightBlue, Qt::white);
    // Every control goes onto this panel, which is centred in the window at the layout's panel
    // size.
    QWidget* p = panContainer = Look::CenteredPanel(this, at.panel);

    // Created from the back to the front.
    shpContainer =
        Look::Rect(p, QStringLiteral("shpContainer"), 8, 8, at.box.width(), at.box.height(), kLightGrey, kLightGrey);
    // The banner names an SVG resource: "codfisc" gives ":/art/controlla/codfisc.svg".
    imgLogo =
        new Picture(p, QStringLiteral("imgLogo"), QStringLiteral(":/art/controlla/%1.svg").arg(QLatin1String(d.banner)),
                    16, 16, at.logo.width(), at.logo.height());
    lblTitolo = Look::Label(p, QStringLiteral("lblTitolo"), QString::fromUtf8(d.instruction), at.title.x(),
                            at.title.y(), Look::Font(QStringLiteral("Arial"), 12));
    shpCodFisc = Look::Rect(p, QStringLiteral("shpCodFisc"), at.strip.x(), at.strip.y(), at.strip.width(),
                            at.strip.height(), kMidnightBlue, Qt::white);
    edit_ = Look::Edit(p, QLatin1String(d.editName), at.edit.x(), at.edit.y(), at.edit.width(), at.edit.height(),
                       Look::Font(QStringLiteral("Courier New"), 20, true));
    btnControlla = Look::Button(p, QStringLiteral("btnControlla"), QStringLiteral("Controlla"), at.controlla.x(),
                                at.controlla.y(), at.controlla.width(), at.controlla.height());
    btnChiudi = Look::Button(p, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), at.chiudi.x(), at.chiudi.y(),
                             at.chiudi.width(), at.chiudi.height());
    // Tab moves from the edit to Controlla, then to Chiudi.
    setTabOrder(edit_, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // What reaches the edit is held to the rules of typing: characters the
    // keyboard would refuse are left out, the text reads as after a key
    // release, and the user cannot take it past the room.
    const FieldRule rule[] = {{edit_->objectName(), d.maxLength, d.digitsOnly, d.onKeyUp, Rewrite::None,
                               btnControlla->objectName(), Unruly::Fit, true}};
    // Return in the edit moves to Controlla, the rule's next field.
    FieldKeys::Apply(this, rule);

    connect(btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
}

void CheckWindow::SetText(const QString& text)
{
    edit_->setText(text);
}

void CheckWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first, then the edit takes the focus each time the window is shown.
    QDialog::showEvent(event);
    edit_->setFocus();
}

void CheckWindow::btnControllaClick()
{
    // The verdict reads the edit's text as it stands, and its kind decides whether the window
    // stays open.
    const CheckVerdict v = design_.verdict(edit_->text());
    switch (v.kind) {
    // Retry keeps the window open and puts the focus back in the edit.
    case CheckVerdict::Retry:
        Dialogs::Warning(this, v.text);
        edit_->setFocus();
        return;
    // Valid and Invalid both show their text, then leave the switch and close the window.
    case CheckVerdict::Valid:
        Dialogs::Information(this, v.text);
        break;
    case CheckVerdict::Invalid:
        Dialogs::Warning(this, v.text);
        break;
    }
    close();
}

void CheckWindow::btnChiudiClick()
{
    close();
}

// txtCodFisc is the shared edit_ under this window's own name; the base constructor has already
// built it.
TfrmCodFisc::TfrmCodFisc(QWidget* owner) : CheckWindow(owner, kCodFisc), txtCodFisc(edit_)
{
    setObjectName(QStringLiteral("TfrmCodFisc"));
}

TfrmPartitaIva::TfrmPartitaIva(QWidget* owner) : CheckWindow(owner, kPartitaIva), txtPartitaIva(edit_)
{
    setObjectName(QStringLiteral("TfrmPartitaIva"));
}

TfrmCarta::TfrmCarta(QWidget* owner) : CheckWindow(owner, kCarta), txtNumero(edit_)
{
    setObjectName(QStringLiteral("TfrmCarta"));
}

TfrmIban::TfrmIban(QWidget* owner) : CheckWindow(owner, kIban), txtIban(edit_)
{
    setObjectName(QStringLiteral("TfrmIban"));
}

namespace {
// The text is set after construction and before the window runs; RunModalOnce takes ownership of
// the window.
template <typename Window>
void OpenCheck(QWidget* owner, const QString& text)
{
    auto w = std::make_unique<Window>(owner);
    w->SetText(text);
    RunModalOnce(std::move(w));
}
} // namespace

void OpenCodFiscCheck(QWidget* owner, const QString& cardText)
{
    // A nonempty text that IsStrANumber accepts opens the VAT window instead: an all-digit card
    // text goes to TfrmPartitaIva, while an empty text opens the tax-code window.
    const QString t = Trim(cardText);
    if (!t.isEmpty() && IsStrANumber(t))
        OpenCheck<TfrmPartitaIva>(owner, t);
    else
        OpenCheck<TfrmCodFisc>(owner, t);
}

void OpenPartitaIvaCheck(QWidget* owner, const QString& cardText)
{
    // Unlike OpenCodFiscCheck, this opener and the two below it always open their own window.
    OpenCheck<TfrmPartitaIva>(owner, Trim(cardText));
}

void OpenCartaCheck(QWidget* owner, const QString& cardText)
{
    OpenCheck<TfrmCarta>(owner, Trim(cardText));
}

void OpenIbanCheck(QWidget* owner, const QString& cardText)
{
    OpenCheck<TfrmIban>(owner, Trim(cardText));
}
