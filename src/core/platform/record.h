#pragma once
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Fixed-size records made of short strings: each field is a length byte
// followed by room for that many Windows-1252 characters, the fields one
// after the other without padding. A record is described once, by its list of
// fields (name, room); every offset and the size follow from that list.

struct FieldDef {
    std::string_view name;
    int room; // 1 to 250 characters
};

template <std::size_t N>
class FieldTable {
public:
    constexpr explicit FieldTable(const std::array<FieldDef, N>& defs) : defs_(defs)
    {
        int offset = 0;
        for (std::size_t i = 0; i < N; ++i) {
            offsets_[i] = offset;
            offset += 1 + defs_[i].room;
        }
        size_ = offset;
    }
    static constexpr std::size_t Count() { return N; }
    constexpr std::string_view Name(std::size_t i) const { return defs_[i].name; }
    constexpr int Room(std::size_t i) const { return defs_[i].room; }
    // Offset of the field's length byte from the start of the record.
    constexpr int Offset(std::size_t i) const { return offsets_[i]; }
    constexpr int Size() const { return size_; }

private:
    std::array<FieldDef, N> defs_;
    std::array<int, N> offsets_{};
    int size_ = 0;
};

// The rules of one short-string field; field points at its length byte.
// Reading takes the stored characters, never more than the room even when the
// length byte is damaged, and does not trim.
QString ReadShortString(const char* field, int room);
// Writing trims characters <= 32, converts to Windows-1252 ('?' for what it
// cannot hold), cuts to the room and zero-fills the room after the text.
void WriteShortString(char* field, int room, QStringView text);

// A record laid out by Table and addressed by the enum Field, whose values are
// the positions of the fields in the table.
template <const auto& Table, typename FieldEnum>
class ShortStringRecord {
public:
    using Field = FieldEnum;
    static constexpr int kSize = Table.Size();
    static constexpr int kFieldCount = int(Table.Count());
    using Bytes = std::array<char, kSize>;

    ShortStringRecord() : bytes_{} { }
    explicit ShortStringRecord(const Bytes& bytes) : bytes_(bytes) { }

    QString Get(Field f) const { return ReadShortString(bytes_.data() + Offset(f), Room(f)); }
    void Set(Field f, QStringView text) { WriteShortString(bytes_.data() + Offset(f), Room(f), text); }

    static constexpr std::string_view Name(Field f) { return Table.Name(index(f)); }
    static constexpr int Offset(Field f) { return Table.Offset(index(f)); }
    static constexpr int Room(Field f) { return Table.Room(index(f)); }

    // The record as it is in the file.
    const Bytes& raw() const { return bytes_; }
    Bytes& raw() { return bytes_; }

private:
    static constexpr std::size_t index(Field f) { return static_cast<std::size_t>(f); }
    Bytes bytes_;
};

// The yes/no flags of the records are the texts "Sì" and "No".
QString FlagText(bool on);
// The state a stored flag stands for, blanks around it ignored; nothing for
// any other text, so that the caller keeps the state it had.
std::optional<bool> FlagFromText(const QString& text);
