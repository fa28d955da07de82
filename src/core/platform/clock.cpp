/*
 * Now reads the time through a replaceable function held in a function-local static; while that
 * function is empty, the system's local clock answers.
 */
#include "core/platform/clock.h"

namespace {
std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

QDateTime Now()
{
    const auto& f = clockFunction();
    return f ? f() : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void SetClockForTests(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}
