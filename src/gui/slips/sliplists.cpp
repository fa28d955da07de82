#include "gui/slips/sliplists.h"

#include "core/platform/clock.h"
#include "core/platform/text.h"
#include "gui/app/forms.h"
#include "gui/services/modal.h"
#include "gui/slips/bollettino.h"

#include <QLabel>

QString OpenYearArchive()
{
    return frmBollettino ? Trim(frmBollettino->lblFile->text()) : QString();
}

void LoadChosenSlip(const QString& line)
{
    TraceSlipLine(OpenYearArchive(), line, [](const TSchedaBollettino& slip, qint64 n) {
        if (frmBollettino)
            frmBollettino->LoadRecord(slip, n);
    });
}

TSlipListWindow::TSlipListWindow(QWidget* owner, SlipList list, const QString& className, const QString& title)
    : TListFrame(owner, className, QLatin1Char(' ') + title, title), list_(list)
{
}

void TSlipListWindow::formShow()
{
    fillSilently([this](QStringList& lines) { return SlipListLines(OpenYearArchive(), list_, Today(), lines); });
}

void TSlipListWindow::loadChosen(const QString& line)
{
    LoadChosenSlip(line);
}

TfrmDaSaldare::TfrmDaSaldare(QWidget* owner)
    : TSlipListWindow(owner, SlipList::Unpaid, QStringLiteral("TfrmDaSaldare"),
                      QStringLiteral("Riepilogo bollettini non saldati"))
{
}

TfrmScadute::TfrmScadute(QWidget* owner)
    : TSlipListWindow(owner, SlipList::Expired, QStringLiteral("TfrmScadute"),
                      QStringLiteral("Riepilogo bollettini scaduti e non saldati"))
{
}

void OpenSlipList(QWidget* caller, SlipList list)
{
    TSlipListWindow* w =
        list == SlipList::Unpaid ? static_cast<TSlipListWindow*>(new TfrmDaSaldare(caller)) : new TfrmScadute(caller);
    RunModal(w);
    delete w;
}
