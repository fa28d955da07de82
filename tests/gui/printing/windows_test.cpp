#include "core/platform/fileio.h"
#include "core/platform/fileseams.h"
#include "core/platform/formats.h"
#include "core/platform/report/render.h"
#include "core/printing/slipvalues.h"
#include "core/reports/listreport.h"
#include "gui/printing/marginipicture.h"
#include "gui/printing/stampabolbis.h"
#include "gui/printing/stampabolter.h"
#include "gui/services/modal.h"
#include "gui/services/printing.h"
#include "support/crashes.h"
#include "support/faultyprinter.h"
#include "support/files.h"
#include "support/ink.h"
#include "support/ordinaryuser.h"
#include "support/pdfstreams.h"
#include "support/program.h"
#include "support/qtboxes.h"
#include "support/readonly.h"
#include "support/scripted.h"
#include "support/scriptedprint.h"
#include "support/seams.h"
#include "support/tools.h"
#include "support/watchdog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

const QString kIni = QStringLiteral("Versalio.ini");

SlipValues slip()
{
    SlipValues v;
    v.impLettere = QStringLiteral("MILLECINQUECENTO");
    v.centLettere = QStringLiteral("05");
    v.importo = QStringLiteral("1500");
    v.cents = QStringLiteral("05");
    v.ccp = QStringLiteral("123456789012");
    v.intestatario = QStringLiteral("CIRCOLO VELICO");
    v.indirizzoInt = QStringLiteral("LUNGOLAGO 4");
    v.causale01 = QStringLiteral("QUOTA SOCIALE");
    v.causale02 = QStringLiteral("ANNO 2024");
    v.esecutore = QStringLiteral("BIANCHI ANNA");
    v.indirizzoRes = QStringLiteral("VIA DANTE 7");
    v.capRes = QStringLiteral("22100");
    v.comuneRes = QStringLiteral("COMO");
    return v;
}

void click(QWidget* window, const char* name)
{
    if (auto* b = Find<QPushButton>(window, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class PrintingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFormatSettings();
        values = slip();
    }

    // Opens a window as the slip window does and runs `body` while it is shown.
    template <typename W>
    void open(const std::function<void(W*)>& body)
    {
        services.onNextModal([&body](QDialog* d) {
            auto* w = qobject_cast<W*>(d);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isVisible());
            body(w);
        });
        auto* w = new W(&owner, [this] { return values; });
        RunModal(w);
        delete w;
    }

    QByteArray ini() const
    {
        QFile f(services.path(kIni));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeIni(const QByteArray& bytes)
    {
        QFile f(services.path(kIni));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const ShownMessage& m : services.dialogs.shown)
            out << KindName(m.kind) + QLatin1Char(':') + m.text;
        return out;
    }

    QWidget owner;
    ScriptedServices services;
    ScriptedPrint printer;
    SlipValues values;
};

struct Placement {
    const char* name;
    int x, y, w, h;
};

TEST_F(PrintingWindow, BisWindowIsLaidOutAsDesigned)
{
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TfrmStampaBolBis"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral(" Stampa bollettino postale Mod. CH8 Bis"));
        EXPECT_EQ(w->size(), QSize(498, 510));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QWidget* panel = Find(w, "panContainer");
        EXPECT_EQ(panel->geometry(), QRect(16, 17, 466, 476));
        const Placement table[] = {
            {"imgMargini", 8, 8, 449, 161},       {"bkgSfondoMargini", 8, 176, 449, 129},
            {"panTop", 18, 208, 186, 41},         {"panLeft", 262, 208, 186, 41},
            {"btnTopMinus", 8, 8, 30, 25},        {"txtTop", 44, 8, 57, 25},
            {"btnTopPlus", 107, 8, 30, 25},       {"btnLeftMinus", 8, 8, 30, 25},
            {"txtLeft", 44, 8, 57, 25},           {"btnLeftPlus", 107, 8, 30, 25},
            {"btnApplicaTop", 18, 254, 186, 30},  {"btnApplicaLeft", 262, 254, 186, 30},
            {"bkgStampaInfo01", 8, 314, 449, 54}, {"bkgStampaInfo02", 8, 376, 449, 48},
            {"btnAnteprima", 16, 385, 170, 30},   {"btnFoglioA4", 280, 385, 170, 30},
            {"btnAnnulla", 8, 434, 177, 30},      {"btnStampa", 280, 434, 177, 30},
        };
        for (const Placement& p : table)
            if (QWidget* c = Find(w, p.name)) {
                EXPECT_EQ(c->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
            }
        EXPECT_EQ(Find(w, "lblTitTop")->pos(), QPoint(18, 186));
        EXPECT_EQ(Find(w, "lblTitLeft")->pos(), QPoint(262, 186));
        EXPECT_EQ(Find(w, "lblTop")->pos(), QPoint(146, 12));
        EXPECT_EQ(Find(w, "Label2")->parentWidget()->objectName(), QStringLiteral("panLeft"));
        EXPECT_EQ(Find(w, "lblStampa01")->pos(), QPoint(18, 322));
        EXPECT_EQ(Find(w, "lblStampa02")->pos(), QPoint(18, 339));

        const struct {
            const char* name;
            const char* text;
        } texts[] = {
            {"lblTitTop", "Margine superiore:"},
            {"lblTitLeft", "Margine sinistro:"},
            {"lblTop", "mm"},
            {"Label2", "mm"},
            {"lblStampa01", "Inserire il bollettino nella stampante restringendo le alette del"},
            {"lblStampa02", "vassoio e premere il pulsante Stampa su Mod. in bianco."},
        };
        for (const auto& t : texts)
            if (auto* l = Find<QLabel>(w, t.name)) {
                EXPECT_EQ(l->text(), QString::fromUtf8(t.text)) << t.name;
                // Labels fit their text and stay on the panel.
                EXPECT_LE(l->geometry().right(), l->parentWidget()->width()) << t.name;
            }
        const struct {
            const char* name;
            const char* text;
        } buttons[] = {
            {"btnTopMinus", "-"},
            {"btnTopPlus", "+"},
            {"btnApplicaTop", "Applica"},
            {"btnApplicaLeft", "Applica"},
            {"btnAnteprima", "Visualizza anteprima"},
            {"btnFoglioA4", "Stampa su foglio A4"},
            {"btnAnnulla", "Annulla"},
            {"btnStampa", "Stampa su Mod. in bianco"},
        };
        for (const auto& b : buttons)
            if (auto* btn = Find<QPushButton>(w, b.name)) {
                EXPECT_EQ(btn->text(), QString::fromUtf8(b.text));
                EXPECT_EQ(btn->cursor().shape(), Qt::PointingHandCursor) << b.name;
                EXPECT_FALSE(btn->isDefault() || btn->autoDefault()) << b.name;
            }
        EXPECT_EQ(Find<QLabel>(w, "lblStampa01")->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        // The yellow note stays inside its strip.
        for (const char* name : {"lblStampa01", "lblStampa02"}) {
            EXPECT_LE(Find(w, name)->geometry().right(), Find(w, "bkgStampaInfo01")->geometry().right()) << name;
        }
        EXPECT_TRUE(Find<QLineEdit>(w, "txtTop")->isReadOnly());
        EXPECT_TRUE(Find<QLineEdit>(w, "txtLeft")->isReadOnly());
        EXPECT_EQ(Find<QLineEdit>(w, "txtTop")->alignment(), Qt::AlignCenter);
    });
}

TEST_F(PrintingWindow, TerWindowIsSmallerAndHasOnlyTheBlankFormPrint)
{
    open<TfrmStampaBolTer>([](TfrmStampaBolTer* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TfrmStampaBolTer"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral(" Stampa bollettino postale Mod. CH8 Ter"));
        EXPECT_EQ(w->size(), QSize(498, 448));
        EXPECT_EQ(Find(w, "panContainer")->geometry(), QRect(16, 15, 466, 417));
        EXPECT_EQ(Find(w, "btnAnnulla")->geometry(), QRect(8, 378, 177, 30));
        EXPECT_EQ(Find(w, "btnStampa")->geometry(), QRect(280, 378, 177, 30));
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("btnAnteprima")), nullptr);
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("btnFoglioA4")), nullptr);
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("bkgStampaInfo02")), nullptr);
    });
}

TEST_F(PrintingWindow, TheInstructionPictureCarriesItsTwoParagraphs)
{
    EXPECT_EQ(
        MarginiPicture::Paragraphs(),
        QStringList({QStringLiteral("Impostare i margini superiore e sinistro per adattare la stampa del bollettino al "
                                    "proprio modello di stampante (procedere per tentativi). Esprimere i valori in "
                                    "millimetri."),
                     QStringLiteral("Attenzione: aumentare i valori numerici per spostare la stampa verso il basso e "
                                    "verso destra e diminuirli rendendoli all'occorrenza anche negativi per spostarla "
                                    "verso l'alto e verso sinistra.")}));
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        const QImage picture = Find(w, "imgMargini")->grab().toImage();
        // White with text on it, and a dark red second paragraph.
        EXPECT_EQ(picture.pixelColor(picture.width() - 4, picture.height() - 4), QColor(Qt::white));
        bool darkRed = false;
        for (int y = 0; y < picture.height() && !darkRed; ++y)
            for (int x = 120; x < picture.width() && !darkRed; ++x) {
                const QColor c = picture.pixelColor(x, y);
                darkRed = c.red() > 100 && c.green() < 40 && c.blue() < 40;
            }
        EXPECT_TRUE(darkRed);
    });
}

TEST_F(PrintingWindow, ShowingCreatesTheSettingsFileAndShowsZeros)
{
    ASSERT_FALSE(QFile::exists(services.path(kIni)));
    open<TfrmStampaBolBis>([this](TfrmStampaBolBis* w) {
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("0"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("0"));
        EXPECT_TRUE(QFile::exists(services.path(kIni)));
        click(w, "btnAnnulla");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(ini(), QByteArray(""));
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST_F(PrintingWindow, ThreeMinusesApplyAndTheNextWindowShowsTheStoredValues)
{
    writeIni("[Margini Stampa CH8 Ter]\nSuperiore=4\n\n[Margini Stampa CH8 Bis]\nSinistro=2\n\n");
    open<TfrmStampaBolBis>([this](TfrmStampaBolBis* w) {
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("0"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("2"));
        for (int i = 0; i < 3; ++i)
            click(w, "btnTopMinus");
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("-3"));
        // Stepping alone stores nothing.
        EXPECT_EQ(ini(),
                  QByteArray("[Margini Stampa CH8 Ter]\nSuperiore=4\n\n[Margini Stampa CH8 Bis]\nSinistro=2\n\n"));
        click(w, "btnLeftPlus");
        click(w, "btnApplicaTop");
        EXPECT_TRUE(w->isVisible());
        click(w, "btnAnnulla");
    });
    // Only the top value was applied; the other model's section is kept.
    EXPECT_EQ(ini(), QByteArray("[Margini Stampa CH8 Ter]\nSuperiore=4\n\n"
                                "[Margini Stampa CH8 Bis]\nSinistro=2\nSuperiore=-3\n\n"));
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("-3"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("2"));
        click(w, "btnAnnulla");
    });
    // The ter window keeps its own values.
    open<TfrmStampaBolTer>([](TfrmStampaBolTer* w) {
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("4"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("0"));
        click(w, "btnLeftPlus");
        click(w, "btnApplicaLeft");
        click(w, "btnAnnulla");
    });
    EXPECT_EQ(ini(), QByteArray("[Margini Stampa CH8 Ter]\nSuperiore=4\nSinistro=1\n\n"
                                "[Margini Stampa CH8 Bis]\nSinistro=2\nSuperiore=-3\n\n"));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(PrintingWindow, ACalibrationThatIsNotAWholeNumberIsReportedByPlusAndMinus)
{
    writeIni("[Margini Stampa CH8 Bis]\nSuperiore=abc\nSinistro=2,5\n\n");
    const QByteArray before = ini();
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("abc"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("2,5"));
        for (const char* button : {"btnTopMinus", "btnTopPlus", "btnLeftMinus", "btnLeftPlus"})
            click(w, button);
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("abc"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("2,5"));
        EXPECT_TRUE(w->isVisible());
    });
    const QString top =
        QStringLiteral("warning:Attenzione: il valore del margine superiore \"abc\" non è un numero intero valido.");
    const QString left =
        QStringLiteral("warning:Attenzione: il valore del margine sinistro \"2,5\" non è un numero intero valido.");
    EXPECT_EQ(messages(), QStringList({top, top, left, left}));
    EXPECT_EQ(ini(), before);
}

TEST_F(PrintingWindow, TheBlankFormPrintRefusesACalibrationThatIsNotANumber)
{
    writeIni("[Margini Stampa CH8 Bis]\nSuperiore=1\nSinistro=abc\n\n");
    open<TfrmStampaBolBis>([this](TfrmStampaBolBis* w) {
        click(w, "btnStampa");
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(printer.calls.isEmpty());
        EXPECT_EQ(messages(),
                  QStringList({QStringLiteral("warning:Attenzione: il valore del margine sinistro \"abc\" non è un "
                                              "numero valido.")}));
        // Nothing of the template was touched.
        EXPECT_EQ(w->repBollettino_Blank.pages[0].topMargin, 0);
        EXPECT_EQ(w->repBollettino_Blank.FindMemo(QStringLiteral("txtCCP01_A"))->text, QString());
        click(w, "btnAnnulla");
    });
}

// A decimal comma is a valid margin for the blank-form print.
TEST_F(PrintingWindow, TheBlankFormPrintTakesTheMarginsAsShownFractionsIncluded)
{
    writeIni("[Margini Stampa CH8 Bis]\nSuperiore=2,5\nSinistro=1\n\n");
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        click(w, "btnLeftMinus");
        click(w, "btnLeftMinus"); // -1, not applied
        click(w, "btnStampa");
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(printer.calls.size(), 1);
    const PrintCall& call = printer.calls[0];
    EXPECT_EQ(call.kind, PrintCall::Print);
    EXPECT_EQ(call.reportName, QStringLiteral("Bollettino Postale"));
    ASSERT_EQ(call.pages.size(), 1u);
    EXPECT_EQ(call.pages[0].Size(), QSizeF(297, 210));
    const ReportMemo* cell = call.pages[0].FindMemo(QStringLiteral("txtCCP01_A"));
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->rect.top(), 9.4 + 2.5, 1e-9);
    EXPECT_NEAR(cell->rect.left(), 25.1 - 1, 1e-9);
    EXPECT_EQ(cell->text, QStringLiteral("1"));
    EXPECT_TRUE(Within(InkBox(call.images[0], cell->rect.adjusted(-1, -1, 1, 1), printer.dotsPerMm), cell->rect));
    EXPECT_EQ(ini(), QByteArray("[Margini Stampa CH8 Bis]\nSuperiore=2,5\nSinistro=1\n\n"));
}

TEST_F(PrintingWindow, EveryPrintActionClosesTheWindowAlsoWhenTheDialogIsCancelled)
{
    struct Action {
        const char* button;
        PrintCall::Kind kind;
        bool cancel;
    };
    const Action bis[] = {
        {"btnStampa", PrintCall::Print, false},      {"btnStampa", PrintCall::Print, true},
        {"btnFoglioA4", PrintCall::Print, false},    {"btnFoglioA4", PrintCall::Print, true},
        {"btnAnteprima", PrintCall::Preview, false},
    };
    for (const Action& a : bis) {
        printer.calls.clear();
        if (a.cancel)
            printer.setNextCancel();
        open<TfrmStampaBolBis>([&a](TfrmStampaBolBis* w) {
            click(w, a.button);
            EXPECT_FALSE(w->isVisible()) << a.button;
        });
        ASSERT_EQ(printer.calls.size(), 1) << a.button;
        EXPECT_EQ(printer.calls[0].kind, a.kind) << a.button;
        EXPECT_EQ(printer.calls[0].printed, a.kind == PrintCall::Print && !a.cancel) << a.button;
    }
    for (bool cancel : {false, true}) {
        printer.calls.clear();
        if (cancel)
            printer.setNextCancel();
        open<TfrmStampaBolTer>([](TfrmStampaBolTer* w) {
            click(w, "btnStampa");
            EXPECT_FALSE(w->isVisible());
        });
        ASSERT_EQ(printer.calls.size(), 1);
        EXPECT_EQ(printer.calls[0].printed, !cancel);
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(PrintingWindow, EscapeDoesNotCloseTheWindow)
{
    open<TfrmStampaBolTer>([](TfrmStampaBolTer* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        EXPECT_TRUE(w->isVisible());
        click(w, "btnAnnulla");
        EXPECT_FALSE(w->isVisible());
    });
}

// The plain-paper print draws the form under the data and ignores the
// calibration, even one that is not a number.
TEST_F(PrintingWindow, TheA4PrintHoldsTheFormAndTheSlipWhateverTheCalibration)
{
    writeIni("[Margini Stampa CH8 Bis]\nSuperiore=abc\nSinistro=7\n\n");
    open<TfrmStampaBolBis>([this](TfrmStampaBolBis* w) {
        // Edits changed while the window is open print as they stand.
        values.causale02 = QStringLiteral("SECONDA RATA");
        click(w, "btnFoglioA4");
    });
    ASSERT_EQ(printer.calls.size(), 1);
    const PrintCall& call = printer.calls[0];
    EXPECT_TRUE(call.printed);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    const QString text = ScriptedPrint::PdfText(call.pdf);
    for (const char* expected : {"Ricevuta di Versamento",
                                 "Ricevuta di Accredito",
                                 "sul C/C n.",
                                 "di Euro",
                                 "IMPORTO IN LETTERE",
                                 "INTESTATO A",
                                 "CAUSALE",
                                 "ESEGUITO DA",
                                 "VIA - PIAZZA",
                                 "CAP",
                                 "LOCALITÀ",
                                 "BOLLO DELL'UFFICIO POSTALE",
                                 "TD 123",
                                 "IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE!",
                                 "MILLECINQUECENTO/05",
                                 "CIRCOLO VELICO",
                                 "LUNGOLAGO 4",
                                 "QUOTA SOCIALE",
                                 "SECONDA RATA",
                                 "BIANCHI ANNA",
                                 "VIA DANTE 7",
                                 "22100",
                                 "COMO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Not moved by the calibration: the first account box of section A at
    // 25.1 mm, 106.4 + 9.4 mm down.
    const ReportMemo* cell = call.pages[0].FindMemo(QStringLiteral("txtCCP01_A"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rect, QRectF(25.1, 115.8, 2.8, 3.4));
    EXPECT_TRUE(
        Within(InkBox(call.images[0], cell->rect.adjusted(0.1, 0.1, -0.1, -0.1), printer.dotsPerMm), cell->rect));
    EXPECT_FALSE(HasInk(call.images[0], QRectF(0, 0, 297, 106), printer.dotsPerMm));
}

TEST_F(PrintingWindow, ThePreviewShowsThePicturePage)
{
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) { click(w, "btnAnteprima"); });
    ASSERT_EQ(printer.calls.size(), 1);
    const PrintCall& call = printer.calls[0];
    EXPECT_EQ(call.kind, PrintCall::Preview);
    ASSERT_EQ(call.pages.size(), 1u);
    bool picture = false;
    for (const ReportObject& o : call.pages[0].objects)
        picture = picture || std::holds_alternative<ReportPicture>(o);
    EXPECT_TRUE(picture);
    EXPECT_EQ(call.pages[0].FindMemo(QStringLiteral("txtIntesta01"))->text, QStringLiteral("C"));

    // Printing from the preview prints the same page and the window closes too.
    printer.calls.clear();
    printer.setNextPreviewPrints(true);
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        click(w, "btnAnteprima");
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(printer.calls.size(), 2);
    EXPECT_EQ(printer.calls[1].kind, PrintCall::Print);
    EXPECT_TRUE(printer.calls[1].printed);
    EXPECT_EQ(printer.calls[1].images[0], printer.calls[0].images[0]);
}

TEST_F(PrintingWindow, TheTerPrintUsesItsWidePageAndItsOwnCalibration)
{
    writeIni(
        "[Margini Stampa CH8 Bis]\nSuperiore=9\nSinistro=9\n\n[Margini Stampa CH8 Ter]\nSuperiore=2\nSinistro=-1\n\n");
    open<TfrmStampaBolTer>([](TfrmStampaBolTer* w) { click(w, "btnStampa"); });
    ASSERT_EQ(printer.calls.size(), 1);
    const PrintCall& call = printer.calls[0];
    ASSERT_EQ(call.pages.size(), 1u);
    EXPECT_EQ(call.pages[0].Size(), QSizeF(356, 210));
    EXPECT_EQ(call.pages[0].orientation, PageOrientation::Landscape);
    EXPECT_EQ(call.images[0].size(), QSize(3560, 2100));
    // Section C's first account cell: 106.3 mm from the left, 9.4 mm down.
    const QRectF c1(106.3 - 1, 9.4 + 2, 2.8, 3.4);
    EXPECT_EQ(call.pages[0].FindMemo(QStringLiteral("txtCCP01_C"))->text, QStringLiteral("1"));
    EXPECT_TRUE(Within(InkBox(call.images[0], c1.adjusted(-1, -1, 1, 1), printer.dotsPerMm), c1));
    // Section B's last payee cell at 318.7 mm stays blank for a short payee,
    // its first holds the first letter.
    const QRectF b1(173.1 - 1, 24.2 + 2, 2.8, 3.6);
    EXPECT_TRUE(Within(InkBox(call.images[0], b1.adjusted(-1, -0.5, 1, 0.5), printer.dotsPerMm), b1));
    EXPECT_FALSE(HasInk(call.images[0], QRectF(318.7 - 1, 24.2 + 2, 2.8, 3.6), printer.dotsPerMm));
}

TEST_F(PrintingWindow, ASettingsFileThatCannotBeWrittenIsReported)
{
    writeIni("[Margini Stampa CH8 Bis]\nSuperiore=3\n\n");
    ReadOnlyFolder readOnly(services.folder());
    if (!readOnly.ok())
        GTEST_SKIP() << "the file system cannot make the folder read-only";
    open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
        // What could be read is shown.
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("3"));
        EXPECT_EQ(w->txtLeft->text(), QStringLiteral("0"));
        click(w, "btnTopPlus");
        click(w, "btnApplicaTop");
        EXPECT_EQ(w->txtTop->text(), QStringLiteral("4"));
        EXPECT_TRUE(w->isVisible());
        click(w, "btnAnnulla");
    });
    readOnly.release();
    const QString error = QStringLiteral("error:") + SettingsFailureMessage(services.path(kIni));
    EXPECT_EQ(messages(), QStringList({error, error}));
    EXPECT_TRUE(error.contains(QStringLiteral("Versalio.ini")));
    EXPECT_EQ(ini(), QByteArray("[Margini Stampa CH8 Bis]\nSuperiore=3\n\n"));
}

// A settings file that is no regular file, or larger than a mebibyte, cannot
// be read: the window opens at once with zeros, reports it, and leaves the
// file as it was.
TEST_F(PrintingWindow, AFifoOrAHugeSettingsFileIsReportedAndLeftAlone)
{
    const QString path = services.path(kIni);
    const QByteArray huge = "[Margini Stampa CH8 Bis]\nSuperiore=3\n" + QByteArray(2 << 20, ';');
    const std::function<void()> make[] = {
        [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
        [&] { writeIni(huge); },
    };
    for (const auto& damage : make) {
        services.dialogs.shown.clear();
        QFile::remove(path);
        damage();
        {
            const Watchdog watchdog(10);
            open<TfrmStampaBolBis>([](TfrmStampaBolBis* w) {
                EXPECT_EQ(w->txtTop->text(), QStringLiteral("0"));
                EXPECT_EQ(w->txtLeft->text(), QStringLiteral("0"));
                click(w, "btnAnnulla");
            });
        }
        EXPECT_EQ(messages(), QStringList{QStringLiteral("error:") + SettingsFailureMessage(path)});
    }
    EXPECT_EQ(ini(), huge);
}

// The system's printer and preview, answered through the modal seam.
class SystemPrinting : public ::testing::Test {
protected:
    void SetUp() override { Printing::SetBackendForTests(nullptr); }
    static Report sample()
    {
        Report r;
        r.name = QStringLiteral("Prova");
        ReportPage& page = r.AddPage();
        page.SetA4(PageOrientation::Landscape);
        page.AddMemo(QStringLiteral("m"), QRectF(10, 10, 100, 5), ReportFont{}, QStringLiteral("Prova"));
        r.Prepare();
        return r;
    }
    ScriptedServices services;
};

TEST_F(SystemPrinting, ACancelledPrintDialogPrintsNothing)
{
    services.onNextModal([](QDialog* d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(d), nullptr);
        d->reject();
    });
    EXPECT_EQ(Printing::Print(sample(), nullptr), PrintOutcome::Cancelled);
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("QPrintDialog")}));
}

TEST_F(SystemPrinting, ThePreviewOpensMaximisedAt100PercentWithItsToolsReduced)
{
    services.onNextModal([](QDialog* d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
        EXPECT_EQ(view->viewMode(), QPrintPreviewWidget::SinglePageView);
        EXPECT_EQ(view->pageCount(), 1);
        QStringList tools;
        for (QAction* a : preview->findChild<QToolBar*>()->actions())
            if (!a->isSeparator() && !a->text().isEmpty())
                tools << a->text();
        auto tr = [](const char* s) { return QCoreApplication::translate("QPrintPreviewDialog", s); };
        EXPECT_EQ(tools, QStringList({tr("Fit page"), tr("Zoom out"), tr("Zoom in"), tr("First page"),
                                      tr("Previous page"), tr("Next page"), tr("Last page"), tr("Show single page"),
                                      tr("Show overview of all pages"), tr("Print"), QStringLiteral("Chiudi")}));
        preview->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
        EXPECT_FALSE(preview->isVisible());
    });
    Printing::Preview(sample(), nullptr);
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("QPrintPreviewDialog")}));
}

namespace {

// A printed list of 200 lines: four pages, each known by its first line.
Report listOf200()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("RIGA %1").arg(i, 3, 10, QLatin1Char('0'));
    Report r = ListReport(QStringLiteral("Prova"));
    FillListReport(r, QStringLiteral("Elenco"), lines);
    r.Prepare();
    return r;
}

// Which page of the list each page of a PDF is, numbered from 1, in the
// order the PDF holds them; 0 for a page that is none of them.
std::vector<int> listPagesOf(const Report& list, const QString& pdf)
{
    QStringList firstLines;
    for (const PreparedPage& page : list.PreparedPages())
        firstLines << page.FindMemo(QStringLiteral("txtRiepilogo"))->lines.value(0);
    std::vector<int> pages;
    for (const QString& text : PdfPages(pdf)) {
        const qsizetype at = text.indexOf(QStringLiteral("RIGA "));
        pages.push_back(int(firstLines.indexOf(text.mid(at, 8))) + 1);
    }
    return pages;
}

// The user's choice of the PDF printer and a file in the print dialog.
void chooseFile(QDialog* d, const QString& pdf)
{
    auto* dialog = qobject_cast<QPrintDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
    dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
}

void pressPrint(QDialog* d)
{
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The user chooses a file and presses Print; the dialog stays, the file not
// taken, and the user cancels it.
void printRefusedThenCancel(QDialog* d, const QString& pdf)
{
    ASSERT_NO_FATAL_FAILURE(chooseFile(d, pdf));
    pressPrint(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);
    d->reject();
}

// The user's part in the print dialog: the PDF printer and a file, the
// choices of the row, and Print.
void printToPdf(QDialog* d, const QString& pdf, const std::function<void(QDialog*)>& choose)
{
    ASSERT_NO_FATAL_FAILURE(chooseFile(d, pdf));
    if (choose)
        choose(d);
    pressPrint(d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

template <typename W>
W* child(QDialog* d, const char* name)
{
    W* w = d->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::function<void(QDialog*)> range(int from, int to)
{
    return [from, to](QDialog* d) {
        child<QRadioButton>(d, "printRange")->setChecked(true);
        child<QSpinBox>(d, "from")->setValue(from);
        child<QSpinBox>(d, "to")->setValue(to);
    };
}

std::function<void(QDialog*)> copies(int n, bool collate)
{
    return [n, collate](QDialog* d) {
        child<QSpinBox>(d, "copies")->setValue(n);
        child<QCheckBox>(d, "collate")->setChecked(collate);
    };
}

std::function<void(QDialog*)> lastPageFirst()
{
    return [](QDialog* d) { child<QCheckBox>(d, "reverse")->setChecked(true); };
}

std::function<void(QDialog*)> both(std::function<void(QDialog*)> a, std::function<void(QDialog*)> b)
{
    return [a, b](QDialog* d) {
        a(d);
        b(d);
    };
}

struct DialogChoice {
    const char* what;
    std::function<void(QDialog*)> choose;
    std::vector<int> pages; // the list's pages in the order they come out
};

const std::vector<DialogChoice>& dialogChoices()
{
    static const std::vector<DialogChoice> table = {
        {"every page", {}, {1, 2, 3, 4}},
        {"pages 2 to 3", range(2, 3), {2, 3}},
        {"page 3 to one past the end", range(3, 5), {3, 4}},
        {"page 4 alone", range(4, 4), {4}},
        {"two copies collated", copies(2, true), {1, 2, 3, 4, 1, 2, 3, 4}},
        {"two copies not collated", copies(2, false), {1, 1, 2, 2, 3, 3, 4, 4}},
        {"last page first", lastPageFirst(), {4, 3, 2, 1}},
        {"pages 2 to 3, last first, two copies collated",
         both(both(range(2, 3), lastPageFirst()), copies(2, true)),
         {3, 2, 3, 2}},
        {"pages 1 to 2, two copies not collated", both(range(1, 2), copies(2, false)), {1, 1, 2, 2}},
    };
    return table;
}

} // namespace

// What the user chooses in the print dialog is what comes out of the
// printer, page by page: here the dialog's own PDF printer.
TEST_F(SystemPrinting, ThePrintDialogsChoicesAreThePagesThatComeOut)
{
    const Report list = listOf200();
    ASSERT_EQ(list.PreparedPages().size(), 4u);
    QTemporaryDir dir;
    int n = 0;
    for (const DialogChoice& row : dialogChoices()) {
        const QString pdf = dir.filePath(QStringLiteral("stampa%1.pdf").arg(++n));
        services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, row.choose); });
        EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed) << row.what;
        EXPECT_EQ(listPagesOf(list, pdf), row.pages) << row.what;
    }
}

// The dialog offers no choice that the printing would not honour.
TEST_F(SystemPrinting, ThePrintDialogOffersOnlyWhatThePrintingHonours)
{
    services.onNextModal([](QDialog* d) {
        auto* dialog = qobject_cast<QPrintDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Stampa"));
        EXPECT_FALSE(dialog->testOption(QPrintDialog::PrintSelection));
        EXPECT_FALSE(dialog->testOption(QPrintDialog::PrintCurrentPage));
        EXPECT_TRUE(dialog->testOption(QPrintDialog::PrintPageRange));
        EXPECT_TRUE(dialog->testOption(QPrintDialog::PrintCollateCopies));
        for (const char* offered : {"printAll", "printRange", "from", "to", "copies", "collate", "reverse"})
            EXPECT_FALSE(child<QWidget>(d, offered)->isHidden()) << offered;
        for (const char* hidden : {"printSelection", "printCurrentPage"})
            EXPECT_TRUE(child<QWidget>(d, hidden)->isHidden()) << hidden;
        // The print system's page lists and odd or even pages, where it has them.
        for (const char* hidden : {"pagesRadioButton", "pagesLineEdit", "pageSetCombo", "pageSetLabel"})
            if (auto* w = d->findChild<QWidget*>(QLatin1String(hidden))) {
                EXPECT_TRUE(w->isHidden()) << hidden;
            }
        // A range lies within the document's pages and starts out as all of them.
        EXPECT_EQ(child<QSpinBox>(d, "from")->minimum(), 1);
        EXPECT_EQ(child<QSpinBox>(d, "to")->maximum(), 4);
        EXPECT_EQ(child<QSpinBox>(d, "from")->value(), 1);
        EXPECT_EQ(child<QSpinBox>(d, "to")->value(), 4);
        EXPECT_TRUE(child<QRadioButton>(d, "printAll")->isChecked());
        d->reject();
    });
    EXPECT_EQ(Printing::Print(listOf200(), nullptr), PrintOutcome::Cancelled);
}

// The preview's Print goes through the same dialog with the same choices
// honoured, and the preview closes after printing; cancelling the dialog
// leaves the preview open.
TEST_F(SystemPrinting, ThePreviewsPrintHonoursTheDialogsChoicesToo)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anteprima.pdf"));
    auto print = [](QDialog* preview) {
        for (QAction* a : preview->findChild<QToolBar*>()->actions()) {
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no Print in the preview";
    };
    services.onNextModal([&](QDialog* preview) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr);
        EXPECT_EQ(preview->findChild<QPrintPreviewWidget*>()->pageCount(), 4);
        services.onNextModal([](QDialog* d) { d->reject(); });
        print(preview);
        EXPECT_TRUE(preview->isVisible());
        services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, both(range(2, 3), lastPageFirst())); });
        print(preview);
        EXPECT_FALSE(preview->isVisible());
    });
    Printing::Preview(list, nullptr);
    EXPECT_EQ(services.modalClasses, QStringList({QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QPrintDialog"),
                                                  QStringLiteral("QPrintDialog")}));
    EXPECT_EQ(listPagesOf(list, pdf), std::vector<int>({3, 2}));
}

namespace {

// A name chosen in the print dialog that the program will not write, made in
// a folder of its own.
struct RefusedName {
    const char* what;
    const char* name; // within the folder
    std::function<void(const QString& folder)> make;
    bool readOnlyFolder = false;
};

QString in(const QString& folder, const char* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void readOnlyFile(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("vecchio"), 7);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
}

void fifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

void symlinkTo(const char* target, const QString& name)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(name).constData()), 0);
}

const std::vector<RefusedName>& refusedNames()
{
    static const std::vector<RefusedName> table = {
        {"a read-only file", "file.pdf", [](const QString& f) { readOnlyFile(in(f, "file.pdf")); }},
        {"a link to a read-only file", "link.pdf",
         [](const QString& f) {
             readOnlyFile(in(f, "file.pdf"));
             symlinkTo("file.pdf", in(f, "link.pdf"));
         }},
        {"a FIFO", "coda.pdf", [](const QString& f) { fifo(in(f, "coda.pdf")); }},
        {"a link to a FIFO", "link.pdf",
         [](const QString& f) {
             fifo(in(f, "coda.pdf"));
             symlinkTo("coda.pdf", in(f, "link.pdf"));
         }},
        {"a folder", "cartella.pdf",
         [](const QString& f) { ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("cartella.pdf"))); }},
        {"a new name in a missing folder", "manca/nuovo.pdf", [](const QString&) {}},
        {"a dangling link into a missing folder", "link.pdf",
         [](const QString& f) { symlinkTo("manca/file.pdf", in(f, "link.pdf")); }},
        {"a file in a folder that cannot be written", "file.pdf",
         [](const QString& f) {
             QFile file(in(f, "file.pdf"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         true},
    };
    return table;
}

// What stands in a folder, looked at without opening anything that could wait.
QStringList entriesOf(const QString& folder)
{
    QStringList out;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QString line = entry.fileName();
        if (entry.isSymLink())
            line += QStringLiteral(" -> ") + entry.symLinkTarget();
        else if (entry.isFile())
            line += QStringLiteral(" %1 %2").arg(entry.size()).arg(int(entry.permissions()));
        out << line;
    }
    return out;
}

} // namespace

// A name the program will not write is refused when Print is pressed, before
// any question about replacing it, with the box of a file that cannot be
// written; the dialog stays open for another name, and nothing is opened,
// created or changed. The read-only file is refused to root too, whom its
// permissions do not stop; when the tests run as root every name is tried
// by an ordinary user as well.
TEST_F(SystemPrinting, PrintingToAFileRefusesANameItWillNotWriteBeforeAskingAnything)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    int n = 0;
    std::string notRun;
    for (const bool ordinary : OrdinaryUserPasses(QFile::encodeName(dir.path()).toStdString(), notRun))
        for (const RefusedName& row : refusedNames()) {
            SCOPED_TRACE(testing::Message() << row.what << (ordinary ? " (ordinary user)" : ""));
            std::optional<AsOrdinaryUser> user;
            if (ordinary) {
                user.emplace();
                ASSERT_TRUE(user->switched());
            }
            const QString folder = dir.filePath(QString::number(++n));
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_NO_FATAL_FAILURE(row.make(folder));
            std::optional<ReadOnlyFolder> readOnly;
            if (row.readOnlyFolder) {
                readOnly.emplace(folder);
                ASSERT_TRUE(readOnly->ok()) << "the file system cannot make a folder read-only";
            }
            const QString name = in(folder, row.name);
            const QStringList before = entriesOf(folder);
            const qsizetype boxes = services.dialogs.shown.size();
            QtBoxAnswerer questions;
            services.onNextModal([&](QDialog* d) { printRefusedThenCancel(d, name); });
            {
                const Watchdog watchdog(20);
                EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
            }
            EXPECT_EQ(questions.seen.size(), 0) << questions.seen.value(0).text.toStdString();
            ASSERT_EQ(services.dialogs.shown.size(), boxes + 1);
            EXPECT_EQ(services.dialogs.shown.last().kind, MsgKind::Error);
            EXPECT_EQ(services.dialogs.shown.last().text, Printing::FileNotWrittenMessage(name));
            EXPECT_EQ(entriesOf(folder), before);
        }
    if (!notRun.empty())
        GTEST_SKIP() << notRun;
}

// A link to a file is asked about as the file itself is, with the question Qt
// asks (its title, text and buttons, No the default), through the program's
// message boxes: No keeps the dialog open and writes nothing, Yes writes the
// file the link names and keeps the link. A dangling link is not asked about
// (there is nothing to replace): its print makes the file it names.
TEST_F(SystemPrinting, ALinkToAFileIsAskedAboutAsTheFileItNames)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("semplice.pdf"));
    const QString target = dir.filePath(QStringLiteral("destinazione.pdf"));
    const QString link = dir.filePath(QStringLiteral("collegamento.pdf"));
    for (const QString& file : {plain, target}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("vecchio"), 7);
    }
    ASSERT_TRUE(QFile::link(target, link));
    QtBoxAnswerer questions;

    // Qt's own question for the file itself, answered No.
    services.onNextModal([&](QDialog* d) { printRefusedThenCancel(d, plain); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
    ASSERT_EQ(questions.seen.size(), 1);
    const QtBox asked = questions.seen.first();
    EXPECT_EQ(asked.title, QStringLiteral("Stampa"));
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(asked.defaultButton, QMessageBox::No);
    EXPECT_TRUE(asked.text.contains(plain)) << asked.text.toStdString();

    services.onNextModal([&](QDialog* d) {
        ASSERT_NO_FATAL_FAILURE(chooseFile(d, link));
        services.dialogs.setNextAnswer(false);
        pressPrint(d);
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        const ShownMessage& linkAsked = services.dialogs.shown.last();
        EXPECT_EQ(linkAsked.kind, MsgKind::QuestionNoDefault);
        EXPECT_EQ(linkAsked.title, asked.title);
        EXPECT_EQ(linkAsked.text, QString(asked.text).replace(plain, link));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(ReadFileBytes(target), QByteArray("vecchio"));

        services.dialogs.setNextAnswer(true);
        pressPrint(d);
        EXPECT_EQ(services.dialogs.shown.size(), 2);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(questions.seen.size(), 1) << "a box past the program's message boxes";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(listPagesOf(list, target), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(ReadFileBytes(plain), QByteArray("vecchio"));

    const QString dangling = dir.filePath(QStringLiteral("sospeso.pdf"));
    const QString made = dir.filePath(QStringLiteral("nuovo.pdf"));
    ASSERT_TRUE(QFile::link(made, dangling));
    services.onNextModal([&](QDialog* d) { printToPdf(d, dangling, range(2, 3)); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(questions.seen.size(), 1);
    EXPECT_EQ(services.dialogs.shown.size(), 2);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(listPagesOf(list, made), std::vector<int>({2, 3}));

    // Nothing else was left in the folder: no temporary file, nothing beside the names.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({QStringLiteral("collegamento.pdf"), QStringLiteral("destinazione.pdf"),
                     QStringLiteral("nuovo.pdf"), QStringLiteral("semplice.pdf"), QStringLiteral("sospeso.pdf")}));
}

// A name whose bytes are no UTF-8 (a Latin-1 name from an older system) is
// refused when Print is pressed, before any question, with the box of a file
// that cannot be written: named through a link, or as the text a file dialog
// gives for it, which has lost the byte. The Latin-1 file keeps its bytes,
// no file under another name appears, and the dialog stays open.
TEST_F(SystemPrinting, ANameWhoseBytesAreNoTextIsRefusedNeverSwappedForAnother)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray latin1 = folder + "/caf\xe9 latin1.pdf";
    const std::shared_ptr<void> removed(nullptr, [&](void*) { RemoveTree(folder); });
    ASSERT_NO_FATAL_FAILURE(WriteFileAtBytes(latin1, "vecchio"));
    ASSERT_EQ(::symlink("caf\xe9 latin1.pdf", (folder + "/collegamento.pdf").constData()), 0);
    const QList<QByteArray> before = RawNames(folder);
    QtBoxAnswerer questions;
    for (const QString& name : {dir.filePath(QStringLiteral("collegamento.pdf")), QFile::decodeName(latin1)}) {
        SCOPED_TRACE(name.toStdString());
        services.dialogs.shown.clear();
        services.onNextModal([&](QDialog* d) { printRefusedThenCancel(d, name); });
        EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
        EXPECT_TRUE(questions.seen.isEmpty());
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Error);
        EXPECT_EQ(services.dialogs.shown[0].text, Printing::FileNotWrittenMessage(name));
        EXPECT_EQ(ReadFileAtBytes(latin1), QByteArray("vecchio"));
        EXPECT_EQ(RawNames(folder), before);
    }
}

// With the real message boxes the question about a link is the very box Qt
// shows for a plain file: title, text, buttons, default button and icon.
TEST_F(SystemPrinting, TheQuestionAboutALinkIsTheBoxQtShowsForAFile)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("semplice.pdf"));
    const QString link = dir.filePath(QStringLiteral("collegamento.pdf"));
    WriteFileBytes(plain, "vecchio");
    ASSERT_TRUE(QFile::link(plain, link));
    Dialogs::SetBackendForTests(nullptr);
    const std::shared_ptr<void> scriptedAgain(nullptr,
                                              [this](void*) { Dialogs::SetBackendForTests(&services.dialogs); });
    QtBoxAnswerer questions;
    for (const QString& name : {plain, link})
        services.onNextModal([&, name](QDialog* d) { printRefusedThenCancel(d, name); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
    ASSERT_EQ(questions.seen.size(), 2);
    const QtBox& qt = questions.seen[0];
    const QtBox& ours = questions.seen[1];
    EXPECT_EQ(ours.title, qt.title);
    EXPECT_EQ(ours.text, QString(qt.text).replace(plain, link));
    EXPECT_EQ(ours.buttons, qt.buttons);
    EXPECT_EQ(ours.defaultButton, qt.defaultButton);
    EXPECT_EQ(ours.icon, qt.icon);
    EXPECT_EQ(ReadFileBytes(plain), QByteArray("vecchio"));
}

// A name typed without a folder is checked, asked about and written in the
// home folder, where Qt writes it: one file, whatever the working folder
// holds under that name. The field shows the whole name before the question.
TEST_F(SystemPrinting, ANameWithoutAFolderIsOneFileInTheHomeFolder)
{
    const Report list = listOf200();
    QTemporaryDir home, working;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWorking = QDir::currentPath();
    ASSERT_TRUE(qputenv("HOME", QFile::encodeName(home.path())));
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const std::shared_ptr<void> restore(nullptr, [&](void*) {
        qputenv("HOME", oldHome);
        QDir::setCurrent(oldWorking);
    });
    const QString inHome = home.filePath(QStringLiteral("lista.pdf"));
    const QString inWorking = working.filePath(QStringLiteral("lista.pdf"));
    QtBoxAnswerer questions;

    // Nothing in the home folder yet, a file in the working folder: no
    // question, the file is made in the home folder.
    WriteFileBytes(inWorking, "della cartella di lavoro");
    services.onNextModal([&](QDialog* d) { printToPdf(d, QStringLiteral("lista.pdf"), {}); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_TRUE(questions.seen.isEmpty());
    EXPECT_EQ(listPagesOf(list, inHome), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(ReadFileBytes(inWorking), QByteArray("della cartella di lavoro"));

    // Now the home folder has it: the question names it; No keeps it.
    WriteFileBytes(inHome, "vecchio");
    services.onNextModal([&](QDialog* d) {
        ASSERT_NO_FATAL_FAILURE(chooseFile(d, QStringLiteral("lista.pdf")));
        pressPrint(d);
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("filename"))->text(), inHome);
        ASSERT_EQ(questions.seen.size(), 1);
        EXPECT_EQ(questions.seen[0].text,
                  QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(inHome));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(ReadFileBytes(inHome), QByteArray("vecchio"));
        // Yes replaces it.
        questions.setNextAnswer(QMessageBox::Yes);
        pressPrint(d);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(questions.seen.size(), 2);
    EXPECT_EQ(listPagesOf(list, inHome), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(ReadFileBytes(inWorking), QByteArray("della cartella di lavoro"));

    // One that the home folder cannot take is refused under its whole name.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("cartella.pdf")));
    services.onNextModal([&](QDialog* d) { printRefusedThenCancel(d, QStringLiteral("cartella.pdf")); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Cancelled);
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].text,
              Printing::FileNotWrittenMessage(home.filePath(QStringLiteral("cartella.pdf"))));
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("lista.pdf")});
}

// Every name the system allows can be printed to: 255 bytes, new, and then
// existing, asked about and replaced. The user's file under the name
// followed by ".tmp" stays as it was.
TEST_F(SystemPrinting, ANameOfTheLongestLengthIsPrintedToAndTheUsersFilesBesideItStay)
{
    const Report list = listOf200();
    QTemporaryDir dir;
    const QString longest = dir.filePath(QString(251, u'n') + QStringLiteral(".pdf"));
    ASSERT_EQ(QFile::encodeName(QFileInfo(longest).fileName()).size(), 255);
    const QString users = dir.filePath(QStringLiteral("lista.pdf.tmp"));
    WriteFileBytes(users, "mio");
    QtBoxAnswerer questions;
    services.onNextModal([&](QDialog* d) { printToPdf(d, longest, {}); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_TRUE(questions.seen.isEmpty());
    EXPECT_EQ(listPagesOf(list, longest), std::vector<int>({1, 2, 3, 4}));

    questions.setNextAnswer(QMessageBox::Yes);
    services.onNextModal([&](QDialog* d) { printToPdf(d, longest, range(2, 3)); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(questions.seen.size(), 1);
    EXPECT_EQ(listPagesOf(list, longest), std::vector<int>({2, 3}));

    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, {}); });
    EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(listPagesOf(list, pdf), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(ReadFileBytes(users), QByteArray("mio"));
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({QStringLiteral("lista.pdf"), QStringLiteral("lista.pdf.tmp"), QFileInfo(longest).fileName()}));
}

namespace {

// The first numbered line ("RIGA" and five digits) of each page of a PDF.
QStringList firstNumberedLines(const QString& pdf)
{
    static const QRegularExpression numbered(QStringLiteral("RIGA \\d{5}"));
    QStringList found;
    for (const QString& page : PdfPages(pdf))
        found << numbered.match(page).captured();
    return found;
}

} // namespace

// A long list printed to a file through the print dialog goes into the file
// page by page while the pages are painted, the old file staying in its place
// until the new one is complete, and its page contents deflated as Qt's
// writer writes them. The pages read back whole and in their order, and so
// does a range of them printed last page first.
TEST_F(SystemPrinting, ALongListPrintedToAFileGoesInPageByPageCompressed)
{
    const QString title = QStringLiteral("Riepilogo beneficiari ed esecutori");
    QStringList lines;
    for (int i = 1; i <= 5000; ++i)
        lines << QStringLiteral("RIGA %1  %2 MARIO  VIA GARIBALDI %3  CAP %4  Tel. 06 %5")
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .arg(QStringList({QStringLiteral("ROSSI"), QStringLiteral("BIANCHI"), QStringLiteral("VERDI")})
                              .at(i % 3))
                     .arg(i % 97)
                     .arg(10000 + i * 7 % 89999)
                     .arg(i * 7919 % 10000000);
    Report list = ListReport(QStringLiteral("Riepilogo schede"));
    FillListReport(list, title, lines);
    list.Prepare();
    const int pages = list.Prepared().PageCount();
    ASSERT_GE(pages, 90);
    QStringList firstLines;
    for (int i = 0; i < pages; ++i)
        firstLines << list.Prepared().Page(i).FindMemo(QStringLiteral("txtRiepilogo"))->lines.value(0).left(10);

    // The old file, which the dialog asks about before replacing it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    WriteFileBytes(pdf, "vecchio");
    QtBoxAnswerer replace;
    replace.setNextAnswer(QMessageBox::Yes);
    replace.setNextAnswer(QMessageBox::Yes);
    std::vector<qint64> growing;
    bool oldKept = true;
    {
        const SeamGuard painted(&SetPagePaintedHookForTests, [&](int) {
            // The file being written: the program's temporary file beside the old one.
            const QStringList temporaries = ReplacementTemporariesIn(dir.path());
            growing.push_back(temporaries.size() == 1 ? QFileInfo(dir.filePath(temporaries.first())).size() : -1);
            oldKept = oldKept && ReadFileBytes(pdf) == "vecchio";
        });
        services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, {}); });
        Printing::PrintList(nullptr, QStringLiteral("Riepilogo schede"), title, lines);
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
    ASSERT_EQ(growing.size(), size_t(pages));
    EXPECT_TRUE(oldKept);
    EXPECT_EQ(std::count(growing.begin(), growing.end(), -1), 0) << "no single temporary file while printing";
    EXPECT_TRUE(std::is_sorted(growing.begin(), growing.end()));
    const qint64 complete = QFileInfo(pdf).size();
    EXPECT_GT(growing[size_t(pages) / 2], 0);
    EXPECT_GT(growing.back(), growing[size_t(pages) / 2]);
    EXPECT_GT(growing.back(), complete / 2) << "the pages went into the file only at the end";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("lista.pdf")});

    const PdfStreamCounts streams = CountPdfStreams(ReadFileBytes(pdf));
    EXPECT_EQ(streams.contents, pages);
    EXPECT_EQ(streams.deflatedContents, streams.contents);
    const QStringList text = PdfPages(pdf);
    ASSERT_EQ(text.size(), pages);
    EXPECT_TRUE(text.first().contains(title));
    EXPECT_TRUE(text.first().simplified().contains(lines.first().simplified())) << text.first().toStdString();
    EXPECT_TRUE(text.last().simplified().contains(lines.last().simplified())) << text.last().toStdString();
    EXPECT_TRUE(text.last().contains(QStringLiteral("Stampa eseguita in data")));
    EXPECT_EQ(firstNumberedLines(pdf), firstLines);

    services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, both(range(2, pages - 1), lastPageFirst())); });
    Printing::PrintList(nullptr, QStringLiteral("Riepilogo schede"), title, lines);
    QStringList reversed = firstLines.mid(1, pages - 2);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(firstNumberedLines(pdf), reversed);
    EXPECT_EQ(CountPdfStreams(ReadFileBytes(pdf)).deflatedContents, pages - 2);
    EXPECT_EQ(replace.seen.size(), 2) << "the old file was replaced without the question";
}

namespace {

// The printers of the print system that do not print, as the user meets them.
const struct {
    const char* what;
    FaultyPrinter::Fault fault;
} kPrintersThatFail[] = {
    {"a printer that cannot be painted on", FaultyPrinter::Fault::CannotBegin},
    {"a printer that ends in its error state", FaultyPrinter::Fault::EndsInError},
    {"a printer whose end fails", FaultyPrinter::Fault::EndFails},
};

const QString kPrinterName = QStringLiteral("Ufficio");

// The print dialog left as the user leaves it who chose a printer of the
// print system and pressed Print.
void printOnThePrinter(QDialog* d)
{
    ASSERT_NE(qobject_cast<QPrintDialog*>(d), nullptr);
    d->setResult(QDialog::Accepted);
}

// The print service makes its printers as given.
class PrintersMade {
public:
    explicit PrintersMade(FaultyPrinter::Fault fault)
    {
        Printing::SetPrinterForTests([this, fault] {
            return std::unique_ptr<QPrinter>(std::make_unique<FaultyPrinter>(fault, kPrinterName, pages));
        });
    }
    ~PrintersMade() { Printing::SetPrinterForTests(nullptr); }
    PrintersMade(const PrintersMade&) = delete;
    PrintersMade& operator=(const PrintersMade&) = delete;
    int pages = 0; // painted on the last printer made
};

} // namespace

// A printer that does not print is said, in the words used for a file that
// cannot be written, and the print is a failure; one that prints gets every
// page and no word.
TEST_F(SystemPrinting, APrinterThatDoesNotPrintIsSaid)
{
    const Report list = listOf200();
    {
        PrintersMade made(FaultyPrinter::Fault::None);
        services.onNextModal([&](QDialog* d) { printOnThePrinter(d); });
        EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Printed);
        EXPECT_TRUE(services.dialogs.shown.isEmpty());
        EXPECT_EQ(made.pages, 4);
    }
    for (const auto& row : kPrintersThatFail) {
        SCOPED_TRACE(row.what);
        services.dialogs.shown.clear();
        PrintersMade made(row.fault);
        services.onNextModal([&](QDialog* d) { printOnThePrinter(d); });
        EXPECT_EQ(Printing::Print(list, nullptr), PrintOutcome::Failed);
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Error);
        EXPECT_EQ(services.dialogs.shown[0].text,
                  QStringLiteral("Attenzione: non è possibile stampare sulla stampante Ufficio."));
    }
}

// The preview's Print on a printer that does not print says so and keeps
// the preview open for another try.
TEST_F(SystemPrinting, ThePreviewStaysOpenWhenItsPrinterDoesNotPrint)
{
    const Report list = listOf200();
    PrintersMade made(FaultyPrinter::Fault::EndsInError);
    services.onNextModal([&](QDialog* preview) {
        QAction* print = nullptr;
        for (QAction* a : preview->findChild<QToolBar*>()->actions())
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                print = a;
        ASSERT_NE(print, nullptr);
        services.onNextModal([](QDialog* d) { printOnThePrinter(d); });
        print->trigger();
        EXPECT_TRUE(preview->isVisible());
        preview->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
    });
    Printing::Preview(list, nullptr);
    ASSERT_EQ(services.dialogs.shown.size(), 1);
    EXPECT_EQ(services.dialogs.shown[0].text, Printing::PrinterFailedMessage(kPrinterName));
}

// A slip printed on a printer that does not print: the message, and the
// printing window stays for another try, in every print action of both
// windows; "Annulla" still closes it. On a printer that prints, it closes.
TEST_F(PrintingWindow, APrinterThatDoesNotPrintLeavesTheWindowOpen)
{
    Printing::SetBackendForTests(nullptr);
    const auto tryIn = [&]<typename W>(const char* action, FaultyPrinter::Fault fault) {
        PrintersMade made(fault);
        bool keptOpen = false;
        open<W>([&](W* w) {
            services.onNextModal([](QDialog* d) { printOnThePrinter(d); });
            click(w, action);
            keptOpen = w->isVisible();
            if (keptOpen) {
                click(w, "btnAnnulla");
                EXPECT_FALSE(w->isVisible());
            }
        });
        return keptOpen;
    };
    const QString failed = QStringLiteral("error:") + Printing::PrinterFailedMessage(kPrinterName);
    for (const auto& row : kPrintersThatFail) {
        SCOPED_TRACE(row.what);
        for (const char* action : {"btnStampa", "btnFoglioA4"}) {
            services.dialogs.shown.clear();
            EXPECT_TRUE(tryIn.template operator()<TfrmStampaBolBis>(action, row.fault)) << action;
            EXPECT_EQ(messages(), QStringList{failed}) << action;
        }
        services.dialogs.shown.clear();
        EXPECT_TRUE(tryIn.template operator()<TfrmStampaBolTer>("btnStampa", row.fault));
        EXPECT_EQ(messages(), QStringList{failed});
    }
    services.dialogs.shown.clear();
    EXPECT_FALSE(tryIn.template operator()<TfrmStampaBolBis>("btnStampa", FaultyPrinter::Fault::None));
    EXPECT_FALSE(tryIn.template operator()<TfrmStampaBolTer>("btnStampa", FaultyPrinter::Fault::None));
    EXPECT_TRUE(messages().isEmpty());
}

// A print action whose file cannot be written (here the disk is full) has
// been told to the user; the window stays open for another try, and
// "Annulla" still closes it.
TEST_F(PrintingWindow, APrintThatFailsLeavesTheWindowOpen)
{
    Printing::SetBackendForTests(nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    for (const char* action : {"btnStampa", "btnFoglioA4"}) {
        open<TfrmStampaBolBis>([&](TfrmStampaBolBis* w) {
            services.onNextModal([&](QDialog* d) { printToPdf(d, pdf, {}); });
            {
                const FaultHookScope full(
                    [](fileio::Step step, const QString&, qint64) -> std::optional<fileio::Fault> {
                        if (step == fileio::Step::Write)
                            return fileio::Fault{ENOSPC};
                        return std::nullopt;
                    });
                click(w, action);
            }
            EXPECT_TRUE(w->isVisible()) << action;
            click(w, "btnAnnulla");
            EXPECT_FALSE(w->isVisible()) << action;
        });
    }
    const QString failed = QStringLiteral("error:") + Printing::FileNotWrittenMessage(pdf);
    EXPECT_EQ(messages(), QStringList({failed, failed}));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}
