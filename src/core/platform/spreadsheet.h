#pragma once
#include <QString>
#include <QStringList>
#include <span>

// The spreadsheet files of the exports: an HTML table with Microsoft Excel's
// mark-up, in Windows-1252 and without any line break, which spreadsheet
// programs open as one sheet with a bold header row.

struct SheetColumn {
    QString title;
    int width;
};

// The rows of a sheet as the writer reads them, one cell at a time.
class SheetRows {
public:
    virtual ~SheetRows() = default;
    virtual qsizetype count() const = 0;
    // A cell of a row, by column; a view that lasts until the next call.
    virtual QStringView cell(qsizetype row, qsizetype column) const = 0;
};

// Writes the sheet to path: the header row, then one row per entry of rows,
// each giving its cells in column order (a missing cell is empty). Cells are
// trimmed. '&', '<' and '>' are written as entities and a character that
// Windows-1252 lacks as a decimal character reference, so every text reads
// back as it was given. The document goes to a temporary file of its own
// first and replaces path only once it is complete and on disk: a failure
// raises IoError and leaves the previous file as it was. The file keeps its
// permission bits, a link to it stays a link, and a file the user may not
// write is refused untouched (fileio::ReplaceFile).
void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      const SheetRows& rows);
// The same with the rows given as lists of cells.
void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      std::span<const QStringList> rows);
