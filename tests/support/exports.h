#pragma once
// The small archives the export tests write, with the cell texts each record
// gives, and a way to run an export window as the user does.
#include "core/addressbook/schedaesecutore.h"
#include "core/slips/schedabollettino.h"
#include "gui/addressbook/exportwindow.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

// Two cards: a full one (accented name, "00184", "000012345678", mark-up
// and the euro sign in its texts) and one with nothing but a name and a note.
QList<TSchedaEsecutore> SampleCards();
// Two slips: a paid one of 12,50 euros and an empty unpaid one.
QList<TSchedaBollettino> SampleSlips();
// The document's cells of each sample record, as the user reads them.
QList<QStringList> SampleCardCells();
QList<QStringList> SampleSlipCells();

template <typename Rec>
QByteArray ArchiveBytes(const QList<Rec>& records)
{
    QByteArray bytes;
    for (const Rec& r : records)
        bytes += QByteArray(r.raw().data(), r.raw().size());
    return bytes;
}

// The expected documents, written by hand, in tests/data.
QByteArray ExpectedDocument(const QString& name);

// The cell of a grid row under a column name ("colNote").
QString GridCell(const ExportWindow& w, int row, const char* column);
// Types into a grid cell as the user does: opens its editor, replaces the
// text and, when commit is set, confirms with Return.
void TypeIntoCell(ExportWindow& w, int row, const char* column, const QString& text, bool commit = true);
// The grid's open cell editor, if any.
QLineEdit* OpenCellEditor(const ExportWindow& w);
