/*
 * Builds and runs the printing window shared by both models. The constructor lays out the
 * calibration area, the printing instructions and the bottom buttons on a centred panel and
 * connects each button. Each show made by the program loads the model's saved margins into the
 * fields. The steppers change a field by one, Applica stores one margin, and Stampa parses both
 * margins, fills the blank-form report from the slip values, prepares it and prints it. Settings
 * failures end in an error box naming the settings file, and the window ends only through finish,
 * since reject does nothing.
 */
#include "gui/printing/stampabol.h"

#include "core/platform/errors.h"
#include "core/printing/slipfill.h"
#include "gui/printing/marginipicture.h"
#include "gui/services/dialogs.h"
#include "gui/services/printing.h"
#include "gui/widgets/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QColor kSlateGrey(0x70, 0x80, 0x90);
const QString kTop = QStringLiteral("superiore");
const QString kLeft = QStringLiteral("sinistro");
} // namespace

// %1 is the margin name, kTop or kLeft, and %2 the field text as it stands.
QString NotWholeNumberMessage(const QString& what, const QString& value)
{
    return QStringLiteral("Attenzione: il valore del margine %1 \"%2\" non è un numero intero valido.")
        .arg(what, value);
}

QString NotNumberMessage(const QString& what, const QString& value)
{
    return QStringLiteral("Attenzione: il valore del margine %1 \"%2\" non è un numero valido.").arg(what, value);
}

QString SettingsFailureMessage(const QString& path)
{
    return QStringLiteral("Impossibile aggiornare il file delle impostazioni di stampa:\r\n\r\n%1\r\n\r\n"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                          "programma.")
        .arg(path);
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button.
StampaBolWindow::StampaBolWindow(QWidget* owner, SlipModel model, const QString& caption, const Geometry& g,
                                 SlipValuesSource values)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model), values_(std::move(values))
{
    setWindowTitle(caption);
    setModal(true);
    // The subclass's Geometry sets the height of the client area and of the panel, and where the
    // bottom buttons sit.
    Look::FixClientSize(this, 498, g.clientHeight);
    Look::SetGradient(this, kSlateGrey, Qt::white);
    panContainer = Look::CenteredPanel(this, 466, g.panelHeight);
    QWidget* p = panContainer;

    imgMargini = new MarginiPicture(p, QStringLiteral("imgMargini"), 8, 8, 449, 161);
    bkgSfondoMargini =
        Look::Rect(p, QStringLiteral("bkgSfondoMargini"), 8, 176, 449, 129, kSlateGrey, Qt::white, Qt::white);

    const QFont bold = Look::Verdana(12, true);
    lblTitTop =
        Look::Label(p, QStringLiteral("lblTitTop"), QStringLiteral("Margine superiore:"), 18, 186, bold, Qt::white);
    lblTitLeft =
        Look::Label(p, QStringLiteral("lblTitLeft"), QStringLiteral("Margine sinistro:"), 262, 186, bold, Qt::white);

    // Builds one stepper, a minus button, a read-only centred field starting at "0", a plus button
    // and the unit label, and hands each widget back through the reference parameters, so one call
    // fills four members.
    auto calibrationPanel = [&](const QString& name, int x, QPushButton*& minus, QLineEdit*& field, QPushButton*& plus,
                                const QString& minusName, const QString& fieldName, const QString& plusName,
                                const QString& unitName, QLabel*& unit) {
        QWidget* panel = new QWidget(p);
        panel->setObjectName(name);
        panel->setGeometry(x, 208, 186, 41);
        minus = Look::Button(panel, minusName, QStringLiteral("-"), 8, 8, 30, 25, bold);
        field = Look::Edit(panel, fieldName, 44, 8, 57, 25, bold);
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignCenter);
        field->setText(QStringLiteral("0"));
        plus = Look::Button(panel, plusName, QStringLiteral("+"), 107, 8, 30, 25, bold);
        unit = Look::Label(panel, unitName, QStringLiteral("mm"), 146, 12, bold);
        return panel;
    };
    panTop =
        calibrationPanel(QStringLiteral("panTop"), 18, btnTopMinus, txtTop, btnTopPlus, QStringLiteral("btnTopMinus"),
                         QStringLiteral("txtTop"), QStringLiteral("btnTopPlus"), QStringLiteral("lblTop"), lblTop);
    // The left stepper's unit label is stored in Label2.
    panLeft = calibrationPanel(QStringLiteral("panLeft"), 262, btnLeftMinus, txtLeft, btnLeftPlus,
                               QStringLiteral("btnLeftMinus"), QStringLiteral("txtLeft"), QStringLiteral("btnLeftPlus"),
                               QStringLiteral("Label2"), Label2);

    btnApplicaTop = Look::Button(p, QStringLiteral("btnApplicaTop"), QStringLiteral("Applica"), 18, 254, 186, 30);
    btnApplicaLeft = Look::Button(p, QStringLiteral("btnApplicaLeft"), QStringLiteral("Applica"), 262, 254, 186, 30);

    bkgStampaInfo01 = Look::Rect(p, QStringLiteral("bkgStampaInfo01"), 8, 314, 449, 54, QColor(0x51, 0x67, 0x7C),
                                 Qt::white, Qt::white);
    const QColor yellow(0xFF, 0xFF, 0x00);
    // One size smaller than the other labels, so each line fits its strip.
    lblStampa01 = Look::Label(p, QStringLiteral("lblStampa01"),
                              QStringLiteral("Inserire il bollettino nella stampante restringendo le alette del"), 18,
                              322, Look::Verdana(11, true), yellow);
    lblStampa02 = Look::Label(p, QStringLiteral("lblStampa02"),
                              QStringLiteral("vassoio e premere il pulsante Stampa su Mod. in bianco."), 18, 339,
                              Look::Verdana(11, true), yellow);

    btnAnnulla = Look::Button(p, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 8, g.bottomButtonsY, 177, 30);
    btnStampa = Look::Button(p, QStringLiteral("btnStampa"), QStringLiteral("Stampa su Mod. in bianco"), 280,
                             g.bottomButtonsY, 177, 30);

    connect(btnTopMinus, &QPushButton::clicked, this, &StampaBolWindow::btnTopMinusClick);
    connect(btnTopPlus, &QPushButton::clicked, this, &StampaBolWindow::btnTopPlusClick);
    connect(btnLeftMinus, &QPushButton::clicked, this, &StampaBolWindow::btnLeftMinusClick);
    connect(btnLeftPlus, &QPushButton::clicked, this, &StampaBolWindow::btnLeftPlusClick);
    connect(btnApplicaTop, &QPushButton::clicked, this, &StampaBolWindow::btnApplicaTopClick);
    connect(btnApplicaLeft, &QPushButton::clicked, this, &StampaBolWindow::btnApplicaLeftClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &StampaBolWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &StampaBolWindow::btnStampaClick);
}

// Only shows made by the program reload the margins; a spontaneous show from the window system,
// such as a restore, keeps what the fields hold.
void StampaBolWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// QDialog routes Escape and the close request to reject, so leaving it empty makes finish the only
// way out.
void StampaBolWindow::reject()
{
}

void StampaBolWindow::finish()
{
    // Accepted is the result after every action, Annulla included.
    done(QDialog::Accepted);
}

void StampaBolWindow::reportSettingsFailure()
{
    Dialogs::Error(this, SettingsFailureMessage(SettingsPath()));
}

// Even when the load throws, the fields are set from values before the error box appears.
void StampaBolWindow::FormShow()
{
    CalibrationTexts values;
    try {
        LoadCalibration(model_, values);
    } catch (const IoError&) {
        txtTop->setText(values.top);
        txtLeft->setText(values.left);
        reportSettingsFailure();
        return;
    }
    txtTop->setText(values.top);
    txtLeft->setText(values.left);
}

void StampaBolWindow::btnAnnullaClick()
{
    finish();
}

// Since the field is read-only, its text comes from the settings load or an earlier step. When
// StepCalibration finds no whole number, the field keeps its text and a warning quotes it.
void StampaBolWindow::step(QLineEdit* field, int delta, const QString& what)
{
    const std::optional<QString> next = StepCalibration(field->text(), delta);
    if (!next) {
        Dialogs::Warning(this, NotWholeNumberMessage(what, field->text()));
        return;
    }
    field->setText(*next);
}

void StampaBolWindow::btnTopMinusClick()
{
    step(txtTop, -1, kTop);
}

void StampaBolWindow::btnTopPlusClick()
{
    step(txtTop, +1, kTop);
}

void StampaBolWindow::btnLeftMinusClick()
{
    step(txtLeft, -1, kLeft);
}

void StampaBolWindow::btnLeftPlusClick()
{
    step(txtLeft, +1, kLeft);
}

// Stores the field text under key for this model; on failure the error is reported and the field
// keeps its value.
void StampaBolWindow::apply(const QString& key, QLineEdit* field)
{
    try {
        StoreCalibration(model_, key, field->text());
    } catch (const IoError&) {
        reportSettingsFailure();
    }
}

void StampaBolWindow::btnApplicaTopClick()
{
    apply(kTopKey, txtTop);
}

void StampaBolWindow::btnApplicaLeftClick()
{
    apply(kLeftKey, txtLeft);
}

// Top is checked first, so when both fields are invalid only the top warning appears.
void StampaBolWindow::btnStampaClick()
{
    // The margins are read as they stand, applied or not; a decimal comma is
    // allowed here.
    const std::optional<double> top = CalibrationMillimetres(txtTop->text());
    if (!top) {
        Dialogs::Warning(this, NotNumberMessage(kTop, txtTop->text()));
        return;
    }
    const std::optional<double> left = CalibrationMillimetres(txtLeft->text());
    if (!left) {
        Dialogs::Warning(this, NotNumberMessage(kLeft, txtLeft->text()));
        return;
    }
    // The margins move the blank-form print only; the report is filled for this window's model
    // afterwards.
    SetPageMargins(repBollettino_Blank, *top, *left);
    // The slip values are read from the source now, at print time.
    const SlipValues values = slipValues();
    if (model_ == SlipModel::Bis)
        FillBollettinoBis(repBollettino_Blank, values);
    else
        FillBollettinoTer(repBollettino_Blank, values);
    repBollettino_Blank.Prepare();
    // After a failure, reported already, the window stays for another try.
    if (Printing::Print(repBollettino_Blank, this) == PrintOutcome::Failed)
        return;
    // Reached when printing did not fail, so the window closes.
    finish();
}
