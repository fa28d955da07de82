/*
 * Turns address-book cards into the one-line texts shown by the search, the recontact list and the
 * card picker, and passes a picked card's values on to the slip window and the payments query.
 * CardLine reads each field straight from the record's raw bytes, trimming and padding without
 * building intermediate strings, and then decodes them as CP1252 into a preallocated QString. The
 * two scans run an ArchiveFlow over the archive and append a line for each card that passes the
 * filters or carries the recontact flag.
 */
#include "core/addressbook/cardline.h"

#include "core/platform/archiveflow.h"
#include "core/platform/cp1252.h"
#include "core/platform/listcore.h"
#include "core/platform/text.h"

#include <algorithm>

// The ten filters, in the order of their edits; each pairs an edit name and its label with the
// card field that it is matched against.
const std::array<CardFilterDef, kCardFilters> kCardFilterDefs = {{
    {"txtEsecutore", "Cognome e nome:", CardField::Esecutore},
    {"txtCategoria", "Categoria di appartenenza:", CardField::Categoria},
    {"txtPartitaIva", "Partita IVA:", CardField::PartitaIva},
    {"txtCodFisc", "Codice fiscale:", CardField::CodFisc},
    {"txtComuneNasc", "Comune / Stato estero di nascita", CardField::ComuneNasc},
    {"txtComuneRes", "Comune di residenza:", CardField::ComuneRes},
    {"txtNumDoc", "Numero documento:", CardField::NumDoc},
    {"txtCCP", "C/C Postale n.", CardField::CCP},
    {"txtCausale01", "Causale (rigo 1):", CardField::Causale01},
    {"txtNote", "Note:", CardField::Note},
}};

namespace {

// The columns are built straight from the record's bytes: a search builds a
// line for every card of the archive, so no piece goes through a text of its
// own. Bytes of code 32 or less are the characters that Trim removes.

struct Bytes {
    const unsigned char* begin;
    const unsigned char* end;
};

Bytes trimmed(const CardView& card, CardField f)
{
    // A field is stored as one length byte followed by its room of characters.
    const char* field = card.data() + TSchedaEsecutore::Offset(f);
    // The stored length is clamped to the field's room, so a length byte larger than the room
    // never reads past the field.
    const int length = std::min(int(static_cast<unsigned char>(field[0])), TSchedaEsecutore::Room(f));
    Bytes b{reinterpret_cast<const unsigned char*>(field + 1),
            reinterpret_cast<const unsigned char*>(field + 1) + length};
    // Bytes of 32 or less are stripped from both ends; an empty or all-blank field ends with begin
    // equal to end.
    while (b.begin < b.end && *b.begin <= 32)
        ++b.begin;
    while (b.end > b.begin && b.end[-1] <= 32)
        --b.end;
    return b;
}

// PadStr of bytes already trimmed: at most n characters, then blanks up to n.
void pad(char16_t*& out, Bytes b, int n)
{
    // Each byte is mapped to its UTF-16 character through the CP1252 table. A value longer than n
    // is cut at n and a shorter one is filled with blanks, so exactly n characters are always
    // written.
    const std::array<char16_t, 256>& decode = Cp1252Decoding();
    const int taken = std::min(int(b.end - b.begin), n);
    for (int i = 0; i < taken; ++i)
        *out++ = decode[b.begin[i]];
    for (int i = taken; i < n; ++i)
        *out++ = u' ';
}

// Copies a terminated UTF-16 literal, leaving out its terminator.
void put(char16_t*& out, const char16_t* text)
{
    while (*text)
        *out++ = *text++;
}

} // namespace

QString CardLine(const CardView& card)
{
    const Bytes note = trimmed(card, CardField::Note);
    // The fixed columns add up to 116: 23 name, 7 for "  C.F. ", 16 tax code, 2, 20 place, 7 for "
    // Tel. ", 20 contact, 7 for "  CCP: ", 12 account and 2; the note adds its own trimmed length.
    // The string starts uninitialized, so every one of these characters must be written below.
    QString line(116 + (note.end - note.begin), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    pad(out, trimmed(card, CardField::Esecutore), 23);
    put(out, u"  C.F. ");
    pad(out, trimmed(card, CardField::CodFisc), 16);
    put(out, u"  ");
    // Municipality, a blank and province, trimmed again as a whole: with no
    // municipality the province opens the column, with neither it is blank.
    unsigned char place[17 + 1 + 2];
    const Bytes town = trimmed(card, CardField::ComuneRes);
    const Bytes province = trimmed(card, CardField::ProvRes);
    unsigned char* p = std::copy(town.begin, town.end, place);
    *p++ = ' ';
    p = std::copy(province.begin, province.end, p);
    // For example, an empty town with province "MI" gives " MI", which the trim below turns into
    // "MI".
    Bytes both{place, p};
    while (both.begin < both.end && *both.begin <= 32)
        ++both.begin;
    while (both.end > both.begin && both.end[-1] <= 32)
        --both.end;
    pad(out, both, 20);
    put(out, u"  Tel. ");
    pad(out, trimmed(card, CardField::Recapito), 20);
    put(out, u"  CCP: ");
    pad(out, trimmed(card, CardField::CCP), 12);
    put(out, u"  ");
    // Padding the note to its own length copies it whole into the characters reserved beyond the
    // first 116.
    pad(out, note, int(note.end - note.begin));
    return line;
}

ArchiveOutcome SearchCardLines(const QString& archivePath, const CardFilters& filters, QStringList& lines)
{
    // The record number that the scan passes to the callback is not needed here.
    return ArchiveFlow<TSchedaEsecutore>(archivePath).Scan([&](const CardView& card, qint64) {
        if (filters.Match(card))
            lines.append(CardLine(card));
    });
}

ArchiveOutcome RecontactCardLines(const QString& archivePath, QStringList& lines)
{
    // The stored flag is trimmed before it is compared with FlagText(true), so blanks around it do
    // not matter.
    const QString yes = FlagText(true);
    return ArchiveFlow<TSchedaEsecutore>(archivePath).Scan([&](const CardView& card, qint64) {
        if (Trim(card.Get(CardField::Ricontatta)) == yes)
            lines.append(CardLine(card));
    });
}

QString PickModeText(PickMode mode)
{
    switch (mode) {
    case PickMode::Esecutori:
        return QStringLiteral("esecutori");
    case PickMode::Esecutore:
        return QStringLiteral("esecutore");
    case PickMode::Intestatario:
        return QStringLiteral("intestatario");
    case PickMode::Riepilogo:
        return QStringLiteral("riepilogo");
    }
    // Reached only for a value outside the four modes; the caller then gets an empty text.
    return QString();
}

namespace {
// Overload for a loaded card: reads the field as text and trims it, unlike the byte-level version
// above, which works on a record view.
QString trimmed(const TSchedaEsecutore& card, CardField field)
{
    return Trim(card.Get(field));
}
} // namespace

SlipPayer PayerOf(const TSchedaEsecutore& card)
{
    return {trimmed(card, CardField::Esecutore), trimmed(card, CardField::IndirizzoRes),
            trimmed(card, CardField::CapRes), trimmed(card, CardField::ComuneRes)};
}

SlipPayee PayeeOf(const TSchedaEsecutore& card)
{
    // The payee address is street, one blank, then municipality; when both are empty it is a
    // single blank.
    return {trimmed(card, CardField::CCP), trimmed(card, CardField::Esecutore),
            trimmed(card, CardField::IndirizzoRes) + QLatin1Char(' ') + trimmed(card, CardField::ComuneRes),
            trimmed(card, CardField::Causale01), trimmed(card, CardField::Causale02)};
}

QString AccountOf(const TSchedaEsecutore& card)
{
    // The same trimmed account that PayeeOf hands over as ccp.
    return trimmed(card, CardField::CCP);
}
