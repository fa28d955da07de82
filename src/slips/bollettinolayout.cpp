// The slip panel's layout: the controls at their places on the two panels.
#include "slips/bollettino.h"

#include "slips/schedabollettino.h"
#include "widgets/hooks.h"
#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Fills and borders the info strip that runs under the slip, behind panInfo's white text.
const QColor kDarkBlue(0x3D, 0x3D, 0xDA);
}

// Builds the year panel on panAvvio, which must exist before this runs. The year field's row is
// pushed into rows_ here, ahead of every slip row, and it only gets its keyboard handling if this
// runs before the wiring loop in buildSlipPanel.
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
    // The label starts at Verdana 12 and FitWidth lowers its size until the sentence fits 310
    // pixels, the inner width of the shpAnno box.
    Ui::FitWidth(Ui::Label(p, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."), 636,
                           258, Ui::Verdana(12)),
                 310);
    // The year box uses a large centred font because it holds at most four typed characters.
    txtAnno = Ui::Edit(p, QStringLiteral("txtAnno"), 636, 300, 129, 34, Ui::Verdana(28, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    btnApri = Ui::Button(p, QStringLiteral("btnApri"), QStringLiteral("Apri"), 780, 300, 100, 34, Ui::Verdana(12, true));
    connect(btnApri, &QPushButton::clicked, this, &TfrmBollettino::btnApriClick);
    // Year row: Return moves the focus to btnApri, at most 4 characters can be typed, only digits
    // pass, there is no focus frame and no rewrite on key release.
    rows_.push_back(FieldRow{txtAnno, btnApri, nullptr, 4, true, KeyUpAction::None});

    // Both pictures are clickable, so each gets the pointing-hand cursor and emits clicked on a
    // left release inside it.
    auto* guida = new Picture(p, QStringLiteral("imgGuida"), QStringLiteral(":/art/slip/guida.svg"), 17, 650, 29, 28, true);
    auto* esci = new Picture(p, QStringLiteral("imgEsci"), QStringLiteral(":/art/slip/esci.svg"), 960, 660, 17, 18, true);
    connect(guida, &Picture::clicked, this, &TfrmBollettino::cmdGuidaClick);
    connect(esci, &Picture::clicked, this, &TfrmBollettino::cmdEsciClick);
    // Hidden label that keeps a value for the window's code without showing it.
    lblFile = Ui::Hidden(p, QStringLiteral("lblFile"));
}

// Every slip field is a 22-pixel-high bold Verdana 12 box on panContainer. The caller's horizontal
// alignment is combined with vertical centring, so AlignRight yields right-aligned, vertically
// centred text.
QLineEdit* TfrmBollettino::field(const char* name, int x, int y, int width, Qt::Alignment align)
{
    QLineEdit* e = Ui::Edit(panContainer, QLatin1String(name), x, y, width, 22, Ui::Verdana(12, true));
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

// Lays out the front of the slip on panContainer and its fields, then builds the keyboard table
// and wires every row collected so far. Later siblings are stacked above earlier ones, so the
// background rectangles are created before anything drawn on them.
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
    // The cents start as "00", the same text CompleteCents gives for an empty field, so a new slip
    // already shows a complete amount.
    txtCents->setText(QStringLiteral("00"));
    Ui::Label(p, QStringLiteral("lblScritta02"), QStringLiteral("Importo in lettere:"), 144, 100, Ui::Verdana(12));
    txtImpLettere = field("txtImpLettere", 144, 120, 582, Qt::AlignRight);
    Ui::Label(p, QStringLiteral("lblScritta23"), QStringLiteral("/"), 729, 124, Ui::Verdana(12, true));
    txtCentLettere = field("txtCentLettere", 744, 120, 33, Qt::AlignHCenter);
    txtCentLettere->setText(QStringLiteral("00"));
    // The amount-in-words boxes are read-only and grey. They are missing from the keyboard table,
    // so the Return chain skips them, but Tab still passes through them.
    for (QLineEdit* e : {txtImpLettere, txtCentLettere}) {
        e->setReadOnly(true);
        Ui::SetTextColor(e, Qt::gray);
    }

    Ui::Label(p, QStringLiteral("lblScritta09"), QStringLiteral("INTESTATO A:"), 344, 165, tahoma);
    txtIntestatario = field("txtIntestatario", 344, 186, 433);
    txtIndirizzoInt = field("txtIndirizzoInt", 344, 218, 433);
    // The CAUSALE label is the only one in bold and in red.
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

    // White square behind the check mark icon, which sits 3 pixels inside it on each side.
    Ui::Rect(p, QStringLiteral("bkgSaldato"), 660, 583, 30, 30, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgSaldato"), QStringLiteral(":/art/slip/saldato.svg"), 663, 586, 24, 24);
    chkSaldato = new QCheckBox(QStringLiteral("Saldato"), p);
    chkSaldato->setObjectName(QStringLiteral("chkSaldato"));
    chkSaldato->setFont(Ui::Verdana(12, true));
    chkSaldato->setCursor(Qt::PointingHandCursor);
    chkSaldato->setGeometry(694, 587, 83, 24);

    Ui::Rect(p, QStringLiteral("shpInfo"), 16, 642, 777, 32, kDarkBlue, kDarkBlue);
    // The info strip starts with the ready message for a new slip. Its fixed width of 765 keeps
    // longer messages from widening the label past the strip.
    panInfo = Ui::Label(p, QStringLiteral("panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."), 22, 650,
                        Ui::Font(QStringLiteral("Tahoma"), 12), Qt::white);
    panInfo->setFixedWidth(765);

    // Hidden labels that keep values without visible controls: txtIntero starts as "0,00", while
    // the file and description labels start empty.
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
    // With 15 rows, each row's Return target is the next one, and the last row wraps to the first:
    // for txtNote, i = 14, (14 + 1) % 15 = 0, which is txtCCP.
    const int n = int(std::size(chain));
    for (int i = 0; i < n; ++i) {
        // Each field gets its own focus frame, named by the table's eff name.
        QWidget* frame = Ui::FocusFrame(p, QLatin1String(chain[i].frame), chain[i].edit);
        rows_.push_back(FieldRow{chain[i].edit, chain[(i + 1) % n].edit, frame, chain[i].max, chain[i].digits,
                                 chain[i].keyUp});
    }
    // Wires every row in rows_ at this moment, the year row included when buildYearPanel ran
    // first. A row pushed after this loop would get no keyboard handling.
    for (const FieldRow& row : rows_)
        wireField(row);

    // The Tab order differs from the Return chain. It also visits the two read-only words fields
    // and ends on chkSaldato, so 18 widgets give 17 setTabOrder calls.
    QWidget* order[] = {txtCCP,          txtImporto,   txtCents,  txtImpLettere, txtCentLettere, txtIntestatario,
                        txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore, txtIndirizzoRes, txtCapRes,
                        txtComuneRes,    txtDataScade, txtDataPaga, txtTimbro,     txtNote,        chkSaldato};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Builds the command column beside the slip, the four navigation arrows with the position label
// between them, and the two import icons.
void TfrmBollettino::buildCommands()
{
    QWidget* p = panContainer;
    Ui::Rect(p, QStringLiteral("panControlli"), 801, 16, 186, 617, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    const struct {
        const char* name;
        const char* art;
        void (TfrmBollettino::*click)();
    } commands[] = {
        {"cmdNuovo", "comandi/nuovo", &TfrmBollettino::cmdNuovoClick},
        {"cmdDuplica", "comandi/duplica", &TfrmBollettino::cmdDuplicaClick},
        {"cmdSalva", "comandi/salva", &TfrmBollettino::cmdSalvaClick},
        {"cmdAllega", "comandi/allega", &TfrmBollettino::cmdAllegaClick},
        // The search, the two lists and the export are not part of this build.
        {"cmdTrova", "comandi/trova", nullptr},
        {"cmdStampaCH8_Bis", "slip/cmd_stampa_bis", &TfrmBollettino::cmdStampaCH8_BisClick},
        {"cmdStampaCH8_Ter", "slip/cmd_stampa_ter", &TfrmBollettino::cmdStampaCH8_TerClick},
        {"cmdDaSaldare", "slip/cmd_dasaldare", nullptr},
        {"cmdScaduti", "slip/cmd_scaduti", nullptr},
        {"cmdEsporta", "comandi/esporta", nullptr},
        {"cmdGuida", "comandi/guida", &TfrmBollettino::cmdGuidaClick},
        {"cmdEsci", "comandi/esci", &TfrmBollettino::cmdEsciClick},
    };
    // Buttons are 32 high and 40 apart. With 12 commands the last sits at y = 28 + 11 × 40 = 468,
    // y ends at 508, and the decoration goes at 516.
    int y = 28;
    for (const auto& c : commands) {
        // The art path is built from the table entry: "comandi/nuovo" gives
        // ":/art/comandi/nuovo.svg".
        auto* b = new Picture(p, QLatin1String(c.name), QStringLiteral(":/art/%1.svg").arg(QLatin1String(c.art)),
                              820, y, 148, 32, true);
        // A command without a handler is shown dimmed with an arrow cursor, and its clicked signal
        // never fires because Picture ignores releases while unavailable.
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
    // The arrows are 24-pixel pictures on one row at y 646; the first two are on the left, the
    // last two on the right, and lblPosizione sits between the pairs.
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

    // Both import buttons use the same art. Each sits at the right edge of the fields, level with
    // the label of the block it imports into (INTESTATO A and ESEGUITO DA).
    auto* intestatario = new Picture(p, QStringLiteral("impIntestatario"), QStringLiteral(":/art/slip/importa.svg"), 750,
                                     154, 27, 27, true);
    auto* esecutore = new Picture(p, QStringLiteral("impEsecutore"), QStringLiteral(":/art/slip/importa.svg"), 750, 340,
                                  27, 27, true);
    connect(intestatario, &Picture::clicked, this, &TfrmBollettino::impIntestatarioClick);
    connect(esecutore, &Picture::clicked, this, &TfrmBollettino::impEsecutoreClick);
}
