/*
 * Tests the spreadsheet writer, which puts a title row and data rows into one HTML table and saves
 * it as Prova.xls in a temporary folder. The checks cover several things: how each text becomes
 * bytes (entities, single code-page bytes or decimal references), how titles get their width and
 * bold, how rows get one cell per column, and that the document has no line breaks. They also
 * cover a multi-megabyte document written whole, and that a new document replaces an old file
 * while a failed write leaves it untouched. The fixture's rows() cuts out the data rows, so most
 * checks compare only those.
 */
#include "core/platform/errors.h"
#include "core/platform/spreadsheet.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/readonly.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

namespace {

// The opening tag every data cell carries; expected rows are built from it, so a change in the
// cell's attributes changes every expectation here.
const QByteArray kCell = "<td style=\"text-align: left;\" sdnum=\"1040;1040;@\">";

class Spreadsheet : public ::testing::Test {
protected:
    QString path() const { return dir_.path() + QStringLiteral("/Prova.xls"); }
    void write(const QList<SheetColumn>& columns, const QList<QStringList>& rows)
    {
        // The spans view the lists' own storage, which lives as long as the call because both
        // lists are arguments.
        WriteSpreadsheet(path(), QStringLiteral("Prova"), std::span(columns.data(), columns.size()),
                         std::span(rows.data(), rows.size()));
    }
    // The document's rows after the header row.
    QByteArray rows() const
    {
        const QByteArray doc = ReadFileBytes(path());
        // The first "</tr>" closes the title row, and 5 is its length, so the slice starts at the
        // first data row and ends before "</table>".
        const qsizetype from = doc.indexOf("</tr>") + 5;
        return doc.mid(from, doc.indexOf("</table>") - from);
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(Spreadsheet, TextsReadBackAsGiven)
{
    // Markup characters become entities, and a typed entity is escaped like any text. Accented
    // letters and the euro sign become single code-page bytes. Characters outside the code page
    // become one decimal reference per code point, so the emoji gives one reference and not two.
    // Blanks and tabs around a text are trimmed.
    const struct {
        const char* text;
        QByteArray written;
    } cases[] = {
        {"<b>", "&lt;b&gt;"},
        {"a<b", "a&lt;b"},
        {"R&D", "R&amp;D"},
        {"&#8364;", "&amp;#8364;"}, // typed, it stays text
        {"€ 12,50", "\x80 12,50"},
        {"Sì", "S\xec"},
        {"Città", "Citt\xe0"},
        {"あ", "&#12354;"},
        {"Ω", "&#937;"},
        {"😀", "&#128512;"},
        {"  spazi intorno \t", "spazi intorno"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write({{QStringLiteral("Titolo"), 100}}, {{QString::fromUtf8(c.text)}});
        EXPECT_EQ(rows(), "<tr>" + kCell + c.written + "</td></tr>");
    }
    // Half a surrogate pair stands for no character: the replacement mark.
    write({{QStringLiteral("Titolo"), 100}}, {{QString(QChar(0xD800)) + QLatin1Char('x')}});
    // A lone high surrogate followed by "x" gives the replacement reference, and the "x" is still
    // written after it.
    EXPECT_EQ(rows(), "<tr>" + kCell + "&#65533;x</td></tr>");
}

// A document of several megabytes goes out in blocks: texts that need
// entities, references and code-page bytes land across every block's end.
TEST_F(Spreadsheet, ALargeDocumentReadsBackWhole)
{
    // One text holding every kind of conversion, with its expected bytes below, repeated on every
    // row.
    const QString text = QString::fromUtf8("Città & <b>€ あ😀 x");
    const QByteArray written = "Citt\xe0 &amp; &lt;b&gt;\x80 &#12354;&#128512; x";
    QList<QStringList> table;
    QByteArray expected;
    // At 30000 rows the expected rows pass the 3 << 20 bytes (3145728) that the assertion below
    // demands, so the document spans many write blocks.
    for (int i = 0; i < 30000; ++i) {
        // Lengths that vary, so that the block ends fall everywhere in the text.
        const QString n = QString::number(i * 7919);
        table.append({text + n, n});
        expected += "<tr>" + kCell + written + n.toLatin1() + "</td>" + kCell + n.toLatin1() + "</td></tr>";
    }
    write({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}}, table);
    ASSERT_GT(expected.size(), 3 << 20);
    const QByteArray got = rows();
    EXPECT_EQ(got.size(), expected.size());
    // Megabytes are not worth printing: where they part is.
    const auto parted = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    EXPECT_EQ(parted.first - got.begin(), std::min(got.size(), expected.size()));
    // The closing tags must follow the last block, so the tail is not lost when the final partial
    // block is written.
    EXPECT_TRUE(ReadFileBytes(path()).endsWith("</table></body></html>"));
}

TEST_F(Spreadsheet, TitlesAreEscapedAndRowsGetOneCellPerColumn)
{
    // Titles are escaped and bold and carry their width. The first row has one value, so a second
    // empty cell is added. The third value of the second row has no column and is dropped.
    write({{QStringLiteral("A<B & C"), 250}, {QStringLiteral("Più"), 7}},
          {{QStringLiteral("uno")}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("oltre")}});
    const QByteArray doc = ReadFileBytes(path());
    EXPECT_TRUE(
        doc.contains("<tr><td style=\"text-align: left; font-weight: bold;\" width=250><b>A&lt;B &amp; C</b></td>"
                     "<td style=\"text-align: left; font-weight: bold;\" width=7><b>Pi\xf9</b></td></tr>"));
    EXPECT_EQ(rows(),
              "<tr>" + kCell + "uno</td>" + kCell + "</td></tr><tr>" + kCell + "a</td>" + kCell + "b</td></tr>");
    // The whole document is one line, with neither LF nor CR anywhere.
    EXPECT_FALSE(doc.contains('\n'));
    EXPECT_FALSE(doc.contains('\r'));
}

TEST_F(Spreadsheet, ANewDocumentReplacesTheOldOneAndLeavesNoTemporaryFile)
{
    WriteFileBytes(path(), "vecchio");
    write({{QStringLiteral("T"), 1}}, {{QStringLiteral("nuovo")}});
    EXPECT_TRUE(ReadFileBytes(path()).startsWith("<html"));
    EXPECT_EQ(rows(), "<tr>" + kCell + "nuovo</td></tr>");
    // Hidden files are listed as well, so a leftover temporary file of either kind would show up
    // next to Prova.xls.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Prova.xls")});
}

TEST_F(Spreadsheet, AFailedWriteLeavesTheOldFileAsItWas)
{
    // Each way blocks the write and returns the function that lifts the block, so the listing
    // below runs in a folder that can be read again.
    const struct {
        const char* label;
        std::function<std::function<void()>(const QString& folder)> block;
    } ways[] = {
        {"a full disk",
         [](const QString&) {
             // The hook lives in a shared_ptr so that the copyable std::function can own it; reset
             // ends the hook. Every write puts down 10 bytes and then fails with ENOSPC.
             auto full = std::make_shared<FaultHookScope>(
                 [](fileio::Step step, const QString&, qint64) -> std::optional<fileio::Fault> {
                     if (step == fileio::Step::Write)
                         return fileio::Fault{ENOSPC, 10};
                     return std::nullopt;
                 });
             return std::function<void()>([full]() mutable { full.reset(); });
         }},
        {"a folder that takes no new file",
         [](const QString& folder) {
             // ReadOnlyFolder keeps new files out of the folder until release() is called.
             auto lock = std::make_shared<ReadOnlyFolder>(folder);
             EXPECT_TRUE(lock->ok());
             return std::function<void()>([lock] { lock->release(); });
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.label);
        WriteFileBytes(path(), "vecchio");
        const std::function<void()> undo = way.block(dir_.path());
        // The failure must reach the caller as IoError, and the old content must still be in place
        // afterwards.
        EXPECT_THROW(write({{QStringLiteral("T"), 1}}, {{QStringLiteral("nuovo")}}), IoError);
        EXPECT_EQ(ReadFileBytes(path()), QByteArray("vecchio"));
        undo();
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Prova.xls")});
    }
}
