#include "gui/addressbook/controlla.h"

#include "gui/services/dialogs.h"
#include "gui/services/modal.h"
#include "core/platform/text.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/picture.h"
#include "gui/widgets/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QColor kMidnightBlue(0x19, 0x19, 0x70);
const QColor kLightGrey(0xF3, 0xF1, 0xF1);

const CheckWindowDesign kCodFisc = {
    " Controllo codice fiscale",
    "Immettere il codice fiscale e premere il pulsante di controllo.",
    "txtCodFisc", "codfisc",
    478, 254, 453, 222, 437, 169, 421, 73, 95, 118, 421, 128, 233, 268, 128, 170, 184,
    16, false, Rewrite::TrimUpper, &CodFiscVerdict,
};
const CheckWindowDesign kPartitaIva = {
    " Controllo partita IVA",
    "Immettere il numero di partita IVA e premere il pulsante di controllo.",
    "txtPartitaIva", "partitaiva",
    480, 254, 453, 222, 437, 169, 421, 73, 95, 118, 421, 128, 233, 268, 128, 170, 184,
    11, true, Rewrite::None, &PartitaIvaVerdict,
};
const CheckWindowDesign kCarta = {
    " Controllo carta di credito",
    "Immettere il numero di carta di credito e premere il pulsante di controllo.",
    "txtNumero", "carta",
    519, 254, 490, 222, 473, 169, 457, 73, 95, 118, 457, 128, 271, 304, 128, 186, 184,
    30, true, Rewrite::TrimUpper, &CartaVerdict,
};
const CheckWindowDesign kIban = {
    " Controllo IBAN",
    "Immettere l'IBAN e premere il pulsante di controllo.",
    "txtIban", "iban",
    608, 270, 577, 238, 561, 185, 545, 85, 111, 134, 545, 144, 359, 392, 144, 232, 200,
    27, false, Rewrite::TrimUpper, &IbanVerdict,
};

} // namespace

CheckWindow::CheckWindow(QWidget* owner, const CheckWindowDesign& d)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), design_(d)
{
    setWindowTitle(QString::fromUtf8(d.caption));
    if (MakingStartUpInstance())
        return;
    Look::FixClientSize(this, d.clientWidth, d.clientHeight);
    Look::CenterOnScreen(this);
    Look::SetGradient(this, kMidnightBlue, Qt::white);
    QWidget* p = panContainer = Look::CenteredPanel(this, d.panelWidth, d.panelHeight);

    // Created from the back to the front.
    shpContainer = Look::Rect(p, QStringLiteral("shpContainer"), 8, 8, d.boxWidth, d.boxHeight, kLightGrey, kLightGrey);
    imgLogo = new Picture(p, QStringLiteral("imgLogo"), QStringLiteral(":/art/controlla/%1.svg").arg(QLatin1String(d.banner)),
                          16, 16, d.logoWidth, d.logoHeight);
    lblTitolo = Look::Label(p, QStringLiteral("lblTitolo"), QString::fromUtf8(d.instruction), 16, d.titleY,
                          Look::Font(QStringLiteral("Arial"), 12));
    shpCodFisc = Look::Rect(p, QStringLiteral("shpCodFisc"), 16, d.stripY, d.stripWidth, 50, kMidnightBlue, Qt::white);
    edit_ = Look::Edit(p, QLatin1String(d.editName), 26, d.editY, d.editWidth, 28,
                     Look::Font(QStringLiteral("Courier New"), 20, true));
    btnControlla = Look::Button(p, QStringLiteral("btnControlla"), QStringLiteral("Controlla"), d.controllaX, d.controllaY,
                              160, 28);
    btnChiudi = Look::Button(p, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), d.chiudiX, d.chiudiY, 116, 28);
    // Return on a button that has the focus presses it.
    btnControlla->setAutoDefault(true);
    btnChiudi->setAutoDefault(true);
    setTabOrder(edit_, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // What reaches the edit is held to the rules of typing: characters the
    // keyboard would refuse are left out, the text reads as after a key
    // release, and the user cannot take it past the room.
    const FieldRule rule[] = {{edit_->objectName(), d.maxLength, d.digitsOnly, d.onKeyUp, Rewrite::None,
                               btnControlla->objectName(), Unruly::Fit, true}};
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
    QDialog::showEvent(event);
    edit_->setFocus();
}

void CheckWindow::btnControllaClick()
{
    const CheckVerdict v = design_.verdict(edit_->text());
    switch (v.kind) {
    case CheckVerdict::Retry:
        Dialogs::Warning(this, v.text);
        edit_->setFocus();
        return;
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
template <typename Window>
void OpenCheck(QWidget* owner, const QString& text)
{
    auto* w = new Window(owner);
    w->SetText(text);
    RunModal(w);
    delete w;
}
} // namespace

void OpenCodFiscCheck(QWidget* owner, const QString& cardText)
{
    const QString t = Trim(cardText);
    if (!t.isEmpty() && IsStrANumber(t))
        OpenCheck<TfrmPartitaIva>(owner, t);
    else
        OpenCheck<TfrmCodFisc>(owner, t);
}

void OpenPartitaIvaCheck(QWidget* owner, const QString& cardText)
{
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
