#pragma once
#include "core/platform/record.h"
#include "core/platform/recordfile.h"

#include <QString>

// The card of a payer or payee in the address book, as stored in Esecutori.pro.
enum class CardField : quint8 {
    Esecutore,
    GG,
    MM,
    AA,
    ComuneNasc,
    ProvNasc,
    Sesso,
    Recapito,
    IndirizzoRes,
    ProvRes,
    ComuneRes,
    CapRes,
    Categoria,
    TelCasa,
    TelUff,
    TelCel,
    Fax,
    Email,
    CodFisc,
    Carta,
    ScadeCarta,
    PartitaIva,
    Iban,
    TipoDoc,
    NumDoc,
    EnteRil,
    DataRil,
    DataSca,
    CCP,
    Causale01,
    Causale02,
    Note,
    Ricontatta,
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
};

// Each field's room equals the maximum length of its edit in the card window.
inline constexpr FieldTable<39> kCardFields({{
    {"Esecutore", 34},    {"GG", 2},          {"MM", 2},          {"AA", 2},
    {"ComuneNasc", 50},   {"ProvNasc", 2},    {"Sesso", 1},       {"Recapito", 50},
    {"IndirizzoRes", 23}, {"ProvRes", 2},     {"ComuneRes", 17},  {"CapRes", 5},
    {"Categoria", 50},    {"TelCasa", 30},    {"TelUff", 30},     {"TelCel", 30},
    {"Fax", 30},          {"Email", 50},      {"CodFisc", 16},    {"Carta", 30},
    {"ScadeCarta", 30},   {"PartitaIva", 11}, {"Iban", 27},       {"TipoDoc", 50},
    {"NumDoc", 50},       {"EnteRil", 50},    {"DataRil", 10},    {"DataSca", 10},
    {"CCP", 12},          {"Causale01", 250}, {"Causale02", 250}, {"Note", 250},
    {"Ricontatta", 2},    {"File01", 250},    {"File02", 250},    {"File03", 250},
    {"Desc01", 250},      {"Desc02", 250},    {"Desc03", 250},
}});

class TSchedaEsecutore : public ShortStringRecord<kCardFields, CardField> {
public:
    using ShortStringRecord::ShortStringRecord;
};

static_assert(TSchedaEsecutore::kSize == 2997);
static_assert(int(CardField::Desc03) + 1 == TSchedaEsecutore::kFieldCount);

// Esecutori.pro in the program's folder.
QString CardArchivePath();

// The card archive, open for one user action.
class CardArchive : public RecordArchive<TSchedaEsecutore> {
public:
    explicit CardArchive(const QString& path = CardArchivePath()) : RecordArchive(path) { }
};
