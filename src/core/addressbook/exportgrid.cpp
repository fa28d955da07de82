/*
 * Holds an export window's table: each row keeps all its data cells in one QString, and ends_
 * stores each cell's end offset, so cell() slices a row without copying. Column 0 shows computed
 * row numbers. Load (in the header) fills every row in one model reset through setRows. setData
 * edits one slice in place and shifts the later offsets, so what count() and cell() give the
 * document includes the user's edits.
 */
#include "core/addressbook/exportgrid.h"

#include "core/platform/cp1252.h"

// The two paragraphs are rebuilt on each call: the first tells how the spreadsheet file is made in
// the program folder and opened, the second that the next export replaces it.
QStringList ExportTexts::HelpClosing()
{
    return {
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
                       "Excel. Il programma crea il file .XLS con i dati della griglia nella propria cartella e, "
                       "rispondendo sì alla domanda che segue, lo apre subito."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
                       "qualsiasi. La successiva esportazione sostituisce il file creato dal programma."),
    };
}

// field[0] is the length and the text follows; a length above room is clamped. Example: bytes 5,'
// ','A','b',' ',' ' append "Ab", and a zero length appends nothing. Each byte decodes to one
// UTF-16 unit, so the tail grows by the trimmed byte count.
void ExportRow::AppendTrimmed(const char* field, int room)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(field + 1);
    const auto* end = begin + std::min(int(static_cast<unsigned char>(field[0])), room);
    // The bytes of code 32 or less are the characters Trim removes.
    while (begin != end && *begin <= 32)
        ++begin;
    while (end != begin && end[-1] <= 32)
        --end;
    const std::array<char16_t, 256>& decode = Cp1252Decoding();
    const std::size_t at = text_.size();
    text_.resize(at + std::size_t(end - begin));
    std::transform(begin, end, text_.begin() + qsizetype(at), [&decode](unsigned char b) { return decode[b]; });
}

// The span is a view, so the column array must outlive the grid. The ten design rows start empty,
// with every end at 0.
ExportGrid::ExportGrid(std::span<const ExportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), texts_(kDesignRows), ends_(kDesignRows * columns.size())
{
}

void ExportGrid::setRows(std::vector<QString> texts, std::vector<quint32> ends, qint64 numbered)
{
    // An empty result keeps the rows already shown, whether the design rows or an earlier load.
    if (texts.empty())
        return;
    beginResetModel();
    texts_ = std::move(texts);
    ends_ = std::move(ends);
    numbered_ = numbered;
    endResetModel();
}

QStringView ExportGrid::cell(qsizetype row, qsizetype column) const
{
    // Example: with 3 columns, row 1 uses ends_[3..5]; ends 4,4,9 give the cells [0,4), [4,4) and
    // [4,9). Callers keep row below count() and column below the column count.
    const std::size_t first = std::size_t(row) * columns_.size();
    const qsizetype begin = column == 0 ? 0 : ends_[first + std::size_t(column) - 1];
    return QStringView(texts_[std::size_t(row)]).sliced(begin, ends_[first + std::size_t(column)] - begin);
}

std::vector<SheetColumn> ExportGrid::Header() const
{
    std::vector<SheetColumn> header;
    header.reserve(columns_.size());
    for (const ExportColumn& c : columns_)
        header.push_back({QString::fromUtf8(c.title), c.width});
    return header;
}

int ExportGrid::Column(const QString& name) const
{
    // Export columns count from 1 because the number column comes first; among duplicate names the
    // first wins.
    if (name == QLatin1String("colNum"))
        return 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (name == QLatin1String(columns_[i].name))
            return int(i) + 1;
    return -1;
}

int ExportGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(texts_.size());
}

int ExportGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size()) + 1;
}

QVariant ExportGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == 0)
        return index.row() < numbered_ ? QString::number(index.row() + 1) : QString();
    return cell(index.row(), index.column() - 1).toString();
}

bool ExportGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const qsizetype row = index.row();
    const qsizetype column = index.column() - 1;
    const QStringView old = cell(row, column);
    const QString typed = value.toString();
    QString& text = texts_[std::size_t(row)];
    // The offset comes from the old view before replace, which may reallocate the row and
    // invalidate old.
    const qsizetype at = old.data() - QStringView(text).data();
    text.replace(at, old.size(), typed);
    // The cells after it move by the difference.
    const qsizetype moved = typed.size() - old.size();
    const std::size_t first = std::size_t(row) * columns_.size();
    // Starts at the edited column, whose own end moves too. Example: ends 4,4,9 and "abcd" typed
    // as "ab": moved is -2, and the ends become 2,2,7.
    for (std::size_t c = std::size_t(column); c < columns_.size(); ++c)
        ends_[first + c] = quint32(ends_[first + c] + moved);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
QVariant ExportGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > int(columns_.size()))
        return {};
    return section == 0 ? QStringLiteral("N.") : QString::fromUtf8(columns_[std::size_t(section - 1)].gridHeader);
}

Qt::ItemFlags ExportGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() > 0 && columns_[std::size_t(index.column() - 1)].editable)
        f |= Qt::ItemIsEditable;
    return f;
}
