/*
 * Lays the shared top of a password window onto pan: a tinted background frame, a white title
 * band, a fixed logo, the title picture placed by t, and two Verdana 12 lines of text.
 */
#include "app/passwordheader.h"

#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QLabel>

void BuildPasswordHeader(QWidget* pan, const QString& titleArt, const QRect& t, const QString& line1,
                         const QString& line2)
{
    Ui::Rect(pan, QStringLiteral("shpSfondo"), 8, 8, 393, 273, QColor(0xBE, 0x9C, 0x9C), Qt::white);
    Ui::Rect(pan, QStringLiteral("shpTitolo"), 16, 16, 377, 81, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/password/logo.svg"), 24, 24, 60, 63);
    new Picture(pan, QStringLiteral("imgTitolo"), titleArt, t.x(), t.y(), t.width(), t.height());
    // Both lines start right of the 60-pixel logo and are fitted to 293 pixels, so 96 + 293 = 389
    // ends inside the band's right edge at 16 + 377 = 393.
    Ui::FitWidth(Ui::Label(pan, QStringLiteral("lblRigo01"), line1, 96, 57, Ui::Verdana(12)), 293);
    Ui::FitWidth(Ui::Label(pan, QStringLiteral("lblRigo02"), line2, 96, 74, Ui::Verdana(12)), 293);
}
