#include "core/addressbook/exportgrid.h"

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

ExportGrid::ExportGrid(std::span<const ExportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), rows_(kDesignRows)
{
}

void ExportGrid::setRows(std::vector<QStringList> rows, qint64 numbered)
{
    if (rows.empty())
        return;
    beginResetModel();
    rows_ = std::move(rows);
    numbered_ = numbered;
    endResetModel();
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
    if (name == QLatin1String("colNum"))
        return 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (name == QLatin1String(columns_[i].name))
            return int(i) + 1;
    return -1;
}

int ExportGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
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
    return rows_[std::size_t(index.row())].value(index.column() - 1);
}

bool ExportGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QStringList& row = rows_[std::size_t(index.row())];
    while (row.size() < qsizetype(columns_.size()))
        row.append(QString());
    row[index.column() - 1] = value.toString();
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
