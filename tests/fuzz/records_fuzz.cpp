// Card and slip records decoded from arbitrary bytes, as a damaged archive
// hands them over: every field stays within its room, and storing what was
// read gives back the same text, trimmed, byte for byte.
#include "fuzz.h"

#include "core/addressbook/schedaesecutore.h"
#include "core/platform/text.h"
#include "core/slips/schedabollettino.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename Rec>
void check(const std::uint8_t* data, std::size_t size)
{
    Rec rec;
    std::memcpy(rec.raw().data(), data, std::min<std::size_t>(size, rec.raw().size()));
    Rec copy;
    for (int i = 0; i < Rec::kFieldCount; ++i) {
        const auto f = typename Rec::Field(i);
        const QString text = rec.Get(f);
        FUZZ_CHECK(text.size() <= Rec::Room(f));
        copy.Set(f, text);
        FUZZ_CHECK(copy.Get(f) == Trim(text));
        // The room after the stored text is zero-filled.
        const char* field = copy.raw().data() + Rec::Offset(f);
        const int length = static_cast<unsigned char>(field[0]);
        FUZZ_CHECK(length <= Rec::Room(f));
        FUZZ_CHECK(std::all_of(field + 1 + length, field + 1 + Rec::Room(f), [](char c) { return c == 0; }));
        FlagFromText(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check<TSchedaEsecutore>(data, size);
    check<TSchedaBollettino>(data, size);
    return 0;
}
