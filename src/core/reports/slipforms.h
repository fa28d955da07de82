#pragma once
#include "core/platform/report/report.h"

#include <QRectF>
#include <QString>
#include <vector>

// The layouts of the CH8 bis and CH8 ter slip forms: where each value of a
// slip is printed. Positions are millimetres from the top left corner of the
// blank form's page.

enum class SlipMemoKind {
    WholeLine, // one line of text at the top left
    Cell,      // one character, centred in its box
};

struct SlipMemo {
    QString name;
    QRectF rect;
    SlipMemoKind kind;
};

// Every memo is Verdana 8 pt, regular, black.
ReportFont SlipFont();

// The 192 memos of the CH8 bis form (sections A and B).
const std::vector<SlipMemo>& BisLayout();
// The 221 memos of the CH8 ter form (sections A, C and B).
const std::vector<SlipMemo>& TerLayout();

// The CH8 bis data page for the blank pre-printed form: A4 landscape,
// margins 0, the layout at its place.
Report BollettinoBisBlank();
// The CH8 bis page with the picture of the form (imgLogo_A) and the same
// layout 106.4 mm lower, for the preview and the print on plain paper.
Report BollettinoBisGraph();
// The CH8 ter data page for the blank form: 356 x 210 mm landscape.
Report BollettinoTerBlank();

// Where the picture of the bis form lies on the picture page.
constexpr double kGraphOffset = 106.4;
const QRectF& BisPictureFrame();
