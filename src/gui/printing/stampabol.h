#pragma once
#include "core/platform/report/report.h"
#include "core/printing/calibration.h"
#include "core/printing/slipvalues.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class MarginiPicture;

// What the two printing windows share: the calibration of their model and
// the print on the blank pre-printed form. The windows close only through
// their own buttons.
class StampaBolWindow : public QDialog {
    Q_OBJECT
public:
    QWidget* panContainer;
    QPushButton* btnAnnulla;
    QPushButton* btnStampa;
    QWidget* bkgSfondoMargini;
    QWidget* panLeft;
    QWidget* panTop;
    QLabel* lblTitLeft;
    QLabel* lblTitTop;
    QLineEdit* txtLeft;
    QLineEdit* txtTop;
    MarginiPicture* imgMargini;
    QLabel* lblTop;
    QLabel* Label2;
    QPushButton* btnApplicaTop;
    QPushButton* btnApplicaLeft;
    QWidget* bkgStampaInfo01;
    QLabel* lblStampa01;
    QLabel* lblStampa02;
    QPushButton* btnTopMinus;
    QPushButton* btnTopPlus;
    QPushButton* btnLeftMinus;
    QPushButton* btnLeftPlus;

    Report repBollettino_Blank;

    void FormShow();
    void btnAnnullaClick();
    void btnTopMinusClick();
    void btnTopPlusClick();
    void btnLeftMinusClick();
    void btnLeftPlusClick();
    void btnApplicaTopClick();
    void btnApplicaLeftClick();
    void btnStampaClick();

    SlipModel model() const { return model_; }

public slots:
    // Escape and the window manager's close do nothing.
    void reject() override;

protected:
    struct Geometry {
        int clientHeight;
        int panelHeight;
        int bottomButtonsY;
    };
    StampaBolWindow(QWidget* owner, SlipModel model, const QString& caption, const Geometry& geometry,
                    SlipValuesSource values);
    void showEvent(QShowEvent* event) override;
    // Ends the window after an action.
    void finish();
    // The slip's values at this moment; empty texts without a source.
    SlipValues slipValues() const { return values_ ? values_() : SlipValues{}; }

private:
    void step(QLineEdit* field, int delta, const QString& what);
    void apply(const QString& key, QLineEdit* field);
    void reportSettingsFailure();

    SlipModel model_;
    SlipValuesSource values_;
};

// The calibration messages, shared with the tests.
QString NotWholeNumberMessage(const QString& what, const QString& value);
QString NotNumberMessage(const QString& what, const QString& value);
QString SettingsFailureMessage(const QString& path);
