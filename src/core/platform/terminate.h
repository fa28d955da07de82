#pragma once

// Ends the program: the event loop stops and nothing is saved.
void ApplicationTerminate();
// How many times the program was asked to end (tests look at it).
int TerminateRequests();
void ResetTerminateRequests();
