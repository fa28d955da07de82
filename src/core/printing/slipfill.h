#pragma once
#include "core/platform/report/report.h"
#include "core/printing/slipvalues.h"

#include <QString>

// How a slip's values become the texts of a form's memos. Every text is
// trimmed first (characters up to the blank, at both ends; inner blanks stay).

// The amount in words, a slash and the cents in words; the slash is always there.
QString AmountInWordsLine(const QString& impLettere, const QString& centLettere);
// n cells filled from the right: the last n characters of n blanks and the text.
QString RightAlignedCells(const QString& text, int n);
// n cells filled from the left: the first n characters of the text and n blanks.
QString LeftAlignedCells(const QString& text, int n);

// Sets the text of a memo the template must hold; raises std::logic_error
// when the template has no memo of that name.
void SetMemoText(Report& report, const QString& name, const QString& text);
// One character per cell memo: stem + two-digit cell number + suffix.
void FillCells(Report& report, const QString& stem, const QString& suffix, const QString& cells);

// The CH8 bis fill; the blank-form page and the picture page hold the same memos.
void FillBollettinoBis(Report& report, const SlipValues& values);
// The CH8 ter fill: sections A, C and B.
void FillBollettinoTer(Report& report, const SlipValues& values);
// The calibration: top and left margins of the first page, mm.
void SetPageMargins(Report& report, double top, double left);
