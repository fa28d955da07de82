#pragma once
#include <QString>
#include <QStringList>

class TListFrame;

// Drives a list window as the user does.
// The lines the list shows, in order.
QStringList Shown(TListFrame* frame);
// Types a text into the quick find and presses "Trova".
void FindInList(TListFrame* frame, const QString& text);
// Clicks a line, scrolled into view first.
void ClickLine(TListFrame* frame, int row);
// Clicks a line, then double-clicks it: how a record is chosen.
void DoubleClickLine(TListFrame* frame, int row);
