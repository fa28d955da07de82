/*
 * Builds the modal credits window: one large picture, a web link with its icon and a close button.
 * OpenCredits creates a fresh dialog and gives ownership to RunModalOnce. The link opens the
 * program's web address, and the close button only closes the dialog.
 */
#include "gui/app/splash.h"

#include "core/app/identity.h"
#include "core/app/opener.h"
#include "gui/app/openers.h"
#include "gui/services/modal.h"
#include "gui/widgets/link.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(" Versalio - Riconoscimenti"));
    Look::FixClientSize(this, 661, 467);
    // No centring call is made here, unlike the help and about windows. Placement is left to Qt's
    // default for a dialog with an owner.
    Look::SetGradient(this, Qt::white, QColor(0x35, 0x25, 0x25));
    QWidget* pan = Look::CenteredPanel(this, 642, 448);

    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/splash/credits.svg"), 8, 8, 625, 380);
    imgWeb = new Picture(pan, QStringLiteral("imgWeb"), QStringLiteral(":/art/splash/web.svg"), 8, 400, 39, 36, true);
    lnkWeb = new LinkLabel(pan, QStringLiteral("lnkWeb"), kWebAddressShown, 54, 409);
    lnkWeb->attachIcon(imgWeb);
    btnChiudi = Look::Button(pan, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), 408, 400, 225, 36);

    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::lnkWebClick()
{
    lnkWeb->setColor(LinkLabel::kNormal);
    // The address is passed as it is, while the help and about windows wrap their targets in
    // quotes.
    TMisc::Open(kWebAddress);
}

void TfrmSplash::btnChiudiClick()
{
    close();
}

void OpenCredits(QWidget* owner)
{
    RunModalOnce(std::make_unique<TfrmSplash>(owner));
}
