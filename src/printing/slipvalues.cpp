/*
 * Hands out slip values through a registered reader; with none registered, default-constructed
 * values are returned.
 */
#include "printing/slipvalues.h"

namespace {
std::function<SlipValues()>& reader()
{
    static std::function<SlipValues()> r;
    return r;
}
} // namespace

SlipValues ReadSlipValues()
{
    const auto& r = reader();
    return r ? r() : SlipValues{};
}

void SetSlipValuesReader(std::function<SlipValues()> r)
{
    reader() = std::move(r);
}
