/*
 * Checks that an export grid loaded from a card archive shows each card as one row of trimmed,
 * joined field texts, that an edit replaces only its own cell, and that an empty or failed load
 * leaves the fixed number of blank design rows. The fixture writes the given cards back to back
 * into a temporary archive file and loads the grid through ArchiveFlow, with CardExportRow
 * building each row. Grid column 0 holds the row number, so each data cell at grid column c is
 * checked against the row's stored cell c - 1.
 */
#include "core/addressbook/cardexport.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Each test gets a fresh temporary folder and a grid built from the export sheet's columns, so
// every load starts from the grid's initial state.
class ExportGridTest : public ::testing::Test {
protected:
    // Loads the grid from an archive of these cards.
    void load(const std::vector<TSchedaEsecutore>& cards)
    {
        // Cards that all read without error must give Reachable; failing loads are driven directly
        // in the failure test.
        EXPECT_EQ(grid_.Load(ArchiveFlow<TSchedaEsecutore>(write(cards)), CardExportRow), ArchiveOutcome::Reachable);
    }
    QString write(const std::vector<TSchedaEsecutore>& cards)
    {
        // Records are stored with no separator, so the file size is the card count times
        // TSchedaEsecutore::kSize: two cards make 5994 bytes.
        QByteArray bytes;
        for (const TSchedaEsecutore& card : cards)
            bytes.append(card.raw().data(), TSchedaEsecutore::kSize);
        const QString path = dir_.filePath(QStringLiteral("Esecutori.pro"));
        WriteFileBytes(path, bytes);
        return path;
    }
    QString text(int row, int column) const { return grid_.index(row, column).data().toString(); }
    // Every data cell of a row as the grid shows it, and as the document takes it.
    QStringList row(int r) const
    {
        QStringList cells;
        // Starts at 1 to skip the row-number column; the check below fails the test, with row and
        // column, if the shown text and the stored cell differ.
        for (int c = 1; c < grid_.columnCount(); ++c) {
            cells.append(text(r, c));
            EXPECT_EQ(grid_.cell(r, c - 1).toString(), cells.last()) << r << "," << c;
        }
        return cells;
    }
    bool edit(int r, const char* column, const QString& typed)
    {
        // Column maps a column name to its grid index; the result is what setData reports, false
        // for a column the user may not change.
        return grid_.setData(grid_.index(r, grid_.Column(QLatin1String(column))), typed);
    }

    QTemporaryDir dir_;
    ExportGrid grid_{CardExportSheet().columns};
};

// A field stored with blanks and control characters around it, as only a
// damaged or foreign archive holds it.
void SetRaw(TSchedaEsecutore& card, CardField field, const QByteArray& stored)
{
    // Writes the length byte and the bytes directly, skipping the trimming and conversion that Set
    // applies, so the grid's own trimming is what gets tested.
    char* at = card.raw().data() + TSchedaEsecutore::Offset(field);
    at[0] = char(stored.size());
    std::memcpy(at + 1, stored.constData(), size_t(stored.size()));
}

} // namespace

TEST_F(ExportGridTest, CellsAreTheTrimmedFieldsAndAnEditChangesOnlyItsCell)
{
    TSchedaEsecutore rossi;
    rossi.Set(CardField::Esecutore, QStringLiteral("ROSSI MARIO"));
    rossi.Set(CardField::GG, QStringLiteral("01"));
    rossi.Set(CardField::MM, QStringLiteral("02"));
    rossi.Set(CardField::AA, QStringLiteral("70"));
    rossi.Set(CardField::ComuneNasc, QStringLiteral("FORLÌ"));
    rossi.Set(CardField::ProvNasc, QStringLiteral("FC"));
    rossi.Set(CardField::ComuneRes, QStringLiteral("CESENA"));
    // The stored note opens with a control byte and carries blanks, a tab and two bytes outside
    // ASCII; the grid must drop what surrounds the text and convert the inner bytes as cp1252,
    // giving the note expected below.
    SetRaw(rossi, CardField::Note, "\x01 nota \xe8 \x80\t ");
    SetRaw(rossi, CardField::ProvRes, "  ");
    TSchedaEsecutore bianchi;
    bianchi.Set(CardField::Esecutore, QStringLiteral("BIANCHI"));
    load({rossi, bianchi});

    ASSERT_EQ(grid_.rowCount(), 2);
    QStringList first = row(0);
    QStringList second = row(1);
    // Data rows are numbered from 1.
    EXPECT_EQ(text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(first.at(0), QStringLiteral("ROSSI MARIO"));
    // The date cell joins GG, MM and AA with slashes: 01, 02 and 70 give "01/02/70", and an empty
    // card gives "//".
    EXPECT_EQ(first.at(1), QStringLiteral("01/02/70"));
    // The birthplace cell is ComuneNasc, a blank, then ProvNasc; with both empty it is a single
    // blank, as the second card shows.
    EXPECT_EQ(first.at(2), QStringLiteral("FORLÌ FC"));
    // ProvRes held only blanks, so after trimming nothing follows the blank after the town.
    EXPECT_EQ(first.at(6), QStringLiteral("CESENA "));
    EXPECT_EQ(first.last(), QStringLiteral("nota è €"));
    EXPECT_EQ(second.at(0), QStringLiteral("BIANCHI"));
    EXPECT_EQ(second.at(1), QStringLiteral("//"));
    EXPECT_EQ(second.at(2), QStringLiteral(" "));

    // Longer, shorter, empty, at the first editable cell, the middle and the last.
    const struct {
        int row;
        const char* column;
        QString typed;
    } edits[] = {
        {0, "colComuneRes", QStringLiteral("SAVIGNANO SUL RUBICONE (FC)")},
        {0, "colNote", QString()},
        {0, "colIban", QStringLiteral("IT60X0542811101000000123456")},
        {0, "colComuneRes", QStringLiteral("X")},
        {1, "colNote", QStringLiteral("<b>nuova</b>")},
        {1, "colScadeCarta", QStringLiteral("12/30")},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.column);
        // Expected copies of both rows mean each edit also proves that the other row and the rest
        // of its own row are unchanged, and that markup comes back exactly as typed.
        QStringList& expected = e.row == 0 ? first : second;
        // Column indices include the row-number column, hence the minus one.
        expected[grid_.Column(QLatin1String(e.column)) - 1] = e.typed;
        ASSERT_TRUE(edit(e.row, e.column, e.typed));
        EXPECT_EQ(row(0), first);
        EXPECT_EQ(row(1), second);
    }
    // A column the user may not change stays as it was.
    EXPECT_FALSE(edit(0, "colEsecutore", QStringLiteral("ALTRO")));
    EXPECT_EQ(row(0), first);
}

TEST_F(ExportGridTest, AnEmptyArchiveLeavesTenEmptyRowsThatCanBeEdited)
{
    load({});
    // With no cards the grid still shows kDesignRows rows, and count() reports the same number.
    ASSERT_EQ(grid_.rowCount(), ExportGrid::kDesignRows);
    ASSERT_EQ(grid_.count(), ExportGrid::kDesignRows);
    ASSERT_TRUE(edit(3, "colNote", QStringLiteral("nota")));
    for (int r = 0; r < grid_.rowCount(); ++r) {
        SCOPED_TRACE(r);
        // Design rows carry no row number.
        EXPECT_TRUE(text(r, 0).isEmpty());
        const QStringList cells = row(r);
        for (int c = 0; c < cells.size(); ++c)
            EXPECT_EQ(cells.at(c), r == 3 && c == cells.size() - 1 ? QStringLiteral("nota") : QString()) << c;
    }
}

// A grid never holds part of an archive: a read that fails, at the start or
// after some rows were built, leaves the ten empty rows it had.
TEST_F(ExportGridTest, AReadThatFailsLeavesTheGridAsItWas)
{
    std::vector<TSchedaEsecutore> cards(3);
    cards[0].Set(CardField::Esecutore, QStringLiteral("PRIMA"));
    cards[1].Set(CardField::Esecutore, QStringLiteral("GUASTA"));
    const QString path = write(cards);
    // Builds rows as CardExportRow does until it meets the second card, whose throw stands for a
    // read error after one row was already built.
    const auto failsOnTheSecond = [](const RecordView<TSchedaEsecutore>& card, ExportRow& row) {
        if (card.Get(CardField::Esecutore) == QLatin1String("GUASTA"))
            throw std::runtime_error("read error");
        CardExportRow(card, row);
    };
    // A folder in place of the archive file makes the read fail before any row.
    const QString folder = dir_.filePath(QStringLiteral("cartella.pro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const struct {
        const char* what;
        std::function<ArchiveOutcome()> load;
    } cases[] = {
        {"midway", [&] { return grid_.Load(ArchiveFlow<TSchedaEsecutore>(path), failsOnTheSecond); }},
        {"a folder", [&] { return grid_.Load(ArchiveFlow<TSchedaEsecutore>(folder), CardExportRow); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run in turn on the same grid, so the second also checks that the first
        // failure left nothing behind.
        EXPECT_EQ(c.load(), ArchiveOutcome::Failed);
        ASSERT_EQ(grid_.rowCount(), ExportGrid::kDesignRows);
        for (int r = 0; r < grid_.rowCount(); ++r)
            EXPECT_EQ(row(r), QStringList(grid_.columnCount() - 1)) << r;
        EXPECT_TRUE(text(0, 0).isEmpty());
    }
}
