#include "slips/bollettino.h"

#include "app/allegacartella.h"
#include "app/avvio.h"
#include "app/forms.h"
#include "app/guida.h"
#include "app/helptexts.h"
#include "platform/errors.h"
#include "platform/formats.h"
#include "platform/clock.h"
#include "platform/record.h"
#include "platform/services/dialogs.h"
#include "platform/services/modal.h"
#include "platform/text.h"
#include "printing/slipvalues.h"
#include "printing/stampabolbis.h"
#include "printing/stampabolter.h"
#include "slips/schedabollettino.h"
#include "widgets/hooks.h"
#include "widgets/link.h"
#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kCaption = QStringLiteral(" Versalio - Compilazione e stampa bollettini postali");
const QString kAccessText = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                           "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                           "installazione del programma.");
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QColor kDarkBlue(0x3D, 0x3D, 0xDA);

// The hint line's texts, by control.
const struct {
    const char* control;
    const char* hint;
} kHints[] = {
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdAllega", "Allega file alla scheda corrente."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdStampaCH8_Bis", "Stampa il bollettino postale Mod. CH8 Bis."},
    {"cmdStampaCH8_Ter", "Stampa il bollettino postale Mod. CH8 Ter."},
    {"cmdDaSaldare", "Visualizza l'elenco dei bollettini non saldati."},
    {"cmdScaduti", "Visualizza l'elenco dei bollettini scaduti e non ancora saldati."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"impIntestatario", "Importa i dati dell'intestatario dall'archivio anagrafico."},
    {"impEsecutore", "Importa i dati dell'esecutore dall'archivio anagrafico."},
    {"chkSaldato", "Annota che il bollettino è stato saldato."},
};

// The controls over which the hint line empties.
const char* const kHintClearers[] = {
    "frmBollettino", "panContainer", "shpContainer", "shpSezione01", "shpSezione02", "bkgSaldato",
    "shpFrecce",     "panControlli", "bkgLogo",      "lblPosizione", "imgDecoro",    "icoPoste01",
    "icoPoste02",    "icoPoste03",   "icoPoste04",   "icoPoste05",   "icoBollettino",
};

bool isReturn(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Digit-only fields let through digits, Backspace, Delete and the left and
// right arrows; every other key, modifiers or not, is swallowed.
bool digitKeyPasses(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        break;
    }
    const QString t = k->text();
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

// The edits' maximum lengths bind only typing: text the program puts into a
// field (a card picked from the address book, say) is never cut.
bool exceedsTypingLimit(const QLineEdit* edit, const QKeyEvent* k, int limit)
{
    if (limit <= 0 || k->text().isEmpty() || !k->text().at(0).isPrint() || k->modifiers() & Qt::ControlModifier)
        return false;
    return edit->text().size() - edit->selectedText().size() + k->text().size() > limit;
}

void setUpperKeepingCaret(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(qMin(caret, int(text.size())));
}

} // namespace

TfrmBollettino::TfrmBollettino() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmBollettino"));
    SetProgramFormatSettings();
    setWindowTitle(kCaption);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    Ui::SetGradient(this, QColor(0xA5, 0xBC, 0xD2), Qt::white);

    QWidget* stage = Ui::CenteredPanel(this, 995, 692, QStringLiteral("panStage"));
    panAvvio = new QWidget(stage);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 995, 692);
    panContainer = new QWidget(stage);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 0, 995, 692);

    buildYearPanel();
    buildSlipPanel();
    buildCommands();

    // Every control reports mouse moves, so the hint line can follow the mouse.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    panContainer->hide();
    SetSlipValuesReader([this] {
        SlipValues v;
        v.impLettere = txtImpLettere->text();
        v.centLettere = txtCentLettere->text();
        v.importo = txtImporto->text();
        v.cents = txtCents->text();
        v.ccp = txtCCP->text();
        v.intestatario = txtIntestatario->text();
        v.indirizzoInt = txtIndirizzoInt->text();
        v.causale01 = txtCausale01->text();
        v.causale02 = txtCausale02->text();
        v.esecutore = txtEsecutore->text();
        v.indirizzoRes = txtIndirizzoRes->text();
        v.capRes = txtCapRes->text();
        v.comuneRes = txtComuneRes->text();
        return v;
    });
}

void TfrmBollettino::buildYearPanel()
{
    QWidget* p = panAvvio;
    Ui::Rect(p, QStringLiteral("shpAvvio"), 0, 0, 995, 692, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgTitoloAnno"), QStringLiteral(":/art/slip/anno_titolo.svg"), 17, 16, 961, 85);
    new Picture(p, QStringLiteral("imgBollettinoAnno"), QStringLiteral(":/art/slip/anno_bollettino.svg"), 17, 130, 560,
                420);
    new Picture(p, QStringLiteral("imgApri"), QStringLiteral(":/art/slip/anno_apri.svg"), 620, 200, 300, 30);
    Ui::Rect(p, QStringLiteral("shpAnno"), 620, 240, 340, 130, QColor(0xE8, 0xEF, 0xF7), Qt::white,
             QColor(0xA5, 0xBC, 0xD2));
    Ui::FitWidth(Ui::Label(p, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."), 636,
                           258, Ui::Verdana(12)),
                 310);
    txtAnno = Ui::Edit(p, QStringLiteral("txtAnno"), 636, 300, 129, 34, Ui::Verdana(28, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    btnApri = Ui::Button(p, QStringLiteral("btnApri"), QStringLiteral("Apri"), 780, 300, 100, 34, Ui::Verdana(12, true));
    connect(btnApri, &QPushButton::clicked, this, &TfrmBollettino::btnApriClick);
    rows_.push_back(FieldRow{txtAnno, btnApri, nullptr, 4, true, KeyUpAction::None});

    auto* guida = new Picture(p, QStringLiteral("imgGuida"), QStringLiteral(":/art/slip/guida.svg"), 17, 650, 29, 28, true);
    auto* esci = new Picture(p, QStringLiteral("imgEsci"), QStringLiteral(":/art/slip/esci.svg"), 960, 660, 17, 18, true);
    connect(guida, &Picture::clicked, this, &TfrmBollettino::cmdGuidaClick);
    connect(esci, &Picture::clicked, this, &TfrmBollettino::cmdEsciClick);
    lblFile = Ui::Hidden(p, QStringLiteral("lblFile"));
}

QLineEdit* TfrmBollettino::field(const char* name, int x, int y, int width, Qt::Alignment align)
{
    QLineEdit* e = Ui::Edit(panContainer, QLatin1String(name), x, y, width, 22, Ui::Verdana(12, true));
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

void TfrmBollettino::buildSlipPanel()
{
    QWidget* p = panContainer;
    const QFont tahoma = Ui::Font(QStringLiteral("Tahoma"), 10);
    Ui::Rect(p, QStringLiteral("shpContainer"), 0, 0, 995, 692, QColor(0xF4, 0xF6, 0xFA), QColor(0xF4, 0xF6, 0xFA));
    Ui::Rect(p, QStringLiteral("shpSezione01"), 16, 16, 777, 489, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    Ui::Rect(p, QStringLiteral("shpSezione02"), 16, 512, 777, 121, QColor(0x70, 0x80, 0x90), Qt::white);

    new Picture(p, QStringLiteral("icoPoste01"), QStringLiteral(":/art/slip/form_titolo.svg"), 24, 22, 300, 30);
    new Picture(p, QStringLiteral("icoPoste02"), QStringLiteral(":/art/slip/form_marchio.svg"), 665, 22, 120, 30);
    new Picture(p, QStringLiteral("icoPoste03"), QStringLiteral(":/art/slip/form_serie.svg"), 32, 120, 100, 22);
    new Picture(p, QStringLiteral("imgEuro"), QStringLiteral(":/art/slip/euro_cc.svg"), 22, 64, 120, 22);
    new Picture(p, QStringLiteral("imgDiEuro"), QStringLiteral(":/art/slip/di_euro.svg"), 552, 64, 60, 22);

    Ui::Rect(p, QStringLiteral("bkgLogo"), 32, 164, 289, 325, Qt::white, Qt::white, QColor(0xA5, 0xBC, 0xD2));
    new Picture(p, QStringLiteral("icoPoste04"), QStringLiteral(":/art/slip/box_titolo.svg"), 40, 172, 273, 60);
    new Picture(p, QStringLiteral("icoBollettino"), QStringLiteral(":/art/slip/box_bollettino.svg"), 40, 240, 273, 180);
    new Picture(p, QStringLiteral("icoPoste05"), QStringLiteral(":/art/slip/box_logo.svg"), 40, 424, 273, 60);

    txtCCP = field("txtCCP", 144, 64, 170, Qt::AlignHCenter);
    txtImporto = field("txtImporto", 616, 64, 110, Qt::AlignRight);
    Ui::Label(p, QStringLiteral("lblScritta01"), QStringLiteral(","), 731, 68, Ui::Verdana(12, true));
    txtCents = field("txtCents", 744, 64, 33, Qt::AlignHCenter);
    txtCents->setText(QStringLiteral("00"));
    Ui::Label(p, QStringLiteral("lblScritta02"), QStringLiteral("Importo in lettere:"), 144, 100, Ui::Verdana(12));
    txtImpLettere = field("txtImpLettere", 144, 120, 582, Qt::AlignRight);
    Ui::Label(p, QStringLiteral("lblScritta23"), QStringLiteral("/"), 729, 124, Ui::Verdana(12, true));
    txtCentLettere = field("txtCentLettere", 744, 120, 33, Qt::AlignHCenter);
    txtCentLettere->setText(QStringLiteral("00"));
    for (QLineEdit* e : {txtImpLettere, txtCentLettere}) {
        e->setReadOnly(true);
        Ui::SetTextColor(e, Qt::gray);
    }

    Ui::Label(p, QStringLiteral("lblScritta09"), QStringLiteral("INTESTATO A:"), 344, 165, tahoma);
    txtIntestatario = field("txtIntestatario", 344, 186, 433);
    txtIndirizzoInt = field("txtIndirizzoInt", 344, 218, 433);
    QFont causale = Ui::Font(QStringLiteral("Tahoma"), 10, true);
    Ui::Label(p, QStringLiteral("lblScritta13"), QStringLiteral("CAUSALE:"), 344, 255, causale, QColor(0xDC, 0x14, 0x3C));
    txtCausale01 = field("txtCausale01", 344, 276, 433);
    txtCausale02 = field("txtCausale02", 344, 308, 433);
    Ui::Label(p, QStringLiteral("lblScritta10"), QStringLiteral("ESEGUITO DA:"), 344, 351, tahoma);
    txtEsecutore = field("txtEsecutore", 344, 372, 433);
    Ui::Label(p, QStringLiteral("lblScritta15"), QStringLiteral("VIA - PIAZZA:"), 344, 397, tahoma);
    txtIndirizzoRes = field("txtIndirizzoRes", 344, 418, 433);
    Ui::Label(p, QStringLiteral("lblScritta18"), QStringLiteral("CAP:"), 344, 443, tahoma);
    txtCapRes = field("txtCapRes", 344, 464, 73, Qt::AlignHCenter);
    Ui::Label(p, QStringLiteral("lblScritta17"), QStringLiteral("LOCALITA':"), 432, 443, tahoma);
    txtComuneRes = field("txtComuneRes", 432, 464, 345);

    Ui::Label(p, QStringLiteral("lblScritta19"), QStringLiteral("Data scadenza:"), 32, 527, Ui::Verdana(12));
    txtDataScade = field("txtDataScade", 32, 548, 153, Qt::AlignHCenter);
    Ui::Label(p, QStringLiteral("lblScritta20"), QStringLiteral("Data versamento:"), 200, 527, Ui::Verdana(12));
    txtDataPaga = field("txtDataPaga", 200, 548, 153, Qt::AlignHCenter);
    Ui::Label(p, QStringLiteral("lblScritta21"), QStringLiteral("Estremi timbro Ufficio Postale:"), 368, 527,
              Ui::Verdana(12));
    txtTimbro = field("txtTimbro", 368, 548, 412);
    Ui::Label(p, QStringLiteral("lblScritta22"), QStringLiteral("Note:"), 32, 599, Ui::Verdana(12));
    txtNote = field("txtNote", 82, 596, 545);

    Ui::Rect(p, QStringLiteral("bkgSaldato"), 660, 583, 30, 30, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgSaldato"), QStringLiteral(":/art/slip/saldato.svg"), 663, 586, 24, 24);
    chkSaldato = new QCheckBox(QStringLiteral("Saldato"), p);
    chkSaldato->setObjectName(QStringLiteral("chkSaldato"));
    chkSaldato->setFont(Ui::Verdana(12, true));
    chkSaldato->setCursor(Qt::PointingHandCursor);
    chkSaldato->setGeometry(694, 587, 83, 24);

    Ui::Rect(p, QStringLiteral("shpInfo"), 16, 642, 777, 32, kDarkBlue, kDarkBlue);
    panInfo = Ui::Label(p, QStringLiteral("panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."), 22, 650,
                        Ui::Font(QStringLiteral("Tahoma"), 12), Qt::white);
    panInfo->setFixedWidth(765);

    txtIntero = Ui::Hidden(p, QStringLiteral("txtIntero"), QStringLiteral("0,00"));
    lblFile01 = Ui::Hidden(p, QStringLiteral("lblFile01"));
    lblFile02 = Ui::Hidden(p, QStringLiteral("lblFile02"));
    lblFile03 = Ui::Hidden(p, QStringLiteral("lblFile03"));
    lblDesc01 = Ui::Hidden(p, QStringLiteral("lblDesc01"));
    lblDesc02 = Ui::Hidden(p, QStringLiteral("lblDesc02"));
    lblDesc03 = Ui::Hidden(p, QStringLiteral("lblDesc03"));

    // The keyboard table of the slip's fields, in Return-chain order.
    const struct {
        QLineEdit* edit;
        const char* frame;
        int max;
        bool digits;
        KeyUpAction keyUp;
    } chain[] = {
        {txtCCP, "effCCP", 12, true, KeyUpAction::None},
        {txtImporto, "effImporto", 8, true, KeyUpAction::Words},
        {txtCents, "effCents", 2, true, KeyUpAction::CentsWords},
        {txtIntestatario, "effIntestatario", 34, false, KeyUpAction::Upper},
        {txtIndirizzoInt, "effIndirizzoInt", 34, false, KeyUpAction::Upper},
        {txtCausale01, "effCausale01", 250, false, KeyUpAction::None},
        {txtCausale02, "effCausale02", 250, false, KeyUpAction::None},
        {txtEsecutore, "effEsecutore", 23, false, KeyUpAction::Upper},
        {txtIndirizzoRes, "effIndirizzoRes", 23, false, KeyUpAction::Upper},
        {txtCapRes, "effCapRes", 5, false, KeyUpAction::TrimUpper},
        {txtComuneRes, "effComuneRes", 17, false, KeyUpAction::Upper},
        {txtDataScade, "effDataScade", 10, false, KeyUpAction::None},
        {txtDataPaga, "effDataPaga", 10, false, KeyUpAction::None},
        {txtTimbro, "effTimbro", 250, false, KeyUpAction::None},
        {txtNote, "effNote", 250, false, KeyUpAction::None},
    };
    const int n = int(std::size(chain));
    for (int i = 0; i < n; ++i) {
        QWidget* frame = Ui::FocusFrame(p, QLatin1String(chain[i].frame), chain[i].edit);
        rows_.push_back(FieldRow{chain[i].edit, chain[(i + 1) % n].edit, frame, chain[i].max, chain[i].digits,
                                 chain[i].keyUp});
    }
    for (const FieldRow& row : rows_)
        wireField(row);

    QWidget* order[] = {txtCCP,          txtImporto,   txtCents,  txtImpLettere, txtCentLettere, txtIntestatario,
                        txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore, txtIndirizzoRes, txtCapRes,
                        txtComuneRes,    txtDataScade, txtDataPaga, txtTimbro,     txtNote,        chkSaldato};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TfrmBollettino::buildCommands()
{
    QWidget* p = panContainer;
    Ui::Rect(p, QStringLiteral("panControlli"), 801, 16, 186, 617, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    const struct {
        const char* name;
        const char* art;
        void (TfrmBollettino::*click)();
    } commands[] = {
        {"cmdNuovo", "cmd_nuovo", &TfrmBollettino::cmdNuovoClick},
        {"cmdDuplica", "cmd_duplica", &TfrmBollettino::cmdDuplicaClick},
        {"cmdSalva", "cmd_salva", &TfrmBollettino::cmdSalvaClick},
        {"cmdAllega", "cmd_allega", &TfrmBollettino::cmdAllegaClick},
        // The search, the two lists and the export are not part of this build.
        {"cmdTrova", "cmd_trova", nullptr},
        {"cmdStampaCH8_Bis", "cmd_stampa_bis", &TfrmBollettino::cmdStampaCH8_BisClick},
        {"cmdStampaCH8_Ter", "cmd_stampa_ter", &TfrmBollettino::cmdStampaCH8_TerClick},
        {"cmdDaSaldare", "cmd_dasaldare", nullptr},
        {"cmdScaduti", "cmd_scaduti", nullptr},
        {"cmdEsporta", "cmd_esporta", nullptr},
        {"cmdGuida", "cmd_guida", &TfrmBollettino::cmdGuidaClick},
        {"cmdEsci", "cmd_esci", &TfrmBollettino::cmdEsciClick},
    };
    int y = 28;
    for (const auto& c : commands) {
        auto* b = new Picture(p, QLatin1String(c.name), QStringLiteral(":/art/slip/%1.svg").arg(QLatin1String(c.art)),
                              820, y, 148, 32, true);
        if (c.click)
            connect(b, &Picture::clicked, this, c.click);
        else
            b->setUnavailable(true);
        y += 40;
    }
    new Picture(p, QStringLiteral("imgDecoro"), QStringLiteral(":/art/slip/decoro.svg"), 820, y + 8, 148, 120);

    Ui::Rect(p, QStringLiteral("shpFrecce"), 801, 642, 186, 32, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    const struct {
        const char* name;
        const char* art;
        int x;
        void (TfrmBollettino::*click)();
    } nav[] = {
        {"cmdPrimo", "nav_primo", 805, &TfrmBollettino::cmdPrimoClick},
        {"cmdIndietro", "nav_indietro", 831, &TfrmBollettino::cmdIndietroClick},
        {"cmdAvanti", "nav_avanti", 935, &TfrmBollettino::cmdAvantiClick},
        {"cmdUltimo", "nav_ultimo", 961, &TfrmBollettino::cmdUltimoClick},
    };
    for (const auto& b : nav) {
        auto* pic = new Picture(p, QLatin1String(b.name), QStringLiteral(":/art/slip/%1.svg").arg(QLatin1String(b.art)),
                                b.x, 646, 24, 24, true);
        connect(pic, &Picture::clicked, this, b.click);
    }
    lblPosizione = new QLabel(p);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(Ui::Verdana(12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(853, 646, 82, 24);

    auto* intestatario = new Picture(p, QStringLiteral("impIntestatario"), QStringLiteral(":/art/slip/importa.svg"), 750,
                                     154, 27, 27, true);
    auto* esecutore = new Picture(p, QStringLiteral("impEsecutore"), QStringLiteral(":/art/slip/importa.svg"), 750, 340,
                                  27, 27, true);
    // The address-book picker is not part of this build.
    intestatario->setUnavailable(true);
    esecutore->setUnavailable(true);
}

void TfrmBollettino::wireField(const FieldRow& row)
{
    Hooks& h = Hooks::Of(row.edit);
    h.keyDown = [this, row](QKeyEvent* k) { return fieldKeyDown(row, k); };
    if (row.keyUp != KeyUpAction::None)
        h.keyUp = [this, row](QKeyEvent*) { fieldKeyUp(row); };
    if (row.frame) {
        QWidget* frame = row.frame;
        h.enter = [frame] { frame->show(); };
        h.exit = row.edit == txtCents ? std::function<void()>([this] { txtCentsExit(); })
                                      : std::function<void()>([frame] { frame->hide(); });
    }
}

bool TfrmBollettino::fieldKeyDown(const FieldRow& row, QKeyEvent* k)
{
    if (isReturn(k)) {
        // As if tabbing: the next field's text is selected, so typing replaces it.
        row.next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (row.digitsOnly && !digitKeyPasses(k))
        return true;
    return exceedsTypingLimit(row.edit, k, row.maxTyped);
}

void TfrmBollettino::fieldKeyUp(const FieldRow& row)
{
    switch (row.keyUp) {
    case KeyUpAction::None:
        break;
    case KeyUpAction::Words:
        txtImpLettere->setText(AmountInWords(txtImporto->text()));
        break;
    case KeyUpAction::CentsWords:
        txtCentLettere->setText(Trim(txtCents->text()).isEmpty() ? QString() : txtCents->text());
        break;
    case KeyUpAction::Upper:
        setUpperKeepingCaret(row.edit, AsciiUpper(row.edit->text()));
        break;
    case KeyUpAction::TrimUpper:
        setUpperKeepingCaret(row.edit, Trim(AsciiUpper(row.edit->text())));
        break;
    }
}

void TfrmBollettino::txtCentsExit()
{
    for (const FieldRow& row : rows_)
        if (row.edit == txtCents)
            row.frame->hide();
    const QString cents = txtCents->text();
    if (Trim(cents).isEmpty() || cents.size() == 1) {
        txtCents->setText(CompleteCents(cents));
        txtCentLettere->setText(txtCents->text());
    }
}

void TfrmBollettino::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    setWindowTitle(kCaption);
    panAvvio->show();
    panContainer->hide();
    txtAnno->setText(Today().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus();
    subNuovoRecord();
}

void TfrmBollettino::closeEvent(QCloseEvent* event)
{
    frmAvvio->show();
    event->accept();
}

void TfrmBollettino::subNuovoRecord()
{
    txtImporto->clear();
    txtImpLettere->clear();
    txtCents->setText(QStringLiteral("00"));
    txtCentLettere->setText(QStringLiteral("00"));
    txtIntero->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : {txtCCP, txtIntestatario, txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore,
                         txtIndirizzoRes, txtCapRes, txtComuneRes, txtDataScade, txtDataPaga, txtTimbro, txtNote})
        e->clear();
    chkSaldato->setChecked(false);
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblPosizione})
        l->clear();
    // While the year panel is shown the focus stays in the year field.
    if (panContainer->isVisibleTo(this))
        txtCCP->setFocus();
}

void TfrmBollettino::btnApriClick()
{
    if (txtAnno->text().size() != 4) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        txtAnno->setFocus();
        return;
    }
    lblFile->setText(SlipArchivePath(txtAnno->text()));
    setWindowTitle(kCaption + QStringLiteral(" anno ") + Trim(txtAnno->text()));
    panAvvio->hide();
    panContainer->show();
    subNuovoRecord();
}

void TfrmBollettino::cmdNuovoClick()
{
    subNuovoRecord();
}

namespace {
struct Transfer {
    SlipField field;
    QLineEdit* TfrmBollettino::*edit;
};
// The record fields that are plain edits of the window, in record order.
const Transfer kEditFields[] = {
    {SlipField::Importo, &TfrmBollettino::txtImporto},
    {SlipField::Cents, &TfrmBollettino::txtCents},
    {SlipField::ImpLettere, &TfrmBollettino::txtImpLettere},
    {SlipField::CentLettere, &TfrmBollettino::txtCentLettere},
    {SlipField::CCP, &TfrmBollettino::txtCCP},
    {SlipField::Intestatario, &TfrmBollettino::txtIntestatario},
    {SlipField::IndirizzoInt, &TfrmBollettino::txtIndirizzoInt},
    {SlipField::Causale01, &TfrmBollettino::txtCausale01},
    {SlipField::Causale02, &TfrmBollettino::txtCausale02},
    {SlipField::Esecutore, &TfrmBollettino::txtEsecutore},
    {SlipField::IndirizzoRes, &TfrmBollettino::txtIndirizzoRes},
    {SlipField::CapRes, &TfrmBollettino::txtCapRes},
    {SlipField::ComuneRes, &TfrmBollettino::txtComuneRes},
    {SlipField::DataScade, &TfrmBollettino::txtDataScade},
    {SlipField::DataPaga, &TfrmBollettino::txtDataPaga},
    {SlipField::Timbro, &TfrmBollettino::txtTimbro},
    {SlipField::Note, &TfrmBollettino::txtNote},
};
struct LabelTransfer {
    SlipField field;
    QLabel* TfrmBollettino::*label;
};
const LabelTransfer kLabelFields[] = {
    {SlipField::Intero, &TfrmBollettino::txtIntero}, {SlipField::File01, &TfrmBollettino::lblFile01},
    {SlipField::File02, &TfrmBollettino::lblFile02}, {SlipField::File03, &TfrmBollettino::lblFile03},
    {SlipField::Desc01, &TfrmBollettino::lblDesc01}, {SlipField::Desc02, &TfrmBollettino::lblDesc02},
    {SlipField::Desc03, &TfrmBollettino::lblDesc03},
};
} // namespace

void TfrmBollettino::LoadRecord(const TSchedaBollettino& record, qint64 n)
{
    for (const Transfer& t : kEditFields)
        (this->*t.edit)->setText(Trim(record.Get(t.field)));
    for (const LabelTransfer& t : kLabelFields)
        (this->*t.label)->setText(Trim(record.Get(t.field)));
    if (const std::optional<bool> paid = FlagFromText(record.Get(SlipField::Saldato)))
        chkSaldato->setChecked(*paid);
    lblPosizione->setText(QString::number(n));
}

TSchedaBollettino TfrmBollettino::BuildRecord() const
{
    TSchedaBollettino record;
    for (const Transfer& t : kEditFields)
        record.Set(t.field, (this->*t.edit)->text());
    for (const LabelTransfer& t : kLabelFields)
        record.Set(t.field, (this->*t.label)->text());
    record.Set(SlipField::Saldato, FlagText(chkSaldato->isChecked()));
    return record;
}

void TfrmBollettino::cmdSalvaClick()
{
    if (Trim(txtImporto->text()).isEmpty())
        txtImporto->setText(QStringLiteral("0"));
    const QString cents = CompleteCents(txtCents->text());
    if (cents != txtCents->text()) {
        txtCents->setText(cents);
        txtCentLettere->setText(cents);
    }
    txtIntero->setText(Trim(txtImporto->text()) + QLatin1Char(',') + Trim(txtCents->text()));

    const struct {
        QLineEdit* edit;
        const char* message;
    } required[] = {
        {txtCCP, "Attenzione: per salvare la scheda è necessario indicare il numero di conto corrente postale."},
        {txtIntestatario, "Attenzione: per salvare la scheda è necessario indicare il nome dell'intestatario."},
        {txtEsecutore, "Attenzione: per salvare la scheda è necessario indicare il nome dell'esecutore."},
        {txtDataScade,
         "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del versamento."},
    };
    for (const auto& r : required)
        if (Trim(r.edit->text()).isEmpty()) {
            Dialogs::Warning(this, QString::fromUtf8(r.message));
            r.edit->setFocus();
            return;
        }
    if (!IsDate(txtDataScade->text())) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                                              "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
        txtDataScade->setFocus();
        return;
    }

    QString done;
    try {
        SlipArchive archive(lblFile->text());
        const TSchedaBollettino record = BuildRecord();
        const QString position = Trim(lblPosizione->text());
        if (!position.isEmpty()) {
            archive.Overwrite(position.toLongLong(), record);
            archive.Close();
            done = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
        } else {
            const qint64 n = archive.Append(record);
            archive.Close();
            lblPosizione->setText(QString::number(n));
            done = QStringLiteral("La scheda corrente è stata inserita in archivio.");
        }
    } catch (const std::exception&) {
        Dialogs::Warning(this, kAccessText);
        return;
    }
    Dialogs::Information(this, done);
}

void TfrmBollettino::navigate(Navigation command)
{
    // On slip 1 "previous" does nothing, not even open the archive.
    if (command == Navigation::Previous && Trim(lblPosizione->text()) == QLatin1String("1"))
        return;
    try {
        SlipArchive archive(lblFile->text());
        const NavigationStep step = Navigate(command, lblPosizione->text(), archive.Count());
        if (step.emptyArchive) {
            archive.Close();
            if (command == Navigation::Next)
                lblPosizione->clear();
            Dialogs::Information(this, kEmptyArchive);
            return;
        }
        if (step.load) {
            const TSchedaBollettino record = archive.Read(*step.load);
            archive.Close();
            LoadRecord(record, *step.load);
            return;
        }
        archive.Close();
    } catch (const std::exception&) {
        Dialogs::Error(this, kAccessText);
    }
}

void TfrmBollettino::cmdPrimoClick()
{
    navigate(Navigation::First);
}

void TfrmBollettino::cmdIndietroClick()
{
    navigate(Navigation::Previous);
}

void TfrmBollettino::cmdAvantiClick()
{
    navigate(Navigation::Next);
}

void TfrmBollettino::cmdUltimoClick()
{
    navigate(Navigation::Last);
}

void TfrmBollettino::cmdDuplicaClick()
{
    if (Trim(lblPosizione->text()).isEmpty()) {
        Dialogs::Warning(this, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                              "questa è stata inserita in archivio."));
        return;
    }
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblPosizione})
        l->clear();
    try {
        SlipArchive archive(lblFile->text());
        archive.Close();
    } catch (const std::exception&) {
        Dialogs::Error(this, kAccessText);
        return;
    }
    txtImporto->setFocus();
    Dialogs::Information(this, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r"
                                              "\n\rAl termine premere Salva per inserire la scheda in archivio."));
}

void TfrmBollettino::cmdAllegaClick()
{
    OpenAttachments(this, QStringLiteral("bollettino"));
}

void TfrmBollettino::cmdStampaCH8_BisClick()
{
    auto* w = new TfrmStampaBolBis(this);
    RunModal(w);
    delete w;
}

void TfrmBollettino::cmdStampaCH8_TerClick()
{
    auto* w = new TfrmStampaBolTer(this);
    RunModal(w);
    delete w;
}

void TfrmBollettino::cmdGuidaClick()
{
    ShowHelp(this, kSlipHelpTitle, SlipHelpParagraphs());
}

void TfrmBollettino::cmdEsciClick()
{
    close();
}

bool TfrmBollettino::updateHint(QWidget* over)
{
    const QString name = over->objectName();
    for (const auto& h : kHints)
        if (name == QLatin1String(h.control)) {
            panInfo->setText(QString::fromUtf8(h.hint));
            return true;
        }
    for (const char* clearer : kHintClearers)
        if (name == QLatin1String(clearer)) {
            panInfo->clear();
            return true;
        }
    // Over an edit the last hint stays; other controls leave the move to
    // what lies under them.
    return qobject_cast<QLineEdit*>(over) != nullptr;
}

bool TfrmBollettino::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()
        && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
        return updateHint(static_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, event);
}
