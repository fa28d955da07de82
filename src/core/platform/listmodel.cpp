/*
 * Keeps a list's lines for a view, showing each through OneCellPerCharacter and giving every row
 * one fixed size once setItemSize has a width. Both setters reset the whole model, so views ask
 * again for every row and its size.
 */
#include "core/platform/listmodel.h"

#include "core/platform/text.h"

int ListLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant ListLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    if (role == Qt::DisplayRole)
        return OneCellPerCharacter(lines_.at(index.row()));
    if (role == Qt::SizeHintRole && itemSize_.isValid())
        return itemSize_;
    return {};
}

void ListLinesModel::setLines(QStringList lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void ListLinesModel::setItemSize(int width, int rowHeight)
{
    beginResetModel();
    itemSize_ = width > 0 ? QSize(width, rowHeight) : QSize();
    endResetModel();
}
