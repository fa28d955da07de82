#pragma once
#include "platform/listcore.h"
#include "platform/recordscan.h"
#include "platform/text.h"

#include <QString>
#include <vector>

// The text filters of a search window over one kind of record. A filter is in
// use when it holds something other than blanks; a record passes when the text
// of every filter in use, as typed (blanks around it included), occurs in its
// field, ASCII letters compared without regard to case. With no filter in use
// every record passes.
template <typename Rec>
class RecordFilter {
public:
    using Field = typename Rec::Field;

    void Add(Field field, const QString& typed)
    {
        if (!Trim(typed).isEmpty())
            used_.push_back({field, AsciiLower(typed)});
    }
    int InUse() const { return int(used_.size()); }
    bool Passes(const RecordView<Rec>& record) const
    {
        for (const Used& u : used_)
            if (!ContainsLowered(record.Get(u.field), u.lowered))
                return false;
        return true;
    }

private:
    struct Used {
        Field field;
        QString lowered;
    };
    std::vector<Used> used_;
};
