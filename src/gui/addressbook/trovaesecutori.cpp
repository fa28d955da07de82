#include "gui/addressbook/trovaesecutori.h"

#include "gui/addressbook/esecutori.h"
#include "gui/app/forms.h"
#include "gui/services/modal.h"
#include "gui/slips/bollettino.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The find text of this window class, for as long as the program runs.
QString remembered;

// The slip window's fields that a picked card fills, by name.
const struct {
    const char* name;
    QLineEdit* TfrmBollettino::*edit;
} kPickedSlipEdits[] = {
    {"txtEsecutore", &TfrmBollettino::txtEsecutore},       {"txtIndirizzoRes", &TfrmBollettino::txtIndirizzoRes},
    {"txtCapRes", &TfrmBollettino::txtCapRes},             {"txtComuneRes", &TfrmBollettino::txtComuneRes},
    {"txtCCP", &TfrmBollettino::txtCCP},                   {"txtIntestatario", &TfrmBollettino::txtIntestatario},
    {"txtIndirizzoInt", &TfrmBollettino::txtIndirizzoInt}, {"txtCausale01", &TfrmBollettino::txtCausale01},
    {"txtCausale02", &TfrmBollettino::txtCausale02},
};

} // namespace

TfrmTrovaEsecutori::TfrmTrovaEsecutori(QWidget* owner, CardReceiver riepilogo)
    : TSearchFrame(owner, QStringLiteral("TfrmTrovaEsecutori"), QStringLiteral(" Trova beneficiari ed esecutori in archivio"),
                   QStringLiteral("Riepilogo beneficiari ed esecutori"), remembered, kCardFilterDefs),
      riepilogo_(std::move(riepilogo))
{
}

QLineEdit* TfrmTrovaEsecutori::filter(CardField field) const
{
    for (int i = 0; i < kCardFilters; ++i)
        if (kCardFilterDefs[size_t(i)].field == field)
            return filters[size_t(i)];
    return nullptr;
}

int TfrmTrovaEsecutori::filtersInUse(const Typed& typed) const
{
    return CardFilters(typed).InUse();
}

bool TfrmTrovaEsecutori::searchLines(const Typed& typed, QStringList& lines) const
{
    return SearchCardLines(CardArchivePath(), CardFilters(typed), lines);
}

void TfrmTrovaEsecutori::loadChosen(const QString& line)
{
    const PickMode mode = PickModeOf(lblMemory->text());
    TraceCardLine(CardArchivePath(), line, [this, mode](const TSchedaEsecutore& card, qint64 n) { receive(mode, card, n); });
}

void TfrmTrovaEsecutori::receive(PickMode mode, const TSchedaEsecutore& card, qint64 n)
{
    switch (mode) {
    case PickMode::Esecutori:
        if (frmEsecutori)
            frmEsecutori->LoadRecord(card, n);
        return;
    case PickMode::Esecutore:
    case PickMode::Intestatario:
        if (!frmBollettino)
            return;
        // Whole values, no handler run, the focus and the slip number untouched.
        for (const PickedField& picked : PickedFields(mode, card))
            for (const auto& f : kPickedSlipEdits)
                if (picked.control == QLatin1String(f.name))
                    (frmBollettino->*f.edit)->setText(picked.value);
        return;
    case PickMode::Riepilogo:
        if (riepilogo_)
            riepilogo_(card, n);
        return;
    case PickMode::None:
        return;
    }
}

void OpenCardSearch(QWidget* caller, const QString& mode, CardReceiver riepilogo)
{
    auto* w = new TfrmTrovaEsecutori(caller, std::move(riepilogo));
    w->lblMemory->setText(mode);
    RunModal(w);
    delete w;
}
