#pragma once
#include "core/platform/attachments.h"

#include <QDialog>
#include <optional>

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

    // The slots as they are handed back, trimmed.
    AttachedFiles Chosen() const;
};

// The openers of both callers: shows the window modally with the caller's
// attachments and frees it. What the user applied comes back; nothing when
// the window was cancelled.
std::optional<AttachedFiles> OpenAttachments(QWidget* caller, const QString& kind, const AttachedFiles& current);
