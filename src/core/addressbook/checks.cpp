/*
 * Holds the arithmetic behind the card window's check buttons and the texts those buttons show.
 * CheckCF weighs the first fifteen characters of a tax code by two tables, while CheckPIVA and Vc
 * run digit-doubling checks on VAT and card numbers. CheckIBAN reduces the rearranged IBAN modulo
 * 97 in pieces small enough for an int. Each verdict function first checks the length or emptiness
 * of the typed text and returns Retry on failure; only then does it run the check and turn its
 * result into Valid or Invalid with a message.
 */
#include "core/addressbook/checks.h"

#include "core/platform/text.h"

#include <QStringList>
#include <array>

namespace {

// ---- tax code ----

// Weights of the characters '0' (48) to 'Z' (90); the seven between '9' and
// 'A' weigh nothing.
constexpr int kFirstWeighed = 48;
// Indexed by character code minus kFirstWeighed: the 43 entries cover '0' to 'Z'. This table
// serves the first, third and every other odd-position character.
constexpr std::array<int, 43> kOddWeights = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                                                            // 0-9
    0, 0, 0, 0, 0, 0,  0,                                                                         // : ; < = > ? @
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23, // A-Z
};
// Serves the second, fourth and every other even-position character, through the same indexing.
constexpr std::array<int, 43> kEvenWeights = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,                                                                 // 0-9
    0, 0, 0, 0, 0, 0, 0,                                                                          // : ; < = > ? @
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, // A-Z
};

// ---- VAT offices ----

struct Ufficio {
    const char* code;
    const char* name;
};
// UfficioIva walks this table in order and takes the first matching code; two names each appear
// under two codes.
constexpr Ufficio kUffici[] = {
    {"001", "Torino"},
    {"002", "Vercelli"},
    {"003", "Novara"},
    {"004", "Cuneo"},
    {"005", "Asti"},
    {"006", "Alessandria"},
    {"007", "Aosta"},
    {"008", "Imperia"},
    {"009", "Savona"},
    {"010", "Genova 1"},
    {"011", "La Spezia"},
    {"012", "Varese"},
    {"013", "Como"},
    {"014", "Sondrio"},
    {"015", "Milano 1"},
    {"016", "Bergamo"},
    {"017", "Brescia 1"},
    {"018", "Pavia"},
    {"019", "Cremona"},
    {"020", "Mantova"},
    {"021", "Bolzano"},
    {"022", "Trento"},
    {"023", "Verona"},
    {"024", "Vicenza"},
    {"025", "Belluno"},
    {"026", "Treviso"},
    {"027", "Venezia"},
    {"028", "Padova"},
    {"029", "Rovigo"},
    {"030", "Udine"},
    {"031", "Gorizia"},
    {"032", "Trieste"},
    {"033", "Piacenza"},
    {"034", "Parma"},
    {"035", "Reggio Emilia"},
    {"036", "Modena"},
    {"037", "Bologna 1"},
    {"038", "Ferrara"},
    {"039", "Ravenna"},
    {"040", "Forlì"},
    {"041", "Pesaro"},
    {"042", "Ancona"},
    {"043", "Macerata"},
    {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"},
    {"046", "Lucca"},
    {"047", "Pistoia"},
    {"048", "Firenze 1"},
    {"049", "Livorno"},
    {"050", "Pisa"},
    {"051", "Arezzo"},
    {"052", "Siena"},
    {"053", "Grosseto"},
    {"054", "Perugia"},
    {"055", "Terni"},
    {"056", "Viterbo"},
    {"057", "Rieti"},
    {"058", "Roma 1"},
    {"059", "Latina"},
    {"060", "Frosinone"},
    {"061", "Caserta"},
    {"062", "Benevento"},
    {"063", "Napoli 1"},
    {"064", "Avellino"},
    {"065", "Salerno"},
    {"066", "Aquila"},
    {"067", "Teramo"},
    {"068", "Pescara"},
    {"069", "Chieti"},
    {"070", "Campobasso"},
    {"071", "Foggia"},
    {"072", "Bari"},
    {"073", "Taranto"},
    {"074", "Brindisi"},
    {"075", "Lecce"},
    {"076", "Potenza"},
    {"077", "Matera"},
    {"078", "Cosenza"},
    {"079", "Catanzaro"},
    {"080", "Reggio Calabria"},
    {"081", "Trapani"},
    {"082", "Palermo"},
    {"083", "Messina"},
    {"084", "Agrigento"},
    {"085", "Caltanissetta"},
    {"086", "Enna"},
    {"087", "Catania"},
    {"088", "Ragusa"},
    {"089", "Siracusa"},
    {"090", "Sassari"},
    {"091", "Nuoro"},
    {"092", "Cagliari"},
    {"093", "Pordenone"},
    {"094", "Isernia"},
    {"095", "Oristano"},
    {"096", "Monza (Milano 2)"},
    {"097", "Prato (Firenze 2)"},
    {"098", "Brescia 2"},
    {"099", "Chiavari (Genova 2)"},
    {"100", "Roma 2"},
    {"101", "Bologna 2"},
    {"102", "Napoli 2"},
    {"120", "Bologna 2"},
    {"121", "Napoli 2"},
};
// Ties the table's size to a fixed count, so an entry added or dropped by accident stops the
// build.
static_assert(std::size(kUffici) == 104);

// ---- card types ----

struct TipoCarta {
    int code;
    // Prefixes are separated by single blanks, which CardType splits on.
    const char* prefixes; // two-character prefixes, for code 1 only
    const char* name;
};
// CardType searches these entries in order. The three code-1 entries are told apart by prefix,
// while the others match on their code alone.
constexpr TipoCarta kTipiCarta[] = {
    {1, "30 36 38", "Diner's Club / Carte Blanche"},
    {1, "34 37", "American Express"},
    {1, "31 33 35", "JCB"},
    {2, nullptr, "Visa"},
    {3, nullptr, "MasterCard"},
    {4, nullptr, "Discover"},
};

// The IBAN as the remainder is worked out on it: upper-cased, without its
// first "IBAN".
QString WithoutIbanWord(const QString& s)
{
    // The text is upper-cased before the search, so "iban" in any case is found. Only the first
    // occurrence is removed, wherever it stands.
    QString t = AsciiUpper(s);
    const qsizetype at = t.indexOf(QLatin1String("IBAN"));
    if (at >= 0)
        t.remove(at, 4);
    return t;
}

// A piece of the remainder: digits only, as the pieces never hold a sign.
std::optional<int> ReadPiece(const QString& piece)
{
    // An empty piece is no number, which makes CalculateDigits return 0.
    if (piece.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : piece) {
        if (!IsAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

bool IsStrANumber(const QString& s)
{
    for (QChar c : s)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

bool CheckCF(const QString& s)
{
    // The length is checked first, so s.at(15) below is always in range.
    if (s.size() != 16)
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        // A character below '0' gives a negative index and one above 'Z' an index past 42; either
        // one rejects the code.
        const int index = s.at(i).unicode() - kFirstWeighed;
        if (index < 0 || index >= int(kOddWeights.size()))
            return false;
        // Positions count from 1: the first character stands in an odd one.
        sum += i % 2 == 0 ? kOddWeights[index] : kEvenWeights[index];
    }
    // The remainder 0 to 25 maps to 'A' to 'Z'. For example, a sum of 53 gives 53 % 26 = 1, so the
    // check letter must be 'B'.
    return s.at(15) == QChar(u'A' + sum % 26);
}

bool CheckPIVA(const QString& s)
{
    // Non-digits are refused first, so every character below converts to a value from 0 to 9.
    if (s.size() != 11 || !IsStrANumber(s))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = s.at(i).unicode() - '0';
        // Even indexes, the odd positions counted from 1, add their digit. Odd indexes add the
        // digits of the doubled digit: 7 becomes 14 and adds 1 + 4 = 5.
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int e = 2 * d;
            sum += e / 10 + e % 10;
        }
    }
    // The check digit brings the sum up to a multiple of ten: a sum of 43 gives 3, so the check
    // digit must be 7, while a sum of 40 needs 0.
    int c = sum % 10;
    if (c != 0)
        c = 10 - c;
    return s.at(10).unicode() - '0' == c;
}

QString UfficioIva(const QString& code)
{
    for (const Ufficio& u : kUffici)
        if (code == QLatin1String(u.code))
            return QString::fromUtf8(u.name);
    return QString();
}

int Vc(const QString& s)
{
    QString digits;
    // Only digits among the first 20 characters count, so blanks or dashes between groups are
    // skipped.
    for (QChar c : LeftStr(s, 20))
        if (IsAsciiDigit(c))
            digits += c;
    if (digits.isEmpty())
        return 0;
    int sum = 0;
    bool doubled = true;
    // The last digit is the check digit, so the walk starts one before it. Going leftwards, it
    // doubles every second digit, beginning with the one next to the check digit. A doubled value
    // of 10 or more loses 9: 8 gives 16, then 7.
    for (qsizetype i = digits.size() - 2; i >= 0; --i, doubled = !doubled) {
        int v = digits.at(i).unicode() - '0';
        if (doubled) {
            v *= 2;
            if (v >= 10)
                v -= 9;
        }
        sum += v;
    }
    // The check digit that the sum needs: a sum of 67 gives (10 - 7) % 10 = 3, and the outer
    // modulo turns 10 into 0 for a sum ending in 0.
    const int c = (10 - sum % 10) % 10;
    if (digits.back().unicode() - '0' != c)
        return 0;
    // A leading 3 gives 1, 4 gives 2, 5 gives 3 and 6 gives 4, which are the codes used in
    // kTipiCarta. Any other leading digit gives a code that no type carries.
    return digits.front().unicode() - '0' - 2;
}

std::optional<QString> CardType(int code, const QString& trimmed)
{
    // The prefix comes from the trimmed text, so leading blanks do not shift it.
    const QString prefix = LeftStr(trimmed, 2);
    for (const TipoCarta& t : kTipiCarta) {
        if (t.code != code)
            continue;
        // An entry without prefixes matches on its code alone. For example, code 1 with a number
        // starting "37" selects the American Express entry.
        if (!t.prefixes || QString::fromLatin1(t.prefixes).split(QLatin1Char(' ')).contains(prefix))
            return QString::fromUtf8(t.name);
    }
    return std::nullopt;
}

QString ChangeAlpha(const QString& s)
{
    QString out;
    // Each letter becomes two digits, so twice the input size is always enough.
    out.reserve(s.size() * 2);
    for (QChar c : s) {
        // Only upper-case A-Z are converted: 'A' (65) minus 55 gives 10 and 'Z' gives 35. Any
        // other character is copied as it is.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            out += QString::number(c.unicode() - 55);
        else
            out += c;
    }
    return out;
}

int CalculateDigits(const QString& s)
{
    QString t = WithoutIbanWord(s);
    // The first four characters, the country code and check digits, move to the end before the
    // letters become numbers. For example, "IT60X..." becomes "X...IT60", then "33...182960".
    t = ChangeAlpha(t.mid(4) + t.left(4));
    // Nine digits at a time, each piece led by the remainder so far, so that
    // no number read has more than nine digits.
    const int length = int(t.size());
    // pos is 1-based and runs up to length inclusive; each pass reads count characters from pos.
    int pos = 1;
    int count = 9;
    QString acc;
    int r = 0;
    while (pos <= length) {
        if (count > length)
            count = length;
        acc += MidStr(t, pos, count);
        const std::optional<int> value = ReadPiece(acc);
        if (!value)
            return 0;
        r = *value % 97;
        pos += count;
        // The remainder, at most two digits, leads the next piece, and count shrinks so that the
        // remainder plus the new digits stays at nine.
        acc = QString::number(r);
        count = 9 - int(acc.size());
    }
    // An empty text skips the loop and leaves acc empty, so it returns 0.
    return ReadPiece(acc) ? r : 0;
}

bool CheckIBAN(const QString& s)
{
    QString t = s;
    // Only the blank character is removed; any other character stays in the text that is checked.
    t.remove(QLatin1Char(' '));
    if (WithoutIbanWord(t).size() < 5)
        return false;
    // A correct IBAN leaves a remainder of 1 modulo 97.
    return CalculateDigits(t) == 1;
}

CheckVerdict CodFiscVerdict(const QString& text)
{
    // The code is upper-cased first, so one typed in lower case is still checked.
    const QString s = AsciiUpper(text);
    // A wrong length is a Retry that keeps the window open, while a wrong check letter below is an
    // Invalid verdict.
    if (s.size() != 16)
        return {CheckVerdict::Retry,
                QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.")};
    if (CheckCF(s))
        return {CheckVerdict::Valid, QStringLiteral("Il codice fiscale digitato è VALIDO.")};
    return {CheckVerdict::Invalid, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.")};
}

CheckVerdict PartitaIvaVerdict(const QString& text)
{
    const QString s = AsciiUpper(text);
    // Only the length is checked here; a non-digit within the 11 characters is refused by
    // CheckPIVA and ends as Invalid.
    if (s.size() != 11)
        return {CheckVerdict::Retry,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.")};
    if (!CheckPIVA(s))
        return {CheckVerdict::Invalid,
                QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
                               "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.")};
    // The office comes from characters 8 to 10 of the text as typed, the three digits just before
    // the check digit.
    return {CheckVerdict::Valid,
            QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                           "dall'Ufficio IVA del Comune di ")
                + UfficioIva(MidStr(text, 8, 3)) + QLatin1Char('.')};
}

CheckVerdict CartaVerdict(const QString& text)
{
    // Only an empty text is a Retry; a text of any other length goes on to the check.
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return {CheckVerdict::Retry, QStringLiteral("Attenzione: immettere il numero di carta di credito prima di "
                                                    "premere il pulsante di controllo.")};
    // A passing number whose prefix names no type is no valid card number either.
    const std::optional<QString> type = CardType(Vc(text), trimmed);
    if (!type)
        return {CheckVerdict::Invalid,
                QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile "
                               "fornire informazioni relative al tipo di carta di credito.")};
    return {CheckVerdict::Valid, QStringLiteral("Il numero di carta di credito ") + trimmed
                                     + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + *type
                                     + QLatin1Char('.')};
}

CheckVerdict IbanVerdict(const QString& text)
{
    const QString t = Trim(text);
    // Only the ends are trimmed before the length test, so an IBAN typed with inner blanks is
    // longer than 27 characters and is a Retry.
    if (t.size() != 27)
        return {CheckVerdict::Retry,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.")};
    if (CheckIBAN(t))
        return {CheckVerdict::Valid, QStringLiteral("L'IBAN digitato è VALIDO.")};
    return {CheckVerdict::Invalid, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!")};
}
