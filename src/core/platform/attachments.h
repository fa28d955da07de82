#pragma once
#include "core/platform/text.h"

#include <QString>
#include <array>

// The three attached files of a card or a slip: a path and a description
// each. Only the texts are kept; no file is ever copied.
struct AttachedFiles {
    std::array<QString, 3> files;
    std::array<QString, 3> descs;
    bool operator==(const AttachedFiles&) const = default;
};

// A record's attachments, trimmed. Both records name the fields alike.
template <typename Rec>
AttachedFiles AttachmentsOf(const Rec& record)
{
    using F = typename Rec::Field;
    const F files[] = {F::File01, F::File02, F::File03};
    const F descs[] = {F::Desc01, F::Desc02, F::Desc03};
    AttachedFiles a;
    for (int i = 0; i < 3; ++i) {
        a.files[i] = Trim(record.Get(files[i]));
        a.descs[i] = Trim(record.Get(descs[i]));
    }
    return a;
}

template <typename Rec>
void StoreAttachments(Rec& record, const AttachedFiles& a)
{
    using F = typename Rec::Field;
    const F files[] = {F::File01, F::File02, F::File03};
    const F descs[] = {F::Desc01, F::Desc02, F::Desc03};
    for (int i = 0; i < 3; ++i) {
        record.Set(files[i], a.files[i]);
        record.Set(descs[i], a.descs[i]);
    }
}
