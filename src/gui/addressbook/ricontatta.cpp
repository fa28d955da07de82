/*
 * Lists the address-book cards flagged for a new contact, one line each, and hands a
 * double-clicked card to the receiver. The opener reads the archive before showing the window, so
 * a window that could not read it is never shown.
 */
#include "gui/addressbook/ricontatta.h"

#include "core/addressbook/cardline.h"
#include "gui/services/readfirst.h"

TfrmRicontatta::TfrmRicontatta(QWidget* owner, CardReceiver receive)
    : TListFrame(owner, QStringLiteral("TfrmRicontatta"),
                 QStringLiteral(" Riepilogo beneficiari o esecutori da ricontattare"),
                 QStringLiteral("Riepilogo beneficiari o esecutori da ricontattare")),
      receive_(std::move(receive))
{
}

ArchiveOutcome TfrmRicontatta::ReadArchive()
{
    return lstRecords->ReadLines([](QStringList& lines) { return RecontactCardLines(CardArchivePath(), lines); });
}

ArchiveOutcome TfrmRicontatta::traceChosen(const QString& line)
{
    return TraceCardLine(CardArchivePath(), line, receive_);
}

void OpenRecontactList(QWidget* caller, CardReceiver receive)
{
    // OpenWhenRead takes the window whole and runs its read before any show; when the read fails,
    // the window is never shown.
    OpenWhenRead(caller, std::make_unique<TfrmRicontatta>(caller, std::move(receive)));
}
