#pragma once
// Points a program-wide seam (program folder, opener, ...) somewhere for the
// length of a scope and puts the real one back when the scope ends, however it
// ends: a failed ASSERT leaves no seam behind for the next test.
#include <functional>
#include <type_traits>
#include <utility>

class SeamGuard {
public:
    template <typename Arg>
    SeamGuard(void (*set)(Arg), std::decay_t<Arg> value) : reset_([set] { set(std::decay_t<Arg>{}); })
    {
        set(std::move(value));
    }
    ~SeamGuard() { reset_(); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    std::function<void()> reset_;
};
