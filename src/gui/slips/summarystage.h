#pragma once
#include <QColor>

class QWidget;

// What both summary windows share: the caption, the maximized window with its
// gradient, and a white panel in the middle, which is returned.
QWidget* SummaryStage(QWidget* window);
// The colour of the summary windows' captions.
inline const QColor kSummaryBlue(0x3D, 0x3D, 0xDA);
