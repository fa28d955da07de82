#pragma once
#include "core/platform/attachments.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

// Receives the three slots as "Applica e chiudi" hands them back, trimmed.
using AttachmentsReceiver = std::function<void(const AttachedFiles& chosen)>;

// The attachments window: three slots, each a file path and a description,
// handed back to the receiver its opener gave.
class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    TfrmAllegaCartella(QWidget* owner, AttachmentsReceiver receive);

    QLineEdit* txtFile[3];
    QLineEdit* txtDesc[3];
    Picture* imgCancella[3];
    QPushButton* btnSfoglia[3];
    QPushButton* btnApri[3];
    QPushButton* btnAnnulla;
    QPushButton* btnApplica;
    // The caller's kind: "esecutori" (card window) or "bollettino" (slip window).
    QLabel* lblMemory;

    void btnSfogliaClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApriClick(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

private:
    AttachmentsReceiver receive_;
};

// The openers of both callers: shows the window modally with the caller's
// kind and attachments and frees it. What the user applies goes to receive;
// nothing does when the window is cancelled.
void OpenAttachments(QWidget* caller, const QString& kind, const AttachedFiles& current, AttachmentsReceiver receive);
