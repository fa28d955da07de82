#pragma once
#include "core/platform/attachments.h"
#include "gui/app/openers.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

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
