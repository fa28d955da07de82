/*
 * Shows the result of one checked summary request as a modal dialog. The constructor only lays out
 * the quick search, the line list and the labels for payer, interval and total. ReadArchive fills
 * the list through SummaryLines under a SummarySelection built from the request, and OpenSummary
 * runs the dialog only when that read succeeded. Printing adds the interval and total after the
 * listed lines, and closing empties the list.
 */
#include "gui/slips/riepcosti.h"

#include "core/app/helptexts.h"
#include "core/platform/listcore.h"
#include "core/platform/text.h"
#include "core/slips/schedabollettino.h"
#include "gui/app/openers.h"
#include "gui/services/dialogs.h"
#include "gui/services/printing.h"
#include "gui/services/readfirst.h"
#include "gui/slips/openers.h"
#include "gui/slips/summarystage.h"
#include "gui/widgets/listframe.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kTitle = QStringLiteral("Riepilogo versamenti");
// Placeholder texts that ReadArchive replaces only after a full read.
const QString kDesignInterval = QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa");
const QString kDesignTotal = QStringLiteral("0,00");

} // namespace

TfrmRiepCosti::TfrmRiepCosti(QWidget* owner, const SummaryRequest& request) : QDialog(owner), request_(request)
{
    setObjectName(QStringLiteral("TfrmRiepCosti"));
    QWidget* p = SummaryStage(this);
    lblRigo01 = Look::Label(p, QStringLiteral("lblRigo01"), QuickFindTexts::kType, 24, 20, Look::Verdana(12));
    lblRigo02 = Look::Label(p, QStringLiteral("lblRigo02"), QuickFindTexts::kAgain, 24, 40, Look::Verdana(12));
    for (QLabel* l : {lblRigo01, lblRigo02})
        Look::FitWidth(l, 947);
    new Picture(p, QStringLiteral("imgTrova"), QStringLiteral(":/art/liste/lente.svg"), 24, 69, 32, 32);
    txtTrova = Look::Edit(p, QStringLiteral("txtTrova"), 64, 70, 420, 30, Look::Verdana(12, true));
    btnTrova =
        Look::Button(p, QStringLiteral("btnTrova"), QStringLiteral("Trova"), 496, 70, 110, 30, Look::Verdana(12, true));
    lstRecords = new ListLinesView(p, QStringLiteral("lstRecords"), 24, 112, 947, 396);

    const QFont caption = Look::Verdana(13);
    const QFont value = Look::Verdana(13, true);
    lblTipologia = Look::Label(p, QStringLiteral("lblTipologia"), QStringLiteral("Esecutore selezionato:"), 24, 526,
                               caption, kSummaryBlue);
    titTipologia = Look::Label(p, QStringLiteral("titTipologia"), QStringLiteral("- - -"), 220, 526, value);
    titTipologia->setFixedWidth(360);
    infIntervallo = Look::Label(p, QStringLiteral("infIntervallo"), QStringLiteral("Intervallo selezionato:"), 24, 556,
                                caption, kSummaryBlue);
    lblIntervallo = Look::Label(p, QStringLiteral("lblIntervallo"), kDesignInterval, 220, 556, value);
    lblIntervallo->setFixedWidth(360);
    infTotKmPercorsi = Look::Label(p, QStringLiteral("infTotKmPercorsi"), QStringLiteral("Totale importi versati:"),
                                   600, 526, caption, kSummaryBlue);
    lblTotCosti = Look::Label(p, QStringLiteral("lblTotCosti"), kDesignTotal, 600, 550, Look::Verdana(20, true));
    lblTotCosti->setFixedWidth(371);
    lblTotCosti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A hidden count of the filters in use, set by ReadArchive.
    lblConta = Look::Hidden(p, QStringLiteral("lblConta"), QStringLiteral("0"));

    btnEsci =
        Look::Button(p, QStringLiteral("btnEsci"), QStringLiteral("Esci"), 24, 620, 150, 40, Look::Verdana(13, true));
    imgGuida =
        new Picture(p, QStringLiteral("imgGuida"), QStringLiteral(":/art/slip/guida.svg"), 483, 626, 29, 28, true);
    btnStampa = Look::Button(p, QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"), 771, 620, 200, 40,
                             Look::Verdana(13, true));
    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepCosti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepCosti::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmRiepCosti::btnEsciClick);
    connect(imgGuida, &Picture::clicked, this, &TfrmRiepCosti::imgGuidaClick);
}

ArchiveOutcome TfrmRiepCosti::ReadArchive()
{
    // The selection is built before the read and used inside it, so afterwards it holds the total
    // shown below.
    SummarySelection selection(request_);
    lblConta->setText(QString::number(selection.FiltersInUse()));
    const QString payer = Trim(request_.payer);
    // An empty or all-blank payer shows as "- - -".
    titTipologia->setText(payer.isEmpty() ? QStringLiteral("- - -") : payer);

    const ArchiveOutcome read =
        lstRecords->ReadLines([&](QStringList& lines) { return SummaryLines(request_.file, selection, lines); });
    // A part of the slips, or their total, would pass for the whole.
    if (read != ArchiveOutcome::Reachable)
        return read;
    // The interval reads Dal, the trimmed start, al and the trimmed end, with three spaces between
    // each part.
    lblIntervallo->setText(QStringLiteral("Dal   ") + Trim(request_.start) + QStringLiteral("   al   ")
                           + Trim(request_.end));
    lblTotCosti->setText(SummaryTotalText(selection.total()));
    return read;
}

void TfrmRiepCosti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show from the program puts the focus in the search field.
    if (!event->spontaneous())
        txtTrova->setFocus();
}

void TfrmRiepCosti::btnTrovaClick()
{
    QuickFindInList(this, lstRecords, txtTrova->text());
}

void TfrmRiepCosti::btnStampaClick()
{
    // An empty list is refused before the print question is even asked.
    if (lstRecords->Lines().isEmpty()) {
        Dialogs::Warning(
            this, QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (!Dialogs::Question(this, QStringLiteral("Si vuole stampare il presente riepilogo?")))
        return;
    // Three closing lines follow the listed ones: a dashed rule, the interval and the total with
    // the euro sign, each value trimmed. A total label of 0,00 prints as "TOTALE IMPORTI VERSATI:
    // € 0,00".
    const QStringList closing = {
        QStringLiteral("- - - - - - - - - - - - - - - -"),
        QStringLiteral("INTERVALLO SELEZIONATO:  ") + Trim(lblIntervallo->text()),
        QStringLiteral("TOTALE IMPORTI VERSATI:  € ") + Trim(lblTotCosti->text()),
    };
    Printing::PrintList(this, kTitle, kTitle, lstRecords->Lines() + closing);
}

void TfrmRiepCosti::btnEsciClick()
{
    close();
}

void TfrmRiepCosti::closeEvent(QCloseEvent* event)
{
    // The lines are emptied on every close, so a closed summary keeps none of its rows.
    lstRecords->ClearLines();
    QDialog::closeEvent(event);
}

void TfrmRiepCosti::imgGuidaClick()
{
    ShowHelp(this, kSummaryHelpTitle, SummaryHelpParagraphs());
}

ArchiveOutcome OpenSummary(QWidget* caller, const SummaryRequest& request)
{
    // The outcome goes back to btnVisualizzaClick, which reports anything but Reachable.
    return RunModalOnceIfRead(std::make_unique<TfrmRiepCosti>(caller, request));
}
