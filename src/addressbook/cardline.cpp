/*
 * Builds the one-line summaries of address-book cards and the two searches that collect them. A
 * card passes the filters when each filter the user filled in is found in its field, and each
 * passing card becomes one fixed-width line. Both searches open the archive at the given path,
 * scan its records and close it, appending to the caller's list without clearing it first.
 * PickModeOf and PickedFields turn a remembered mode into the names of the target controls and the
 * trimmed card values to copy into them.
 */
#include "addressbook/cardline.h"

#include "platform/listcore.h"
#include "platform/recordscan.h"
#include "platform/text.h"

// Entry i pairs with text i of the array given to CardFilters, so the two must share one order.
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

QString CardLine(const CardView& card)
{
    QString line;
    // Capacity only. The fixed part is 116 characters: the widths 23+16+20+20+12 plus the
    // separators 7+2+7+7+2. The 16 extra are room for the note.
    line.reserve(116 + 16);
    line += PadStr(card.Get(CardField::Esecutore), 23);
    line += QLatin1String("  C.F. ");
    line += PadStr(card.Get(CardField::CodFisc), 16);
    line += QLatin1String("  ");
    line += PadStr(Trim(card.Get(CardField::ComuneRes)) + QLatin1Char(' ') + Trim(card.Get(CardField::ProvRes)), 20);
    line += QLatin1String("  Tel. ");
    line += PadStr(card.Get(CardField::Recapito), 20);
    line += QLatin1String("  CCP: ");
    line += PadStr(card.Get(CardField::CCP), 12);
    line += QLatin1String("  ");
    line += Trim(card.Get(CardField::Note));
    return line;
}

CardFilters::CardFilters(const std::array<QString, kCardFilters>& typed)
{
    // A filter that is blank after trimming is skipped. A used filter keeps its untrimmed text, so
    // its spaces count, and is lowered once here rather than for each card in Match.
    for (int i = 0; i < kCardFilters; ++i)
        if (!Trim(typed[size_t(i)]).isEmpty())
            used_.append(Used{kCardFilterDefs[size_t(i)].field, AsciiLower(typed[size_t(i)])});
}

bool CardFilters::Match(const CardView& card) const
{
    // Every used filter must match. With no filter used, every card matches.
    for (const Used& u : used_)
        if (!ContainsLowered(card.Get(u.field), u.lowered))
            return false;
    return true;
}

void SearchCardLines(const QString& archivePath, const CardFilters& filters, QStringList& lines)
{
    CardArchive archive(archivePath);
    ScanArchive(archive, [&](const CardView& card, qint64) {
        if (filters.Match(card))
            lines.append(CardLine(card));
    });
    archive.Close();
}

void RecontactCardLines(const QString& archivePath, QStringList& lines)
{
    CardArchive archive(archivePath);
    const QString yes = FlagText(true);
    ScanArchive(archive, [&](const CardView& card, qint64) {
        // A card is listed only when its trimmed flag equals the text FlagText gives for true.
        if (Trim(card.Get(CardField::Ricontatta)) == yes)
            lines.append(CardLine(card));
    });
    archive.Close();
}

PickMode PickModeOf(const QString& memory)
{
    const QString mode = Trim(memory);
    if (mode == QLatin1String("esecutori"))
        return PickMode::Esecutori;
    if (mode == QLatin1String("esecutore"))
        return PickMode::Esecutore;
    if (mode == QLatin1String("intestatario"))
        return PickMode::Intestatario;
    if (mode == QLatin1String("riepilogo"))
        return PickMode::Riepilogo;
    // An empty or unknown memory gives None, for which PickedFields returns an empty list.
    return PickMode::None;
}

QList<PickedField> PickedFields(PickMode mode, const TSchedaEsecutore& card)
{
    // Every value handed back is trimmed first.
    auto field = [&card](CardField f) { return Trim(card.Get(f)); };
    switch (mode) {
    case PickMode::Esecutore:
        return {{QStringLiteral("txtEsecutore"), field(CardField::Esecutore)},
                {QStringLiteral("txtIndirizzoRes"), field(CardField::IndirizzoRes)},
                {QStringLiteral("txtCapRes"), field(CardField::CapRes)},
                {QStringLiteral("txtComuneRes"), field(CardField::ComuneRes)}};
    case PickMode::Intestatario:
        // The address target joins the street and the town with one space, even when one of them
        // is empty.
        return {{QStringLiteral("txtCCP"), field(CardField::CCP)},
                {QStringLiteral("txtIntestatario"), field(CardField::Esecutore)},
                {QStringLiteral("txtIndirizzoInt"),
                 field(CardField::IndirizzoRes) + QLatin1Char(' ') + field(CardField::ComuneRes)},
                {QStringLiteral("txtCausale01"), field(CardField::Causale01)},
                {QStringLiteral("txtCausale02"), field(CardField::Causale02)}};
    case PickMode::Riepilogo:
        return {{QStringLiteral("txtCCP"), field(CardField::CCP)}};
    // Esecutori, like None, copies no fields here.
    case PickMode::Esecutori:
    case PickMode::None:
        break;
    }
    return {};
}
