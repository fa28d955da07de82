/*
 * The postal slip window: a start panel takes a four-digit year, whose archive path is then kept
 * in lblFile while the slip panel replaces the start panel. On the slip panel the euros and cents
 * edits keep their words lines in step, on key release and on edits made without keys. LoadRecord
 * and BuildRecord move values between the edits and a TSchedaBollettino through one table of
 * field-to-member pairs. The search and list windows load a chosen slip with its number. Saving
 * first completes the amount, then checks the required fields and the due date, and only then
 * calls saveRecord.
 */
#include "gui/slips/bollettino.h"

#include "core/app/helptexts.h"
#include "core/platform/clock.h"
#include "core/platform/formats.h"
#include "core/platform/record.h"
#include "core/platform/text.h"
#include "core/printing/slipvalues.h"
#include "gui/addressbook/openers.h"
#include "gui/app/openers.h"
#include "gui/printing/openers.h"
#include "gui/services/dialogs.h"
#include "gui/slips/openers.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/look.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <functional>

namespace {

// Set as the title at every program-made showing; btnApriClick appends " anno " and the year to
// it.
const QString kCaption = QStringLiteral(" Versalio - Compilazione e stampa bollettini postali");

} // namespace

TfrmBollettino::TfrmBollettino(std::function<void()> closing)
    : RecordWindow({&Dialogs::Warning, &SlipHints(), false}, std::move(closing))
{
    dress(QStringLiteral("frmBollettino"), kCaption, QColor(0xA5, 0xBC, 0xD2));

    QWidget* stage = Look::CenteredPanel(this, Look::kDesignPanel, QStringLiteral("panStage"));
    // Both panels cover the whole stage at the design size, so only one may be visible at a time:
    // showEvent shows the year panel, and btnApriClick swaps it for the slip panel.
    panAvvio = new QWidget(stage);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(QRect(QPoint(), Look::kDesignPanel));
    panContainer = new QWidget(stage);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(QRect(QPoint(), Look::kDesignPanel));

    buildYearPanel();
    buildSlipPanel();
    buildCommands();
    FieldKeys::Apply(this, SlipFieldRules(),
                     {[this](QLineEdit* e) { afterKeyUp(e); },
                      [this](QLineEdit* e) {
                          // The second handler completes only the cents field; any other edit
                          // passed to it is ignored.
                          if (e == txtCents)
                              completeCents();
                      }});
    // A change made without a key (the context menu's paste or delete, a drop)
    // must not leave figures and words apart on the printed slip.
    for (QLineEdit* e : {txtImporto, txtCents})
        connect(e, &QLineEdit::textEdited, this, [this, e] { afterKeyUp(e); });

    Look::FollowMouse(this, this);
    panContainer->hide();
}

TfrmBollettino::~TfrmBollettino()
{
    // Takes back what the constructor applied, with the same rule set.
    FieldKeys::Release(this, SlipFieldRules());
}

// The amount in words follows the euros, the cents after the words follow the cents.
void TfrmBollettino::afterKeyUp(QLineEdit* edit)
{
    if (edit == txtImporto)
        txtImpLettere->setText(AmountInWords(txtImporto->text()));
    else if (edit == txtCents)
        txtCentLettere->setText(Trim(txtCents->text()).isEmpty() ? QString() : txtCents->text());
}

// Leaving the cents and saving complete them alike; the words line follows.
void TfrmBollettino::completeCents()
{
    const QString cents = CompleteCents(txtCents->text());
    // When completion changes nothing, neither line is set again, so the words line keeps what
    // afterKeyUp gave it.
    if (cents == txtCents->text())
        return;
    txtCents->setText(cents);
    txtCentLettere->setText(cents);
}

void TfrmBollettino::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event that comes from outside the program, such as restoring the window, keeps the
    // open year and the slip being edited; only a show made by the program starts over.
    if (event->spontaneous())
        return;
    setWindowTitle(kCaption);
    panAvvio->show();
    panContainer->hide();
    txtAnno->setText(Today().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus();
    // Called after the slip panel is hidden, so the focus set on the year field above is kept.
    subNuovoRecord();
}

void TfrmBollettino::subNuovoRecord()
{
    txtImporto->clear();
    txtImpLettere->clear();
    // A new slip starts at zero, in the same "euros,cents" form that cmdSalvaClick builds for the
    // whole amount.
    txtCents->setText(QStringLiteral("00"));
    txtCentLettere->setText(QStringLiteral("00"));
    txtIntero->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : {txtCCP, txtIntestatario, txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore,
                         txtIndirizzoRes, txtCapRes, txtComuneRes, txtDataScade, txtDataPaga, txtTimbro, txtNote})
        e->clear();
    chkSaldato->setChecked(false);
    clearAttachmentsAndNumber();
    // While the year panel is shown the focus stays in the year field.
    if (panContainer->isVisibleTo(this))
        txtCCP->setFocus();
}

void TfrmBollettino::btnApriClick()
{
    // The path is built from four digits only, never from any other text.
    const QString path = txtAnno->text().size() == 4 ? SlipArchivePath(txtAnno->text()) : QString();
    // The start panel stays in front both when the year is not four characters long and when
    // SlipArchivePath gives no path for it.
    if (path.isEmpty()) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        txtAnno->setFocus();
        return;
    }
    // The open archive's path lives here: archivePath, the search, the lists and the export all
    // read it from this label.
    lblFile->setText(path);
    setWindowTitle(kCaption + QStringLiteral(" anno ") + Trim(txtAnno->text()));
    panAvvio->hide();
    panContainer->show();
    subNuovoRecord();
}

namespace {
// Pairs a record field with a pointer to the edit member holding it, so one table serves both
// loading and building; Intero and Saldato are handled outside the table.
struct Transfer {
    SlipField field;
    QLineEdit* TfrmBollettino::*edit;
};
// The record fields that are plain edits of the window, in record order.
const Transfer kEditFields[] = {
    {SlipField::Importo, &TfrmBollettino::txtImporto},
    {SlipField::Cents, &TfrmBollettino::txtCents},
    {SlipField::ImpLettere, &TfrmBollettino::txtImpLettere},
    {SlipField::CentLettere, &TfrmBollettino::txtCentLettere},
    {SlipField::CCP, &TfrmBollettino::txtCCP},
    {SlipField::Intestatario, &TfrmBollettino::txtIntestatario},
    {SlipField::IndirizzoInt, &TfrmBollettino::txtIndirizzoInt},
    {SlipField::Causale01, &TfrmBollettino::txtCausale01},
    {SlipField::Causale02, &TfrmBollettino::txtCausale02},
    {SlipField::Esecutore, &TfrmBollettino::txtEsecutore},
    {SlipField::IndirizzoRes, &TfrmBollettino::txtIndirizzoRes},
    {SlipField::CapRes, &TfrmBollettino::txtCapRes},
    {SlipField::ComuneRes, &TfrmBollettino::txtComuneRes},
    {SlipField::DataScade, &TfrmBollettino::txtDataScade},
    {SlipField::DataPaga, &TfrmBollettino::txtDataPaga},
    {SlipField::Timbro, &TfrmBollettino::txtTimbro},
    {SlipField::Note, &TfrmBollettino::txtNote},
};
} // namespace

void TfrmBollettino::LoadRecord(const TSchedaBollettino& record, qint64 n)
{
    for (const Transfer& t : kEditFields)
        (this->*t.edit)->setText(Trim(record.Get(t.field)));
    txtIntero->setText(Trim(record.Get(SlipField::Intero)));
    setAttachments(AttachmentsOf(record));
    // A Saldato text that FlagFromText cannot read leaves the check box as it was.
    if (const std::optional<bool> paid = FlagFromText(record.Get(SlipField::Saldato)))
        chkSaldato->setChecked(*paid);
    // The number the record came with is shown here, next to the loaded values.
    lblPosizione->setText(QString::number(n));
}

TSchedaBollettino TfrmBollettino::BuildRecord() const
{
    TSchedaBollettino record;
    for (const Transfer& t : kEditFields)
        record.Set(t.field, (this->*t.edit)->text());
    record.Set(SlipField::Intero, txtIntero->text());
    StoreAttachments(record, attachments());
    record.Set(SlipField::Saldato, FlagText(chkSaldato->isChecked()));
    return record;
}

void TfrmBollettino::cmdSalvaClick()
{
    // The amount is completed before the required checks, so a refused save still leaves it
    // filled: euros " 12 " and cents "50" give an Intero of "12,50"; blank euros become "0".
    if (Trim(txtImporto->text()).isEmpty())
        txtImporto->setText(QStringLiteral("0"));
    completeCents();
    txtIntero->setText(Trim(txtImporto->text()) + QLatin1Char(',') + Trim(txtCents->text()));

    if (!requiredFilled({
            {txtCCP, "Attenzione: per salvare la scheda è necessario indicare il numero di conto corrente postale."},
            {txtIntestatario, "Attenzione: per salvare la scheda è necessario indicare il nome dell'intestatario."},
            {txtEsecutore, "Attenzione: per salvare la scheda è necessario indicare il nome dell'esecutore."},
            {txtDataScade,
             "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del versamento."},
        }))
        return;
    // Reached only once the due date is present, so this message is about its form, never its
    // absence.
    if (!IsDate(txtDataScade->text())) {
        refuseSave(txtDataScade,
                   QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                                  "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
        return;
    }
    saveRecord();
}

QString TfrmBollettino::archivePath() const
{
    return lblFile->text();
}

QWidget* TfrmBollettino::copyFocus() const
{
    return txtImporto;
}

SlipValues TfrmBollettino::PrintValues() const
{
    // Texts go as they stand, untrimmed; the whole amount, the dates, the stamp, the notes and the
    // paid flag are not part of the printed values.
    return {.impLettere = txtImpLettere->text(),
            .centLettere = txtCentLettere->text(),
            .importo = txtImporto->text(),
            .cents = txtCents->text(),
            .ccp = txtCCP->text(),
            .intestatario = txtIntestatario->text(),
            .indirizzoInt = txtIndirizzoInt->text(),
            .causale01 = txtCausale01->text(),
            .causale02 = txtCausale02->text(),
            .esecutore = txtEsecutore->text(),
            .indirizzoRes = txtIndirizzoRes->text(),
            .capRes = txtCapRes->text(),
            .comuneRes = txtComuneRes->text()};
}

// A picked card's values go in whole; no handler runs, and the focus and the
// slip's number stay as they were.
void TfrmBollettino::impIntestatarioClick()
{
    // The card's position number is ignored: only its values are copied.
    OpenCardSearch(this, PickMode::Intestatario, [this](const TSchedaEsecutore& card, qint64) {
        const SlipPayee payee = PayeeOf(card);
        txtCCP->setText(payee.ccp);
        txtIntestatario->setText(payee.intestatario);
        txtIndirizzoInt->setText(payee.indirizzoInt);
        txtCausale01->setText(payee.causale01);
        txtCausale02->setText(payee.causale02);
    });
}

void TfrmBollettino::impEsecutoreClick()
{
    OpenCardSearch(this, PickMode::Esecutore, [this](const TSchedaEsecutore& card, qint64) {
        const SlipPayer payer = PayerOf(card);
        txtEsecutore->setText(payer.esecutore);
        txtIndirizzoRes->setText(payer.indirizzoRes);
        txtCapRes->setText(payer.capRes);
        txtComuneRes->setText(payer.comuneRes);
    });
}

// The lists and the search read the year open here; a chosen slip is
// loaded with its number, so a later save overwrites it.
void TfrmBollettino::cmdTrovaClick()
{
    // The callback receives the chosen record and its number, and hands both to LoadRecord on this
    // window.
    OpenSlipSearch(this, lblFile->text(), std::bind_front(&TfrmBollettino::LoadRecord, this));
}

void TfrmBollettino::cmdDaSaldareClick()
{
    OpenSlipList(this, SlipList::Unpaid, lblFile->text(), std::bind_front(&TfrmBollettino::LoadRecord, this));
}

void TfrmBollettino::cmdScadutiClick()
{
    OpenSlipList(this, SlipList::Expired, lblFile->text(), std::bind_front(&TfrmBollettino::LoadRecord, this));
}

void TfrmBollettino::cmdStampaCH8_BisClick()
{
    // The printing window receives a function, not values, so it reads the edits as they are each
    // time it calls it.
    OpenBisPrinting(this, [this] { return PrintValues(); });
}

void TfrmBollettino::cmdStampaCH8_TerClick()
{
    OpenTerPrinting(this, [this] { return PrintValues(); });
}

void TfrmBollettino::cmdEsportaClick()
{
    OpenSlipExport(this, lblFile->text());
}

void TfrmBollettino::cmdGuidaClick()
{
    ShowHelp(this, kSlipHelpTitle, SlipHelpParagraphs());
}
