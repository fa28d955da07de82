#pragma once
#include <QRect>
#include <QString>

class QWidget;

// The top of both password windows: the pink background, the white title
// band with the user-and-padlock picture, the title picture and two lines.
void BuildPasswordHeader(QWidget* panel, const QString& titleArt, const QRect& titleRect, const QString& line1,
                         const QString& line2);
