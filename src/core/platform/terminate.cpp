/*
 * Counts each request to end the program and asks the Qt event loop to quit.
 */
#include "core/platform/terminate.h"

#include <QCoreApplication>

namespace {
int requests = 0;
}

void ApplicationTerminate()
{
    ++requests;
    QCoreApplication::quit();
}

int TerminateRequests()
{
    return requests;
}

void ResetTerminateRequests()
{
    requests = 0;
}
