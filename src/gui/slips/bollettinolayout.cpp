// The slip panel's layout: the controls at their places on the two panels.
#include "gui/slips/bollettino.h"

#include "core/slips/schedabollettino.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The colour of the hint line that buildSlipPanel draws across the slip panel at height 650;
// nothing else here uses it.
const QColor kDarkBlue(0x3D, 0x3D, 0xDA);
}

// Fills panAvvio, which must already exist, with the year panel. The white background is made
// first because later siblings are drawn above earlier ones. Then come the artwork, the year field
// with Apri, and the clickable guide and exit pictures, which are wired to the same handlers as
// the command column.
void TfrmBollettino::buildYearPanel()
{
    QWidget* p = panAvvio;
    Look::Rect(p, QStringLiteral("shpAvvio"), 0, 0, Look::kDesignPanel.width(), Look::kDesignPanel.height(), Qt::white,
               Qt::white);
    new Picture(p, QStringLiteral("imgTitoloAnno"), QStringLiteral(":/art/slip/anno_titolo.svg"), 17, 16, 961, 85);
    new Picture(p, QStringLiteral("imgBollettinoAnno"), QStringLiteral(":/art/slip/anno_bollettino.svg"), 17, 130, 560,
                420);
    new Picture(p, QStringLiteral("imgApri"), QStringLiteral(":/art/slip/anno_apri.svg"), 620, 200, 300, 30);
    Look::Rect(p, QStringLiteral("shpAnno"), 620, 240, 340, 130, QColor(0xE8, 0xEF, 0xF7), Qt::white,
               QColor(0xA5, 0xBC, 0xD2));
    // The hint is held to 310 pixels so it stays inside the 340-wide shpAnno frame: it starts 16
    // pixels in, at 636, and ends at 946, before the frame's edge at 960.
    Look::FitWidth(Look::Label(p, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."),
                               636, 258, Look::Verdana(12)),
                   310);
    txtAnno = Look::Edit(p, QStringLiteral("txtAnno"), 636, 300, 129, 34, Look::Verdana(28, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    btnApri =
        Look::Button(p, QStringLiteral("btnApri"), QStringLiteral("Apri"), 780, 300, 100, 34, Look::Verdana(12, true));
    connect(btnApri, &QPushButton::clicked, this, &TfrmBollettino::btnApriClick);

    auto* guida =
        new Picture(p, QStringLiteral("imgGuida"), QStringLiteral(":/art/slip/guida.svg"), 17, 650, 29, 28, true);
    auto* esci =
        new Picture(p, QStringLiteral("imgEsci"), QStringLiteral(":/art/slip/esci.svg"), 960, 660, 17, 18, true);
    connect(guida, &Picture::clicked, this, &TfrmBollettino::cmdGuidaClick);
    connect(esci, &Picture::clicked, this, &TfrmBollettino::cmdEsciClick);
    // lblFile is made through Look::Hidden, so it takes no visible place on the panel.
    lblFile = Look::Hidden(p, QStringLiteral("lblFile"));
}

// Every slip field is made here, so all share panContainer as parent, a height of 22 and bold
// Verdana 12. Vertical centring is always added to the horizontal alignment given, which defaults
// to left. panContainer must exist before the first call.
QLineEdit* TfrmBollettino::field(const char* name, int x, int y, int width, Qt::Alignment align)
{
    QLineEdit* e = Look::Edit(panContainer, QLatin1String(name), x, y, width, 22, Look::Verdana(12, true));
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

// Lays out the slip face on panContainer in a set order: background and sections, then artwork,
// then the fields from top to bottom, the paid box, the hidden label and the attachment labels.
// The focus frames and the tab order come last, because they need every field already made.
void TfrmBollettino::buildSlipPanel()
{
    QWidget* p = panContainer;
    const QFont tahoma = Look::Font(QStringLiteral("Tahoma"), 10);
    Look::Rect(p, QStringLiteral("shpContainer"), 0, 0, Look::kDesignPanel.width(), Look::kDesignPanel.height(),
               QColor(0xF4, 0xF6, 0xFA), QColor(0xF4, 0xF6, 0xFA));
    // The upper white section runs from y 16 to 504 and holds the slip proper; the darker one runs
    // from 512 to 632 and holds dates, stamp, notes and the paid box. Both end at x 792, left of
    // the command column at 801.
    Look::Rect(p, QStringLiteral("shpSezione01"), 16, 16, 777, 489, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    Look::Rect(p, QStringLiteral("shpSezione02"), 16, 512, 777, 121, QColor(0x70, 0x80, 0x90), Qt::white);

    new Picture(p, QStringLiteral("icoPoste01"), QStringLiteral(":/art/slip/form_titolo.svg"), 24, 22, 300, 30);
    new Picture(p, QStringLiteral("icoPoste02"), QStringLiteral(":/art/slip/form_marchio.svg"), 665, 22, 120, 30);
    new Picture(p, QStringLiteral("icoPoste03"), QStringLiteral(":/art/slip/form_serie.svg"), 32, 120, 100, 22);
    new Picture(p, QStringLiteral("imgEuro"), QStringLiteral(":/art/slip/euro_cc.svg"), 22, 64, 120, 22);
    new Picture(p, QStringLiteral("imgDiEuro"), QStringLiteral(":/art/slip/di_euro.svg"), 552, 64, 60, 22);

    Look::Rect(p, QStringLiteral("bkgLogo"), 32, 164, 289, 325, Qt::white, Qt::white, QColor(0xA5, 0xBC, 0xD2));
    new Picture(p, QStringLiteral("icoPoste04"), QStringLiteral(":/art/slip/box_titolo.svg"), 40, 172, 273, 60);
    new Picture(p, QStringLiteral("icoBollettino"), QStringLiteral(":/art/slip/box_bollettino.svg"), 40, 240, 273, 180);
    new Picture(p, QStringLiteral("icoPoste05"), QStringLiteral(":/art/slip/box_logo.svg"), 40, 424, 273, 60);

    txtCCP = field("txtCCP", 144, 64, 170, Qt::AlignHCenter);
    txtImporto = field("txtImporto", 616, 64, 110, Qt::AlignRight);
    // The amount is split across two edits: the euros in txtImporto, which ends at x 726, a comma
    // label at 731, and the cents in txtCents from 744. Both cent fields start at "00", and the
    // words line repeats the split with a slash.
    Look::Label(p, QStringLiteral("lblScritta01"), QStringLiteral(","), 731, 68, Look::Verdana(12, true));
    txtCents = field("txtCents", 744, 64, 33, Qt::AlignHCenter);
    txtCents->setText(QStringLiteral("00"));
    Look::Label(p, QStringLiteral("lblScritta02"), QStringLiteral("Importo in lettere:"), 144, 100, Look::Verdana(12));
    txtImpLettere = field("txtImpLettere", 144, 120, 582, Qt::AlignRight);
    Look::Label(p, QStringLiteral("lblScritta23"), QStringLiteral("/"), 729, 124, Look::Verdana(12, true));
    txtCentLettere = field("txtCentLettere", 744, 120, 33, Qt::AlignHCenter);
    txtCentLettere->setText(QStringLiteral("00"));
    // The amount in words is never typed: both of its fields are read-only and greyed. They get no
    // focus frame below, though they stay in the tab order.
    for (QLineEdit* e : {txtImpLettere, txtCentLettere}) {
        e->setReadOnly(true);
        Look::SetTextColor(e, Qt::gray);
    }

    Look::Label(p, QStringLiteral("lblScritta09"), QStringLiteral("INTESTATO A:"), 344, 165, tahoma);
    txtIntestatario = field("txtIntestatario", 344, 186, 433);
    txtIndirizzoInt = field("txtIndirizzoInt", 344, 218, 433);
    QFont causale = Look::Font(QStringLiteral("Tahoma"), 10, true);
    Look::Label(p, QStringLiteral("lblScritta13"), QStringLiteral("CAUSALE:"), 344, 255, causale,
                QColor(0xDC, 0x14, 0x3C));
    txtCausale01 = field("txtCausale01", 344, 276, 433);
    txtCausale02 = field("txtCausale02", 344, 308, 433);
    Look::Label(p, QStringLiteral("lblScritta10"), QStringLiteral("ESEGUITO DA:"), 344, 351, tahoma);
    txtEsecutore = field("txtEsecutore", 344, 372, 433);
    Look::Label(p, QStringLiteral("lblScritta15"), QStringLiteral("VIA - PIAZZA:"), 344, 397, tahoma);
    txtIndirizzoRes = field("txtIndirizzoRes", 344, 418, 433);
    Look::Label(p, QStringLiteral("lblScritta18"), QStringLiteral("CAP:"), 344, 443, tahoma);
    // CAP and LOCALITA' share a row that keeps the right edge of the wider fields: 344 + 433 =
    // 777, and 432 + 345 = 777 as well.
    txtCapRes = field("txtCapRes", 344, 464, 73, Qt::AlignHCenter);
    Look::Label(p, QStringLiteral("lblScritta17"), QStringLiteral("LOCALITA':"), 432, 443, tahoma);
    txtComuneRes = field("txtComuneRes", 432, 464, 345);

    Look::Label(p, QStringLiteral("lblScritta19"), QStringLiteral("Data scadenza:"), 32, 527, Look::Verdana(12));
    txtDataScade = field("txtDataScade", 32, 548, 153, Qt::AlignHCenter);
    Look::Label(p, QStringLiteral("lblScritta20"), QStringLiteral("Data versamento:"), 200, 527, Look::Verdana(12));
    txtDataPaga = field("txtDataPaga", 200, 548, 153, Qt::AlignHCenter);
    Look::Label(p, QStringLiteral("lblScritta21"), QStringLiteral("Estremi timbro Ufficio Postale:"), 368, 527,
                Look::Verdana(12));
    txtTimbro = field("txtTimbro", 368, 548, 412);
    Look::Label(p, QStringLiteral("lblScritta22"), QStringLiteral("Note:"), 32, 599, Look::Verdana(12));
    txtNote = field("txtNote", 82, 596, 545);

    // A white 30-pixel square behind the 24-pixel paid picture leaves a 3-pixel margin on each
    // side (660 + 3 = 663, 583 + 3 = 586).
    Look::Rect(p, QStringLiteral("bkgSaldato"), 660, 583, 30, 30, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgSaldato"), QStringLiteral(":/art/slip/saldato.svg"), 663, 586, 24, 24);
    // The paid checkbox is built by hand because field only makes line edits; it ends at x 777
    // like the fields above it (694 + 83).
    chkSaldato = new QCheckBox(QStringLiteral("Saldato"), p);
    chkSaldato->setObjectName(QStringLiteral("chkSaldato"));
    chkSaldato->setFont(Look::Verdana(12, true));
    chkSaldato->setCursor(Qt::PointingHandCursor);
    chkSaldato->setGeometry(694, 587, 83, 24);

    addHintLine(p, kDarkBlue, 650);

    // txtIntero is a hidden label starting at "0,00"; it gets no focus frame and is not in the tab
    // order.
    txtIntero = Look::Hidden(p, QStringLiteral("txtIntero"), QStringLiteral("0,00"));
    createAttachmentLabels(p);

    // The yellow frames of the fifteen editable fields.
    for (QLineEdit* e :
         {txtCCP, txtImporto, txtCents, txtIntestatario, txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore,
          txtIndirizzoRes, txtCapRes, txtComuneRes, txtDataScade, txtDataPaga, txtTimbro, txtNote})
        Look::FocusFrame(p, QStringLiteral("eff") + e->objectName().mid(3), e);

    // The tab chain follows the slip from the account to the notes and ends on the checkbox.
    // setTabOrder links each widget to the next, so 18 widgets need 17 calls, and the bound i + 1
    // < size keeps order[i + 1] inside the array.
    QWidget* order[] = {txtCCP,          txtImporto,   txtCents,     txtImpLettere, txtCentLettere,  txtIntestatario,
                        txtIndirizzoInt, txtCausale01, txtCausale02, txtEsecutore,  txtIndirizzoRes, txtCapRes,
                        txtComuneRes,    txtDataScade, txtDataPaga,  txtTimbro,     txtNote,         chkSaldato};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Builds the command column right of the slip sections, the arrows under it and the two import
// pictures, all on panContainer, which must already exist.
void TfrmBollettino::buildCommands()
{
    QWidget* p = panContainer;
    Look::Rect(p, QStringLiteral("panControlli"), 801, 16, 186, 617, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    // Each row gives the widget name, the artwork path and the handler, and the rows are handed to
    // addCommands in this order.
    const Command<TfrmBollettino> commands[] = {
        {"cmdAllega", "comandi/allega", &TfrmBollettino::cmdAllegaClick},
        {"cmdTrova", "comandi/trova", &TfrmBollettino::cmdTrovaClick},
        {"cmdStampaCH8_Bis", "slip/cmd_stampa_bis", &TfrmBollettino::cmdStampaCH8_BisClick},
        {"cmdStampaCH8_Ter", "slip/cmd_stampa_ter", &TfrmBollettino::cmdStampaCH8_TerClick},
        {"cmdDaSaldare", "slip/cmd_dasaldare", &TfrmBollettino::cmdDaSaldareClick},
        {"cmdScaduti", "slip/cmd_scaduti", &TfrmBollettino::cmdScadutiClick},
        {"cmdEsporta", "comandi/esporta", &TfrmBollettino::cmdEsportaClick},
        {"cmdGuida", "comandi/guida", &TfrmBollettino::cmdGuidaClick},
        {"cmdEsci", "comandi/esci", &TfrmBollettino::cmdEsciClick},
    };
    // The decoration picture is placed 8 pixels below the y that addCommands returns, not at a
    // fixed height.
    const int y = addCommands<TfrmBollettino>(p, commands, QRect(820, 28, 148, 32), 40);
    new Picture(p, QStringLiteral("imgDecoro"), QStringLiteral(":/art/slip/decoro.svg"), 820, y + 8, 148, 120);

    Look::Rect(p, QStringLiteral("shpFrecce"), 801, 642, 186, 32, Qt::white, Qt::white, QColor(0xC8, 0xD2, 0xE0));
    // The four arrow rects sit two on each side of the 82-wide middle rect: 805 and 831 to its
    // left, and 935 and 961 to its right, the first starting where the middle one ends (853 + 82 =
    // 935).
    addNavigation(p, QStringLiteral("slip"),
                  {QRect(805, 646, 24, 24), QRect(831, 646, 24, 24), QRect(935, 646, 24, 24), QRect(961, 646, 24, 24)},
                  QRect(853, 646, 82, 24));

    // The two import pictures sit at x 750, so their right edge is at 777 like the fields. Each
    // sits just above the field its handler serves: 154 above txtIntestatario at 186, and 340
    // above txtEsecutore at 372.
    auto* intestatario = new Picture(p, QStringLiteral("impIntestatario"), QStringLiteral(":/art/slip/importa.svg"),
                                     750, 154, 27, 27, true);
    auto* esecutore = new Picture(p, QStringLiteral("impEsecutore"), QStringLiteral(":/art/slip/importa.svg"), 750, 340,
                                  27, 27, true);
    connect(intestatario, &Picture::clicked, this, &TfrmBollettino::impIntestatarioClick);
    connect(esecutore, &Picture::clicked, this, &TfrmBollettino::impEsecutoreClick);
}
