// A disk whose every flush takes its time, as a spinning disk's or a network
// share's does. Preloaded into a program (LD_PRELOAD), it holds each fsync and
// fdatasync, a folder's flush included, for VERSALIO_SLOW_FLUSH_MS
// milliseconds before the flush itself. The tests run under it when ./test is
// run with that variable set; nothing of the program links it.
#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

namespace {

long delay()
{
    static const long milliseconds = [] {
        const char* value = std::getenv("VERSALIO_SLOW_FLUSH_MS");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    return milliseconds;
}

void stall()
{
    const long milliseconds = delay();
    if (milliseconds <= 0)
        return;
    const int error = errno;
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    errno = error;
}

using Flush = int (*)(int);

Flush next(const char* name)
{
    return reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const Flush real = next("fsync");
    stall();
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const Flush real = next("fdatasync");
    stall();
    return real(fd);
}
