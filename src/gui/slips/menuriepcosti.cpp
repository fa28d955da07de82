/*
 * Builds and runs the payments summary query window. The constructor lays out the stacked
 * instructions, the year, payer and account filters, and two day-and-month groups whose year
 * labels copy the typed year. It then installs key rules that the destructor removes again. Each
 * show from the program resets the filters to the current year. Visualizza riepilogo runs
 * CheckSummaryQuery and keeps the dates and archive path in hidden labels; OpenSummary reads them
 * back through Request, so they must be set before it is called.
 */
#include "gui/slips/menuriepcosti.h"

#include "core/app/archivetexts.h"
#include "core/platform/clock.h"
#include "core/platform/fieldrules.h"
#include "core/platform/text.h"
#include "core/slips/schedabollettino.h"
#include "gui/addressbook/openers.h"
#include "gui/services/dialogs.h"
#include "gui/slips/openers.h"
#include "gui/slips/summarystage.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <span>

namespace {

const QColor kDarkCyan(0x00, 0x8B, 0x8B);

// Fixing the width before adjustSize lets the height follow the wrapped text, so the caller can
// read the label's real bottom edge and stack the next label under it.
QLabel* wrapped(QWidget* parent, const char* name, const char* text, int x, int y, int w, const QFont& font,
                const QColor& color = Qt::black)
{
    // Laid out once, wrapped at its width: a long text is not shaped twice.
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    Look::SetTextColor(l, color);
    l->setWordWrap(true);
    l->setFixedWidth(w);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The combo starts with no item chosen (index -1) and keeps typed text out of its list.
QComboBox* comboEdit(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // What is typed stays as typed: no completion, nothing added to the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    combo->setFont(Look::Verdana(14, true));
    combo->setGeometry(x, y, w, 30);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// The Return chain, the fields' room, which take digits only and how the two
// filters are rewritten on each key release.
std::span<const FieldRule> queryRules()
{
    using R = Rewrite;
    // The table is static, so the returned span points at storage that outlives the call, and the
    // same rows reach both Apply and Release. Each row gives a field, its room, whether it takes
    // digits only, two rewrites and the widget that Return moves to. For example, txtAnno takes
    // four digits and Return leads on to txtEsecutore; the chain ends on btnVisualizza. The month
    // fields take up to 9 characters of any kind.
    static const FieldRule rules[] = {
        {QStringLiteral("txtAnno"), 4, true, R::None, R::None, QStringLiteral("txtEsecutore")},
        {QStringLiteral("txtEsecutore"), TSchedaBollettino::Room(SlipField::Esecutore), false, R::Upper, R::None,
         QStringLiteral("txtCCP")},
        {QStringLiteral("txtCCP"), TSchedaBollettino::Room(SlipField::CCP), false, R::TrimUpper, R::None,
         QStringLiteral("txtGiornoInizio")},
        {QStringLiteral("txtGiornoInizio"), 2, true, R::None, R::None, QStringLiteral("txtMeseInizio")},
        {QStringLiteral("txtMeseInizio"), 9, false, R::None, R::None, QStringLiteral("txtGiornoFine")},
        {QStringLiteral("txtGiornoFine"), 2, true, R::None, R::None, QStringLiteral("txtMeseFine")},
        {QStringLiteral("txtMeseFine"), 9, false, R::None, R::None, QStringLiteral("btnVisualizza")},
    };
    return rules;
}

} // namespace

// closing_ is called from closeEvent, so it must not be empty: calling an empty std::function
// throws std::bad_function_call.
TfrmMenuRiepCosti::TfrmMenuRiepCosti(std::function<void()> closing) : QWidget(nullptr), closing_(std::move(closing))
{
    setObjectName(QStringLiteral("frmMenuRiepCosti"));
    QWidget* p = SummaryStage(this);
    new Picture(p, QStringLiteral("imgRiepilogo"), QStringLiteral(":/art/menu/riepilogo.svg"), 24, 24, 289, 253);
    // The four lines of instructions stand one under the other, whatever their wrapping.
    const struct {
        const char* name;
        const char* text;
        QFont font;
        QColor color;
        int gap;
    } lines[] = {
        {"lblRigo01",
         "E' possibile visualizzare il riepilogo per intervallo di tempo dei versamenti effettuati da ciascun "
         "Esecutore su un determinato C/C Postale.",
         Look::Verdana(15, true), kSummaryBlue, 0},
        {"lblRigo02", "Compilare i campi sottostanti e premere il pulsante Visualizza riepilogo.", Look::Verdana(13),
         Qt::black, 8},
        {"lblRigo03", "Indicare l'anno solare di interesse, il nome dell'Esecutore e il C/C Postale dell'Intestatario.",
         Look::Verdana(12), Qt::black, 16},
        {"lblRigo04",
         "Per ottenere il riepilogo di tutti i versamenti effettuati nell'intervallo di tempo, lasciare in bianco i "
         "campi di testo.",
         Look::Verdana(12), Qt::black, 4},
    };
    // Each line starts its gap below the previous label's bottom edge. QRect::bottom is top +
    // height - 1, so adding 1 gives the first free row: a first label 40 high at 32 has its bottom
    // at 71, and the second starts at 72 + 8 = 80.
    int y = 32;
    for (const auto& l : lines) {
        y += l.gap;
        y = wrapped(p, l.name, l.text, 340, y, 630, l.font, l.color)->geometry().bottom() + 1;
    }
    // The filter fields and combos are made here, before the key rules and the tab order below
    // read those members.
    buildFields(p);
    buildInterval(p);

    // The waiting text starts hidden and is shown only by eventFilter, on a mouse press on
    // btnVisualizza; every path through btnVisualizzaClick hides it again.
    lblAttendere =
        Look::Label(p, QStringLiteral("lblAttendere"), QStringLiteral("Caricamento riepilogo in corso. Attendere..."),
                    24, 560, Look::Verdana(12), kDarkCyan);
    lblAttendere->setFixedWidth(947);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->hide();
    btnEsci =
        Look::Button(p, QStringLiteral("btnEsci"), QStringLiteral("Esci"), 24, 620, 150, 40, Look::Verdana(13, true));
    btnVisualizza = Look::Button(p, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza riepilogo"), 751, 620,
                                 220, 40, Look::Verdana(13, true));
    connect(btnEsci, &QPushButton::clicked, this, &TfrmMenuRiepCosti::btnEsciClick);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepCosti::btnVisualizzaClick);
    btnVisualizza->installEventFilter(this);

    // Three hidden labels carry the last request: btnVisualizzaClick writes the two dates and the
    // archive path, and Request reads them back. lblFile holds FilePath until the first request.
    lblDataInizio = Look::Hidden(p, QStringLiteral("lblDataInizio"));
    lblDataFine = Look::Hidden(p, QStringLiteral("lblDataFine"));
    lblFile = Look::Hidden(p, QStringLiteral("lblFile"), QStringLiteral("FilePath"));

    // The first callback mirrors the year only when it is called for txtAnno; the second passes
    // every edit it gets on to leftField.
    FieldKeys::Apply(this, queryRules(),
                     {[this](QLineEdit* e) {
                          if (e == txtAnno)
                              mirrorYear();
                      },
                      [this](QLineEdit* e) { leftField(e); }});
    // Tab follows the same order as the Return chain in queryRules, then goes on from
    // btnVisualizza to btnEsci.
    QWidget* order[] = {txtAnno,       txtEsecutore, txtCCP,        txtGiornoInizio, txtMeseInizio,
                        txtGiornoFine, txtMeseFine,  btnVisualizza, btnEsci};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TfrmMenuRiepCosti::buildFields(QWidget* p)
{
    const QFont title = Look::Verdana(12);
    const QFont font = Look::Verdana(16, true);
    Look::Label(p, QStringLiteral("lblAnno"), QStringLiteral("Anno:"), 340, 196, title, kSummaryBlue);
    txtAnno = Look::Edit(p, QStringLiteral("txtAnno"), 340, 216, 80, 30, font);
    txtAnno->setAlignment(Qt::AlignCenter);
    Look::Label(p, QStringLiteral("lblEsecutore"), QStringLiteral("Cognome e nome Esecutore:"), 436, 196, title,
                kSummaryBlue);
    txtEsecutore = Look::Edit(p, QStringLiteral("txtEsecutore"), 436, 216, 300, 30, font);
    Look::Label(p, QStringLiteral("lblCCP"), QStringLiteral("C/C Postale Intestatario:"), 752, 196, title,
                kSummaryBlue);
    txtCCP = Look::Edit(p, QStringLiteral("txtCCP"), 752, 216, 176, 30, font);
    // The import picture sits just right of the account field (752 + 176 = 928, with the picture
    // at 937).
    impCodTariffa = new Picture(p, QStringLiteral("impCodTariffa"), QStringLiteral(":/art/slip/importa.svg"), 937, 217,
                                28, 28, true);
    connect(impCodTariffa, &Picture::clicked, this, &TfrmMenuRiepCosti::impCodTariffaClick);
}

void TfrmMenuRiepCosti::buildInterval(QWidget* p)
{
    wrapped(p, "lblRigo05",
            "Indicare l'intervallo di tempo relativo al periodo da riepilogare in base alla data di scadenza dei "
            "versamenti.",
            24, 310, 947, Look::Verdana(13), kSummaryBlue);
    // Member pointers let one loop build both date groups, storing each new combo and year label
    // in the member its row names. The groups sit at x 24 and x 508, each 463 wide, which leaves
    // 21 pixels between them (24 + 463 = 487).
    const struct {
        const char* group;
        const char* title;
        int x;
        QComboBox* TfrmMenuRiepCosti::*day;
        const char* dayName;
        QComboBox* TfrmMenuRiepCosti::*month;
        const char* monthName;
        QLabel* TfrmMenuRiepCosti::*year;
        const char* yearName;
    } groups[] = {
        {"grpInizio", " Data inizio intervallo: ", 24, &TfrmMenuRiepCosti::txtGiornoInizio, "txtGiornoInizio",
         &TfrmMenuRiepCosti::txtMeseInizio, "txtMeseInizio", &TfrmMenuRiepCosti::lblAnnoInizio, "lblAnnoInizio"},
        {"grpFine", " Data fine intervallo: ", 508, &TfrmMenuRiepCosti::txtGiornoFine, "txtGiornoFine",
         &TfrmMenuRiepCosti::txtMeseFine, "txtMeseFine", &TfrmMenuRiepCosti::lblAnnoFine, "lblAnnoFine"},
    };
    for (const auto& g : groups) {
        auto* box = new QGroupBox(QLatin1String(g.title), p);
        box->setObjectName(QLatin1String(g.group));
        box->setFont(Look::Verdana(13, true));
        box->setGeometry(g.x, 356, 463, 130);
        Look::Label(box, QStringLiteral("lbl%1Giorno").arg(QLatin1String(g.group)), QStringLiteral("Giorno:"), 20, 40,
                    Look::Verdana(12), kSummaryBlue);
        this->*g.day = comboEdit(box, g.dayName, DayItems(), 20, 62, 84);
        Look::Label(box, QStringLiteral("lbl%1Mese").arg(QLatin1String(g.group)), QStringLiteral("Mese:"), 124, 40,
                    Look::Verdana(12), kSummaryBlue);
        this->*g.month = comboEdit(box, g.monthName, MonthNames(), 124, 62, 180);
        // The label reads ANNO only until mirrorYear first runs; after that its year can only come
        // from txtAnno.
        QLabel* year = Look::Label(box, QLatin1String(g.yearName), QStringLiteral("ANNO"), 324, 62,
                                   Look::Verdana(16, true), kSummaryBlue);
        year->setFixedSize(120, 30);
        year->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        this->*g.year = year;
    }
}

TfrmMenuRiepCosti::~TfrmMenuRiepCosti()
{
    FieldKeys::Release(this, queryRules());
}

// Both interval labels take the trimmed year, so spaces typed around it never reach them.
void TfrmMenuRiepCosti::mirrorYear()
{
    lblAnnoInizio->setText(Trim(txtAnno->text()));
    lblAnnoFine->setText(Trim(txtAnno->text()));
}

// For txtAnno the year is mirrored and nothing more. For the combos, the edit passed in is matched
// against each combo's own line edit. When LeftDayField or LeftMonthField returns an empty string
// for the combo's text, that text is cleared; otherwise it stays as typed.
void TfrmMenuRiepCosti::leftField(QLineEdit* edit)
{
    if (edit == txtAnno) {
        mirrorYear();
        return;
    }
    for (QComboBox* day : {txtGiornoInizio, txtGiornoFine})
        if (edit == day->lineEdit() && LeftDayField(day->currentText()).isEmpty())
            day->setEditText(QString());
    for (QComboBox* month : {txtMeseInizio, txtMeseFine})
        if (edit == month->lineEdit() && LeftMonthField(month->currentText()).isEmpty())
            month->setEditText(QString());
}

bool TfrmMenuRiepCosti::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnVisualizza && event->type() == QEvent::MouseButtonPress) {
        // Only the mouse shows the waiting text, before the click is handled.
        lblAttendere->show();
        // repaint paints the label at once instead of waiting for the event loop, so the text is
        // already on screen while the click handler runs.
        lblAttendere->repaint();
    }
    // The press is passed on, not consumed, so the button still gets it and can emit clicked.
    return QWidget::eventFilter(watched, event);
}

void TfrmMenuRiepCosti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows sent by the window system leave the fields as they are; only a show from the program
    // starts a fresh query.
    if (event->spontaneous())
        return;
    txtEsecutore->clear();
    txtCCP->clear();
    for (QComboBox* c : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    txtAnno->setText(Today().toString(QStringLiteral("yyyy")));
    mirrorYear();
    txtEsecutore->setFocus();
}

void TfrmMenuRiepCosti::closeEvent(QCloseEvent* event)
{
    closing_();
    event->accept();
}

void TfrmMenuRiepCosti::impCodTariffaClick()
{
    // The picked card's account replaces the filter whole; nothing else changes.
    OpenCardSearch(this, PickMode::Riepilogo,
                   [this](const TSchedaEsecutore& card, qint64) { txtCCP->setText(AccountOf(card)); });
}

void TfrmMenuRiepCosti::btnEsciClick()
{
    close();
}

// QueryField::None gives nullptr, so the caller moves focus nowhere.
QWidget* TfrmMenuRiepCosti::fieldOf(QueryField field) const
{
    switch (field) {
    case QueryField::None:
        break;
    case QueryField::Anno:
        return txtAnno;
    case QueryField::GiornoInizio:
        return txtGiornoInizio;
    case QueryField::MeseInizio:
        return txtMeseInizio;
    case QueryField::GiornoFine:
        return txtGiornoFine;
    case QueryField::MeseFine:
        return txtMeseFine;
    }
    return nullptr;
}

// Payer and account go out as typed, not trimmed. The dates and the file come from the hidden
// labels, so they are those of the last btnVisualizzaClick.
SummaryRequest TfrmMenuRiepCosti::Request() const
{
    return SummaryRequest{txtEsecutore->text(), txtCCP->text(), lblDataInizio->text(), lblDataFine->text(),
                          lblFile->text()};
}

void TfrmMenuRiepCosti::btnVisualizzaClick()
{
    try {
        // Old dates are cleared first, so a check that throws leaves none of an earlier request's
        // dates behind.
        lblDataInizio->clear();
        lblDataFine->clear();
        const QueryCheck check = CheckSummaryQuery(SummaryQuery{
            txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(), txtGiornoFine->currentText(),
            txtMeseFine->currentText(), lblAnnoInizio->text(), lblAnnoFine->text()});
        // The dates are stored even when the check fails, so they always belong to this attempt.
        lblDataInizio->setText(check.start);
        lblDataFine->setText(check.end);
        if (!check.passed()) {
            // With hideWaitFirst, the waiting text goes before the message box appears; either way
            // it is hidden once the message is done and the named field has focus.
            if (check.hideWaitFirst)
                lblAttendere->hide();
            if (check.warning)
                Dialogs::Warning(this, check.message);
            else
                Dialogs::Plain(this, check.message);
            if (QWidget* field = fieldOf(check.focus))
                field->setFocus();
            lblAttendere->hide();
            return;
        }
        // The archive path must be in lblFile before Request is built on the next line, or the
        // summary would get whatever path lblFile held before.
        lblFile->setText(SlipArchivePath(txtAnno->text()));
        const ArchiveOutcome read = OpenSummary(this, Request());
        lblAttendere->hide();
        // Anything but Reachable means the summary was never shown; the failure text gives the
        // reason.
        if (read != ArchiveOutcome::Reachable)
            Dialogs::Plain(this, ArchiveTexts::FailureText(read, kSummaryArchiveMessage));
    } catch (const std::exception&) {
        // A standard exception from the check or the opening is reported with the generic summary
        // message, after the waiting text is hidden.
        lblAttendere->hide();
        Dialogs::Plain(this, kSummaryArchiveMessage);
    }
}
