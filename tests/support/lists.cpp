/*
 * Drives a TListFrame through real mouse events on its list view and find button, so tests reach
 * records by the same signals a user's clicks send.
 */
#include "support/lists.h"

#include "gui/widgets/listframe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Scrolls the row into view first: the visual rect of a row outside the viewport would give a
// point the click cannot land on.
QPoint lineCentre(TListFrame* f, int row)
{
    const QModelIndex i = f->lstRecords->model()->index(row, 0);
    f->lstRecords->scrollTo(i);
    return f->lstRecords->visualRect(i).center();
}

} // namespace

QStringList Shown(TListFrame* f)
{
    return f->lstRecords->Lines();
}

void FindInList(TListFrame* f, const QString& text)
{
    f->txtTrova->setText(text);
    QTest::mouseClick(f->btnTrova, Qt::LeftButton);
}

void ClickLine(TListFrame* f, int row)
{
    QTest::mouseClick(f->lstRecords->viewport(), Qt::LeftButton, {}, lineCentre(f, row));
}

void DoubleClickLine(TListFrame* f, int row)
{
    ClickLine(f, row);
    QTest::mouseDClick(f->lstRecords->viewport(), Qt::LeftButton, {}, lineCentre(f, row));
}
