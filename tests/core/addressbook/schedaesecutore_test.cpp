/*
 * Checks the fixed 2997-byte layout of a card record, how Set trims, cuts and converts texts to
 * cp1252 and how Get reads them back, and how CardArchive keeps cards back to back in a file in
 * the program folder. Each field is one length byte followed by its room of bytes, so each field
 * starts one byte after the previous field's room ends. Archive tests point the program folder at
 * a temporary directory, then open, append, read, overwrite and close archives and compare the raw
 * file bytes.
 */
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/archiveflow.h"
#include "core/platform/cp1252.h"
#include "core/platform/programfolder.h"
#include "support/files.h"

#include "support/seams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace {

// The record's raw bytes, exactly as they sit in the archive file.
QByteArray bytesOf(const TSchedaEsecutore& card)
{
    return QByteArray(card.raw().data(), TSchedaEsecutore::kSize);
}

TSchedaEsecutore cardNamed(const QString& name)
{
    TSchedaEsecutore card;
    card.Set(CardField::Esecutore, name);
    card.Set(CardField::Ricontatta, FlagText(false));
    return card;
}

class CardArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so the temporary directory exists before the guard
    // makes its path the program folder; the guard is destroyed first, at the end of each test.
    SeamGuard folder{&SetProgramFolderForTests, dir.path()};
};

} // namespace

TEST(TSchedaEsecutore, FieldsFollowOneAnotherAsInTheArchive)
{
    struct Row {
        CardField field;
        std::string_view name;
        int offset;
        int room;
    };
    using F = CardField;
    // Each offset is the previous offset plus its room plus one length byte: Esecutore at 0 with
    // room 34 puts GG at 35, and GG with room 2 puts MM at 38.
    const Row rows[] = {
        {F::Esecutore, "Esecutore", 0, 34},
        {F::GG, "GG", 35, 2},
        {F::MM, "MM", 38, 2},
        {F::AA, "AA", 41, 2},
        {F::ComuneNasc, "ComuneNasc", 44, 50},
        {F::ProvNasc, "ProvNasc", 95, 2},
        {F::Sesso, "Sesso", 98, 1},
        {F::Recapito, "Recapito", 100, 50},
        {F::IndirizzoRes, "IndirizzoRes", 151, 23},
        {F::ProvRes, "ProvRes", 175, 2},
        {F::ComuneRes, "ComuneRes", 178, 17},
        {F::CapRes, "CapRes", 196, 5},
        {F::Categoria, "Categoria", 202, 50},
        {F::TelCasa, "TelCasa", 253, 30},
        {F::TelUff, "TelUff", 284, 30},
        {F::TelCel, "TelCel", 315, 30},
        {F::Fax, "Fax", 346, 30},
        {F::Email, "Email", 377, 50},
        {F::CodFisc, "CodFisc", 428, 16},
        {F::Carta, "Carta", 445, 30},
        {F::ScadeCarta, "ScadeCarta", 476, 30},
        {F::PartitaIva, "PartitaIva", 507, 11},
        {F::Iban, "Iban", 519, 27},
        {F::TipoDoc, "TipoDoc", 547, 50},
        {F::NumDoc, "NumDoc", 598, 50},
        {F::EnteRil, "EnteRil", 649, 50},
        {F::DataRil, "DataRil", 700, 10},
        {F::DataSca, "DataSca", 711, 10},
        {F::CCP, "CCP", 722, 12},
        {F::Causale01, "Causale01", 735, 250},
        {F::Causale02, "Causale02", 986, 250},
        {F::Note, "Note", 1237, 250},
        {F::Ricontatta, "Ricontatta", 1488, 2},
        {F::File01, "File01", 1491, 250},
        {F::File02, "File02", 1742, 250},
        {F::File03, "File03", 1993, 250},
        {F::Desc01, "Desc01", 2244, 250},
        {F::Desc02, "Desc02", 2495, 250},
        {F::Desc03, "Desc03", 2746, 250},
    };
    ASSERT_EQ(std::size(rows), std::size_t(TSchedaEsecutore::kFieldCount));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(std::string(r.name));
        // Enum values follow the table order, so a field's index is its position in the record.
        EXPECT_EQ(std::size_t(r.field), i);
        EXPECT_EQ(TSchedaEsecutore::Name(r.field), r.name);
        EXPECT_EQ(TSchedaEsecutore::Offset(r.field), r.offset);
        EXPECT_EQ(TSchedaEsecutore::Room(r.field), r.room);
    }
    // Desc03 at 2746, with its length byte and 250 bytes, ends the record at 2997, which must also
    // be the size of the Bytes array.
    EXPECT_EQ(TSchedaEsecutore::kSize, 2997);
    EXPECT_EQ(sizeof(TSchedaEsecutore::Bytes), 2997u);
}

TEST(TSchedaEsecutore, TextsAreTrimmedCutAndConverted)
{
    struct Case {
        CardField field;
        QString text;
        QByteArray stored; // length byte and text
    };
    // Blanks and tabs are trimmed, leaving 11 characters; a 40-character name is cut to its room
    // of 34, length byte 0x22; characters with no cp1252 byte are stored as '?'; a one-byte field
    // keeps only the first character.
    const Case cases[] = {
        {CardField::Esecutore, QStringLiteral("  Rossi Mario \t"), QByteArray("\x0BRossi Mario")},
        {CardField::Esecutore, QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789ABCD"),
         QByteArray("\x22"
                    "Abcdefghijklmnopqrstuvwxyz01234567")},
        {CardField::ComuneNasc, QString::fromUtf16(u"\u0391\u03b8\u03ae\u03bd\u03b1 Forl\u00ec"),
         QByteArray("\x0B????? Forl\xEC")},
        {CardField::Sesso, QStringLiteral("MF"), QByteArray("\x01M")},
        {CardField::Ricontatta, FlagText(true), QByteArray("\x02\x53\xEC")},
        {CardField::Ricontatta, FlagText(false), QByteArray("\x02\x4E\x6F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TSchedaEsecutore card;
        card.Set(c.field, c.text);
        const int at = TSchedaEsecutore::Offset(c.field);
        // Compares the length byte and the text bytes at the field's offset.
        EXPECT_EQ(QByteArray(card.raw().data() + at, c.stored.size()), c.stored);
        // Get returns exactly the stored text, so converting it back to cp1252 gives the bytes
        // after the length byte.
        EXPECT_EQ(ToCp1252(card.Get(c.field)), c.stored.mid(1));
    }
}

TEST(TSchedaEsecutore, RecontactFlagSitsAtItsOffset)
{
    TSchedaEsecutore card;
    card.Set(CardField::Ricontatta, FlagText(true));
    // The flag's text is two bytes stored after the length byte at 1488, so the flag sits at 1488
    // to 1490.
    EXPECT_EQ(bytesOf(card).mid(1488, 3), QByteArray("\x02\x53\xEC"));
    EXPECT_EQ(FlagFromText(card.Get(CardField::Ricontatta)), true);
    card.Set(CardField::Ricontatta, FlagText(false));
    EXPECT_EQ(bytesOf(card).mid(1488, 3), QByteArray("\x02\x4E\x6F"));
    EXPECT_EQ(FlagFromText(card.Get(CardField::Ricontatta)), false);
}

TEST(TSchedaEsecutore, DamagedRecordsReadWithinTheirFields)
{
    // A fixed seed makes the random records the same on every run.
    std::mt19937 random(20240531);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        TSchedaEsecutore card;
        // Random bytes often put a length byte above its field's room.
        for (char& b : card.raw())
            b = char(byte(random));
        for (int i = 0; i < TSchedaEsecutore::kFieldCount; ++i) {
            const auto f = CardField(i);
            const int room = TSchedaEsecutore::Room(f);
            const int at = TSchedaEsecutore::Offset(f);
            // A length above the room is cut to the room: a length byte of 200 in the one-byte
            // Sesso field reads as one character and never spills into the next field.
            const int length = std::min(int(static_cast<unsigned char>(card.raw()[at])), room);
            const QString text = card.Get(f);
            // Get yields one character per stored byte, so size and bytes must match the clamped
            // length.
            ASSERT_EQ(text.size(), length) << TSchedaEsecutore::Name(f);
            ASSERT_EQ(ToCp1252(text), QByteArray(card.raw().data() + at + 1, length)) << TSchedaEsecutore::Name(f);
        }
    }
}

TEST_F(CardArchiveTest, FirstAccessCreatesAnEmptyArchiveInTheProgramFolder)
{
    const QString path = dir.filePath(QStringLiteral("Esecutori.pro"));
    // The archive is Esecutori.pro inside the program folder.
    EXPECT_EQ(CardArchivePath(), path);
    CardArchive archive;
    EXPECT_EQ(archive.path(), path);
    EXPECT_EQ(archive.Count(), 0);
    archive.Close();
    // The first open creates the file with no bytes.
    EXPECT_EQ(ReadFileBytes(path), QByteArray());
}

TEST_F(CardArchiveTest, PartialTailIsNotACardAndAnAppendGoesOverIt)
{
    QByteArray content;
    for (char c : {'1', '2', '3'})
        content += bytesOf(cardNamed(QString(c)));
    // 100 bytes is less than one record, so Count ignores them.
    const QByteArray tail(100, 'x');
    WriteFileBytes(CardArchivePath(), content + tail);

    CardArchive archive;
    EXPECT_EQ(archive.Count(), 3);
    const TSchedaEsecutore card = cardNamed(QStringLiteral("Bianchi Anna"));
    // Append returns the new card's 1-based number and writes at 3 × 2997 = 8991, the end of the
    // last whole card, replacing the tail.
    EXPECT_EQ(archive.Append(card), 4);
    archive.Close();

    const QByteArray file = ReadFileBytes(CardArchivePath());
    // 4 × 2997 = 11988 bytes: no part of the tail is left.
    ASSERT_EQ(file.size(), 2997 * 4);
    EXPECT_EQ(file.left(8991), content);
    EXPECT_EQ(file.mid(8991), bytesOf(card));
}

TEST_F(CardArchiveTest, CardTwelveStartsAtItsOffset)
{
    // Each round opens a new archive, so this also shows that reopening an existing file appends
    // after its last card.
    for (int k = 1; k <= 13; ++k) {
        CardArchive archive;
        ASSERT_EQ(archive.Append(cardNamed(QStringLiteral("Scheda %1").arg(k))), k);
        archive.Close();
    }
    CardArchive archive;
    // Card numbers are 1-based, so card 12 starts at (12 − 1) × 2997 = 32967.
    EXPECT_EQ(archive.Read(12).Get(CardField::Esecutore), QStringLiteral("Scheda 12"));

    const QByteArray before = ReadFileBytes(CardArchivePath());
    TSchedaEsecutore edited = archive.Read(12);
    edited.Set(CardField::Note, QStringLiteral("richiamare"));
    // Overwrite must change only card 12: the size and every byte before and after it stay the
    // same.
    archive.Overwrite(12, edited);
    archive.Close();
    const QByteArray after = ReadFileBytes(CardArchivePath());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(32967), before.left(32967));
    EXPECT_EQ(after.mid(32967, 2997), bytesOf(edited));
    EXPECT_EQ(after.mid(32967 + 2997), before.mid(32967 + 2997));
}

TEST_F(CardArchiveTest, WhatIsSavedIsWhatIsLoaded)
{
    {
        CardArchive archive;
        TSchedaEsecutore card;
        card.Set(CardField::Esecutore, QStringLiteral("  Verdi Luca  "));
        // The capital omega has no cp1252 byte and comes back as '?'.
        card.Set(CardField::ComuneRes, QString::fromUtf16(u"Cant\u00f9 \u03a9"));
        card.Set(CardField::Ricontatta, FlagText(true));
        archive.Append(card);
        archive.Close();
    }
    CardArchive archive;
    const TSchedaEsecutore card = archive.Read(1);
    // The blanks were trimmed when the name was set.
    EXPECT_EQ(card.Get(CardField::Esecutore), QStringLiteral("Verdi Luca"));
    EXPECT_EQ(card.Get(CardField::ComuneRes), QString::fromUtf16(u"Cant\u00f9 ?"));
    EXPECT_EQ(FlagFromText(card.Get(CardField::Ricontatta)), true);
    // A field never set reads as empty text.
    EXPECT_EQ(card.Get(CardField::Note), QString());
}

TEST_F(CardArchiveTest, AScanVisitsTheCardsInArchiveOrder)
{
    QByteArray content;
    for (const char* name : {"Primo", "Secondo", "Terzo"})
        content += bytesOf(cardNamed(QString::fromLatin1(name)));
    // 2996 bytes is one short of a record, so the scan must stop after the third card.
    WriteFileBytes(CardArchivePath(), content + QByteArray(2996, '\x7F'));

    std::vector<std::pair<qint64, QString>> seen;
    EXPECT_EQ(
        ArchiveFlow<TSchedaEsecutore>(CardArchivePath()).Scan([&](const RecordView<TSchedaEsecutore>& card, qint64 n) {
            seen.emplace_back(n, card.Get(CardField::Esecutore));
        }),
        ArchiveOutcome::Reachable);
    const std::vector<std::pair<qint64, QString>> expected = {
        {1, QStringLiteral("Primo")}, {2, QStringLiteral("Secondo")}, {3, QStringLiteral("Terzo")}};
    EXPECT_EQ(seen, expected);
    // A scan only reads: the file, tail included, stays byte for byte the same.
    EXPECT_EQ(ReadFileBytes(CardArchivePath()), content + QByteArray(2996, '\x7F'));
}
