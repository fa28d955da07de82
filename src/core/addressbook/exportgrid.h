#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/spreadsheet.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// One column of an export besides the row number: its name and its header
// and width in the grid, its title and width in the document, and whether the
// user may change its cells before exporting.
struct ExportColumn {
    const char* name;
    const char* gridHeader;
    int gridWidth;
    const char* title;
    int width;
    bool editable;
};

// What an export window shows and writes.
struct ExportSheet {
    QString caption;
    QString sheetName;
    QString fileName;
    QString helpTitle;
    QStringList helpParagraphs;
    std::span<const ExportColumn> columns;
};

// The question before exporting, the answer after it and the failure, alike
// for both exports.
namespace ExportTexts {
inline const QString kAsk = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
inline const QString kDone = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
inline const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                              "Accertarsi che il file di Excel non sia già aperto.");
// The help's second and third paragraphs, which both exports share.
QStringList HelpClosing();
} // namespace ExportTexts

// The grid of an export window: column 0 numbers the records, the others
// are the export's columns. It starts with ten empty rows.
class ExportGrid : public QAbstractTableModel {
public:
    static constexpr int kDesignRows = 10;
    static constexpr int kRowHeight = 21;

    explicit ExportGrid(std::span<const ExportColumn> columns, QObject* parent = nullptr);

    // Fills the grid from an archive: one row per record in file order,
    // cells as rowOf(const RecordView<Rec>&) gives them. An archive without
    // records leaves the ten empty rows. A failure is not reported: the rows
    // read so far stay and the others stay empty.
    template <typename Rec, typename RowOf>
    void Load(const ArchiveFlow<Rec>& archive, RowOf rowOf)
    {
        std::vector<QStringList> rows;
        qint64 numbered = 0;
        archive.Scan([&](qint64 count) { rows.resize(std::size_t(count)); },
                     [&](const RecordView<Rec>& record, qint64 n) {
                         rows[std::size_t(n - 1)] = rowOf(record);
                         numbered = n;
                     });
        setRows(std::move(rows), numbered);
    }

    // The data cells of every row, column 0 left out: what the document holds.
    const std::vector<QStringList>& Rows() const { return rows_; }
    std::vector<SheetColumn> Header() const;
    // The grid column of an export column's name ("colNum" is 0); -1 if none.
    int Column(const QString& name) const;
    std::span<const ExportColumn> columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void setRows(std::vector<QStringList> rows, qint64 numbered);
    std::span<const ExportColumn> columns_;
    std::vector<QStringList> rows_;
    qint64 numbered_ = 0;
};
