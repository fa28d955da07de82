/*
 * Builds the modal help window and fills it. ShowHelp makes a fresh dialog, puts in the title and
 * the joined paragraphs, then hands ownership to RunModalOnce. The PDF link opens the manual from
 * the program folder, and the close button only closes the dialog.
 */
#include "gui/app/guida.h"

#include "core/app/opener.h"
#include "core/platform/programfolder.h"
#include "gui/app/openers.h"
#include "gui/services/modal.h"
#include "gui/widgets/link.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default window
// buttons.
TfrmGuida::TfrmGuida(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    Look::FixClientSize(this, 670, 572);
    Look::CenterOnScreen(this);
    Look::SetGradient(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));
    QWidget* pan = Look::CenteredPanel(this, 642, 540);

    Look::Rect(pan, QStringLiteral("shpTitolo"), 8, 8, 625, 89, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/guida/banner.svg"), 24, 16, 587, 69);
    lblTitolo = Look::Label(pan, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."), 8, 100,
                            Look::Font(QStringLiteral("Arial"), 16, true), QColor(0xDC, 0x14, 0x3C));
    txtGuida = Look::Memo(pan, QStringLiteral("txtGuida"), 8, 128, 625, 350, Look::Verdana(12, true));
    imgPDF = new Picture(pan, QStringLiteral("imgPDF"), QStringLiteral(":/art/guida/pdf.svg"), 8, 496, 27, 27, true);
    lnkWeb = new LinkLabel(pan, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), 44, 500);
    lnkWeb->attachIcon(imgPDF);
    btnChiudi = Look::Button(pan, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), 472, 488, 161, 41);

    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

void TfrmGuida::lnkWebClick()
{
    lnkWeb->setColor(LinkLabel::kNormal);
    // ProgramFolder's result is joined to the file name with no separator added. The quotes keep a
    // path with spaces as one argument.
    TMisc::Open(QLatin1Char('"') + ProgramFolder() + QStringLiteral("Guida.pdf") + QLatin1Char('"'));
}

void TfrmGuida::btnChiudiClick()
{
    close();
}

void ShowHelp(QWidget* owner, const QString& title, const QStringList& paragraphs)
{
    auto w = std::make_unique<TfrmGuida>(owner);
    w->lblTitolo->setText(title);
    // Resizes the label to the new title, so a title longer than the design text is not clipped.
    w->lblTitolo->adjustSize();
    // Two CRLF pairs leave an empty line between paragraphs. For example, {"A", "B"} becomes
    // "A\r\n\r\nB".
    Look::SetMemoText(w->txtGuida, paragraphs.join(QStringLiteral("\r\n\r\n")));
    RunModalOnce(std::move(w));
}
