#include "gui/addressbook/ricontatta.h"

#include "core/addressbook/cardline.h"
#include "gui/addressbook/esecutori.h"
#include "gui/app/forms.h"
#include "gui/services/modal.h"

TfrmRicontatta::TfrmRicontatta(QWidget* owner)
    : TListFrame(owner, QStringLiteral("TfrmRicontatta"),
                 QStringLiteral(" Riepilogo beneficiari o esecutori da ricontattare"),
                 QStringLiteral("Riepilogo beneficiari o esecutori da ricontattare"))
{
}

void TfrmRicontatta::formShow()
{
    fillSilently([](QStringList& lines) { return RecontactCardLines(CardArchivePath(), lines); });
}

void TfrmRicontatta::loadChosen(const QString& line)
{
    TraceCardLine(CardArchivePath(), line, [](const TSchedaEsecutore& card, qint64 n) {
        if (frmEsecutori)
            frmEsecutori->LoadRecord(card, n);
    });
}

void OpenRecontactList(QWidget* caller)
{
    auto* w = new TfrmRicontatta(caller);
    RunModal(w);
    delete w;
}
