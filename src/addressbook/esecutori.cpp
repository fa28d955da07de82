/*
 * The address-book card window. It builds its sections, fields and tools, hooks each field for the
 * Return chain, digit filtering, rewriting and its frame, and moves cards between the fields and
 * the archive. Navigation, save and duplicate each open the archive for one operation and close it
 * again, showing an access error on any std::exception. The position label holds the loaded card's
 * number. Save overwrites that number when it is set and appends otherwise, so clearing the label
 * is what makes the card new. Mouse moves over the children drive the hint line in eventFilter.
 */
#include "addressbook/esecutori.h"

#include "addressbook/ricontatta.h"
#include "addressbook/trovaesecutori.h"
#include "app/allegacartella.h"
#include "app/archivetexts.h"
#include "app/avvio.h"
#include "app/forms.h"
#include "app/guida.h"
#include "app/helptexts.h"
#include "app/misc.h"
#include "platform/errors.h"
#include "platform/formats.h"
#include "platform/record.h"
#include "platform/report/render.h"
#include "platform/services/dialogs.h"
#include "platform/services/printing.h"
#include "platform/text.h"
#include "reports/cardsheet.h"
#include "widgets/fieldkeys.h"
#include "widgets/hooks.h"
#include "widgets/ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShowEvent>

namespace {

const QString kCaption = QStringLiteral(" Versalio - Archivio Anagrafico");

} // namespace

TfrmEsecutori::TfrmEsecutori() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmEsecutori"));
    SetProgramFormatSettings();
    setWindowTitle(kCaption);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    Ui::SetGradient(this, QColor(0x8B, 0xB2, 0xD3), Qt::white);
    panContainer = Ui::CenteredPanel(this, 995, 692);

    buildSections();
    buildFields();
    buildTools();

    Ui::FollowMouse(this, this);
}

void TfrmEsecutori::wireField(CardField f)
{
    // Reads the entries for both f and its successor, so every field must already be built before
    // any field is wired.
    const Field& field = fields_[int(f)];
    const CardFieldRule rule = RuleOf(f);
    QWidget* next = fields_[int(NextInChain(f))].control;
    QLineEdit* edit = field.edit;
    Hooks& h = Hooks::Of(field.control);
    // Return moves the focus to the next field in the chain and is swallowed. In a digits-only
    // field, any key that DigitKeyPasses refuses is swallowed as well.
    h.keyDown = [next, rule](QKeyEvent* k) {
        if (FieldKeys::IsReturn(k)) {
            // As if tabbing: the next field's text is selected, so typing replaces it.
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        return rule.digitsOnly && !FieldKeys::DigitKeyPasses(k);
    };
    if (rule.onKeyUp != Rewrite::None)
        h.keyUp = [edit, rule](QKeyEvent*) { FieldKeys::Rewrite(edit, Rewritten(rule.onKeyUp, edit->text())); };
    // The enter hook shows the field's frame. The exit hook hides it and applies the exit rewrite,
    // for example trimming the e-mail.
    QWidget* frame = field.frame;
    h.enter = [frame] { frame->show(); };
    h.exit = [frame, edit, rule] {
        frame->hide();
        if (rule.onExit != Rewrite::None)
            FieldKeys::Rewrite(edit, Rewritten(rule.onExit, edit->text()));
    };
}

QString TfrmEsecutori::FieldText(CardField field) const
{
    return fields_[int(field)].edit->text();
}

void TfrmEsecutori::setFieldText(CardField field, const QString& text)
{
    // A province list selects the code it shows, or none when the code is not listed.
    if (auto* provinces = qobject_cast<QComboBox*>(fields_[int(field)].control)) {
        // findText gives -1 for a code that is not listed, which leaves nothing selected.
        provinces->setCurrentIndex(provinces->findText(text));
        provinces->setEditText(text);
        return;
    }
    fields_[int(field)].edit->setText(text);
}

namespace {
// Pairs a record field with the label member that shows it, so load, build and clear all walk one
// table.
struct LabelTransfer {
    CardField field;
    QLabel* TfrmEsecutori::*label;
};
const LabelTransfer kAttachmentLabels[] = {
    {CardField::File01, &TfrmEsecutori::lblFile01}, {CardField::File02, &TfrmEsecutori::lblFile02},
    {CardField::File03, &TfrmEsecutori::lblFile03}, {CardField::Desc01, &TfrmEsecutori::lblDesc01},
    {CardField::Desc02, &TfrmEsecutori::lblDesc02}, {CardField::Desc03, &TfrmEsecutori::lblDesc03},
};
} // namespace

void TfrmEsecutori::LoadRecord(const TSchedaEsecutore& record, qint64 n)
{
    // Text fields are trimmed on load. The check box changes only when FlagFromText recognises the
    // stored text, so an unknown value leaves it as it was.
    for (int i = 0; i < kCardTextFields; ++i)
        setFieldText(CardField(i), Trim(record.Get(CardField(i))));
    if (const std::optional<bool> flag = FlagFromText(record.Get(CardField::Ricontatta)))
        chkRicontatta->setChecked(*flag);
    for (const LabelTransfer& t : kAttachmentLabels)
        (this->*t.label)->setText(Trim(record.Get(t.field)));
    // The position label takes n, which a later save uses as the card to overwrite.
    lblPosizione->setText(QString::number(n));
}

TSchedaEsecutore TfrmEsecutori::BuildRecord() const
{
    TSchedaEsecutore record;
    // Fields are stored as they stand in the window, untrimmed; only the load trims.
    for (int i = 0; i < kCardTextFields; ++i)
        record.Set(CardField(i), FieldText(CardField(i)));
    record.Set(CardField::Ricontatta, FlagText(chkRicontatta->isChecked()));
    for (const LabelTransfer& t : kAttachmentLabels)
        record.Set(t.field, (this->*t.label)->text());
    return record;
}

void TfrmEsecutori::clearAttachmentsAndNumber()
{
    for (const LabelTransfer& t : kAttachmentLabels)
        (this->*t.label)->clear();
    lblPosizione->clear();
}

void TfrmEsecutori::blankCard()
{
    for (int i = 0; i < kCardTextFields; ++i)
        setFieldText(CardField(i), QString());
    chkRicontatta->setChecked(false);
    clearAttachmentsAndNumber();
    txtEsecutore->setFocus();
}

void TfrmEsecutori::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for blanks the card. A spontaneous show, one coming from the
    // window system, keeps what is in the fields.
    if (!event->spontaneous())
        blankCard();
}

void TfrmEsecutori::closeEvent(QCloseEvent* event)
{
    // Closing always succeeds and brings the start window back.
    frmAvvio->show();
    event->accept();
}

void TfrmEsecutori::cmdNuovoClick()
{
    blankCard();
}

void TfrmEsecutori::navigate(Navigation command)
{
    try {
        // Opened first in every case: any arrow creates a missing archive.
        CardArchive archive;
        // The count is passed as a function for Navigate to call, together with the current
        // position text.
        const NavigationStep step = Navigate(command, lblPosizione->text(), [&] { return archive.Count(); });
        if (step.emptyArchive) {
            // On an empty archive, Next also clears the position, so a following save appends.
            if (command == Navigation::Next)
                lblPosizione->clear();
            archive.Close();
            Dialogs::Information(this, ArchiveTexts::kEmpty);
            return;
        }
        std::optional<TSchedaEsecutore> record;
        // The record is read while the archive is open, the archive is closed, and only then is
        // the window filled. A read that throws or gives nothing leaves the shown card as it was.
        if (step.load)
            record = archive.Read(*step.load);
        archive.Close();
        if (record)
            LoadRecord(*record, *step.load);
    } catch (const std::exception&) {
        Dialogs::Error(this, ArchiveTexts::kAccess);
    }
}

void TfrmEsecutori::cmdPrimoClick()
{
    navigate(Navigation::First);
}

void TfrmEsecutori::cmdIndietroClick()
{
    navigate(Navigation::Previous);
}

void TfrmEsecutori::cmdAvantiClick()
{
    navigate(Navigation::Next);
}

void TfrmEsecutori::cmdUltimoClick()
{
    navigate(Navigation::Last);
}

void TfrmEsecutori::cmdSalvaClick()
{
    if (Trim(txtEsecutore->text()).isEmpty()) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome "
                                              "dell'esecutore o beneficiario."));
        txtEsecutore->setFocus();
        return;
    }
    QString done;
    try {
        CardArchive archive;
        const TSchedaEsecutore record = BuildRecord();
        // A set position means the card came from the archive and is overwritten. An empty
        // position appends, and the label then takes the new number.
        const QString position = Trim(lblPosizione->text());
        qint64 n = 0;
        if (!position.isEmpty()) {
            n = position.toLongLong();
            archive.Overwrite(n, record);
            done = ArchiveTexts::kChangesSaved;
        } else {
            n = archive.Append(record);
            done = ArchiveTexts::kInserted;
        }
        archive.Close();
        // Only a card safely written gets its number: a failed save leaves a new card new.
        lblPosizione->setText(QString::number(n));
    } catch (const std::exception&) {
        Dialogs::Error(this, ArchiveTexts::kAccess);
        return;
    }
    // Reached only when nothing threw, since the catch returns first.
    Dialogs::Information(this, done);
}

void TfrmEsecutori::cmdDuplicaClick()
{
    if (Trim(lblPosizione->text()).isEmpty()) {
        Dialogs::Warning(this, ArchiveTexts::kDuplicateNeedsStoredCard);
        return;
    }
    // With the number and the attachments cleared, the next save appends the fields as a new card.
    clearAttachmentsAndNumber();
    try {
        // Only a test that the archive can be reached before the copy is saved.
        CardArchive archive;
        txtEsecutore->setFocus();
        archive.Close();
    } catch (const std::exception&) {
        Dialogs::Error(this, ArchiveTexts::kAccess);
        return;
    }
    Dialogs::Information(this, ArchiveTexts::kDuplicateReady);
}

void TfrmEsecutori::cmdFileClick()
{
    OpenAttachments(this, QStringLiteral("esecutori"));
}

Report TfrmEsecutori::filledSheet() const
{
    // Filled from the window's fields as they stand, unsaved edits included.
    Report sheet = CardSheet();
    FillCardSheet(sheet, [this](CardField f) { return FieldText(f); });
    sheet.Prepare();
    return sheet;
}

void TfrmEsecutori::cmdStampaClick()
{
    Printing::Print(filledSheet(), this);
}

void TfrmEsecutori::cmdAnteprimaClick()
{
    Printing::Preview(filledSheet(), this);
}

void TfrmEsecutori::cmdPDFClick()
{
    const QString path = CardSheetPdfPath();
    try {
        ExportPdf(filledSheet(), path, CardSheetPdfInfo());
    } catch (const IoError&) {
        Dialogs::Error(this, QStringLiteral("Attenzione: non è possibile scrivere il file %1.\n\r\n\rAccertarsi di "
                                            "possedere i privilegi di scrittura nella cartella di installazione del "
                                            "programma.")
                                 .arg(path));
        return;
    }
    if (!Dialogs::Question(this, QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                                "Si vuole aprire il file?")))
        return;
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmEsecutori::cmdTrovaClick()
{
    OpenCardSearch(this, QStringLiteral("esecutori"));
}

void TfrmEsecutori::cmdRicontattaClick()
{
    OpenRecontactList(this);
}

void TfrmEsecutori::cmdGuidaClick()
{
    ShowHelp(this, kCardHelpTitle, CardHelpParagraphs());
}

void TfrmEsecutori::cmdEsciClick()
{
    close();
}

void TfrmEsecutori::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + Trim(txtEmail->text()) + QLatin1Char('"'));
}

bool TfrmEsecutori::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse moves over a widget with no button held change the hint. Every other event goes
    // on to the base class.
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType()
        || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
        return QWidget::eventFilter(watched, event);
    const QString name = watched->objectName();
    // A control with a hint takes precedence over the clear list. A control in neither leaves the
    // current hint as it was.
    if (const std::optional<QString> hint = CardHintOf(name))
        panInfo->setText(*hint);
    else if (CardClearsHint(name))
        panInfo->clear();
    // Over the fields, the labels and the pictures the last hint stays; no
    // move reaches what lies under them.
    return true;
}
