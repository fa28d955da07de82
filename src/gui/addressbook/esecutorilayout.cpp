// The card window's layout: the five sections with their fields, the tool
// column and the navigation strip.
#include "gui/addressbook/esecutori.h"

#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Colour of every field label.
const QColor kDarkBlue(0x00, 0x00, 0x8B);
// Fill and border of the five section rectangles.
const QColor kSection(0xEC, 0xEF, 0xEF);

// The fields in record order, which is also the Return chain.
const struct {
    // Object name of the field; buildFields derives the focus-frame name from it by dropping the
    // first three letters, so txtEmail gives effEmail. Rows must keep CardField order, since row i
    // is paired with fields_[i] and CardField(i).
    const char* name;
    const char* label; // nullptr: none of its own
    // Top-left corner and width of the field on panContainer; every field is 22 high and its label
    // stands 18 above y.
    int x, y, width;
    // Centres the typed text; only the three birth-date parts and Sesso set it.
    bool centred;
    // Makes the field an editable province list instead of a plain edit.
    bool provinces;
} kFieldLayout[kCardTextFields] = {
    {"txtEsecutore", "Cognome e nome o ragione sociale:", 136, 42, 281, false, false},
    {"txtGG", "Data di nascita:", 424, 42, 33, true, false},
    {"txtMM", nullptr, 464, 42, 33, true, false},
    {"txtAA", nullptr, 504, 42, 33, true, false},
    {"txtComuneNasc", "Comune di nascita:", 544, 42, 177, false, false},
    {"txtProvNasc", "Prov.", 728, 42, 54, false, true},
    {"txtSesso", "Sesso:", 136, 90, 57, true, false},
    {"txtRecapito", "Recapito preferenziale:", 200, 90, 217, false, false},
    {"txtIndirizzoRes", "Residente in Via / Piazza e numero civico:", 424, 90, 297, false, false},
    {"txtProvRes", "Prov.", 728, 90, 54, false, true},
    {"txtComuneRes", "Comune di residenza:", 136, 138, 209, false, false},
    {"txtCapRes", "CAP:", 352, 138, 65, false, false},
    {"txtCategoria", "Categoria di appartenenza:", 424, 138, 361, false, false},
    {"txtTelCasa", "Tel. casa:", 136, 202, 212, false, false},
    {"txtTelUff", "Tel. ufficio:", 354, 202, 212, false, false},
    {"txtTelCel", "Tel. cellulare:", 572, 202, 212, false, false},
    {"txtFax", "Fax:", 136, 250, 212, false, false},
    {"txtEmail", "E-mail:", 404, 250, 351, false, false},
    {"txtCodFisc", "Codice fiscale:", 136, 314, 212, false, false},
    {"txtCarta", "Carta di credito n.", 392, 314, 249, false, false},
    {"txtScadeCarta", "Scadenza:", 678, 314, 105, false, false},
    {"txtPartitaIva", "Partita IVA:", 136, 362, 212, false, false},
    {"txtIban", "IBAN:", 392, 362, 361, false, false},
    {"txtTipoDoc", "Tipo documento:", 136, 426, 212, false, false},
    {"txtNumDoc", "Numero documento:", 354, 426, 212, false, false},
    {"txtEnteRil", "Ente di rilascio:", 573, 426, 210, false, false},
    {"txtDataRil", "Data rilascio (gg/mm/aaaa):", 136, 474, 212, false, false},
    {"txtDataSca", "Data scadenza (gg/mm/aaaa):", 354, 474, 212, false, false},
    {"txtCCP", "C/C Postale n.", 624, 474, 158, false, false},
    {"txtCausale01", "Causale (rigo 1):", 136, 538, 316, false, false},
    {"txtCausale02", "Causale (rigo 2):", 465, 538, 316, false, false},
    {"txtNote", "Note:", 136, 602, 488, false, false},
};

// Both province lists offer the same codes.
const char* const kProvinces[] = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT", "BZ",
    "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM",
    "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI",
    "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR",
    "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV",
    "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
};
// The count is pinned: adding or removing a code means changing this number too.
static_assert(std::size(kProvinces) == 112);

QString numbered(const char* stem, int n)
{
    // Pads n to two digits, so numbered("shpSezione", 1) gives shpSezione01 and
    // numbered("lblCampo", 12) gives lblCampo12.
    return QLatin1String(stem) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void TfrmEsecutori::buildSections()
{
    QWidget* p = panContainer;
    // The container rectangle is made first, so, as the earliest sibling, it lies under everything
    // else on the panel.
    Look::Rect(p, QStringLiteral("shpContainer"), 8, 8, 977, 675, QColor(0xD7, 0xD1, 0xD1), Qt::white);
    const struct {
        int y, height, pictureHeight;
    } sections[] = {{16, 154, 135}, {176, 105, 87}, {288, 105, 87}, {400, 105, 87}, {512, 121, 103}};
    int n = 1;
    for (const auto& s : sections) {
        Look::Rect(p, numbered("shpSezione", n), 16, s.y, 777, s.height, kSection, kSection);
        Look::Rect(p, numbered("bkgSezione", n), 24, s.y + 10, 97, s.pictureHeight, Qt::white, Qt::white);
        // The picture file follows the section number, so section 1 loads sezione01.svg, sized
        // like the white backing under it.
        new Picture(p, numbered("imgSezione", n), QStringLiteral(":/art/anagrafica/%1.svg").arg(numbered("sezione", n)),
                    24, s.y + 10, 97, s.pictureHeight);
        ++n;
    }
    // The marks of the e-mail row and of the postal account.
    Look::Rect(p, QStringLiteral("shpEmail"), 354, 232, 44, 40, Qt::white, Qt::white);
    // The e-mail mark fills the gap between txtFax, which ends at 348, and txtEmail at 404; the
    // euro mark likewise ends at 617, before txtCCP at 624.
    new Picture(p, QStringLiteral("icoEmail"), QStringLiteral(":/art/anagrafica/chiocciola.svg"), 360, 236, 32, 32);
    Look::Rect(p, QStringLiteral("shpCCP"), 573, 456, 44, 40, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("icoCCP"), QStringLiteral(":/art/anagrafica/euro.svg"), 579, 460, 32, 32);
}

void TfrmEsecutori::buildFields()
{
    QWidget* p = panContainer;
    const QFont font = Look::Verdana(12, true);
    // Counts labels only, so their names have no gaps: txtGG gets lblCampo02, and txtComuneNasc
    // gets lblCampo03 because txtMM and txtAA have none.
    int label = 1;
    for (int i = 0; i < kCardTextFields; ++i) {
        const auto& f = kFieldLayout[i];
        const QString name = QLatin1String(f.name);
        Field& field = fields_[i];
        if (f.provinces) {
            auto* combo = new QComboBox(p);
            combo->setObjectName(name);
            // setEditable comes before lineEdit() is read below, since a list that is not editable
            // has no line edit to give.
            combo->setEditable(true);
            // Typed codes are taken as they are: no completion, nothing added to the list.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setFont(font);
            combo->setGeometry(f.x, f.y, f.width, 22);
            for (const char* code : kProvinces)
                combo->addItem(QLatin1String(code));
            // Adding the first item to an empty list selects it, so the index is reset to -1 to
            // leave a new card with no province shown.
            combo->setCurrentIndex(-1);
            field.control = combo;
            // A province list's text lives in its line edit, so FieldText and setFieldText reach
            // it there like any other field.
            field.edit = combo->lineEdit();
        } else {
            field.edit = Look::Edit(p, name, f.x, f.y, f.width, 22, font);
            field.edit->setAlignment((f.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
            field.control = field.edit;
        }
        // The frame follows the control the user sees, which for a province list is the whole
        // list, not its edit.
        Look::FocusFrame(p, QStringLiteral("eff") + name.mid(3), field.control);
        if (f.label) {
            // The birth-date label is fitted to 113, the span from txtGG at 424 to the end of
            // txtAA at 504 plus 33.
            QLabel* l = Look::Label(p, numbered("lblCampo", label++), QString::fromUtf8(f.label), f.x, f.y - 18,
                                    Look::Verdana(12), kDarkBlue);
            // The birth-date label stands over all three date fields.
            Look::FitWidth(l, CardField(i) == CardField::GG ? 113 : f.width);
        }
    }

    // The named members are taken from fields_ once every field exists; the two province members
    // get the list itself, which their rows' provinces flag built.
    txtEsecutore = fields_[int(CardField::Esecutore)].edit;
    txtGG = fields_[int(CardField::GG)].edit;
    txtMM = fields_[int(CardField::MM)].edit;
    txtAA = fields_[int(CardField::AA)].edit;
    txtComuneNasc = fields_[int(CardField::ComuneNasc)].edit;
    txtProvNasc = static_cast<QComboBox*>(fields_[int(CardField::ProvNasc)].control);
    txtSesso = fields_[int(CardField::Sesso)].edit;
    txtRecapito = fields_[int(CardField::Recapito)].edit;
    txtIndirizzoRes = fields_[int(CardField::IndirizzoRes)].edit;
    txtProvRes = static_cast<QComboBox*>(fields_[int(CardField::ProvRes)].control);
    txtComuneRes = fields_[int(CardField::ComuneRes)].edit;
    txtCapRes = fields_[int(CardField::CapRes)].edit;
    txtCategoria = fields_[int(CardField::Categoria)].edit;
    txtTelCasa = fields_[int(CardField::TelCasa)].edit;
    txtTelUff = fields_[int(CardField::TelUff)].edit;
    txtTelCel = fields_[int(CardField::TelCel)].edit;
    txtFax = fields_[int(CardField::Fax)].edit;
    txtEmail = fields_[int(CardField::Email)].edit;
    txtCodFisc = fields_[int(CardField::CodFisc)].edit;
    txtCarta = fields_[int(CardField::Carta)].edit;
    txtScadeCarta = fields_[int(CardField::ScadeCarta)].edit;
    txtPartitaIva = fields_[int(CardField::PartitaIva)].edit;
    txtIban = fields_[int(CardField::Iban)].edit;
    txtTipoDoc = fields_[int(CardField::TipoDoc)].edit;
    txtNumDoc = fields_[int(CardField::NumDoc)].edit;
    txtEnteRil = fields_[int(CardField::EnteRil)].edit;
    txtDataRil = fields_[int(CardField::DataRil)].edit;
    txtDataSca = fields_[int(CardField::DataSca)].edit;
    txtCCP = fields_[int(CardField::CCP)].edit;
    txtCausale01 = fields_[int(CardField::Causale01)].edit;
    txtCausale02 = fields_[int(CardField::Causale02)].edit;
    txtNote = fields_[int(CardField::Note)].edit;

    // The recontact box sits at x 640, right of txtNote, which ends at 624; it is no card text
    // field and is handled apart from fields_.
    chkRicontatta = new QCheckBox(QStringLiteral("Da ricontattare"), p);
    chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
    chkRicontatta->setFont(Look::Verdana(12, true));
    chkRicontatta->setCursor(Qt::PointingHandCursor);
    chkRicontatta->setGeometry(640, 600, 137, 25);

    // Each button is a clickable 22-square picture just right of its field, such as btnCodFisc at
    // 353 after txtCodFisc ends at 348; its click runs the member given.
    const struct {
        const char* name;
        const char* art;
        int x, y;
        void (TfrmEsecutori::*click)();
    } buttons[] = {
        {"btnEmail", "btn_email", 760, 250, &TfrmEsecutori::btnEmailClick},
        {"btnCodFisc", "btn_controlla", 353, 314, &TfrmEsecutori::btnCodFiscClick},
        {"btnCarta", "btn_controlla", 647, 314, &TfrmEsecutori::btnCartaClick},
        {"btnPartitaIva", "btn_controlla", 353, 362, &TfrmEsecutori::btnPartitaIvaClick},
        {"btnIban", "btn_controlla", 760, 362, &TfrmEsecutori::btnIbanClick},
    };
    for (const auto& b : buttons) {
        auto* pic =
            new Picture(p, QLatin1String(b.name), QStringLiteral(":/art/anagrafica/%1.svg").arg(QLatin1String(b.art)),
                        b.x, b.y, 22, 22, true);
        connect(pic, &Picture::clicked, this, b.click);
    }

    // Tab follows the table's row order over the controls the user sees, so a province list takes
    // focus as a whole, and the chain ends on the recontact box.
    for (int i = 0; i + 1 < kCardTextFields; ++i)
        setTabOrder(fields_[i].control, fields_[i + 1].control);
    setTabOrder(fields_[kCardTextFields - 1].control, chkRicontatta);

    createAttachmentLabels(p);
}

void TfrmEsecutori::buildTools()
{
    QWidget* p = panContainer;
    // The tool column stands at x 800, right of the sections, which end at 16 plus 777, 793.
    Look::Rect(p, QStringLiteral("panControlli"), 800, 16, 177, 489, Qt::white, Qt::white);
    const Command<TfrmEsecutori> tools[] = {
        {"cmdFile", "comandi/allega", &TfrmEsecutori::cmdFileClick},
        {"cmdTrova", "comandi/trova", &TfrmEsecutori::cmdTrovaClick},
        {"cmdAnteprima", "anagrafica/cmd_anteprima", &TfrmEsecutori::cmdAnteprimaClick},
        {"cmdStampa", "anagrafica/cmd_stampa", &TfrmEsecutori::cmdStampaClick},
        {"cmdPDF", "anagrafica/cmd_pdf", &TfrmEsecutori::cmdPDFClick},
        {"cmdRicontatta", "anagrafica/cmd_ricontatta", &TfrmEsecutori::cmdRicontattaClick},
        {"cmdEsporta", "comandi/esporta", &TfrmEsecutori::cmdEsportaClick},
        {"cmdGuida", "comandi/guida", &TfrmEsecutori::cmdGuidaClick},
        {"cmdEsci", "comandi/esci", &TfrmEsecutori::cmdEsciClick},
    };
    // The first command takes 814, 30 at 148 by 32, 14 in from the column's left edge.
    addCommands<TfrmEsecutori>(p, tools, QRect(814, 30, 148, 32), 39);
    // The decoration fills the column from 512 down to 633, below the tool panel, which ends at
    // 505.
    Look::Rect(p, QStringLiteral("shpDecoro"), 800, 512, 177, 121, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgDecoro"), QStringLiteral(":/art/anagrafica/decoro.svg"), 800, 512, 177, 121);

    addHintLine(p, QColor(0x6A, 0x5A, 0xCD), 649);

    // The arrow strip runs from 642 to 674 with the arrows at 649 inside it; the position box
    // spans 846 to 928, in the gap between the second arrow's end at 840 and the third at 934.
    Look::Rect(p, QStringLiteral("shpFrecce"), 800, 642, 177, 32, Qt::white, Qt::white);
    // The arrows are as wide as their pictures: 15 for first and last, 10 for the others.
    addNavigation(p, QStringLiteral("anagrafica"),
                  {QRect(806, 649, 15, 22), QRect(830, 649, 10, 22), QRect(934, 649, 10, 22), QRect(955, 649, 15, 22)},
                  QRect(846, 650, 82, 20));
}
