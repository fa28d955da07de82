#pragma once
#include "slips/slipentry.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Picture;
class TSchedaBollettino;

// The slip window: a year panel to choose the archive, then a panel drawn
// like the front of a postal slip, with the commands beside it.
class TfrmBollettino : public QWidget {
    Q_OBJECT
public:
    TfrmBollettino();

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
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;
    QLabel* lblPosizione;
    QLabel* panInfo;

    // Loads a slip read from the open year's archive as slip n; the lists and
    // the search use it too.
    void LoadRecord(const TSchedaBollettino& record, qint64 n);
    // The record that saving the window would write.
    TSchedaBollettino BuildRecord() const;
    // Clears the window for a new slip.
    void subNuovoRecord();

    void btnApriClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdAllegaClick();
    void impIntestatarioClick();
    void impEsecutoreClick();
    void cmdStampaCH8_BisClick();
    void cmdStampaCH8_TerClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One field of the slip as the keyboard sees it.
    struct FieldRow {
        QLineEdit* edit;
        QWidget* next;     // where Return moves the focus
        QWidget* frame;    // the yellow focus frame, if any
        int maxTyped;      // what the user can type; 0 for no limit
        bool digitsOnly;
        KeyUpAction keyUp;
    };
    void buildYearPanel();
    void buildSlipPanel();
    void buildCommands();
    QLineEdit* field(const char* name, int x, int y, int width, Qt::Alignment align = Qt::AlignLeft);
    void wireField(const FieldRow& row);
    bool fieldKeyDown(const FieldRow& row, QKeyEvent* key);
    void fieldKeyUp(const FieldRow& row);
    void completeCents();
    void clearAttachmentsAndNumber();
    void navigate(Navigation command);
    bool updateHint(QWidget* over);

    std::vector<FieldRow> rows_;
};
