#pragma once
#include <QDate>
#include <QDateTime>
#include <functional>

// The clock the program reads; tests replace it to fix "today".
QDateTime Now();
QDate Today();
void SetClockForTests(std::function<QDateTime()> clock);
