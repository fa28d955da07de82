#pragma once
#include "core/slips/schedabollettino.h"
#include "core/slips/slipentry.h"
#include "gui/app/recordwindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct SlipValues;

// The slip window: a year panel to choose the archive, then a panel drawn
// like the front of a postal slip, with the commands beside it.
class TfrmBollettino : public RecordWindow<TSchedaBollettino> {
    Q_OBJECT
public:
    explicit TfrmBollettino(std::function<void()> closing);
    ~TfrmBollettino() override;

    // Year panel.
    QWidget* panAvvio;
    QLineEdit* txtAnno;
    QPushButton* btnApri;
    QLabel* lblFile;

    // Slip panel.
    QWidget* panContainer;
    QLineEdit* txtCCP;
    QLineEdit* txtImporto;
    QLineEdit* txtCents;
    QLineEdit* txtImpLettere;
    QLineEdit* txtCentLettere;
    QLineEdit* txtIntestatario;
    QLineEdit* txtIndirizzoInt;
    QLineEdit* txtCausale01;
    QLineEdit* txtCausale02;
    QLineEdit* txtEsecutore;
    QLineEdit* txtIndirizzoRes;
    QLineEdit* txtCapRes;
    QLineEdit* txtComuneRes;
    QLineEdit* txtDataScade;
    QLineEdit* txtDataPaga;
    QLineEdit* txtTimbro;
    QLineEdit* txtNote;
    QCheckBox* chkSaldato;
    QLabel* txtIntero;

    void LoadRecord(const TSchedaBollettino& record, qint64 n) override;
    TSchedaBollettino BuildRecord() const override;
    // What a print takes from the window, saved or not.
    SlipValues PrintValues() const;
    // Clears the window for a new slip.
    void subNuovoRecord();

    void btnApriClick();
    void cmdNuovoClick() override { subNuovoRecord(); }
    void cmdSalvaClick() override;
    void cmdAllegaClick() { openAttachments(QStringLiteral("bollettino")); }
    void impIntestatarioClick();
    void impEsecutoreClick();
    void cmdTrovaClick();
    void cmdDaSaldareClick();
    void cmdScadutiClick();
    void cmdStampaCH8_BisClick();
    void cmdStampaCH8_TerClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }

protected:
    void showEvent(QShowEvent* event) override;
    QString archivePath() const override;
    QWidget* copyFocus() const override;

private:
    void buildYearPanel();
    void buildSlipPanel();
    void buildCommands();
    QLineEdit* field(const char* name, int x, int y, int width, Qt::Alignment align = Qt::AlignLeft);
    void afterKeyUp(QLineEdit* edit);
    void completeCents();
};
