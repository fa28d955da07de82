#pragma once
#include "addressbook/cardentry.h"
#include "platform/navigation.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Report;

// The address-book card window: one card at a time, new or stored, with the
// tool column on the right and the navigation arrows under it.
class TfrmEsecutori : public QWidget {
    Q_OBJECT
public:
    TfrmEsecutori();

    QWidget* panContainer;
    QLineEdit* txtEsecutore;
    QLineEdit* txtGG;
    QLineEdit* txtMM;
    QLineEdit* txtAA;
    QLineEdit* txtComuneNasc;
    QComboBox* txtProvNasc;
    QLineEdit* txtSesso;
    QLineEdit* txtRecapito;
    QLineEdit* txtIndirizzoRes;
    QComboBox* txtProvRes;
    QLineEdit* txtComuneRes;
    QLineEdit* txtCapRes;
    QLineEdit* txtCategoria;
    QLineEdit* txtTelCasa;
    QLineEdit* txtTelUff;
    QLineEdit* txtTelCel;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    QLineEdit* txtCodFisc;
    QLineEdit* txtCarta;
    QLineEdit* txtScadeCarta;
    QLineEdit* txtPartitaIva;
    QLineEdit* txtIban;
    QLineEdit* txtTipoDoc;
    QLineEdit* txtNumDoc;
    QLineEdit* txtEnteRil;
    QLineEdit* txtDataRil;
    QLineEdit* txtDataSca;
    QLineEdit* txtCCP;
    QLineEdit* txtCausale01;
    QLineEdit* txtCausale02;
    QLineEdit* txtNote;
    QCheckBox* chkRicontatta;
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;
    QLabel* lblPosizione;
    QLabel* panInfo;

    // The text a card field shows, as typed.
    QString FieldText(CardField field) const;
    // Loads a card read from the archive as card n; the picker uses it too.
    void LoadRecord(const TSchedaEsecutore& record, qint64 n);
    // The record that saving the window would write.
    TSchedaEsecutore BuildRecord() const;

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdRicontattaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void btnEmailClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One text field: the control the user sees (an edit or a province
    // list), the edit that holds its text, and its focus frame.
    struct Field {
        QWidget* control = nullptr;
        QLineEdit* edit = nullptr;
        QWidget* frame = nullptr;
    };
    void buildSections();
    void buildFields();
    void buildTools();
    void wireField(CardField field);
    void setFieldText(CardField field, const QString& text);
    void blankCard();
    void clearAttachmentsAndNumber();
    void navigate(Navigation command);
    Report filledSheet() const;

    std::array<Field, kCardTextFields> fields_;
};
