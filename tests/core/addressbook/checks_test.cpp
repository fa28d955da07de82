/*
 * Checks the validators for Italian tax codes, VAT numbers with their issuing-office table,
 * payment card numbers and IBANs, and the verdicts built on them. Each kind has a low-level check
 * that returns a bool or a code. It also has a verdict function that first tests length, or
 * emptiness for cards, and returns Retry with a fixed message, then Valid or Invalid with the text
 * for the user. The cases mix sample values with edge inputs: changed or swapped characters,
 * blanks, lower case, wrong lengths, and characters the weight tables do not cover.
 */
#include "core/addressbook/checks.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One input and whether the bool check accepts it.
struct Case {
    const char* text;
    bool valid;
};

} // namespace

TEST(TaxCode, CheckLetterOfPublishedAndEdgeCodes)
{
    // In the blank-first case, the blank takes the place of an A at an odd position, which weighs
    // 1. Weighing it nothing would leave 7, which gives H, yet the code still fails because a
    // blank has no weight in the tables.
    const Case cases[] = {
        {"RSSMRA85T10A562S", true},
        {"MRTMTT25D09F205Z", true},
        {"RSSMRA80A01H501U", true},
        {"AAAAAAAAAAAAAAAI", true},  // eight odd positions weighing 1 each: 8 is I
        {"RSSMRA85T10A562T", false}, // check letter changed
        {"RSSMRA85T10A526S", false}, // two neighbours swapped
        {"RSSMRA85T10B562S", false}, // one character changed
        {"RSSMRA85T10A562s", false}, // a lower-case check letter never matches
        {"AAAAAAAAAAAAAAA8", false}, // a digit is never a check letter
        {"A:AAAAAAAAAAAAAI", true},  // the seven characters between 9 and A weigh nothing
        {"A@AAAAAAAAAAAAAI", true},
        // Characters the tables do not weigh: wrong, even where weighing
        // nothing would give the right letter.
        {"A-AAAAAAAAAAAAAI", false},
        {"A AAAAAAAAAAAAAI", false},
        {" AAAAAAAAAAAAAAH", false},
        {"A/AAAAAAAAAAAAAI", false},
        {"A[AAAAAAAAAAAAAI", false},
        {"AÀAAAAAAAAAAAAAI", false},
        {"RSSMRA85T10A562", false},   // too short
        {"RSSMRA85T10A562SS", false}, // too long
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCF(S(c.text)), c.valid) << c.text;
}

TEST(TaxCode, FifteenAsAreValidOnlyWithI)
{
    for (char16_t last = u'A'; last <= u'Z'; ++last)
        EXPECT_EQ(CheckCF(QString(15, QLatin1Char('A')) + QChar(last)), last == u'I') << char(last);
}

TEST(TaxCode, VerdictTexts)
{
    const QString length = S("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
    const QString valid = S("Il codice fiscale digitato è VALIDO.");
    const QString wrong = S("Attenzione: il codice fiscale digitato è ERRATO.");
    const struct {
        const char* text;
        CheckVerdict::Kind kind;
        // A reference is enough because the three messages outlive the array.
        const QString& message;
    } cases[] = {
        {"", CheckVerdict::Retry, length},
        {"RSSMRA85T10A562", CheckVerdict::Retry, length},
        {"RSSMRA85T10A562SX", CheckVerdict::Retry, length},
        {" RSSMRA85T10A562S", CheckVerdict::Retry, length}, // not trimmed: 17 characters
        {"RSSMRA85T10A562S", CheckVerdict::Valid, valid},
        {"rssmra85t10a562s", CheckVerdict::Valid, valid},
        {"RSSMRA85T10A562Z", CheckVerdict::Invalid, wrong},
        {"RSSMRA85T10A 62S", CheckVerdict::Invalid, wrong},
    };
    // From the cases: the length test counts the text untrimmed, so one leading blank makes 17 and
    // a Retry. The verdict accepts lower case even though CheckCF rejects a lower-case check
    // letter, and a blank inside a 16-character code gives Invalid, not Retry.
    for (const auto& c : cases) {
        const CheckVerdict v = CodFiscVerdict(S(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_EQ(v.text, c.message) << c.text;
    }
}

TEST(TaxCode, OnlyDigitsIncludesTheEmptyText)
{
    // Empty text counts as all digits; only ASCII 0 to 9 qualify, so blanks, letters and
    // full-width digits fail.
    EXPECT_TRUE(IsStrANumber(QString()));
    EXPECT_TRUE(IsStrANumber(S("0123456789")));
    EXPECT_FALSE(IsStrANumber(S("123 456")));
    EXPECT_FALSE(IsStrANumber(S("12345678901X")));
    EXPECT_FALSE(IsStrANumber(S("１２"))); // full-width digits are no digits 0-9
}

TEST(VatNumber, CheckDigitOfPublishedAndEdgeNumbers)
{
    // From the cases: a number must be exactly eleven ASCII digits, and the last must equal the
    // check digit computed from the first ten; empty text is rejected.
    const Case cases[] = {
        {"01114601006", true},  {"00905811006", true},   {"00488410010", true},
        {"00743110157", true},  {"00000000000", true}, // sum 0, check digit 0
        {"01114601007", false},                        // last digit changed
        {"01114610006", false},                        // two neighbours swapped
        {"10114601006", false}, {"0111460100A", false},  {"0111460 006", false},
        {"0111460100", false},  {"011146010066", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPIVA(S(c.text)), c.valid) << c.text;
}

TEST(VatNumber, OfficeTableHoldsOneHundredAndFourCodes)
{
    int named = 0;
    // Offices are looked up by exact three-character text, so each code from 0 to 999 is asked for
    // with leading zeros; 104 of them have a name.
    for (int code = 0; code <= 999; ++code)
        if (!UfficioIva(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))).isEmpty())
            ++named;
    EXPECT_EQ(named, 104);
    const struct {
        const char* code;
        const char* name;
    } offices[] = {
        {"001", "Torino"},
        {"040", "Forlì"},
        {"096", "Monza (Milano 2)"},
        {"099", "Chiavari (Genova 2)"},
        {"101", "Bologna 2"},
        {"102", "Napoli 2"},
        {"120", "Bologna 2"},
        {"121", "Napoli 2"},
        {"000", ""},
        {"103", ""},
        {"119", ""},
        {"122", ""},
        {"999", ""},
        {"1", ""},
        {"", ""},
    };
    // A code of the wrong length, such as 1 or the empty text, gives the empty name, as do codes
    // such as 000, 103, 119, 122 and 999.
    for (const auto& o : offices)
        EXPECT_EQ(UfficioIva(S(o.code)), S(o.name)) << o.code;
}

TEST(VatNumber, VerdictNamesTheOffice)
{
    const QString length = S("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
    const QString wrong =
        S("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile "
          "fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
    const QString valid = S(
        "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
    const struct {
        const char* text;
        CheckVerdict::Kind kind;
        QString message;
    } cases[] = {
        {"01114601006", CheckVerdict::Valid, valid + S("Roma 2.")},
        {"00488410010", CheckVerdict::Valid, valid + S("Torino.")},
        {"12345670405", CheckVerdict::Valid, valid + S("Forlì.")},
        {"12345671015", CheckVerdict::Valid, valid + S("Bologna 2.")},
        {"12345671205", CheckVerdict::Valid, valid + S("Bologna 2.")},
        {"12345671213", CheckVerdict::Valid, valid + S("Napoli 2.")},
        {"12345671031", CheckVerdict::Valid, valid + S(".")},
        {"00000000000", CheckVerdict::Valid, valid + S(".")},
        {"01114601007", CheckVerdict::Invalid, wrong},
        {"0111460100A", CheckVerdict::Invalid, wrong},
        {"", CheckVerdict::Retry, length},
        {"0111460100", CheckVerdict::Retry, length},
        {"1234567890123456", CheckVerdict::Retry, length},
    };
    // The office code is the eighth to tenth digits: 12345670405 gives 040 and 12345671213 gives
    // 121. A valid number whose code has no name still gets the sentence, ending in a bare period,
    // as 12345671031 (code 103) and all zeros (code 000) show. A non-digit at the right length
    // gives Invalid, not Retry.
    for (const auto& c : cases) {
        const CheckVerdict v = PartitaIvaVerdict(S(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_EQ(v.text, c.message) << c.text;
    }
}

TEST(CardNumber, LuhnResultCodes)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"4111111111111111", 2},
        {"4012888888881881", 2},
        {"5555555555554444", 3},
        {"5105105105105100", 3},
        {"378282246310005", 1},
        {"30569309025904", 1},
        {"6011111111111117", 4},
        {"4111111111111112", 0}, // one digit changed
        {"4102888888881881", 0}, // two neighbours swapped
        {"2221000000000009", 0}, // passes, but a first 2 gives the same 0
        {"7111111111111114", 5},
        {"8111111111111112", 6},
        {"9111111111111110", 7},
        {"0111111111111119", -2},
        {"1111111111111117", -1},
        {"0", -2}, // a single 0 passes
        {"", 0},
        {"ABCD", 0},
        // Only the digits among the first 20 characters count.
        {"4111 1111 1111 1111", 2},
        {"4111-1111-1111-1111", 2},
        {"4111 1111 1111 1111 1111", 2},
        {"41111111111111111115", 2},
        {"41111111111111111115999", 2},
        {"411111111111111111155555555555", 2},
        {"411111111111111111117", 0}, // passes on 21 digits, fails on the first 20
    };
    // From the cases: Vc returns 0 when the Luhn sum fails; otherwise the first digit picks the
    // code. 3 to 9 give 1 to 7, 0 gives -2, 1 gives -1, and 2 gives 0, the same as a failure. Only
    // digits among the first 20 characters count, so separators are skipped and a 21st digit is
    // ignored.
    for (const auto& c : cases)
        EXPECT_EQ(Vc(S(c.text)), c.code) << c.text;
}

TEST(CardNumber, TypesByCodeAndPrefix)
{
    const struct {
        int code;
        const char* number;
        const char* type; // nullptr: none
    } cases[] = {
        {1, "30569309025904", "Diner's Club / Carte Blanche"},
        {1, "36227206271667", "Diner's Club / Carte Blanche"},
        {1, "38520000023237", "Diner's Club / Carte Blanche"},
        {1, "378282246310005", "American Express"},
        {1, "371449635398431", "American Express"},
        {1, "341111111111111", "American Express"},
        {1, "3530111333300000", "JCB"},
        {1, "3111111111111113", "JCB"},
        {1, "3311111111111111", "JCB"},
        {1, "3211111111111112", nullptr},
        {1, "3911111111111115", nullptr},
        {1, "3 78282246310005", nullptr},
        {2, "4111111111111111", "Visa"},
        {3, "5555555555554444", "MasterCard"},
        {4, "6011111111111117", "Discover"},
        {0, "4111111111111112", nullptr},
        {-2, "0", nullptr},
        {5, "7111111111111114", nullptr},
    };
    // For code 1 the second character picks the type: 0, 6 and 8 name one type, 4 and 7 another,
    // and 1, 3 and 5 a third. A 2, a 9 or a blank name none. Codes 2 to 4 name one type each, and
    // codes 0, -2 and 5 name none.
    for (const auto& c : cases) {
        const std::optional<QString> type = CardType(c.code, S(c.number));
        if (c.type)
            EXPECT_EQ(type.value_or(QStringLiteral("(none)")), S(c.type)) << c.number;
        else
            EXPECT_FALSE(type.has_value()) << c.number;
    }
}

TEST(CardNumber, VerdictQuotesTheTrimmedNumberAndNamesTheType)
{
    const QString empty =
        S("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
    const QString wrong = S("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
                            "informazioni relative al tipo di carta di credito.");
    // Builds the expected valid message around the quoted number and the type name.
    const auto valid = [](const char* number, const char* type) {
        return S("Il numero di carta di credito ") + S(number)
               + S(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + S(type) + S(".");
    };
    const struct {
        const char* text;
        CheckVerdict::Kind kind;
        QString message;
    } cases[] = {
        {"4111111111111111", CheckVerdict::Valid, valid("4111111111111111", "Visa")},
        {"5555555555554444", CheckVerdict::Valid, valid("5555555555554444", "MasterCard")},
        {"378282246310005", CheckVerdict::Valid, valid("378282246310005", "American Express")},
        {"30569309025904", CheckVerdict::Valid, valid("30569309025904", "Diner's Club / Carte Blanche")},
        {"6011000990139424", CheckVerdict::Valid, valid("6011000990139424", "Discover")},
        {"3566002020360505", CheckVerdict::Valid, valid("3566002020360505", "JCB")},
        {" 4111111111111111 ", CheckVerdict::Valid, valid("4111111111111111", "Visa")},
        {"4111 1111 1111 1111", CheckVerdict::Valid, valid("4111 1111 1111 1111", "Visa")},
        // The leading blanks are among the first 20 characters: a digit drops out.
        {"  4111 1111 1111 1111", CheckVerdict::Invalid, wrong},
        {"41111111111111111115999", CheckVerdict::Valid, valid("41111111111111111115999", "Visa")},
        // A prefix that names no card is no valid card number.
        {"3211111111111112", CheckVerdict::Invalid, wrong},
        {"3911111111111115", CheckVerdict::Invalid, wrong},
        {"3 78282246310005", CheckVerdict::Invalid, wrong},
        {"4111111111111112", CheckVerdict::Invalid, wrong},
        {"2221000000000009", CheckVerdict::Invalid, wrong},
        {"9111111111111110", CheckVerdict::Invalid, wrong},
        {"0", CheckVerdict::Invalid, wrong},
        {"", CheckVerdict::Retry, empty},
        {"    ", CheckVerdict::Retry, empty},
    };
    // The verdict trims the text for the emptiness test and for quoting, but checks the number
    // untrimmed. One blank at each end still leaves all sixteen digits within the first 20
    // characters, while two leading blanks plus the three inner ones push the final 1 out. Valid
    // needs both a passing sum and a named type.
    for (const auto& c : cases) {
        const CheckVerdict v = CartaVerdict(S(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_EQ(v.text, c.message) << c.text;
    }
}

TEST(Iban, LettersBecomeTheirNumbers)
{
    // Each upper-case letter A to Z becomes its number, from 10 for A to 35 for Z; lower-case
    // letters, digits, signs and accented letters stay as they are, so IT60X becomes 18, 29, 60,
    // 33.
    EXPECT_EQ(ChangeAlpha(S("AZ09-a È")), S("103509-a È"));
    EXPECT_EQ(ChangeAlpha(S("IT60X")), S("182960"
                                         "33"));
}

TEST(Iban, RemainderOfTheRearrangedNumber)
{
    const struct {
        const char* text;
        int remainder;
    } cases[] = {
        {"IT60X0542811101000000123456", 1},
        {"GB82WEST12345698765432", 1},
        {"DE89370400440532013000", 1},
        {"FR1420041010050500013M02606", 1},
        {"it60x0542811101000000123456", 1},
        {"IBANIT60X0542811101000000123456", 1}, // the first "IBAN" goes, wherever it stands
        {"IT60X054281110IBAN1000000123456", 1},
        {"IT00X0542811101000000123456", 38}, // 98 - 38 = 60, the real check digits
        {"GB28WEST12345698765432", 44},
        {"IT60X0542811101000000123457", 28},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 65},
        {"IT60-X054281110100000012345", 0}, // not a number
        {"IT60X05428111010000001234 6", 0},
        {"", 0},
    };
    // From the cases: the first IBAN is removed wherever it stands, letters are upper-cased, the
    // first four characters move to the end, letters become numbers, and the remainder mod 97 is
    // returned. Any other character, a blank included, gives 0, as does empty text.
    for (const auto& c : cases)
        EXPECT_EQ(CalculateDigits(S(c.text)), c.remainder) << c.text;
}

TEST(Iban, CheckOfPublishedAndEdgeValues)
{
    const Case cases[] = {
        {"IT60X0542811101000000123456", true},
        {"it60x0542811101000000123456", true},
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"GB82 WEST 1234 5698 7654 32", true},
        {"DE89 3704 0044 0532 0130 00", true},
        {"IBAN GB82 WEST 1234 5698 7654 32", true},
        {"IT60X0542811101000000123457", false}, // one character changed
        {"IT60X0542811101000000124356", false}, // two neighbours swapped
        {"IT06X0542811101000000123456", false},
        {"IT60X05428111010000-0123456", false},
        // Fewer than five characters once the blanks and "IBAN" are gone hold no
        // IBAN, even where the remainder comes out 1.
        {"0001", false},
        {"0 0 0 1", false},
        {"IBAN0001", false},
        {"01", false},
        {"", false},
        {"00010", true},
    };
    // CheckIBAN removes the blanks and the IBAN text, then needs at least five characters and a
    // remainder of 1. 00010 rearranges to 00001, remainder 1, so it passes, while 0001 also leaves
    // remainder 1 but is too short.
    for (const Case& c : cases)
        EXPECT_EQ(CheckIBAN(S(c.text)), c.valid) << c.text;
}

TEST(Iban, VerdictCountsTwentySevenCharactersBlanksIncluded)
{
    const QString length = S("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
    const QString valid = S("L'IBAN digitato è VALIDO.");
    const QString wrong = S("Attenzione: l'IBAN digitato è ERRATO!");
    const struct {
        const char* text;
        CheckVerdict::Kind kind;
        const QString& message;
    } cases[] = {
        {"IT60X0542811101000000123456", CheckVerdict::Valid, valid},
        {"  it60x0542811101000000123456 ", CheckVerdict::Valid, valid},
        {"GB82 WEST 1234 5698 7654 32", CheckVerdict::Valid, valid},
        {"FR1420041010050500013M02606", CheckVerdict::Valid, valid},
        {"IBAN GB82WEST12345698765432", CheckVerdict::Valid, valid},
        {"IT60X0542811101000000123457", CheckVerdict::Invalid, wrong},
        {"IT60-X054281110100000012345", CheckVerdict::Invalid, wrong},
        {"0                         1", CheckVerdict::Invalid, wrong},
        {"", CheckVerdict::Retry, length},
        {"IT60X054281110100000012345", CheckVerdict::Retry, length},
        {"GB82WEST12345698765432", CheckVerdict::Retry, length},
        {"IT60 X054 2811 1010 0000 0123 456", CheckVerdict::Retry, length},
    };
    // The verdict trims the ends, then needs exactly 27 characters counting inner blanks, so a
    // valid 22-character IBAN still gives Retry. At the right length the check decides, so 0, 25
    // blanks and 1 reduces to 01 and is Invalid.
    for (const auto& c : cases) {
        const CheckVerdict v = IbanVerdict(S(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_EQ(v.text, c.message) << c.text;
    }
}
