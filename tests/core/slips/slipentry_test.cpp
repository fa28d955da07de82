/*
 * Tests the helpers behind slip entry: Navigate, CompleteCents, AmountInWords and the hint table.
 * Navigate turns a navigation command and the shown slip number into the record to load, and it
 * learns the archive's record count only through a callback. That lets the table check when the
 * archive is consulted.
 */
#include "core/platform/formats.h"
#include "core/slips/slipentry.h"

#include <gtest/gtest.h>

TEST(SlipEntry, NavigationTable)
{
    // Each row gives the command, the position text shown, the archive's record count, the record
    // Navigate should load (none when it stays) and whether it reports an empty archive. For
    // example, Next from "3" of 3 loads nothing, Next from a blank position loads 1, and Next from
    // "5" of 3 loads nothing.
    struct Case {
        Navigation command;
        const char* position;
        qint64 count;
        std::optional<qint64> load;
        bool empty;
    } cases[] = {
        {Navigation::First, "", 3, 1, false},
        {Navigation::First, "2", 0, std::nullopt, true},
        {Navigation::Last, "1", 3, 3, false},
        {Navigation::Last, "", 0, std::nullopt, true},
        {Navigation::Next, "3", 3, std::nullopt, false},
        {Navigation::Next, "", 3, 1, false},
        {Navigation::Next, "1", 3, 2, false},
        {Navigation::Next, "", 0, std::nullopt, true},
        {Navigation::Next, "5", 3, std::nullopt, false},
        {Navigation::Previous, "1", 0, std::nullopt, false},
        {Navigation::Previous, "", 3, 1, false},
        {Navigation::Previous, "3", 3, 2, false},
        {Navigation::Previous, "2", 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        bool counted = false;
        // The callback sets a flag on each call, so the last check can see whether the archive was
        // consulted.
        const NavigationStep step = Navigate(c.command, QString::fromLatin1(c.position), [&] {
            counted = true;
            return c.count;
        });
        EXPECT_EQ(step.load, c.load) << int(c.command) << " " << c.position << " " << c.count;
        EXPECT_EQ(step.emptyArchive, c.empty) << int(c.command) << " " << c.position << " " << c.count;
        // Only "previous" on slip 1 never looks at the archive.
        EXPECT_EQ(counted, !(c.command == Navigation::Previous && QLatin1String(c.position) == QLatin1String("1")));
    }
}

TEST(SlipEntry, CentsCompletion)
{
    // Blank input becomes "00", a single digit is taken as tens ("5" means 50 cents), and more
    // than two digits keep only the first two.
    const std::pair<const char*, const char*> cases[] = {
        {"", "00"}, {" ", "00"}, {"  ", "00"}, {"5", "50"}, {"05", "05"}, {"50", "50"}, {"123", "12"},
    };
    for (const auto& [typed, completed] : cases)
        EXPECT_EQ(CompleteCents(QLatin1String(typed)), QLatin1String(completed)) << typed;
}

TEST(SlipEntry, AmountInWordsOfTheAmountField)
{
    SetProgramFormatSettings();
    // Leading zeros are ignored, the eight-digit maximum comes back as one word, and blank text
    // gives empty text.
    EXPECT_EQ(AmountInWords(QStringLiteral("007")), QStringLiteral("SETTE"));
    EXPECT_EQ(AmountInWords(QStringLiteral("99999999")),
              QStringLiteral("NOVANTANOVEMILIONINOVECENTONOVANTANOVEMILANOVECENTONOVANTANOVE"));
    EXPECT_EQ(AmountInWords(QStringLiteral("0")), QStringLiteral("ZERO"));
    EXPECT_EQ(AmountInWords(QStringLiteral("  ")), QString());
    // Text pasted in rather than typed gives no words instead of wrong ones.
    EXPECT_EQ(AmountInWords(QStringLiteral("12a")), QString());
}

TEST(SlipEntry, HintsByControl)
{
    const HintTable& hints = SlipHints();
    // HintOf gives a control's hint, or nullopt when it has none. Clears holds only for background
    // controls: it is false for a field without a hint and for a button with one.
    EXPECT_EQ(hints.HintOf(QStringLiteral("cmdSalva")), QStringLiteral("Salva la scheda corrente in archivio."));
    EXPECT_EQ(hints.HintOf(QStringLiteral("impEsecutore")),
              QStringLiteral("Importa i dati dell'esecutore dall'archivio anagrafico."));
    EXPECT_EQ(hints.HintOf(QStringLiteral("txtCCP")), std::nullopt);
    for (const char* background : {"frmBollettino", "panContainer", "shpSezione02", "lblPosizione", "icoBollettino"})
        EXPECT_TRUE(hints.Clears(QLatin1String(background))) << background;
    EXPECT_FALSE(hints.Clears(QStringLiteral("txtCCP")));
    EXPECT_FALSE(hints.Clears(QStringLiteral("cmdSalva")));
}
