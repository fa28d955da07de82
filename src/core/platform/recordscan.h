#pragma once
#include "core/platform/record.h"

#include <QString>
#include <cstring>
#include <functional>

// A record read in place, inside a block of the file: fields are decoded only
// when asked for, and the record is copied only when it is kept.
template <typename Rec>
class RecordView {
public:
    explicit RecordView(const char* bytes) : bytes_(bytes) { }
    RecordView(const Rec& record) : bytes_(record.raw().data()) { }

    QString Get(typename Rec::Field f) const { return ReadShortString(bytes_ + Rec::Offset(f), Rec::Room(f)); }
    Rec Copy() const
    {
        typename Rec::Bytes bytes;
        std::memcpy(bytes.data(), bytes_, Rec::kSize);
        return Rec(bytes);
    }
    const char* data() const { return bytes_; }

private:
    const char* bytes_;
};

// Visits the first count records of the file at path, in file order, reading
// it in blocks of many records; ArchiveFlow::Scan opens the archive around it.
// Raises IoError when the file cannot be read or ends before the count (it
// shrank meanwhile); the records that arrived whole before that have been
// visited.
void ScanRecordBlocks(const QString& path, int recordSize, qint64 count,
                      const std::function<void(const char* record, qint64 n)>& visit);
