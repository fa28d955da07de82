/*
 * Checks the conversion of amounts to words and its helpers against tables of expected output.
 * NumeroToStringa takes a Currency in ten-thousandths of a euro and returns uppercase words, with
 * " E … CENTESIMI" for cents and "- " for a negative sign. IntToStrFinoA999 gives lowercase words
 * for 0 to 999, and IntPow and IntPow10 raise ints in 32-bit arithmetic. expectWords runs one
 * table of amounts and expected texts.
 */
#include "core/slips/importo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Whole euros scaled to the fixed-point unit. As the cases below show, 125000 is twelve euros
// fifty, so the scale is 10000.
constexpr Currency euros(long long e)
{
    return e * kCurrencyScale;
}

struct Case {
    Currency amount;
    const char* text;
};

// Walks a half-open range of cases. On a failure the raw amount is reported, which identifies the
// row.
void expectWords(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(NumeroToStringa(c->amount), QString::fromLatin1(c->text)) << "amount " << c->amount;
}

} // namespace

TEST(NumeroToStringa, Examples)
{
    // Whole euros give no cents text at all. Only a non-zero cent part adds " E … CENTESIMI", as
    // in 125000 and 500.
    const Case cases[] = {
        {euros(0), "ZERO"},
        {euros(1), "UNO"},
        {euros(16), "SEDICI"},
        {euros(21), "VENTUNO"},
        {euros(28), "VENTIOTTO"},
        {euros(38), "TRENTAOTTO"},
        {euros(101), "CENTOUNO"},
        {euros(111), "CENTOUNDICI"},
        {euros(180), "CENTOOTTANTA"},
        {euros(999), "NOVECENTONOVANTANOVE"},
        {euros(1000), "MILLE"},
        {euros(1001), "MILLEUNO"},
        {euros(1021), "MILLEVENTUNO"},
        {euros(2000), "DUEMILA"},
        {euros(21000), "VENTUNOMILA"},
        {euros(101000), "CENTOUNOMILA"},
        {euros(1000000), "UNMILIONE"},
        {euros(1001000), "UNMILIONEMILLE"},
        {euros(2500000), "DUEMILIONICINQUECENTOMILA"},
        {euros(12345678), "DODICIMILIONITRECENTOQUARANTACINQUEMILASEICENTOSETTANTAOTTO"},
        {euros(99999999), "NOVANTANOVEMILIONINOVECENTONOVANTANOVEMILANOVECENTONOVANTANOVE"},
        {euros(1000000000), "UNMILIARDO"},
        {125000, "DODICI E CINQUANTA CENTESIMI"},
        {500, "ZERO E CINQUE CENTESIMI"},
        {euros(-5), "- CINQUE"},
    };
    expectWords(std::begin(cases), std::end(cases));
}

TEST(NumeroToStringa, VowelsAndGroups)
{
    const Case cases[] = {
        {euros(23), "VENTITRE"},
        {euros(31), "TRENTUNO"},
        {euros(91), "NOVANTUNO"},
        {euros(98), "NOVANTAOTTO"},
        {euros(108), "CENTOOTTO"},
        {euros(10), "DIECI"},
        {euros(19), "DICIANNOVE"},
        {euros(1000001), "UNMILIONEUNO"},
        {euros(2000000), "DUEMILIONI"},
        {euros(2000000000), "DUEMILIARDI"},
        {euros(1001001001), "UNMILIARDOUNMILIONEMILLEUNO"},
        {euros(21021021), "VENTUNOMILIONIVENTUNOMILAVENTUNO"},
        {euros(999999999999), "NOVECENTONOVANTANOVEMILIARDINOVECENTONOVANTANOVEMILIONI"
                              "NOVECENTONOVANTANOVEMILANOVECENTONOVANTANOVE"},
        {euros(-1000), "- MILLE"},
    };
    expectWords(std::begin(cases), std::end(cases));
}

TEST(NumeroToStringa, DigitsFromTheThirteenthOnHaveNoWords)
{
    // Only the lowest twelve digits of the euros are put into words. 10^12 + 5 gives "CINQUE", and
    // 10^12 alone gives an empty text, or just "- " when negative.
    const Case cases[] = {
        {euros(1000000000000), ""},
        {euros(-1000000000000), "- "},
        {euros(1000000000005), "CINQUE"},
        {euros(1234567890123),
         "DUECENTOTRENTAQUATTROMILIARDICINQUECENTOSESSANTASETTEMILIONIOTTOCENTONOVANTAMILACENTOVENTITRE"},
        // The most negative amount has a magnitude too.
        {std::numeric_limits<Currency>::min(),
         "- TRECENTOTRENTASETTEMILIARDIDUECENTOTREMILIONISEICENTOOTTANTACINQUEMILAQUATTROCENTOSETTANTASETTE"
         " E CINQUANTAOTTO CENTESIMI"},
    };
    expectWords(std::begin(cases), std::end(cases));
}

TEST(NumeroToStringa, CentsRoundHalfToEven)
{
    // Amounts in ten-thousandths of a euro.
    const Case cases[] = {
        {1250, "ZERO E DODICI CENTESIMI"},      // 0.125
        {1350, "ZERO E QUATTORDICI CENTESIMI"}, // 0.135
        {50, "ZERO"},                           // 0.005
        {150, "ZERO E DUE CENTESIMI"},          // 0.015
        {51, "ZERO E UNO CENTESIMI"},           // 0.0051
        {1249, "ZERO E DODICI CENTESIMI"},      // 0.1249
        {euros(3) + 2100, "TRE E VENTUNO CENTESIMI"},
        {-(euros(7) + 1250), "- SETTE E DODICI CENTESIMI"},
        // Rounding up to a whole euro keeps the euros and makes a hundred cents.
        {9951, "ZERO E CENTO CENTESIMI"},
    };
    // In the table above, 0.125 rounds down to the even 12, 0.135 up to the even 14, and 0.005 to
    // zero cents, which leaves no cents text.
    expectWords(std::begin(cases), std::end(cases));
}

TEST(IntToStrFinoA999, Words)
{
    struct Row {
        int n;
        const char* text;
    };
    const Row rows[] = {
        {0, ""},
        {1, "uno"},
        {8, "otto"},
        {10, "dieci"},
        {11, "undici"},
        {17, "diciassette"},
        {20, "venti"},
        {21, "ventuno"},
        {28, "ventiotto"},
        {40, "quaranta"},
        {81, "ottantuno"},
        {100, "cento"},
        {101, "centouno"},
        {110, "centodieci"},
        {121, "centoventuno"},
        {180, "centoottanta"},
        {200, "duecento"},
        {708, "settecentootto"},
        {999, "novecentonovantanove"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IntToStrFinoA999(r.n), QString::fromLatin1(r.text)) << r.n;
}

TEST(IntPow, PowersIn32Bits)
{
    struct Row {
        int base;
        quint16 e;
        int result;
    };
    // 2^31 does not fit an int and comes out as its minimum value. A zero exponent gives 1 even
    // for base 0.
    const Row rows[] = {
        {10, 0, 1},
        {0, 0, 1},
        {7, 1, 7},
        {10, 3, 1000},
        {10, 9, 1000000000},
        {2, 10, 1024},
        {-3, 3, -27},
        {2, 31, std::numeric_limits<int>::min()},
        // 10^10 wraps around as 32-bit arithmetic does.
        {10, 10, 1410065408},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IntPow(r.base, r.e), r.result) << r.base << "^" << r.e;
    EXPECT_EQ(IntPow10(0), 1);
    EXPECT_EQ(IntPow10(6), 1000000);
    EXPECT_EQ(IntPow10(9), 1000000000);
}
