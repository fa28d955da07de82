#pragma once
// Ends the whole test program if a test blocks for longer than it may: a file
// opened the wrong way (a FIFO) never returns, and such a test must end within
// seconds either way.
#include <unistd.h>

class Watchdog {
public:
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
