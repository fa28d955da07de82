#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/spreadsheet.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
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
inline const QString kDone =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
inline const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                              "Accertarsi che il file di Excel non sia già aperto.");
// The help's second and third paragraphs, which both exports share.
QStringList HelpClosing();
} // namespace ExportTexts

// One row of an export grid as it is built: its cells' texts one after
// another, each field's text with the blanks around it removed, decoded
// straight from the record's bytes (a grid takes every field of every record).
class ExportRow {
public:
    // A cell of one field.
    template <typename Rec>
    void Field(const RecordView<Rec>& record, typename Rec::Field f)
    {
        Append(record, f);
        EndCell();
    }
    // A cell of several fields, each trimmed, with separator between them.
    template <typename Rec>
    void Fields(const RecordView<Rec>& record, std::initializer_list<typename Rec::Field> fields, char16_t separator)
    {
        bool first = true;
        for (typename Rec::Field f : fields) {
            if (!first)
                text_.push_back(separator);
            Append(record, f);
            first = false;
        }
        EndCell();
    }
    // A cell of a text and a field.
    template <typename Rec>
    void Field(QStringView before, const RecordView<Rec>& record, typename Rec::Field f)
    {
        text_.insert(text_.end(), before.utf16(), before.utf16() + before.size());
        Field(record, f);
    }

private:
    friend class ExportGrid;
    template <typename Rec>
    void Append(const RecordView<Rec>& record, typename Rec::Field f)
    {
        AppendTrimmed(record.data() + Rec::Offset(f), Rec::Room(f));
    }
    void AppendTrimmed(const char* field, int room);
    void EndCell() { ends_.push_back(quint32(text_.size())); }
    void Clear()
    {
        text_.clear();
        ends_.clear();
    }

    std::vector<char16_t> text_;
    std::vector<quint32> ends_;
};

// The grid of an export window: column 0 numbers the records, the others
// are the export's columns. It starts with ten empty rows. Each row keeps its
// cells in one text, and the document is written from the grid as it stands.
class ExportGrid : public QAbstractTableModel, public SheetRows {
public:
    static constexpr int kDesignRows = 10;
    static constexpr int kRowHeight = 21;

    explicit ExportGrid(std::span<const ExportColumn> columns, QObject* parent = nullptr);

    // Fills the grid from an archive: one row per record in file order,
    // cells as rowOf(const RecordView<Rec>&, ExportRow&) builds them. An
    // archive without records leaves the ten empty rows. Reachable when the
    // archive was read to the end; otherwise the grid stays as it was, so it
    // never holds part of an archive.
    template <typename Rec, typename RowOf>
    ArchiveOutcome Load(const ArchiveFlow<Rec>& archive, RowOf rowOf)
    {
        std::vector<QString> texts;
        std::vector<quint32> ends;
        qint64 numbered = 0;
        ExportRow row;
        const std::size_t cells = columns_.size();
        const ArchiveOutcome read = archive.Scan(
            [&](qint64 count) {
                texts.resize(std::size_t(count));
                ends.resize(std::size_t(count) * cells);
            },
            [&](const RecordView<Rec>& record, qint64 n) {
                row.Clear();
                rowOf(record, row);
                const std::size_t r = std::size_t(n - 1);
                texts[r] = QString(reinterpret_cast<const QChar*>(row.text_.data()), qsizetype(row.text_.size()));
                row.ends_.resize(cells, quint32(row.text_.size()));
                std::copy(row.ends_.begin(), row.ends_.end(), ends.begin() + qsizetype(r * cells));
                numbered = n;
            });
        if (read == ArchiveOutcome::Reachable)
            setRows(std::move(texts), std::move(ends), numbered);
        return read;
    }

    std::vector<SheetColumn> Header() const;
    // The grid column of an export column's name ("colNum" is 0); -1 if none.
    int Column(const QString& name) const;
    std::span<const ExportColumn> columns() const { return columns_; }

    // The data cells of every row, column 0 left out: what the document holds.
    qsizetype count() const override { return qsizetype(texts_.size()); }
    QStringView cell(qsizetype row, qsizetype column) const override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void setRows(std::vector<QString> texts, std::vector<quint32> ends, qint64 numbered);
    std::span<const ExportColumn> columns_;
    // Row r's cell c is texts_[r] from the end of cell c - 1 (0 for the
    // first) to ends_[r * columns + c].
    std::vector<QString> texts_;
    std::vector<quint32> ends_;
    qint64 numbered_ = 0;
};
