#pragma once
#include "core/platform/record.h"
#include "core/platform/recordfile.h"

#include <QString>

// A payment slip as stored in the archive of its year (for example 2024.bol).
enum class SlipField : quint8 {
    Importo,
    Cents,
    ImpLettere,
    CentLettere,
    Intero,
    CCP,
    Intestatario,
    IndirizzoInt,
    Causale01,
    Causale02,
    Esecutore,
    IndirizzoRes,
    CapRes,
    ComuneRes,
    DataScade,
    DataPaga,
    Timbro,
    Note,
    Saldato,
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
};

inline constexpr FieldTable<25> kSlipFields({{
    {"Importo", 8},    {"Cents", 2},         {"ImpLettere", 250},  {"CentLettere", 2}, {"Intero", 11},
    {"CCP", 12},       {"Intestatario", 34}, {"IndirizzoInt", 34}, {"Causale01", 250}, {"Causale02", 250},
    {"Esecutore", 23}, {"IndirizzoRes", 23}, {"CapRes", 5},        {"ComuneRes", 17},  {"DataScade", 10},
    {"DataPaga", 10},  {"Timbro", 250},      {"Note", 250},        {"Saldato", 2},     {"File01", 250},
    {"File02", 250},   {"File03", 250},      {"Desc01", 250},      {"Desc02", 250},    {"Desc03", 250},
}});

class TSchedaBollettino : public ShortStringRecord<kSlipFields, SlipField> {
public:
    using ShortStringRecord::ShortStringRecord;
};

static_assert(TSchedaBollettino::kSize == 2968);
static_assert(int(SlipField::Desc03) + 1 == TSchedaBollettino::kFieldCount);

// The archive of a year: the year, blanks around it removed, + ".bol" in the
// program's folder; an empty text unless the year is four digits.
QString SlipArchivePath(const QString& year);

// A year's slip archive, open for one user action.
class SlipArchive : public RecordArchive<TSchedaBollettino> {
public:
    explicit SlipArchive(const QString& path) : RecordArchive(path) { }
};
