#pragma once
#include "core/platform/listcore.h"
#include "core/platform/recordscan.h"
#include "core/platform/text.h"

#include <QString>
#include <array>
#include <vector>

// One filter of a search window: its edit, the caption above it and the
// record field it looks in.
template <typename Field>
struct FilterDef {
    const char* edit;
    const char* label;
    Field field;
};

// The text filters of a search window over one kind of record. A filter is in
// use when it holds something other than blanks; a record passes when the text
// of every filter in use, as typed (blanks around it included), occurs in its
// field, ASCII letters compared without regard to case. With no filter in use
// every record passes.
template <typename Rec>
class RecordFilter {
public:
    // typed[i] is the text of the filter defs[i].
    template <std::size_t N>
    RecordFilter(const std::array<FilterDef<typename Rec::Field>, N>& defs, const std::array<QString, N>& typed)
    {
        for (std::size_t i = 0; i < N; ++i)
            if (!Trim(typed[i]).isEmpty())
                used_.push_back({defs[i].field, AsciiLower(typed[i])});
    }
    int InUse() const { return int(used_.size()); }
    bool Match(const RecordView<Rec>& record) const
    {
        for (const Used& u : used_)
            if (!ContainsLowered(record.Get(u.field), u.lowered))
                return false;
        return true;
    }

private:
    struct Used {
        typename Rec::Field field;
        QString lowered;
    };
    std::vector<Used> used_;
};
