#pragma once
#include "core/platform/report/report.h"

#include <QFont>
#include <QStringList>

// Text of memos is measured and drawn in a local unit of a hundredth of a
// millimetre with a pixel-sized font: a point size would be converted with the
// device's resolution and then scaled again by the painter's millimetre
// transform, and an integer pixel size in whole millimetres is far too coarse.
constexpr double kTextUnitsPerMm = 100.0;

QFont MemoFont(const ReportFont& font);

struct MemoTextLayout {
    QStringList lines;     // as drawn, after breaking
    double lineHeight = 0; // mm: the memo's pitch, or else the font's line spacing
    double ascent = 0;     // mm
};

// Breaks the memo's text into the lines it shows: at line feeds (where the
// memo has lineBreaks), and with word wrap at blanks where a line is wider
// than the memo's inner width. A word wider than the memo keeps its line and
// is clipped when drawn. The memo's appended lines follow, one line each.
// Every line is OneCellPerCharacter: control characters become blanks.
MemoTextLayout LayoutMemoText(const ReportMemo& memo);
// The same for the memo's text alone, without its appended lines: they would
// each be a line of their own, so a list of any length needs no layout.
MemoTextLayout LayoutMemoTextAlone(const ReportMemo& memo);
