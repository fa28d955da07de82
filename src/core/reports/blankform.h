#pragma once
#include <QSizeF>

class QPainter;

// The picture of the blank CH8 bis form, drawn as line art from the same
// layout the data are printed with, so that its boxes lie under the cells.

// Its natural size in mm: 297 wide, in the proportions of a 3501 x 1203 pixel
// picture (about 300 dots per inch), so 102.05 mm high.
QSizeF BlankFormBisSize();
// Paints the form in its own millimetre space (origin at its top left).
void DrawBlankFormBis(QPainter& painter);
