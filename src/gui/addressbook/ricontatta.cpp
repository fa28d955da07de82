#include "gui/addressbook/ricontatta.h"

#include "core/addressbook/cardline.h"
#include "gui/services/modal.h"

TfrmRicontatta::TfrmRicontatta(QWidget* owner, CardReceiver receive)
    : TListFrame(owner, QStringLiteral("TfrmRicontatta"),
                 QStringLiteral(" Riepilogo beneficiari o esecutori da ricontattare"),
                 QStringLiteral("Riepilogo beneficiari o esecutori da ricontattare")),
      receive_(std::move(receive))
{
}

void TfrmRicontatta::formShow()
{
    fillSilently([](QStringList& lines) { return RecontactCardLines(CardArchivePath(), lines); });
}

void TfrmRicontatta::loadChosen(const QString& line)
{
    TraceCardLine(CardArchivePath(), line, receive_);
}

void OpenRecontactList(QWidget* caller, CardReceiver receive)
{
    RunModalOnce(std::make_unique<TfrmRicontatta>(caller, std::move(receive)));
}
