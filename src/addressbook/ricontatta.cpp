#include "addressbook/ricontatta.h"

#include "addressbook/cardline.h"
#include "addressbook/esecutori.h"
#include "app/forms.h"
#include "platform/errors.h"
#include "platform/services/modal.h"

#include <QLineEdit>

namespace {
// The find text of this window class, for as long as the program runs.
QString remembered;
} // namespace

TfrmRicontatta::TfrmRicontatta(QWidget* owner)
    : TListFrame(owner, QStringLiteral("TfrmRicontatta"),
                 QStringLiteral(" Riepilogo beneficiari o esecutori da ricontattare"),
                 QStringLiteral("Riepilogo beneficiari o esecutori da ricontattare"), remembered)
{
}

void TfrmRicontatta::formShow()
{
    QStringList lines;
    try {
        RecontactCardLines(CardArchivePath(), lines);
    } catch (const IoError&) {
        // Silently: what was read before the failure is listed, and usable.
        lstRecords->SetLines(std::move(lines));
        return;
    }
    lstRecords->SetLines(std::move(lines));
    lstRecords->ShowWide();
    txtTrova->setFocus();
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
