/*
 * Edits three attachment slots, each a file path and a description. OpenAttachments copies the
 * caller's six hidden labels into the edits and runs the window modally. Applica writes the
 * trimmed values to the labels of the window that AttachmentOwner returns for the kind in
 * lblMemory, then closes. Annulla closes without writing. Path edits are read-only, so only
 * Sfoglia or the eraser change them; each change enables or disables that slot's Apri.
 */
#include "app/allegacartella.h"

#include "app/forms.h"
#include "app/misc.h"
#include "platform/services/filedialog.h"
#include "platform/services/modal.h"
#include "platform/text.h"
#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Turns a zero-based slot into a two-digit one-based suffix: ("txtFile", 0) gives "txtFile01", and
// slot 2 gives "txtFile03".
QString slotName(const char* stem, int slot)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

// The six hidden labels of a caller, in the order file 1-3, description 1-3.
bool callerLabels(QWidget* caller, QLabel* files[3], QLabel* descs[3])
{
    // Returns false for a null caller, or as soon as any of the six labels is missing; the arrays
    // may then be partly filled and must not be used.
    if (!caller)
        return false;
    for (int i = 0; i < 3; ++i) {
        files[i] = caller->findChild<QLabel*>(slotName("lblFile", i));
        descs[i] = caller->findChild<QLabel*>(slotName("lblDesc", i));
        if (!files[i] || !descs[i])
            return false;
    }
    return true;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    Ui::FixClientSize(this, 634, 534);
    Ui::CenterOnScreenWhenShown(this);
    Ui::SetGradient(this, QColor(0xEB, 0xE9, 0xE9), Qt::white);
    QWidget* pan = Ui::CenteredPanel(this, 609, 503);

    Ui::Rect(pan, QStringLiteral("shpSfondo"), 8, 8, 593, 433, Qt::white, Qt::white);
    new Picture(pan, QStringLiteral("imgLogo"), QStringLiteral(":/art/allega/graffetta.svg"), 20, 20, 46, 47);
    const char* lines[] = {
        "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia.",
        "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche.",
        "Per aprire un file è sufficiente premere il pulsante Apri.",
    };
    for (int i = 0; i < 3; ++i)
        Ui::FitWidth(Ui::Label(pan, QStringLiteral("lblRigo%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QString::fromUtf8(lines[i]), 80, 18 + 16 * i, Ui::Verdana(12)),
                     515);

    const QColor lightBlue(0xD6, 0xE6, 0xF5);
    for (int i = 0; i < 3; ++i) {
        // Each slot sits 120 pixels below the one before, so slot 2 starts 240 pixels down.
        const int dy = 120 * i;
        Ui::Rect(pan, slotName("shpSlot", i), 16, 80 + dy, 577, 113, lightBlue, Qt::white);
        Ui::Label(pan, slotName("lblPercorso", i), QStringLiteral("Percorso %1° file allegato:").arg(i + 1), 28, 90 + dy,
                  Ui::Verdana(12));
        txtFile[i] = Ui::Edit(pan, slotName("txtFile", i), 28, 108 + dy, 338, 22, Ui::Verdana(12, true));
        txtFile[i]->setReadOnly(true);
        Ui::SetTextColor(txtFile[i], Qt::gray);
        imgCancella[i] = new Picture(pan, slotName("imgCancella", i), QStringLiteral(":/art/allega/gomma.svg"), 370,
                                     108 + dy, 22, 22, true);
        btnSfoglia[i] = Ui::Button(pan, slotName("btnSfoglia", i), QStringLiteral("Sfoglia..."), 400, 104 + dy, 86, 28);
        btnApri[i] = Ui::Button(pan, slotName("btnApri", i), QStringLiteral("Apri"), 494, 104 + dy, 86, 28);
        // Apri stays disabled until txtFileChange sees a path that is not blank. The setText in
        // OpenAttachments raises textChanged, so a stored path enables it.
        btnApri[i]->setEnabled(false);
        Ui::Label(pan, slotName("lblDescrizione", i), QStringLiteral("Descrizione %1° file allegato:").arg(i + 1), 28,
                  140 + dy, Ui::Verdana(12));
        txtDesc[i] = Ui::Edit(pan, slotName("txtDesc", i), 28, 158 + dy, 552, 22, Ui::Verdana(12, true));

        // Each lambda captures its slot index, so all three slots share the same handlers.
        connect(btnSfoglia[i], &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(imgCancella[i], &Picture::clicked, this, [this, i] { imgCancellaClick(i); });
        connect(txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
        connect(btnApri[i], &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
    }
    btnAnnulla = Ui::Button(pan, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 312, 456, 126, 32);
    btnApplica = Ui::Button(pan, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), 447, 456, 154, 32);
    lblMemory = Ui::Hidden(pan, QStringLiteral("lblMemory"));

    // Tab runs through each slot as path, Sfoglia, Apri, description, then to the next slot, and
    // ends at Applica and Annulla.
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
        const auto chosen = FileDialogs::GetOpenFileName(this, QStringLiteral("Selezionare il file da allegare:"),
                                                         QStringLiteral("Tutti i file (*.*)"));
        // A cancelled dialog yields no value and leaves the path as it was.
        if (chosen)
            txtFile[slot]->setText(*chosen);
    } catch (...) {
        txtFile[slot]->clear();
    }
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    txtFile[slot]->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    // A path that is empty or only spaces disables Apri.
    btnApri[slot]->setEnabled(!Trim(txtFile[slot]->text()).isEmpty());
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // The trimmed path is passed to TMisc::Open enclosed in double quotes.
    TMisc::Open(QLatin1Char('"') + Trim(txtFile[slot]->text()) + QLatin1Char('"'));
}

void TfrmAllegaCartella::btnApplicaClick()
{
    QLabel* files[3];
    QLabel* descs[3];
    // The target comes from the kind, not from the owner. If it is not found or lacks a label,
    // nothing is written and the window stays open.
    if (!callerLabels(AttachmentOwner(Trim(lblMemory->text())), files, descs))
        return;
    for (int i = 0; i < 3; ++i) {
        // All three slots are written, so an emptied slot blanks the caller's label.
        files[i]->setText(Trim(txtFile[i]->text()));
        descs[i]->setText(Trim(txtDesc[i]->text()));
    }
    close();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    close();
}

void OpenAttachments(QWidget* caller, const QString& kind)
{
    QLabel* files[3];
    QLabel* descs[3];
    auto* w = new TfrmAllegaCartella(caller);
    w->lblMemory->setText(kind);
    // A caller without the six labels gets a window with empty slots.
    if (callerLabels(caller, files, descs))
        for (int i = 0; i < 3; ++i) {
            w->txtFile[i]->setText(Trim(files[i]->text()));
            w->txtDesc[i]->setText(Trim(descs[i]->text()));
        }
    RunModal(w);
    // The window is freed as soon as the modal run returns, whichever button closed it.
    delete w;
}
