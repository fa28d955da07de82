/*
 * Tests which slips ListsSlip puts in the unpaid and expired lists, and how SlipFilters, built
 * from the window's ten filter texts, decides whether a slip passes. The fixture applies the
 * program's format settings before each list test.
 */
#include "core/platform/formats.h"
#include "core/slips/slipselection.h"

#include <gtest/gtest.h>

namespace {

TSchedaBollettino slip(const QString& saldato, const QString& scade)
{
    TSchedaBollettino s;
    s.Set(SlipField::CCP, QStringLiteral("12345"));
    s.Set(SlipField::DataScade, scade);
    // Written byte by byte: the record's own writer would trim the flag.
    const QByteArray flag = saldato.toLatin1();
    // The length byte goes first, then the flag bytes, as in every field of the record; toLatin1
    // stores each character of the flag as one byte.
    char* field = s.raw().data() + TSchedaBollettino::Offset(SlipField::Saldato);
    field[0] = char(flag.size());
    std::copy(flag.begin(), flag.end(), field + 1);
    return s;
}

class SlipSelection : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFormatSettings(); }
};

} // namespace

TEST_F(SlipSelection, UnpaidAndExpiredByFlagAndDueDate)
{
    // A fixed day keeps the cases independent of the clock: a slip due 15/06/2024 is due today.
    const QDate today(2024, 6, 15);
    // Only the exact flag text "No" makes a slip unpaid, so other spellings and the other flag
    // appear in neither list. An unpaid slip is expired when its due date is today or earlier. A
    // date that does not parse, such as 31/02/2024, leaves the slip unpaid but not expired.
    const struct {
        const char* saldato;
        const char* scade;
        bool unpaid;
        bool expired;
    } cases[] = {
        {"No", "16/06/2024", true, false}, // due tomorrow
        {"No", "15/06/2024", true, true},  // due today
        {"No", "14/06/2024", true, true},
        {"No", "01/01/1999", true, true},
        {"No", "15/06/2025", true, false},
        {"S\xec", "16/06/2024", false, false},
        {"S\xec", "01/01/2024", false, false},
        {"N", "01/01/2024", false, false},
        {"no", "01/01/2024", false, false}, // any other flag text is never listed
        {"NO", "01/01/2024", false, false},
        {"", "01/01/2024", false, false},
        {"Si", "01/01/2024", false, false},
        // Damaged due dates: left out of the expired list only.
        {"No", "31/02/2024", true, false},
        {"No", "", true, false},
        {"No", "domani", true, false},
    };
    for (const auto& c : cases) {
        const TSchedaBollettino s = slip(QString::fromLatin1(c.saldato), QString::fromLatin1(c.scade));
        EXPECT_EQ(ListsSlip(SlipList::Unpaid, s, today), c.unpaid) << c.saldato << " " << c.scade;
        EXPECT_EQ(ListsSlip(SlipList::Expired, s, today), c.expired) << c.saldato << " " << c.scade;
    }
}

TEST(SlipFilters, EveryFilterInUseMustOccurInItsField)
{
    struct Fields {
        QString intero, ccp, esecutore, comune, intestatario, indirizzo, scade, paga, causale, note;
    };
    // Fills the fields in kSlipFilterDefs order, so values must follow the order of the filter
    // definitions.
    auto make = [](const Fields& f) {
        TSchedaBollettino s;
        const QString values[] = {f.intero,    f.ccp,   f.esecutore, f.comune,  f.intestatario,
                                  f.indirizzo, f.scade, f.paga,      f.causale, f.note};
        for (std::size_t i = 0; i < kSlipFilterDefs.size(); ++i)
            s.Set(kSlipFilterDefs[i].field, values[i]);
        return s;
    };
    const Fields a{"1250,00",    "12345",      "ROSSI MARIO", "FORL\u00cc",    "ENTE CULTURALE",
                   "VIA ROMA 1", "05/01/2014", "10/01/2014",  "Quota sociale", "pagato in posta"};
    const Fields b{"11250,50",   "99887", "BIANCHI ANNA", "ROMA", "ASSOCIAZIONE ROSSI", "PIAZZA DUOMO",
                   "12/10/2014", "",      "Abbonamento",  ""};
    const Fields c{"125,50",     "12345",      "VERDI LUCA", "MILANO",       "ENTE CULTURALE",
                   "VIA ROMA 1", "01/02/2015", "",           "Rinnovo 2014", ""};
    const TSchedaBollettino slips[] = {make(a), make(b), make(c)};

    // The filters by their position in the window.
    enum { Intero, CCP, Esecutore, ComuneRes, Intestatario, IndirizzoInt, DataScade, DataPaga, Causale01, Note };
    // Builds the ten filter texts, empty except for the slots given.
    auto typed = [](std::initializer_list<std::pair<int, const char*>> texts) {
        std::array<QString, 10> t;
        for (const auto& [i, text] : texts)
            t[std::size_t(i)] = QString::fromUtf8(text);
        return t;
    };
    // Filters are substring tests: "1250" occurs in "1250,00" and "11250,50" but not in "125,50".
    // Letters A to Z match in either case, accented letters match only as stored, and blanks typed
    // around a word are kept, so "MARIO " fails against "ROSSI MARIO". Blank filters are not in
    // use. A slip passes only when every filter in use matches, so payer rossi with payee ente
    // passes slip a alone.
    const struct {
        const char* what;
        std::array<QString, 10> typed;
        int inUse;
        std::array<bool, 3> passes;
    } cases[] = {
        {"no filter", typed({}), 0, {true, true, true}},
        {"blanks only", typed({{Intero, "   "}, {CCP, " "}, {ComuneRes, "\t"}}), 0, {true, true, true}},
        {"amount 1250", typed({{Intero, "1250"}}), 1, {true, true, false}},
        {"fifty cents", typed({{Intero, ",50"}}), 1, {false, true, true}},
        {"due in January 2014", typed({{DataScade, "01/2014"}}), 1, {true, false, false}},
        {"due in 2014", typed({{DataScade, "2014"}}), 1, {true, true, false}},
        {"payer and payee together", typed({{Esecutore, "rossi"}, {Intestatario, "ente"}}), 2, {true, false, false}},
        {"payee alone", typed({{Intestatario, "Rossi"}}), 1, {false, true, false}},
        {"blanks typed around a word must occur", typed({{Esecutore, "MARIO "}}), 1, {false, false, false}},
        {"accented letters are not folded", typed({{ComuneRes, "forl\u00ec"}}), 1, {false, false, false}},
        {"accented letters as stored", typed({{ComuneRes, "forl\u00cc"}}), 1, {true, false, false}},
        {"a blank filter beside one in use", typed({{CCP, "  "}, {Causale01, "QUOTA"}}), 1, {true, false, false}},
        {"payment date and note", typed({{DataPaga, "01/2014"}, {Note, "POSTA"}}), 2, {true, false, false}},
        {"address", typed({{IndirizzoInt, "via roma"}}), 1, {true, false, true}},
        {"account", typed({{CCP, "234"}}), 1, {true, false, true}},
        {"nothing matches", typed({{Intero, "7"}}), 1, {false, false, false}},
    };
    for (const auto& c : cases) {
        // InUse counts the texts that are not blank, such as 2 for payment date and note.
        const SlipFilters filter(c.typed);
        EXPECT_EQ(filter.InUse(), c.inUse) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(filter.Match(slips[i]), c.passes[i]) << c.what << ", slip " << i;
    }
}
