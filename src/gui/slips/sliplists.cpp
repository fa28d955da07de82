/*
 * Builds the unpaid and the expired slip lists as one list window told apart by a SlipList value.
 * The constructor keeps the list kind, the trimmed archive name and the receiver. ReadArchive
 * fills the list box from SlipListLines with the day's date, and a chosen line goes back through
 * TraceSlipLine to the receiver. OpenSlipList picks the subclass and hands it to OpenWhenRead.
 */
#include "gui/slips/sliplists.h"

#include "core/platform/clock.h"
#include "core/platform/text.h"
#include "gui/services/readfirst.h"

TSlipListWindow::TSlipListWindow(QWidget* owner, SlipList list, const QString& className, const QString& title,
                                 const QString& archive, SlipReceiver receive)
    : TListFrame(owner, className, QLatin1Char(' ') + title, title), list_(list), archive_(Trim(archive)),
      receive_(std::move(receive))
{
}

ArchiveOutcome TSlipListWindow::ReadArchive()
{
    // Today() is taken on each read, so the list is measured against the day it is built.
    return lstRecords->ReadLines([this](QStringList& lines) { return SlipListLines(archive_, list_, Today(), lines); });
}

ArchiveOutcome TSlipListWindow::traceChosen(const QString& line)
{
    return TraceSlipLine(archive_, line, receive_);
}

TfrmDaSaldare::TfrmDaSaldare(QWidget* owner, const QString& archive, SlipReceiver receive)
    : TSlipListWindow(owner, SlipList::Unpaid, QStringLiteral("TfrmDaSaldare"),
                      QStringLiteral("Riepilogo bollettini non saldati"), archive, std::move(receive))
{
}

TfrmScadute::TfrmScadute(QWidget* owner, const QString& archive, SlipReceiver receive)
    : TSlipListWindow(owner, SlipList::Expired, QStringLiteral("TfrmScadute"),
                      QStringLiteral("Riepilogo bollettini scaduti e non saldati"), archive, std::move(receive))
{
}

void OpenSlipList(QWidget* caller, SlipList list, const QString& archive, SlipReceiver receive)
{
    // Any list kind other than Unpaid opens the expired list.
    if (list == SlipList::Unpaid)
        OpenWhenRead(caller, std::make_unique<TfrmDaSaldare>(caller, archive, std::move(receive)));
    else
        OpenWhenRead(caller, std::make_unique<TfrmScadute>(caller, archive, std::move(receive)));
}
