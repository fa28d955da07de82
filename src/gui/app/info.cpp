/*
 * Builds the modal about window. A fixed grey panel holds the logo and a rich-text description
 * that carries the build's version string. The close button and the mail link sit on the dialog
 * itself, below the panel. Clicking the link builds a mailto address with a prefilled subject and
 * body, and hands it quoted to TMisc::Open. OpenAbout creates a fresh dialog and gives it to
 * RunModalOnce, which owns it from then on.
 */
#include "gui/app/info.h"

#include "core/app/identity.h"
#include "core/app/opener.h"
#include "gui/app/openers.h"
#include "gui/services/modal.h"
#include "gui/widgets/link.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

TfrmInfo::TfrmInfo(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Versalio"));
    Look::FixClientSize(this, 473, 579);
    Look::CenterOnScreen(this);
    Look::SetGradient(this, Qt::black, Qt::white);

    // Unlike the other dialogs, this panel is placed at a fixed 15,15 rather than centred. The
    // controls added to the dialog below count from that offset.
    auto* pan = new QWidget(this);
    pan->setObjectName(QStringLiteral("panContainer"));
    pan->setGeometry(15, 15, 442, 490);
    Look::SetSolid(pan, QColor(0xF4, 0xF4, 0xF4));
    Look::Rect(pan, QStringLiteral("shpTitolo"), 8, 8, 425, 72, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/info/logo.svg"), 24, 16, 392, 54);

    auto* about = new QLabel(pan);
    about->setObjectName(QStringLiteral("lblInformazioni"));
    about->setGeometry(16, 96, 410, 380);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    about->setFont(Look::Verdana(12));
    // The text starts with a tag, so QLabel shows it as rich text. %1 takes the version macro
    // supplied at build time.
    about->setText(
        QStringLiteral("<p><b>Versalio</b> versione %1</p>"
                       "<p>Compilazione, archiviazione e stampa dei bollettini postali di conto corrente "
                       "Mod. CH8 bis e CH8 ter, con archivio anagrafico degli esecutori e degli intestatari.</p>"
                       "<p>Gli archivi, la password e le impostazioni di stampa sono conservati nella cartella del "
                       "programma: per una copia di sicurezza basta copiare l'intera cartella.</p>"
                       "<p>Per informazioni e suggerimenti è possibile scrivere all'indirizzo di posta elettronica "
                       "indicato qui sotto.</p>")
            .arg(QStringLiteral(VERSALIO_VERSION)));

    // Written as panel offset plus panel position, so the button lines up with the panel's right
    // edge. Here 15+280 = 295 and 15+504 = 519, just below the panel's bottom at 505.
    btnChiudi = Look::Button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), 15 + 280, 15 + 504, 161, 41);
    imgEmail =
        new Picture(this, QStringLiteral("imgEmail"), QStringLiteral(":/art/info/email.svg"), 15, 531, 23, 16, true);
    lnkWeb = new LinkLabel(this, QStringLiteral("lnkWeb"), kContactEmail, 46, 528);
    lnkWeb->attachIcon(imgEmail);

    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

void TfrmInfo::lnkWebClick()
{
    lnkWeb->setColor(LinkLabel::kNormal);
    // The subject and body parameters of a mailto address let a mail client open a new message
    // already filled in.
    const QString link = QStringLiteral("mailto:") + kContactEmail + QStringLiteral("?subject=")
                         + QStringLiteral("Software Versalio") + QStringLiteral("&body=")
                         + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    TMisc::Open(QLatin1Char('"') + link + QLatin1Char('"'));
}

void TfrmInfo::btnChiudiClick()
{
    close();
}

void OpenAbout(QWidget* owner)
{
    RunModalOnce(std::make_unique<TfrmInfo>(owner));
}
