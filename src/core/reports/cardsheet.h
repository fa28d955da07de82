#pragma once
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/report/render.h"
#include "core/platform/report/report.h"

#include <QString>
#include <functional>

// The one-page sheet of an address-book card ("Scheda informativa"): every
// object stands directly on the page, so the sheet is always one page long.
Report CardSheet();
// Fills every row from the card window's texts as they stand, saved or not
// (each trimmed before it is joined); text(field) gives the text of the
// control of that field. Every row is written again, so nothing of an earlier
// card survives.
void FillCardSheet(Report& sheet, const std::function<QString(CardField)>& text);
// Title, subject, author and creator of the exported PDF.
PdfInfo CardSheetPdfInfo();
// Where the sheet is exported: Esecutore.pdf in the program's folder, one file
// for the whole address book.
QString CardSheetPdfPath();
