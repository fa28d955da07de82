#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

// The attachments window: three slots, each a file path and a description,
// handed back to the card window or the slip window that opened it.
class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* owner);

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
};

// The openers of both callers: copies the caller's six hidden labels in,
// shows the window modally and frees it. The caller must hold the labels
// lblFile01..lblFile03 and lblDesc01..lblDesc03.
void OpenAttachments(QWidget* caller, const QString& kind);
