/*
 * The main menu window. It lays a fixed design panel of pictures on a maximized window. Each click
 * either opens a window from here (about, help, credits) or the web address, or, for the three
 * working entries, goes to the open callback the menu was built with. Closing the menu or pressing
 * exit ends the whole application, since the application object does not quit on its own when its
 * last window closes.
 */
#include "gui/app/avvio.h"

#include "core/app/helptexts.h"
#include "core/app/identity.h"
#include "core/app/opener.h"
#include "core/platform/terminate.h"
#include "gui/app/openers.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(std::function<void(MenuEntry)> open) : QWidget(nullptr), open_(std::move(open))
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Versalio"));
    resize(Look::kDesignClient);
    setWindowState(Qt::WindowMaximized);
    Look::SetGradient(this, QColor(0xE6, 0xE6, 0xFA), Qt::white);
    // The panel keeps the design size and is centred in the maximized window, so the picture
    // coordinates below are panel coordinates.
    QWidget* pan = Look::CenteredPanel(this, Look::kDesignPanel);
    Look::Rect(pan, QStringLiteral("shpSfondo"), 0, 0, Look::kDesignPanel.width(), Look::kDesignPanel.height(),
               Qt::white, Qt::white);

    // Builds a picture from a file under ":/art/menu/"; only the clickable ones are connected to a
    // handler.
    auto picture = [pan](const char* name, const char* file, int x, int y, int w, int h, bool clickable) {
        return new Picture(pan, QLatin1String(name), QStringLiteral(":/art/menu/") + QLatin1String(file), x, y, w, h,
                           clickable);
    };
    connect(picture("imgInfo", "info.svg", 14, 14, 30, 30, true), &Picture::clicked, this, &TfrmAvvio::imgInfoClick);
    picture("imgIcona", "icona.svg", 78, 20, 141, 85, false);
    picture("imgTitolo", "titolo.svg", 222, 20, 693, 85, false);
    connect(picture("imgGuida", "guida.svg", 952, 16, 29, 28, true), &Picture::clicked, this,
            &TfrmAvvio::imgGuidaClick);
    picture("imgSottotitolo", "sottotitolo.svg", 17, 116, 961, 22, false);

    struct Entry {
        const char* name;
        int x;
        void (TfrmAvvio::*click)();
    };
    const Entry entries[] = {
        {"Anagrafica", 24, &TfrmAvvio::imgAnagraficaClick},
        {"Bollettino", 352, &TfrmAvvio::imgBollettinoClick},
        {"Riepilogo", 682, &TfrmAvvio::imgRiepilogoClick},
    };
    // Each entry's three pictures take their files from the entry name in lower case. "Bollettino"
    // loads bollettino.svg, btn_bollettino.svg and inf_bollettino.svg, with object names
    // imgBollettino, btnBollettino and infBollettino. They sit at x, x + 1 and x − 2.
    for (const Entry& e : entries) {
        const QString name = QLatin1String(e.name);
        const QString file = name.toLower();
        // The picture, the caption button and the description all open the entry.
        Picture* parts[] = {
            new Picture(pan, QStringLiteral("img") + name, QStringLiteral(":/art/menu/%1.svg").arg(file), e.x, 180, 289,
                        253, true),
            new Picture(pan, QStringLiteral("btn") + name, QStringLiteral(":/art/menu/btn_%1.svg").arg(file), e.x + 1,
                        440, 281, 42, true),
            new Picture(pan, QStringLiteral("inf") + name, QStringLiteral(":/art/menu/inf_%1.svg").arg(file), e.x - 2,
                        490, 290, 105, true),
        };
        // The same member is connected three times, so a click on any part of an entry calls that
        // entry's handler once.
        for (Picture* p : parts)
            connect(p, &Picture::clicked, this, e.click);
    }

    connect(picture("imgWeb", "web.svg", 17, 628, 961, 22, true), &Picture::clicked, this, &TfrmAvvio::imgWebClick);
    connect(picture("imgCopyright", "copyright.svg", 16, 660, 23, 22, true), &Picture::clicked, this,
            &TfrmAvvio::imgCopyrightClick);
    connect(picture("imgEsci", "esci.svg", 960, 662, 17, 18, true), &Picture::clicked, this, &TfrmAvvio::imgEsciClick);
}

// The close is accepted and the application terminated explicitly, because closing the last window
// does not end the program here.
void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    event->accept();
    ApplicationTerminate();
}

void TfrmAvvio::imgInfoClick()
{
    OpenAbout(this);
}

void TfrmAvvio::imgGuidaClick()
{
    ShowHelp(this, kGeneralHelpTitle, GeneralHelpParagraphs());
}

void TfrmAvvio::imgAnagraficaClick()
{
    // Which window opens, and the hiding of the menu, are left to the callback given to the
    // constructor.
    open_(MenuEntry::Anagrafica);
}

void TfrmAvvio::imgBollettinoClick()
{
    open_(MenuEntry::Bollettino);
}

void TfrmAvvio::imgRiepilogoClick()
{
    open_(MenuEntry::Riepilogo);
}

void TfrmAvvio::imgWebClick()
{
    TMisc::Open(kWebAddress);
}

void TfrmAvvio::imgCopyrightClick()
{
    OpenCredits(this);
}

void TfrmAvvio::imgEsciClick()
{
    // Ends the application directly, without going through closeEvent.
    ApplicationTerminate();
}
