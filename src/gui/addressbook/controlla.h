#pragma once
#include "core/addressbook/cardentry.h"
#include "core/addressbook/checks.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

// Where a check window's controls stand on its panel.
struct CheckLayout {
    QSize panel;  // panContainer, centred in the client area
    QSize box;    // shpContainer, at 8, 8
    QSize logo;   // imgLogo, at 16, 16
    QPoint title; // lblTitolo
    QRect strip;  // shpCodFisc, behind the edit
    QRect edit;
    QRect controlla; // btnControlla
    QRect chiudi;    // btnChiudi
};

// What one check window makes of the shared frame: its texts, its sizes, the
// rules of its edit and its check.
struct CheckWindowDesign {
    const char* caption;
    const char* instruction;
    const char* editName;
    const char* banner; // :/art/controlla/<banner>.svg
    QSize client;       // the window's client area
    const CheckLayout& layout;
    // The edit: how many characters the user may enter, whether only digits,
    // and how the text is rewritten after every key release.
    int maxLength;
    bool digitsOnly;
    Rewrite onKeyUp;
    CheckVerdict (*verdict)(const QString& text);
};

// The frame of the four check windows: a banner, one instruction, one large
// edit with "Controlla" beside it and "Chiudi" under it. "Controlla" shows
// the verdict in one message box and closes the window; a warning about the
// input keeps it open with the focus in the edit. Nothing goes back to the
// window that opened it.
class CheckWindow : public QDialog {
    Q_OBJECT
public:
    QWidget* panContainer;
    QLabel* lblTitolo;
    QWidget* shpCodFisc;
    Picture* imgLogo;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;
    QWidget* shpContainer;

    // The text the opener puts in: taken whole, even past the edit's length.
    void SetText(const QString& text);

    void btnControllaClick();
    void btnChiudiClick();

protected:
    CheckWindow(QWidget* owner, const CheckWindowDesign& design);
    void showEvent(QShowEvent* event) override;

    QLineEdit* edit_ = nullptr;

private:
    const CheckWindowDesign& design_;
};

class TfrmCodFisc final : public CheckWindow {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* owner);
    QLineEdit* txtCodFisc;
};

class TfrmPartitaIva final : public CheckWindow {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* owner);
    QLineEdit* txtPartitaIva;
};

class TfrmCarta final : public CheckWindow {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* owner);
    QLineEdit* txtNumero;
};

class TfrmIban final : public CheckWindow {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* owner);
    QLineEdit* txtIban;
};
