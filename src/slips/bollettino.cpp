/*
 * Drives the slip-entry window: first a year panel, then a form whose fields are saved to and
 * loaded from that year's record archive. btnApriClick puts the archive path in lblFile and swaps
 * the panels. Saving, navigating and duplicating each open the archive for one operation and close
 * it again. The window also registers a slip values reader over its edits and uses mouse moves to
 * show hints. lblPosizione holds the shown record number; when it is empty the card is not stored
 * yet, and saving appends instead of overwriting.
 */
#include "slips/bollettino.h"

#include "addressbook/trovaesecutori.h"
#include "app/allegacartella.h"
#include "app/archivetexts.h"
#include "app/avvio.h"
#include "app/forms.h"
#include "app/guida.h"
#include "app/helptexts.h"
#include "platform/errors.h"
#include "platform/formats.h"
#include "platform/clock.h"
#include "platform/record.h"
#include "platform/services/dialogs.h"
#include "platform/services/modal.h"
#include "platform/text.h"
#include "printing/slipvalues.h"
#include "printing/stampabolbis.h"
#include "printing/stampabolter.h"
#include "slips/schedabollettino.h"
#include "widgets/fieldkeys.h"
#include "widgets/hooks.h"
#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kCaption = QStringLiteral(" Versalio - Compilazione e stampa bollettini postali");

} // namespace

TfrmBollettino::TfrmBollettino() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmBollettino"));
    SetProgramFormatSettings();
    setWindowTitle(kCaption);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    Ui::SetGradient(this, QColor(0xA5, 0xBC, 0xD2), Qt::white);

    // Both panels cover the stage's full area, and only one is visible at a time, panAvvio first.
    QWidget* stage = Ui::CenteredPanel(this, 995, 692, QStringLiteral("panStage"));
    panAvvio = new QWidget(stage);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 995, 692);
    panContainer = new QWidget(stage);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 0, 995, 692);

    buildYearPanel();
    buildSlipPanel();
    buildCommands();

    Ui::FollowMouse(this, this);

    panContainer->hide();
    // The reader captures this and reads the live edit texts each time it is called.
    SetSlipValuesReader([this] {
        SlipValues v;
        v.impLettere = txtImpLettere->text();
        v.centLettere = txtCentLettere->text();
        v.importo = txtImporto->text();
        v.cents = txtCents->text();
        v.ccp = txtCCP->text();
        v.intestatario = txtIntestatario->text();
        v.indirizzoInt = txtIndirizzoInt->text();
        v.causale01 = txtCausale01->text();
        v.causale02 = txtCausale02->text();
        v.esecutore = txtEsecutore->text();
        v.indirizzoRes = txtIndirizzoRes->text();
        v.capRes = txtCapRes->text();
        v.comuneRes = txtComuneRes->text();
        return v;
    });
}

void TfrmBollettino::wireField(const FieldRow& row)
{
    Hooks& h = Hooks::Of(row.edit);
    // The row is captured by value, so the hooks do not depend on the reference passed in.
    h.keyDown = [this, row](QKeyEvent* k) { return fieldKeyDown(row, k); };
    if (row.keyUp != KeyUpAction::None)
        h.keyUp = [this, row](QKeyEvent*) { fieldKeyUp(row); };
    if (row.frame) {
        QWidget* frame = row.frame;
        h.enter = [frame] { frame->show(); };
        const bool cents = row.edit == txtCents;
        // Leaving the cents field also completes the cents and their words line.
        h.exit = [this, frame, cents] {
            frame->hide();
            if (cents)
                completeCents();
        };
    }
}

bool TfrmBollettino::fieldKeyDown(const FieldRow& row, QKeyEvent* k)
{
    // Return always yields true after moving the focus. On a digits-only row, a key that
    // DigitKeyPasses rejects also yields true; otherwise the typing-limit check decides.
    if (FieldKeys::IsReturn(k)) {
        // As if tabbing: the next field's text is selected, so typing replaces it.
        row.next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (row.digitsOnly && !FieldKeys::DigitKeyPasses(k))
        return true;
    return FieldKeys::ExceedsTypingLimit(row.edit, k, row.maxTyped);
}

void TfrmBollettino::fieldKeyUp(const FieldRow& row)
{
    switch (row.keyUp) {
    case KeyUpAction::None:
        break;
    case KeyUpAction::Words:
        txtImpLettere->setText(AmountInWords(txtImporto->text()));
        break;
    // The cents words line copies the cents as typed, or is cleared when only blanks remain.
    case KeyUpAction::CentsWords:
        txtCentLettere->setText(Trim(txtCents->text()).isEmpty() ? QString() : txtCents->text());
        break;
    case KeyUpAction::Upper:
        FieldKeys::Rewrite(row.edit, AsciiUpper(row.edit->text()));
        break;
    case KeyUpAction::TrimUpper:
        FieldKeys::Rewrite(row.edit, Trim(AsciiUpper(row.edit->text())));
        break;
    }
}

// Leaving the cents and saving complete them alike; the words line follows.
void TfrmBollettino::completeCents()
{
    const QString cents = CompleteCents(txtCents->text());
    // When the cents are already complete nothing is written, so the words line keeps whatever it
    // holds.
    if (cents == txtCents->text())
        return;
    txtCents->setText(cents);
    txtCentLettere->setText(cents);
}

void TfrmBollettino::clearAttachmentsAndNumber()
{
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblPosizione})
        l->clear();
}

void TfrmBollettino::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring from minimised, leave the window
    // as it is. Only a show made by the program resets it to the year panel with the current year
    // and an empty card.
    if (event->spontaneous())
        return;
    setWindowTitle(kCaption);
    panAvvio->show();
    panContainer->hide();
    txtAnno->setText(Today().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus();
    subNuovoRecord();
}

void TfrmBollettino::closeEvent(QCloseEvent* event)
{
    // Closing always brings frmAvvio back and is never refused.
    frmAvvio->show();
    event->accept();
}

// Resets the card. The amount gets zero cents and "0,00", every other text is emptied, the paid
// box is unchecked, and the attachments and record number are cleared, so the next save appends.
void TfrmBollettino::subNuovoRecord()
{
    txtImporto->clear();
    txtImpLettere->clear();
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
    // Only the length is checked, so any four characters pass.
    if (txtAnno->text().size() != 4) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        txtAnno->setFocus();
        return;
    }
    lblFile->setText(SlipArchivePath(txtAnno->text()));
    setWindowTitle(kCaption + QStringLiteral(" anno ") + Trim(txtAnno->text()));
    panAvvio->hide();
    panContainer->show();
    subNuovoRecord();
}

void TfrmBollettino::cmdNuovoClick()
{
    subNuovoRecord();
}

namespace {
// Member pointers let a single table serve both loading and saving.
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
struct LabelTransfer {
    SlipField field;
    QLabel* TfrmBollettino::*label;
};
const LabelTransfer kLabelFields[] = {
    {SlipField::Intero, &TfrmBollettino::txtIntero}, {SlipField::File01, &TfrmBollettino::lblFile01},
    {SlipField::File02, &TfrmBollettino::lblFile02}, {SlipField::File03, &TfrmBollettino::lblFile03},
    {SlipField::Desc01, &TfrmBollettino::lblDesc01}, {SlipField::Desc02, &TfrmBollettino::lblDesc02},
    {SlipField::Desc03, &TfrmBollettino::lblDesc03},
};
} // namespace

void TfrmBollettino::LoadRecord(const TSchedaBollettino& record, qint64 n)
{
    // Texts are trimmed on load, while BuildRecord stores them exactly as shown.
    for (const Transfer& t : kEditFields)
        (this->*t.edit)->setText(Trim(record.Get(t.field)));
    for (const LabelTransfer& t : kLabelFields)
        (this->*t.label)->setText(Trim(record.Get(t.field)));
    // A flag text that cannot be read leaves the paid box as it was.
    if (const std::optional<bool> paid = FlagFromText(record.Get(SlipField::Saldato)))
        chkSaldato->setChecked(*paid);
    lblPosizione->setText(QString::number(n));
}

TSchedaBollettino TfrmBollettino::BuildRecord() const
{
    TSchedaBollettino record;
    for (const Transfer& t : kEditFields)
        record.Set(t.field, (this->*t.edit)->text());
    for (const LabelTransfer& t : kLabelFields)
        record.Set(t.field, (this->*t.label)->text());
    record.Set(SlipField::Saldato, FlagText(chkSaldato->isChecked()));
    return record;
}

void TfrmBollettino::cmdSalvaClick()
{
    // An empty amount is saved as 0. With cents "50", the whole amount then reads "0,50".
    if (Trim(txtImporto->text()).isEmpty())
        txtImporto->setText(QStringLiteral("0"));
    completeCents();
    txtIntero->setText(Trim(txtImporto->text()) + QLatin1Char(',') + Trim(txtCents->text()));

    const struct {
        QLineEdit* edit;
        const char* message;
    } required[] = {
        {txtCCP, "Attenzione: per salvare la scheda è necessario indicare il numero di conto corrente postale."},
        {txtIntestatario, "Attenzione: per salvare la scheda è necessario indicare il nome dell'intestatario."},
        {txtEsecutore, "Attenzione: per salvare la scheda è necessario indicare il nome dell'esecutore."},
        {txtDataScade,
         "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del versamento."},
    };
    // The table order is the checking order. The first empty field stops the save and gets the
    // focus.
    for (const auto& r : required)
        if (Trim(r.edit->text()).isEmpty()) {
            Dialogs::Warning(this, QString::fromUtf8(r.message));
            r.edit->setFocus();
            return;
        }
    // Of the dates, only the due date must be a valid date.
    if (!IsDate(txtDataScade->text())) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                                              "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
        txtDataScade->setFocus();
        return;
    }

    QString done;
    try {
        SlipArchive archive(lblFile->text());
        const TSchedaBollettino record = BuildRecord();
        const QString position = Trim(lblPosizione->text());
        // A stored card is overwritten at its number. A new card is appended and its number shown,
        // so saving it again overwrites it.
        if (!position.isEmpty()) {
            archive.Overwrite(position.toLongLong(), record);
            archive.Close();
            done = ArchiveTexts::kChangesSaved;
        } else {
            const qint64 n = archive.Append(record);
            archive.Close();
            lblPosizione->setText(QString::number(n));
            done = ArchiveTexts::kInserted;
        }
    } catch (const std::exception&) {
        // Any failure, including opening, ends in the same warning, and the form keeps its values.
        Dialogs::Warning(this, ArchiveTexts::kAccess);
        return;
    }
    Dialogs::Information(this, done);
}

void TfrmBollettino::navigate(Navigation command)
{
    try {
        // The archive is opened only when the command needs it.
        std::optional<SlipArchive> archive;
        // Navigate calls the lambda only when it needs the record count. The lambda is the only
        // place the archive is opened, so archive stays empty for commands that need no count.
        const NavigationStep step = Navigate(command, lblPosizione->text(), [&] {
            archive.emplace(lblFile->text());
            return archive->Count();
        });
        if (step.emptyArchive) {
            // This dereferences the archive, so it relies on Navigate reporting an empty archive
            // only after asking for the count.
            archive->Close();
            // Next on an empty archive also drops the record number, so a following save appends.
            if (command == Navigation::Next)
                lblPosizione->clear();
            Dialogs::Information(this, ArchiveTexts::kEmpty);
            return;
        }
        // If no archive was opened, there is nothing to load or close.
        if (!archive)
            return;
        if (!step.load) {
            archive->Close();
            return;
        }
        const TSchedaBollettino record = archive->Read(*step.load);
        archive->Close();
        LoadRecord(record, *step.load);
    } catch (const std::exception&) {
        // A failed open, count or read shows one error. It comes before LoadRecord runs, so the
        // form is left as it was.
        Dialogs::Error(this, ArchiveTexts::kAccess);
    }
}

void TfrmBollettino::cmdPrimoClick()
{
    navigate(Navigation::First);
}

void TfrmBollettino::cmdIndietroClick()
{
    navigate(Navigation::Previous);
}

void TfrmBollettino::cmdAvantiClick()
{
    navigate(Navigation::Next);
}

void TfrmBollettino::cmdUltimoClick()
{
    navigate(Navigation::Last);
}

void TfrmBollettino::cmdDuplicaClick()
{
    if (Trim(lblPosizione->text()).isEmpty()) {
        Dialogs::Warning(this, ArchiveTexts::kDuplicateNeedsStoredCard);
        return;
    }
    // The field texts are kept while the attachments and record number are cleared, so the next
    // save appends a copy. The archive is opened and closed only to check that it can be reached.
    clearAttachmentsAndNumber();
    try {
        SlipArchive archive(lblFile->text());
        archive.Close();
    } catch (const std::exception&) {
        Dialogs::Error(this, ArchiveTexts::kAccess);
        return;
    }
    txtImporto->setFocus();
    Dialogs::Information(this, ArchiveTexts::kDuplicateReady);
}

void TfrmBollettino::cmdAllegaClick()
{
    OpenAttachments(this, QStringLiteral("bollettino"));
}

void TfrmBollettino::impIntestatarioClick()
{
    OpenCardSearch(this, QStringLiteral("intestatario"));
}

void TfrmBollettino::impEsecutoreClick()
{
    OpenCardSearch(this, QStringLiteral("esecutore"));
}

void TfrmBollettino::cmdStampaCH8_BisClick()
{
    auto* w = new TfrmStampaBolBis(this);
    // The print window runs modally and is deleted once RunModal returns.
    RunModal(w);
    delete w;
}

void TfrmBollettino::cmdStampaCH8_TerClick()
{
    auto* w = new TfrmStampaBolTer(this);
    RunModal(w);
    delete w;
}

void TfrmBollettino::cmdGuidaClick()
{
    ShowHelp(this, kSlipHelpTitle, SlipHelpParagraphs());
}

void TfrmBollettino::cmdEsciClick()
{
    close();
}

bool TfrmBollettino::updateHint(QWidget* over)
{
    const QString name = over->objectName();
    // A true result filters the mouse move out. A name with a hint shows it, and a name that
    // clears hints empties the panel.
    if (const std::optional<QString> hint = HintOf(name)) {
        panInfo->setText(*hint);
        return true;
    }
    if (ClearsHint(name)) {
        panInfo->clear();
        return true;
    }
    // Over an edit the last hint stays; other controls leave the move to
    // what lies under them.
    return qobject_cast<QLineEdit*>(over) != nullptr;
}

bool TfrmBollettino::eventFilter(QObject* watched, QEvent* event)
{
    // Only moves with no button held change the hint.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()
        && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
        return updateHint(static_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, event);
}
