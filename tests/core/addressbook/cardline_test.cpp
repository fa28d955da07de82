/*
 * Checks how a TSchedaEsecutore card becomes one fixed-column text line, how CardFilters pick
 * cards, how an archive file of cards is searched, scanned for cards to recontact and traced back
 * from a chosen line, and which fields a payer and payee take from a card. Cards are built either
 * through Set with Card, or by writing length-prefixed CP1252 bytes straight into the record
 * buffer. CardArchiveFile writes the cards' raw records back to back into a temporary file, which
 * the archive functions then read. The line layout is checked two ways: against fixed expected
 * strings, and against the padding rule rebuilt from each field on 400 generated cards.
 */
#include "core/addressbook/cardline.h"
#include "core/platform/cp1252.h"
#include "core/platform/text.h"
#include "support/files.h"
#include "support/qtprint.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Fields = std::initializer_list<std::pair<CardField, QString>>;

// Sets each listed field in order, so a field listed twice ends with the later text; unlisted
// fields keep what a default-constructed card holds.
TSchedaEsecutore Card(Fields fields)
{
    TSchedaEsecutore c;
    for (const auto& [f, text] : fields)
        c.Set(f, text);
    return c;
}

QString S(const char16_t* s)
{
    return QString::fromUtf16(s);
}

QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Gives each test its own temporary folder; the file named by path does not exist until write is
// called, which the missing-archive test relies on.
class CardArchiveFile : public ::testing::Test {
protected:
    // Replaces the file with the raw records concatenated in vector order, so the n-th card,
    // counting from 1, is the n-th record in the file.
    void write(const std::vector<TSchedaEsecutore>& cards)
    {
        QByteArray bytes;
        for (const TSchedaEsecutore& c : cards)
            bytes.append(c.raw().data(), c.raw().size());
        WriteFileBytes(path, bytes);
    }
    QTemporaryDir dir;
    // Declared after dir so that dir is constructed before filePath is asked of it.
    QString path = dir.filePath(QStringLiteral("Esecutori.pro"));
};

} // namespace

// Widths traced from the first case: 23 for the name, 7 for the C.F. label, 16 for the code, 2
// blanks, 20 for municipality and province, 7 for the Tel. label, 20 for the contact, 7 for the
// CCP label, 12 for the account and 2 blanks. That makes 116 before the note, which is appended
// trimmed and never cut.
TEST(CardLine, ColumnsOfTheLineUpToTheNote)
{
    const struct {
        const char* what;
        TSchedaEsecutore card;
        QString line;
    } cases[] = {
        {"the full example: 116 characters with an empty note",
         Card({{CardField::Esecutore, S(u"ROSSI MARIO")},
               {CardField::CodFisc, S(u"RSSMRA80A01H501U")},
               {CardField::ComuneRes, S(u"ROMA")},
               {CardField::ProvRes, S(u"RM")},
               {CardField::Recapito, S(u"3331234567")},
               {CardField::CCP, S(u"12345678")}}),
         S(u"ROSSI MARIO") + Blanks(12) + S(u"  C.F. RSSMRA80A01H501U  ROMA RM") + Blanks(13) + S(u"  Tel. 3331234567")
             + Blanks(10) + S(u"  CCP: 12345678") + Blanks(4) + Blanks(2)},
        // The column rule trims, so the blank before the province goes too.
        {"an empty municipality with its province", Card({{CardField::ProvRes, S(u"RM")}}),
         Blanks(23) + S(u"  C.F. ") + Blanks(16) + S(u"  RM") + Blanks(18) + S(u"  Tel. ") + Blanks(20) + S(u"  CCP: ")
             + Blanks(12) + Blanks(2)},
        {"nothing at all", TSchedaEsecutore(),
         Blanks(23) + S(u"  C.F. ") + Blanks(16) + Blanks(2) + Blanks(20) + S(u"  Tel. ") + Blanks(20) + S(u"  CCP: ")
             + Blanks(12) + Blanks(2)},
        {"a long name and contact are cut, a full municipality column is kept, the note is not cut",
         Card({{CardField::Esecutore, S(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")},
               {CardField::ComuneRes, S(u"SAN GIOVANNI ROTO")},
               {CardField::ProvRes, S(u"FG")},
               {CardField::Recapito, S(u"mario.rossi@esempio.it")},
               {CardField::Note, S(u"  socio dal 1990, pi\u00f9 volte  ")}}),
         S(u"ABCDEFGHIJKLMNOPQRSTUVW  C.F. ") + Blanks(16) + S(u"  SAN GIOVANNI ROTO FG  Tel. mario.rossi@esempio.")
             + S(u"  CCP: ") + Blanks(12) + S(u"  socio dal 1990, pi\u00f9 volte")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CardLine(c.card), c.line);
    }
    EXPECT_EQ(CardLine(cases[0].card).size(), 116);
    // A 250-character note lengthens the line by exactly 250, so the note column has no width
    // limit.
    const QString note(250, QLatin1Char('n'));
    EXPECT_EQ(CardLine(Card({{CardField::Note, note}})).size(), 116 + 250);
}

// The line is built from the record's bytes; it must say what the column
// rule says of the fields as read, whatever blanks and signs they hold.
TEST(CardLine, AgreesWithTheColumnRuleOnAnyFieldContents)
{
    // Nine pieces: empty text, a lone blank and tab, text padded with blanks, characters outside
    // ASCII, and one longer than any column; two are joined per field so blanks can fall inside as
    // well as at the ends.
    const QString pieces[] = {S(u""),
                              S(u" "),
                              S(u"\t"),
                              S(u"ROMA"),
                              S(u"  citt\u00e0  "),
                              S(u"\u20ac 5"),
                              S(u"A B"),
                              S(u"\u0081x"),
                              S(u"0123456789012345678901234567890123456789")};
    const CardField fields[] = {CardField::Esecutore, CardField::CodFisc, CardField::ComuneRes, CardField::ProvRes,
                                CardField::Recapito,  CardField::CCP,     CardField::Note};
    // k starts at the seed and becomes k*7+3 after each of the seven fields; from at most 399 it
    // stays below 400*7^7, about 3.3e8, well inside int.
    for (int seed = 0; seed < 400; ++seed) {
        TSchedaEsecutore card;
        // Raw bytes, so that blanks and control characters stay at the ends.
        int k = seed;
        for (CardField f : fields) {
            // k % 9 picks the first piece and (k / 9) % 9 the second; for seed 10 the first field
            // gets pieces[1] + pieces[1], two blanks.
            const QString text = pieces[k % 9] + pieces[(k / 9) % 9];
            k = k * 7 + 3;
            // Cut to the field's room after encoding, so the length byte written below always
            // equals the number of bytes copied.
            const QByteArray bytes = ToCp1252(text).left(TSchedaEsecutore::Room(f));
            // Each field is one length byte at Offset(f) followed by up to Room(f) text bytes.
            char* field = card.raw().data() + TSchedaEsecutore::Offset(f);
            field[0] = char(bytes.size());
            std::copy(bytes.begin(), bytes.end(), field + 1);
        }
        const auto get = [&card](CardField f) { return card.Get(f); };
        // The expected line is rebuilt from Get, the card's own reading of the same bytes, so only
        // the layout is compared and not how CP1252 maps back.
        const QString rule = PadStr(get(CardField::Esecutore), 23) + S(u"  C.F. ") + PadStr(get(CardField::CodFisc), 16)
                             + S(u"  ")
                             + PadStr(Trim(get(CardField::ComuneRes)) + S(u" ") + Trim(get(CardField::ProvRes)), 20)
                             + S(u"  Tel. ") + PadStr(get(CardField::Recapito), 20) + S(u"  CCP: ")
                             + PadStr(get(CardField::CCP), 12) + S(u"  ") + Trim(get(CardField::Note));
        // ASSERT stops at the first differing seed, and the printed seed lets that card be
        // rebuilt.
        ASSERT_EQ(CardLine(card), rule) << "seed " << seed;
    }
}

TEST(CardFilters, EveryFilterInUseHasToOccurAsTyped)
{
    // Every case is matched against this one card; its note holds an upper-case accented letter
    // for the letter-case cases.
    const TSchedaEsecutore rossi = Card({{CardField::Esecutore, S(u"ROSSI MARIO")},
                                         {CardField::ComuneRes, S(u"ROMA")},
                                         {CardField::CCP, S(u"001234567")},
                                         {CardField::Note, S(u"Socio \u00c8lite")}});
    // Puts each text into every slot of kCardFilterDefs whose field equals the given field; a
    // field with no slot is dropped, and the other slots stay empty.
    const auto filters = [](Fields typed) {
        std::array<QString, kCardFilters> t;
        for (const auto& [field, text] : typed)
            for (int i = 0; i < kCardFilters; ++i)
                if (kCardFilterDefs[size_t(i)].field == field)
                    t[size_t(i)] = text;
        return CardFilters(t);
    };
    const struct {
        const char* what;
        CardFilters filters;
        int inUse;
        bool listed;
    } cases[] = {
        {"no filter lists every card", filters({}), 0, true},
        {"three letters at the start, any case", filters({{CardField::Esecutore, S(u"rOs")}}), 1, true},
        {"in the middle", filters({{CardField::Esecutore, S(u"i m")}}), 1, true},
        {"at the end", filters({{CardField::Esecutore, S(u"rio")}}), 1, true},
        {"a word and a blank after it does not end the name", filters({{CardField::Esecutore, S(u"MARIO ")}}), 1,
         false},
        {"both of two filters occur", filters({{CardField::Esecutore, S(u"rossi")}, {CardField::ComuneRes, S(u"rom")}}),
         2, true},
        {"one of two filters fails",
         filters({{CardField::Esecutore, S(u"rossi")}, {CardField::ComuneRes, S(u"milano")}}), 2, false},
        {"blanks only: not in use", filters({{CardField::Esecutore, S(u"   ")}}), 0, true},
        {"blanks only neither restricts nor lets a failing card through",
         filters({{CardField::Categoria, S(u"  ")}, {CardField::ComuneRes, S(u"milano")}}), 1, false},
        {"an account filter anywhere in the account", filters({{CardField::CCP, S(u"1234")}}), 1, true},
        {"the filter's own field only", filters({{CardField::Note, S(u"rossi")}}), 1, false},
        {"accented letters keep their case", filters({{CardField::Note, S(u"\u00e8lite")}}), 1, false},
        {"an accented letter in its own case", filters({{CardField::Note, S(u"\u00c8LITE")}}), 1, true},
    };
    // From the cases: a filter made only of blanks is neither counted by InUse nor applied; any
    // other filter must occur in its own field with its blanks kept. Letters A to Z match either
    // case, while accented letters match only in the same case, and every filter in use must
    // match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.filters.InUse(), c.inUse);
        EXPECT_EQ(c.filters.Match(rossi), c.listed);
    }
}

TEST_F(CardArchiveFile, SearchListsMatchingCardsAndRecontactListsFlaggedOnes)
{
    // Only "Sì" counts: not "Si", not an upper-case accent, not "No" or nothing.
    const std::vector<TSchedaEsecutore> cards = {
        Card({{CardField::Esecutore, S(u"BIANCHI")}, {CardField::Ricontatta, S(u"S\u00ec")}}),
        Card({{CardField::Esecutore, S(u"ROSSI")}, {CardField::Ricontatta, S(u"No")}}),
        Card({{CardField::Esecutore, S(u"VERDI")}, {CardField::Ricontatta, S(u"Si")}}),
        Card({{CardField::Esecutore, S(u"NERI")}, {CardField::Ricontatta, S(u"S\u00cc")}}),
        Card({{CardField::Esecutore, S(u"GIALLI")}, {CardField::Ricontatta, S(u"S\u00ec")}}),
        Card({{CardField::Esecutore, S(u"ROSSINI")}}),
    };
    // Records 1 to 6 in the listed order.
    write(cards);

    QStringList found;
    // The single text matches records 2 and 6, and they come back in file order.
    EXPECT_EQ(SearchCardLines(path, CardFilters({S(u"ross")}), found), ArchiveOutcome::Reachable);
    EXPECT_EQ(found, QStringList({CardLine(cards[1]), CardLine(cards[5])}));
    // Emptied so that the next call's lines are counted on their own.
    found.clear();
    EXPECT_EQ(SearchCardLines(path, CardFilters({}), found), ArchiveOutcome::Reachable);
    // With no filter in use, every one of the six records is listed.
    EXPECT_EQ(found.size(), 6);

    QStringList flagged;
    // Only records 1 and 5 hold the flag text exactly as written, with a lower-case ì.
    EXPECT_EQ(RecontactCardLines(path, flagged), ArchiveOutcome::Reachable);
    EXPECT_EQ(flagged, QStringList({CardLine(cards[0]), CardLine(cards[4])}));
}

TEST_F(CardArchiveFile, AMissingArchiveIsCreatedEmptyAndAFolderFails)
{
    QStringList lines;
    // Nothing has been written in this test, so the search finds no file; it creates an empty one
    // and reports Reachable with no lines.
    EXPECT_EQ(SearchCardLines(path, CardFilters({}), lines), ArchiveOutcome::Reachable);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(QFile::exists(path));

    const QString folder = dir.filePath(QStringLiteral("folder.pro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder cannot be read as an archive, so both readers report Failed and add no line.
    EXPECT_EQ(SearchCardLines(folder, CardFilters({}), lines), ArchiveOutcome::Failed);
    EXPECT_EQ(RecontactCardLines(folder, lines), ArchiveOutcome::Failed);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CardArchiveFile, TracingALineBackHandsTheEqualCardsOnceTheArchiveIsRead)
{
    // Names that differ only after the 23rd character give the same line.
    const QString name = S(u"ABCDEFGHIJKLMNOPQRSTUVW");
    // Records 1 and 3 give the same line, because the names are cut at 23 characters and the notes
    // are equal; record 4 differs only in letter case.
    const std::vector<TSchedaEsecutore> cards = {
        Card({{CardField::Esecutore, name + S(u"XXX")}, {CardField::Note, S(u"A")}}),
        Card({{CardField::Esecutore, S(u"ALTRO")}}),
        Card({{CardField::Esecutore, name + S(u"YYY")}, {CardField::Note, S(u"A")}}),
        Card({{CardField::Esecutore, name.toLower() + S(u"ZZZ")}, {CardField::Note, S(u"A")}}),
    };
    write(cards);
    // Each handed card is kept together with the number passed beside it.
    std::vector<std::pair<QString, qint64>> loaded;
    const auto load = [&](const TSchedaEsecutore& c, qint64 n) { loaded.emplace_back(c.Get(CardField::Esecutore), n); };
    // Blanks around the chosen line do not matter; letter case does.
    EXPECT_EQ(TraceCardLine(path, S(u"  ") + CardLine(cards[2]) + S(u" "), load), ArchiveOutcome::Loaded);
    // Only record 3, counting from 1, is handed: record 1 gives the same line but is not handed,
    // and record 4 is not equal because case counts.
    const std::vector<std::pair<QString, qint64>> expected = {{name + S(u"YYY"), 3}};
    EXPECT_EQ(loaded, expected);

    // A line that no card gives: read to the end, nothing handed.
    loaded.clear();
    // No record gives this line, so the result is Reachable rather than Loaded.
    EXPECT_EQ(TraceCardLine(path, S(u"NESSUNA"), load), ArchiveOutcome::Reachable);
    EXPECT_TRUE(loaded.empty());

    // A read that stops after an equal card was seen hands nothing, not that card.
    const auto failingAfterTwo = [&](const CardView& card) {
        // Throws on record 3, after record 1 has already matched the target line; TraceBack turns
        // the exception into Failed.
        if (card.Get(CardField::Esecutore) == name + S(u"YYY"))
            throw std::runtime_error("read error");
        return CardLine(card);
    };
    // The generic form takes the line function explicitly; the line of record 1 is the target.
    EXPECT_EQ(TraceBack<TSchedaEsecutore>(path, CardLine(cards[0]), CardField::Ricontatta, failingAfterTwo, load),
              ArchiveOutcome::Failed);
    EXPECT_TRUE(loaded.empty());

    const QString folder = dir.filePath(QStringLiteral("folder.pro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Same folder failure as for search: Failed, and no card handed.
    EXPECT_EQ(TraceCardLine(folder, CardLine(cards[0]), load), ArchiveOutcome::Failed);
    EXPECT_TRUE(loaded.empty());
}

TEST(PickedCard, WhatEachReceiverTakesWholeAndTrimmed)
{
    // Blanks at the ends of the name and street show which receivers trim.
    const TSchedaEsecutore card = Card({{CardField::Esecutore, S(u" ASSOCIAZIONE CULTURALE AMICI DEL M")},
                                        {CardField::IndirizzoRes, S(u"VIA ROMA 1 ")},
                                        {CardField::CapRes, S(u"00100")},
                                        {CardField::ComuneRes, S(u"ANZIO")},
                                        {CardField::ProvRes, S(u"RM")},
                                        {CardField::CCP, S(u"123456789012")},
                                        {CardField::Causale01, S(u"QUOTA")},
                                        {CardField::Causale02, S(u"ANNO 2024")}});
    // The payer takes the name, street, postcode and municipality, each trimmed.
    const SlipPayer payer = PayerOf(card);
    EXPECT_EQ(QStringList({payer.esecutore, payer.indirizzoRes, payer.capRes, payer.comuneRes}),
              QStringList({S(u"ASSOCIAZIONE CULTURALE AMICI DEL M"), S(u"VIA ROMA 1"), S(u"00100"), S(u"ANZIO")}));
    // The payee takes the account, the trimmed name as holder, the trimmed street joined to the
    // municipality by one blank, and the two reason lines.
    const SlipPayee payee = PayeeOf(card);
    EXPECT_EQ(QStringList({payee.ccp, payee.intestatario, payee.indirizzoInt, payee.causale01, payee.causale02}),
              QStringList({S(u"123456789012"), S(u"ASSOCIAZIONE CULTURALE AMICI DEL M"), S(u"VIA ROMA 1 ANZIO"),
                           S(u"QUOTA"), S(u"ANNO 2024")}));
    EXPECT_EQ(AccountOf(card), S(u"123456789012"));

    // An empty municipality still leaves the blank after the street.
    const TSchedaEsecutore noTown = Card({{CardField::IndirizzoRes, S(u"VIA ROMA 1")}});
    EXPECT_EQ(PayeeOf(noTown).indirizzoInt, S(u"VIA ROMA 1 "));
}
