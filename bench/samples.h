#pragma once
// Sample archives for the benchmarks: 100,000 records filled either as a real
// archive is (short names, most long fields empty or a line long: "typical")
// or with every field filled to a length spread over its whole room ("full").

#include "core/addressbook/schedaesecutore.h"
#include "core/slips/schedabollettino.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace samples {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

constexpr int kRecords = 100000;

enum class Fill { Typical, Full };

// Characters a real card or slip holds in each field, about.
constexpr int kTypicalCard[39] = {18, 2,  2,  2,  10, 2,  1,  12, 20, 2,  10, 5,  15, 10, 10, 10, 0,  24, 16, 16,
                                  5,  11, 27, 16, 9,  15, 10, 10, 12, 40, 20, 30, 2,  45, 0,  0,  20, 0,  0};
constexpr int kTypicalSlip[25] = {3,  2,  24, 2,  6,  12, 25, 30, 40, 20, 18, 20, 5,
                                  10, 10, 10, 30, 20, 2,  45, 0,  0,  20, 0,  0};

template <typename Rec>
int typicalLength(int field);
template <>
inline int typicalLength<TSchedaEsecutore>(int field)
{
    return kTypicalCard[field];
}
template <>
inline int typicalLength<TSchedaBollettino>(int field)
{
    return kTypicalSlip[field];
}

// Texts with accented letters and the euro sign, so that the whole code page
// table is in use; lengths vary from record to record.
template <typename Rec>
Rec sampleRecord(int i, Fill fill)
{
    static const QString words = QString::fromUtf16(
        u"Via Garibaldi 12, Forl\u00ec - quota associativa \u20AC 25,00 - pi\u00f9 volte citt\u00e0 ");
    Rec rec;
    for (int f = 0; f < Rec::kFieldCount; ++f) {
        const auto field = typename Rec::Field(f);
        const int room = Rec::Room(field);
        const unsigned spread = unsigned(i) * 2654435761u + unsigned(f) * 40503u;
        const int length = fill == Fill::Full ? int(spread % unsigned(room + 1))
                                              : std::min(room, typicalLength<Rec>(f) * int(75 + spread % 51) / 100);
        QString text;
        while (text.size() < length)
            text += words;
        text.truncate(length);
        // Keep the ends non-blank so that the stored length is the one chosen.
        if (length > 0) {
            text[0] = QLatin1Char('A');
            text[length - 1] = QLatin1Char('Z');
        }
        rec.Set(field, text);
    }
    return rec;
}

// Writes count records. Without vary, a few distinct records repeated
// (writing is not what is measured); with it, vary(record, i) makes each
// record its own, for lists that sort and filter.
template <typename Rec>
QString writeArchive(const QString& folder, const QString& name, Fill fill,
                     const std::function<void(Rec&, int)>& vary = {}, int count = kRecords)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    constexpr int kDistinct = 97;
    std::vector<Rec> distinct;
    for (int i = 0; i < kDistinct; ++i)
        distinct.push_back(sampleRecord<Rec>(i, fill));
    for (int i = 0; i < count; ++i) {
        Rec rec = distinct[size_t(i % kDistinct)];
        if (vary)
            vary(rec, i);
        file.write(rec.raw().data(), Rec::kSize);
    }
    file.close();
    return path;
}

// Reads the whole file in 64 KiB blocks, decoding nothing: the disk's pace.
inline qint64 plainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    static char buffer[64 * 1024];
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer, sizeof buffer)) > 0;)
        total += got;
    return total;
}

} // namespace samples
