/*
 * The address-book search window with its ten filters. The typed filters become a card filter set,
 * which counts the filters in use and runs the search on the card archive. A chosen result line is
 * traced back to its card and passed to the receiver, and the hidden label shows the opener's pick
 * mode.
 */
#include "gui/addressbook/trovaesecutori.h"

#include "gui/services/modal.h"

#include <QLabel>
#include <QLineEdit>

TfrmTrovaEsecutori::TfrmTrovaEsecutori(QWidget* owner, PickMode mode, CardReceiver receive)
    : TSearchFrame(owner, QStringLiteral("TfrmTrovaEsecutori"),
                   QStringLiteral(" Trova beneficiari ed esecutori in archivio"),
                   QStringLiteral("Riepilogo beneficiari ed esecutori"), kCardFilterDefs),
      receive_(std::move(receive))
{
    lblMemory->setText(PickModeText(mode));
}

QLineEdit* TfrmTrovaEsecutori::filter(CardField field) const
{
    // Scans kCardFilterDefs for the field and returns the edit at the same index; a field not in
    // the table gives nullptr.
    for (int i = 0; i < kCardFilters; ++i)
        if (kCardFilterDefs[size_t(i)].field == field)
            return filters[size_t(i)];
    return nullptr;
}

int TfrmTrovaEsecutori::filtersInUse(const Typed& typed) const
{
    return CardFilters(typed).InUse();
}

ArchiveOutcome TfrmTrovaEsecutori::searchLines(const Typed& typed, QStringList& lines) const
{
    return SearchCardLines(CardArchivePath(), CardFilters(typed), lines);
}

ArchiveOutcome TfrmTrovaEsecutori::traceChosen(const QString& line)
{
    // The receiver defaults to empty in the constructor, so it is called only when one was given;
    // calling an empty std::function would throw instead.
    return TraceCardLine(CardArchivePath(), line, [this](const TSchedaEsecutore& card, qint64 n) {
        if (receive_)
            receive_(card, n);
    });
}

void OpenCardSearch(QWidget* caller, PickMode mode, CardReceiver receive)
{
    RunModalOnce(std::make_unique<TfrmTrovaEsecutori>(caller, mode, std::move(receive)));
}
