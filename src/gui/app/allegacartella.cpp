/*
 * The attachments window has three slots, each with a read-only path, an eraser, a Sfoglia button,
 * an Apri button and a description. Each path is set by the file dialog, the eraser or the opener,
 * and every path change re-runs txtFileChange, which enables Apri only for a non-blank path. The
 * opener fills the slots and the caller's kind before running the window modally. Apply trims all
 * three slots, hands them to the receiver and closes. Cancel closes without handing anything back.
 */
#include "gui/app/allegacartella.h"

#include "core/app/opener.h"
#include "core/platform/text.h"
#include "gui/services/filedialog.h"
#include "gui/services/modal.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Names each slot's widget from a stem and a two-digit number counted from 1: slot 0 of "txtFile"
// gives "txtFile01", and slot 2 gives "txtFile03".
QString slotName(const char* stem, int slot)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

// Every file may be attached, with or without a dot in its name.
const FileFilter kEveryFile{QStringLiteral("Tutti i file (*.*)"), {QStringLiteral("*")}};

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner, AttachmentsReceiver receive)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), receive_(std::move(receive))
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    Look::FixClientSize(this, 634, 534);
    Look::CenterOnScreen(this);
    Look::SetGradient(this, QColor(0xEB, 0xE9, 0xE9), Qt::white);
    QWidget* pan = Look::CenteredPanel(this, 609, 503);

    Look::Rect(pan, QStringLiteral("shpSfondo"), 8, 8, 593, 433, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/allega/graffetta.svg"), 20, 20, 46, 47);
    Look::InstructionLines(pan, 1,
                           {"Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia.",
                            "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche.",
                            "Per aprire un file è sufficiente premere il pulsante Apri."},
                           80, 18, 16, 515);

    const QColor lightBlue(0xD6, 0xE6, 0xF5);
    // Each slot sits 120 pixels below the one before. The frames start at y 80, 200 and 320 and
    // are each 113 high, which leaves 7 pixels between them.
    for (int i = 0; i < 3; ++i) {
        const int dy = 120 * i;
        Look::Rect(pan, slotName("shpSlot", i), 16, 80 + dy, 577, 113, lightBlue, Qt::white);
        Look::Label(pan, slotName("lblPercorso", i), QStringLiteral("Percorso %1° file allegato:").arg(i + 1), 28,
                    90 + dy, Look::Verdana(12));
        txtFile[i] = Look::Edit(pan, slotName("txtFile", i), 28, 108 + dy, 338, 22, Look::Verdana(12, true));
        // Being read-only, the path changes only through Sfoglia, the eraser or the opener, and
        // each of these fires textChanged.
        txtFile[i]->setReadOnly(true);
        Look::SetTextColor(txtFile[i], Qt::gray);
        imgCancella[i] = new Picture(pan, slotName("imgCancella", i), QStringLiteral(":/art/allega/gomma.svg"), 370,
                                     108 + dy, 22, 22, true);
        btnSfoglia[i] =
            Look::Button(pan, slotName("btnSfoglia", i), QStringLiteral("Sfoglia..."), 400, 104 + dy, 86, 28);
        btnApri[i] = Look::Button(pan, slotName("btnApri", i), QStringLiteral("Apri"), 494, 104 + dy, 86, 28);
        // Apri starts disabled; txtFileChange enables it as soon as the path holds non-blank text,
        // including text set by the opener.
        btnApri[i]->setEnabled(false);
        Look::Label(pan, slotName("lblDescrizione", i), QStringLiteral("Descrizione %1° file allegato:").arg(i + 1), 28,
                    140 + dy, Look::Verdana(12));
        txtDesc[i] = Look::Edit(pan, slotName("txtDesc", i), 28, 158 + dy, 552, 22, Look::Verdana(12, true));

        // Each lambda captures the slot index by value, so every row's buttons act only on their
        // own row.
        connect(btnSfoglia[i], &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(imgCancella[i], &Picture::clicked, this, [this, i] { imgCancellaClick(i); });
        connect(txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
        connect(btnApri[i], &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
    }
    btnAnnulla = Look::Button(pan, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 312, 456, 126, 32);
    btnApplica = Look::Button(pan, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), 447, 456, 154, 32);
    lblMemory = Look::Hidden(pan, QStringLiteral("lblMemory"));

    // Tab visits each slot's path, Sfoglia, Apri and description in turn, slot after slot, then
    // Applica, then Annulla; the eraser pictures are not in the chain.
    QWidget* previous = nullptr;
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : {static_cast<QWidget*>(txtFile[i]), static_cast<QWidget*>(btnSfoglia[i]),
                           static_cast<QWidget*>(btnApri[i]), static_cast<QWidget*>(txtDesc[i])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    try {
        // A cancelled dialog gives no value and leaves the path as it was. An exception from the
        // dialog clears the slot instead, which also disables Apri.
        const auto chosen =
            FileDialogs::GetOpenFileName(this, QStringLiteral("Selezionare il file da allegare:"), kEveryFile);
        if (chosen)
            txtFile[slot]->setText(*chosen);
    } catch (...) {
        txtFile[slot]->clear();
    }
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // Clearing fires textChanged, so txtFileChange disables Apri for this slot.
    txtFile[slot]->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    btnApri[slot]->setEnabled(!Trim(txtFile[slot]->text()).isEmpty());
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // The trimmed path goes to TMisc::Open wrapped in double quotes. From the button, this runs
    // only while the path is non-blank.
    TMisc::Open(QLatin1Char('"') + Trim(txtFile[slot]->text()) + QLatin1Char('"'));
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // Only the two callers take attachments back; for any other kind the
    // window stays open.
    const QString kind = Trim(lblMemory->text());
    if (kind != QLatin1String("esecutori") && kind != QLatin1String("bollettino"))
        return;
    // All three slots are sent, empty ones as empty strings, each path and description trimmed.
    AttachedFiles chosen;
    for (int i = 0; i < 3; ++i) {
        chosen.files[i] = Trim(txtFile[i]->text());
        chosen.descs[i] = Trim(txtDesc[i]->text());
    }
    receive_(chosen);
    // The receiver has already taken the slots when the window accepts and closes.
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    reject();
}

// The kind is set before Apply can be pressed, so Apply knows which caller it serves. Setting each
// path fires txtFileChange, so Apri starts enabled for every slot that already holds a file.
void OpenAttachments(QWidget* caller, const QString& kind, const AttachedFiles& current, AttachmentsReceiver receive)
{
    auto w = std::make_unique<TfrmAllegaCartella>(caller, std::move(receive));
    w->lblMemory->setText(kind);
    for (int i = 0; i < 3; ++i) {
        w->txtFile[i]->setText(Trim(current.files[i]));
        w->txtDesc[i]->setText(Trim(current.descs[i]));
    }
    // RunModalOnce takes over the window and shows it modally.
    RunModalOnce(std::move(w));
}
