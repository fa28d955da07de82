/*
 * Tests SlipLine, which renders one slip as a line of fixed-width columns followed by the reason.
 * make fills a record through Set, so each value is already cut to its field's room, and blanks
 * builds the padding used in the expected lines.
 */
#include "core/slips/slipline.h"

#include <gtest/gtest.h>

namespace {

struct Slip {
    QString ccp, scade, intero, intestatario, esecutore, causale;
};

TSchedaBollettino make(const Slip& s)
{
    TSchedaBollettino r;
    r.Set(SlipField::CCP, s.ccp);
    r.Set(SlipField::DataScade, s.scade);
    r.Set(SlipField::Intero, s.intero);
    r.Set(SlipField::Intestatario, s.intestatario);
    r.Set(SlipField::Esecutore, s.esecutore);
    r.Set(SlipField::Causale01, s.causale);
    return r;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

TEST(SlipLine, ColumnsAreCutOrFilledAndTheReasonFollowsWhole)
{
    const QString payee30 = QStringLiteral("ASSOCIAZIONE CULTURALE AMICI D");
    const QString payer20 = QStringLiteral("ROSSI MARIO GIUSEPPE");
    const QString reason250 = QString(250, QLatin1Char('R'));
    // The columns are CCP padded to 12, due date to 10 and amount to 11, payee cut or padded to 24
    // and payer padded to 24, then two blanks and the trimmed reason in full. In the worked
    // example 4+12+8+10+4+11+5+24+5+24+2 = 109 characters come before "ABC", which gives 112. A
    // 34-character payee is cut to 24; the payer's room is 23, so one blank completes its column.
    const struct {
        const char* what;
        Slip slip;
        QString line;
    } cases[] = {
        {"the worked example",
         {"12345", "05/03/2014", "1250,50", payee30, payer20, "ABC"},
         QStringLiteral("CCP 12345") + blanks(7) + QStringLiteral("  Scad. 05/03/2014  \u20AC 1250,50") + blanks(4)
             + QStringLiteral("  A: ") + payee30.left(24) + QStringLiteral(" DA: ") + payer20 + blanks(4)
             + QStringLiteral("  ABC")},
        {"empty slip: blank columns, no reason",
         {"", "", "", "", "", ""},
         QStringLiteral("CCP ") + blanks(12) + QStringLiteral("  Scad. ") + blanks(10) + QStringLiteral("  \u20AC ")
             + blanks(11) + QStringLiteral("  A: ") + blanks(24) + QStringLiteral(" DA: ") + blanks(24) + blanks(2)},
        {"full columns and a full reason, nothing cut but the payee",
         {"123456789012", "31/12/2024", "99999999,99", QString(34, QLatin1Char('P')), QString(23, QLatin1Char('E')),
          reason250},
         QStringLiteral("CCP 123456789012  Scad. 31/12/2024  \u20AC 99999999,99  A: ") + QString(24, QLatin1Char('P'))
             + QStringLiteral(" DA: ") + QString(23, QLatin1Char('E')) + blanks(1) + blanks(2) + reason250},
        {"accented letters and the euro sign keep their code",
         {"1", "01/01/2024", "0,00", QStringLiteral("CITT\u00c0 DI FORL\u00cc"), QStringLiteral("PERCH\u00c9"),
          QStringLiteral("quota \u20ac 5")},
         QStringLiteral("CCP 1") + blanks(11) + QStringLiteral("  Scad. 01/01/2024  \u20AC 0,00") + blanks(7)
             + QStringLiteral("  A: CITT\u00c0 DI FORL\u00cc") + blanks(10) + QStringLiteral(" DA: PERCH\u00c9")
             + blanks(18) + QStringLiteral("  quota \u20ac 5")},
    };
    for (const auto& c : cases) {
        const QString line = SlipLine(make(c.slip));
        EXPECT_EQ(line, c.line) << c.what;
        // Every line is at least kSlipLineHead characters long, even the empty slip's, which ends
        // after the two blanks.
        EXPECT_EQ(line.left(kSlipLineHead).size(), kSlipLineHead) << c.what;
    }
    EXPECT_EQ(SlipLine(make(cases[0].slip)).size(), 112);
}

TEST(SlipLine, BlanksAndControlCharactersAroundAFieldDoNotShift)
{
    // A record written by another program may hold blanks or tabs around a
    // value; the columns still line up and the reason is trimmed.
    TSchedaBollettino r = make({"12345", "05/03/2014", "1250,50", "ENTE", "ROSSI", "ABC"});
    const QString clean = SlipLine(r);
    // Writes a length byte and the bytes straight into the record, bypassing Set, so the blanks
    // and tabs reach the stored field. The line must still equal the clean one, so SlipLine trims
    // each field before padding it.
    auto raw = [&](SlipField f, QByteArray bytes) {
        char* field = r.raw().data() + TSchedaBollettino::Offset(f);
        field[0] = char(bytes.size());
        std::copy(bytes.begin(), bytes.end(), field + 1);
    };
    raw(SlipField::CCP, " \t12345 ");
    raw(SlipField::Intestatario, "  ENTE\t");
    raw(SlipField::Causale01, "\tABC  ");
    EXPECT_EQ(SlipLine(r), clean);
}
