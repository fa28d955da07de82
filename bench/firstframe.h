#pragma once
// How a start-up probe tells bench/startup when its first frame was shown:
// it writes the moment, in nanoseconds of std::chrono::steady_clock (the
// system's monotonic clock, one for every process), as one int64_t to the
// descriptor whose number this environment variable holds.
constexpr const char* kFirstFrameFd = "STARTUP_FIRST_FRAME_FD";
