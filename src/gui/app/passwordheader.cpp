/*
 * Draws the shared top of the password windows on the given panel: a background box, a white title
 * band, the logo, and the caller's title picture in the caller's rectangle. Two text lines follow.
 */
#include "gui/app/passwordheader.h"

#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QLabel>

void BuildPasswordHeader(QWidget* pan, const QString& titleArt, const QRect& t, const QString& line1,
                         const QString& line2)
{
    Look::Rect(pan, QStringLiteral("shpSfondo"), 8, 8, 393, 273, QColor(0xBE, 0x9C, 0x9C), Qt::white);
    Look::Rect(pan, QStringLiteral("shpTitolo"), 16, 16, 377, 81, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/password/logo.svg"), 24, 24, 60, 63);
    new Picture(pan, QStringLiteral("imgTitolo"), titleArt, t.x(), t.y(), t.width(), t.height());
    // FitWidth caps each line at 293, so a line starting at x 96 ends by 389, inside the band's
    // right edge at 16+377 = 393.
    Look::FitWidth(Look::Label(pan, QStringLiteral("lblRigo01"), line1, 96, 57, Look::Verdana(12)), 293);
    Look::FitWidth(Look::Label(pan, QStringLiteral("lblRigo02"), line2, 96, 74, Look::Verdana(12)), 293);
}
