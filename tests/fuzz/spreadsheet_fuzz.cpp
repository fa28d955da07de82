// The spreadsheet writer with any text a grid cell may hold: a small reader
// of the document's cells gives back every title and every trimmed cell
// exactly as written, so no text turns into mark-up or is lost.
//
// Input: UTF-8 text; 0x1E separates rows and 0x1F cells. The first row holds
// the column titles.
#include "fuzz.h"

#include "core/platform/cp1252.h"
#include "core/platform/spreadsheet.h"
#include "core/platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace {

// The text of the document between two markers, mark-up left out and
// references and Windows-1252 bytes decoded.
QString decode(QByteArrayView html)
{
    QString out;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const qsizetype end = html.indexOf('>', i);
            FUZZ_CHECK(end > i);
            i = end;
        } else if (c == '&') {
            const qsizetype end = html.indexOf(';', i);
            FUZZ_CHECK(end > i);
            const QByteArrayView name = html.sliced(i + 1, end - i - 1);
            if (name == "amp")
                out += QLatin1Char('&');
            else if (name == "lt")
                out += QLatin1Char('<');
            else if (name == "gt")
                out += QLatin1Char('>');
            else {
                FUZZ_CHECK(name.size() > 1 && name[0] == '#');
                bool ok = false;
                const uint code = name.sliced(1).toByteArray().toUInt(&ok);
                FUZZ_CHECK(ok);
                const char32_t ucs = char32_t(code);
                out += QString::fromUcs4(&ucs, 1);
            }
            i = end;
        } else {
            out += QChar(Cp1252ToUnicode(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Every cell of the table, row by row.
std::vector<QStringList> readCells(const QByteArray& document)
{
    std::vector<QStringList> rows;
    qsizetype at = document.indexOf("<table");
    FUZZ_CHECK(at >= 0);
    for (;;) {
        const qsizetype row = document.indexOf("<tr>", at);
        if (row < 0)
            break;
        const qsizetype rowEnd = document.indexOf("</tr>", row);
        FUZZ_CHECK(rowEnd > row);
        QStringList cells;
        qsizetype cell = document.indexOf("<td", row);
        while (cell >= 0 && cell < rowEnd) {
            const qsizetype open = document.indexOf('>', cell);
            const qsizetype close = document.indexOf("</td>", open);
            FUZZ_CHECK(open > cell && close > open && close < rowEnd);
            cells.append(decode(QByteArrayView(document).sliced(open + 1, close - open - 1)));
            cell = document.indexOf("<td", close);
        }
        rows.push_back(cells);
        at = rowEnd;
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Utf8(data, size);
    const QStringList lines = text.split(QChar(0x1E));
    std::vector<SheetColumn> columns;
    for (const QString& title : lines.front().split(QChar(0x1F)))
        columns.push_back({title, 100});
    std::vector<QStringList> rows;
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.push_back(lines[i].split(QChar(0x1F)));

    QTemporaryDir& folder = fuzz::ScratchFolder();
    const QString path = folder.filePath(QStringLiteral("Esecutori.xls"));
    WriteSpreadsheet(path, QStringLiteral("Esecutori"), columns, rows);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const std::vector<QStringList> read = readCells(file.readAll());
    FUZZ_CHECK(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)
               == QStringList{QStringLiteral("Esecutori.xls")});

    FUZZ_CHECK(read.size() == rows.size() + 1);
    FUZZ_CHECK(read[0].size() == qsizetype(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c)
        FUZZ_CHECK(read[0][qsizetype(c)] == columns[c].title);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        FUZZ_CHECK(read[r + 1].size() == qsizetype(columns.size()));
        for (std::size_t c = 0; c < columns.size(); ++c)
            FUZZ_CHECK(read[r + 1][qsizetype(c)] == Trim(rows[r].value(qsizetype(c))));
    }
    return 0;
}
