/*
 * Formats one slip as a single line of fixed columns, the text that every list of slips shows.
 */
#include "core/slips/slipline.h"

#include "core/platform/text.h"

QString SlipLine(const SlipView& slip)
{
    const QString reason = Trim(slip.Get(SlipField::Causale01));
    QString line;
    // The fixed parts add up to kSlipLineHead (4+12+8+10+4+11+5+24+5+24+2 = 109), so the
    // reservation covers the whole line.
    line.reserve(kSlipLineHead + reason.size());
    line += u"CCP ";
    line += PadStr(slip.Get(SlipField::CCP), 12);
    line += u"  Scad. ";
    line += PadStr(slip.Get(SlipField::DataScade), 10);
    line += u"  \u20AC ";
    line += PadStr(slip.Get(SlipField::Intero), 11);
    line += u"  A: ";
    line += PadStr(slip.Get(SlipField::Intestatario), 24);
    line += u" DA: ";
    line += PadStr(slip.Get(SlipField::Esecutore), 24);
    line += u"  ";
    line += reason;
    return line;
}
