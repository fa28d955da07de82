#pragma once
#include <QAbstractListModel>
#include <QSize>
#include <QStringList>

// The lines of a list, as the view shows them.
class ListLinesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& lines() const { return lines_; }
    void setLines(QStringList lines);
    // Every item as wide as this (0: as wide as its text) and rowHeight high.
    void setItemSize(int width, int rowHeight);

private:
    QStringList lines_;
    QSize itemSize_;
};
