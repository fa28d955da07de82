#pragma once
#include "core/addressbook/cardentry.h"
#include "gui/app/recordwindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Report;

// The address-book card window: one card at a time, new or stored, with the
// tool column on the right and the navigation arrows under it.
class TfrmEsecutori : public RecordWindow<TSchedaEsecutore> {
    Q_OBJECT
public:
    explicit TfrmEsecutori(std::function<void()> closing);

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

    // The text a card field shows, as typed.
    QString FieldText(CardField field) const;
    void LoadRecord(const TSchedaEsecutore& record, qint64 n) override;
    TSchedaEsecutore BuildRecord() const override;

    void cmdNuovoClick() override;
    void cmdSalvaClick() override;
    void cmdFileClick() { openAttachments(QStringLiteral("esecutori")); }
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdEsportaClick();
    void cmdTrovaClick();
    void cmdRicontattaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();

protected:
    void showEvent(QShowEvent* event) override;
    QString archivePath() const override { return CardArchivePath(); }
    QWidget* copyFocus() const override { return txtEsecutore; }

private:
    // One text field: the control the user sees (an edit or a province
    // list) and the edit that holds its text.
    struct Field {
        QWidget* control = nullptr;
        QLineEdit* edit = nullptr;
    };
    void buildSections();
    void buildFields();
    void buildTools();
    void setFieldText(CardField field, const QString& text);
    void blankCard();
    Report filledSheet() const;

    std::array<Field, kCardTextFields> fields_;
};
