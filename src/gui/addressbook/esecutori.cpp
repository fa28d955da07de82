/*
 * Runs the card window for one TSchedaEsecutore at a time. The constructor builds the panel
 * through buildSections, buildFields and buildTools. LoadRecord and BuildRecord then copy between
 * a record and the fields_ array by CardField index, and blankCard empties the card on Nuovo and
 * on each show the program asks for. Print, preview and PDF all read the fields as typed through
 * filledSheet. Search and the recontact list call back into LoadRecord, while the four check
 * buttons pass a field's text to their check windows and get nothing back.
 */
#include "gui/addressbook/esecutori.h"

#include "core/app/helptexts.h"
#include "core/app/opener.h"
#include "core/platform/errors.h"
#include "core/platform/record.h"
#include "core/platform/report/render.h"
#include "core/platform/text.h"
#include "core/reports/cardsheet.h"
#include "gui/addressbook/openers.h"
#include "gui/app/openers.h"
#include "gui/services/dialogs.h"
#include "gui/services/printing.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <functional>

TfrmEsecutori::TfrmEsecutori(std::function<void()> closing)
    : RecordWindow({&Dialogs::Error, &CardHints(), true}, std::move(closing))
{
    dress(QStringLiteral("frmEsecutori"), QStringLiteral(" Versalio - Archivio Anagrafico"), QColor(0x8B, 0xB2, 0xD3));
    panContainer = Look::CenteredPanel(this, Look::kDesignPanel);

    // Sections are built before the fields, so their rectangles and pictures, as earlier siblings,
    // lie under the fields and tools made on top of them.
    buildSections();
    buildFields();
    buildTools();
    FieldKeys::Apply(this, CardFieldRules());

    Look::FollowMouse(this, this);
}

QString TfrmEsecutori::FieldText(CardField field) const
{
    // Reads the edit even for a province list, where it is the list's own line edit; field must
    // index one of the kCardTextFields entries of fields_.
    return fields_[int(field)].edit->text();
}

void TfrmEsecutori::setFieldText(CardField field, const QString& text)
{
    // A province list selects the code it shows, or none when the code is not listed.
    if (auto* provinces = qobject_cast<QComboBox*>(fields_[int(field)].control)) {
        // findText gives -1 for an unlisted code, which clears the selection; setEditText still
        // shows the text, so an unlisted code stays visible though no list item is chosen.
        provinces->setCurrentIndex(provinces->findText(text));
        provinces->setEditText(text);
        return;
    }
    fields_[int(field)].edit->setText(text);
}

void TfrmEsecutori::LoadRecord(const TSchedaEsecutore& record, qint64 n)
{
    for (int i = 0; i < kCardTextFields; ++i)
        setFieldText(CardField(i), Trim(record.Get(CardField(i))));
    // The check box changes only when FlagFromText yields a value; for text it cannot read, the
    // box keeps what the previous card left in it.
    if (const std::optional<bool> flag = FlagFromText(record.Get(CardField::Ricontatta)))
        chkRicontatta->setChecked(*flag);
    setAttachments(AttachmentsOf(record));
    lblPosizione->setText(QString::number(n));
}

TSchedaEsecutore TfrmEsecutori::BuildRecord() const
{
    TSchedaEsecutore record;
    // Unlike LoadRecord, nothing is trimmed here: each text is stored as typed, spaces included.
    for (int i = 0; i < kCardTextFields; ++i)
        record.Set(CardField(i), FieldText(CardField(i)));
    record.Set(CardField::Ricontatta, FlagText(chkRicontatta->isChecked()));
    StoreAttachments(record, attachments());
    return record;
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
    // Spontaneous shows come from the window system, such as restoring a minimized window, so they
    // keep what is typed; only a show the program asks for starts a blank card.
    if (!event->spontaneous())
        blankCard();
}

void TfrmEsecutori::cmdNuovoClick()
{
    blankCard();
}

void TfrmEsecutori::cmdSalvaClick()
{
    if (requiredFilled({{txtEsecutore, "Attenzione: per salvare la scheda è necessario indicare il nome "
                                       "dell'esecutore o beneficiario."}}))
        saveRecord();
}

Report TfrmEsecutori::filledSheet() const
{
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
    // Only an IoError is caught: the message names the path and asks for write rights in the
    // program's folder, and no question about opening follows.
    try {
        ExportPdf(filledSheet(), path, CardSheetPdfInfo());
    } catch (const IoError&) {
        Dialogs::Error(this, Printing::FileNotWrittenMessage(path)
                                 + QStringLiteral("\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                                                  "cartella di installazione del programma."));
        return;
    }
    if (!Dialogs::Question(this, QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                                "Si vuole aprire il file?")))
        return;
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmEsecutori::cmdEsportaClick()
{
    OpenCardExport(this);
}

void TfrmEsecutori::cmdTrovaClick()
{
    // bind_front fixes this as the window, so the search list hands a record and its number
    // straight to LoadRecord.
    OpenCardSearch(this, PickMode::Esecutori, std::bind_front(&TfrmEsecutori::LoadRecord, this));
}

void TfrmEsecutori::cmdRicontattaClick()
{
    OpenRecontactList(this, std::bind_front(&TfrmEsecutori::LoadRecord, this));
}

void TfrmEsecutori::cmdGuidaClick()
{
    ShowHelp(this, kCardHelpTitle, CardHelpParagraphs());
}

void TfrmEsecutori::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + Trim(txtEmail->text()) + QLatin1Char('"'));
}

void TfrmEsecutori::btnCodFiscClick()
{
    OpenCodFiscCheck(this, txtCodFisc->text());
}

void TfrmEsecutori::btnPartitaIvaClick()
{
    OpenPartitaIvaCheck(this, txtPartitaIva->text());
}

void TfrmEsecutori::btnCartaClick()
{
    OpenCartaCheck(this, txtCarta->text());
}

void TfrmEsecutori::btnIbanClick()
{
    OpenIbanCheck(this, txtIban->text());
}
