/*
 * Runs the address-book search and the card picker. The window opens on a filter panel with ten
 * edits. Cerca gathers their texts into a CardFilters, SearchCardLines fills the frame's list, and
 * the result panel replaces the filter panel. When a line is chosen, TraceCardLine hands each card
 * with that line to receive. receive acts on the mode that OpenCardSearch put into lblMemory
 * before the modal run: it loads the card window, fills the slip window, or calls the given
 * receiver. The find text is kept in a file-level string that every instance of this window class
 * shares.
 */
#include "addressbook/trovaesecutori.h"

#include "addressbook/esecutori.h"
#include "app/archivetexts.h"
#include "app/forms.h"
#include "platform/errors.h"
#include "platform/services/dialogs.h"
#include "platform/services/modal.h"
#include "slips/bollettino.h"
#include "widgets/fieldkeys.h"
#include "widgets/hooks.h"
#include "widgets/picture.h"
#include "widgets/ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The find text of this window class, for as long as the program runs.
QString remembered;

// Colour of both the waiting label and the result count label.
const QColor kDarkCyan(0x00, 0x8B, 0x8B);

// The slip window's fields that a picked card fills, by name.
const struct {
    // Each entry pairs a control name, as PickedFields reports it, with a pointer to member, so
    // one table reaches the matching edit of the slip window.
    const char* name;
    QLineEdit* TfrmBollettino::*edit;
} kSlipFields[] = {
    {"txtEsecutore", &TfrmBollettino::txtEsecutore},       {"txtIndirizzoRes", &TfrmBollettino::txtIndirizzoRes},
    {"txtCapRes", &TfrmBollettino::txtCapRes},             {"txtComuneRes", &TfrmBollettino::txtComuneRes},
    {"txtCCP", &TfrmBollettino::txtCCP},                   {"txtIntestatario", &TfrmBollettino::txtIntestatario},
    {"txtIndirizzoInt", &TfrmBollettino::txtIndirizzoInt}, {"txtCausale01", &TfrmBollettino::txtCausale01},
    {"txtCausale02", &TfrmBollettino::txtCausale02},
};

} // namespace

// The riepilogo receiver is used only in Riepilogo mode; when it is empty, that mode does nothing.
TfrmTrovaEsecutori::TfrmTrovaEsecutori(QWidget* owner, CardReceiver riepilogo)
    : TListFrame(owner, QStringLiteral("TfrmTrovaEsecutori"), QStringLiteral(" Trova beneficiari ed esecutori in archivio"),
                 QStringLiteral("Riepilogo beneficiari ed esecutori"), remembered),
      riepilogo_(std::move(riepilogo))
{
    // The result count sits at the same place as lblAttendere, 150 by 488, but in the result panel
    // rather than the filter panel.
    lblTrovate = Ui::Label(panContainer, QStringLiteral("lblTrovate"), QString(), 150, 488, Ui::Verdana(12), kDarkCyan);
    lblTrovate->setFixedWidth(533);
    lblTrovate->setAlignment(Qt::AlignCenter);
    buildFilterPanel();
    // Hidden until a search succeeds, so the window first shows only the filter panel.
    panContainer->hide();
}

void TfrmTrovaEsecutori::buildFilterPanel()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setFixedSize(833, 529);
    // The frame's layout is cast to a grid, and the panel goes centred into its first cell.
    static_cast<QGridLayout*>(layout())->addWidget(panAvvio, 0, 0, Qt::AlignCenter);
    QWidget* p = panAvvio;

    Ui::Rect(p, QStringLiteral("shpIstruzioni"), 0, 0, 833, 72, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgIstruzioni"), QStringLiteral(":/art/liste/lente.svg"), 12, 12, 48, 48);
    const char* lines[] = {
        "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere il "
        "pulsante Cerca.",
        "Lasciare in bianco tutti gli altri campi.",
        "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.",
    };
    // The labels are named lblRigo04 to lblRigo06: i + 4 padded to two digits gives "04" for i =
    // 0.
    for (int i = 0; i < 3; ++i)
        Ui::FitWidth(Ui::Label(p, QStringLiteral("lblRigo%1").arg(i + 4, 2, 10, QLatin1Char('0')),
                               QString::fromUtf8(lines[i]), 72, 10 + 18 * i, Ui::Verdana(12)),
                     750);

    Ui::Rect(p, QStringLiteral("shpFiltri"), 0, 80, 833, 392, QColor(0xC0, 0xC0, 0xC0), Qt::white);
    Ui::Rect(p, QStringLiteral("shpLato"), 0, 80, 64, 392, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgLato"), QStringLiteral(":/art/liste/lente.svg"), 16, 96, 32, 32);

    // Filters 1, 3, 5 and 7 on the left, 2, 4, 6 and 8 on the right, 9 and
    // 10 across the whole width.
    for (int i = 0; i < kCardFilters; ++i) {
        // Placement traced: i = 3 gives x 456, y 90 + 56 × 1 = 146 and width 361; i = 9 is wide
        // and gives x 80, y 90 + 56 × 5 = 370 and width 737.
        const CardFilterDef& def = kCardFilterDefs[size_t(i)];
        const bool wide = i >= 8;
        const int x = wide || i % 2 == 0 ? 80 : 456;
        const int y = 90 + 56 * (wide ? 4 + (i - 8) : i / 2);
        const int width = wide ? 737 : 361;
        // The label and the frame take the edit's name without its first three characters, so an
        // edit txtX gets lblX and effX.
        Ui::Label(p, QStringLiteral("lbl") + QLatin1String(def.edit).mid(3), QString::fromUtf8(def.label), x, y,
                  Ui::Verdana(12));
        QLineEdit* edit = Ui::Edit(p, QLatin1String(def.edit), x, y + 20, width, 26, Ui::Verdana(12, true));
        filters[size_t(i)] = edit;
        QWidget* frame = Ui::FocusFrame(p, QStringLiteral("eff") + QLatin1String(def.edit).mid(3), edit);
        Hooks& h = Hooks::Of(edit);
        // The focus frame is visible only while its edit has the focus.
        h.enter = [frame] { frame->show(); };
        h.exit = [frame] { frame->hide(); };
    }
    for (int i = 0; i < kCardFilters; ++i) {
        // Return moves to the next filter, and the modulo wraps the last filter back to the first.
        QLineEdit* next = filters[size_t((i + 1) % kCardFilters)];
        Hooks::Of(filters[size_t(i)]).keyDown = [next](QKeyEvent* k) {
            // Only Return is taken over; every other key is reported as not handled.
            if (!FieldKeys::IsReturn(k))
                return false;
            next->setFocus(Qt::TabFocusReason);
            return true;
        };
        // The tab chain stops at the last filter, which tabs to Cerca instead of wrapping.
        if (i + 1 < kCardFilters)
            setTabOrder(filters[size_t(i)], next);
    }

    btnAnnulla = Ui::Button(p, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), 16, 481, 126, 32);
    btnCerca = Ui::Button(p, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), 691, 481, 126, 32);
    setTabOrder(filters[kCardFilters - 1], btnCerca);
    setTabOrder(btnCerca, btnAnnulla);
    lblAttendere = Ui::Label(p, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
                             150, 488, Ui::Verdana(12), kDarkCyan);
    lblAttendere->setFixedWidth(533);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->hide();
    // lblConta receives the number of filters in use on each search; lblMemory holds the picker
    // mode.
    lblConta = Ui::Hidden(p, QStringLiteral("lblConta"));
    lblMemory = Ui::Hidden(p, QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));

    // pressed comes before clicked, so the waiting label is already up when the click handler
    // starts the search.
    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaEsecutori::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaEsecutori::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaEsecutori::btnAnnullaClick);
}

// Returns the filter bound to a card field, or nullptr when no filter uses that field.
QLineEdit* TfrmTrovaEsecutori::filter(CardField field) const
{
    for (int i = 0; i < kCardFilters; ++i)
        if (kCardFilterDefs[size_t(i)].field == field)
            return filters[size_t(i)];
    return nullptr;
}

void TfrmTrovaEsecutori::formShow()
{
    filters[0]->setFocus();
}

void TfrmTrovaEsecutori::btnCercaMouseDown()
{
    // Seen before the search runs, which may take a while.
    lblAttendere->show();
    // Paints at once, because the search that follows holds the event loop.
    lblAttendere->repaint();
}

// Runs the search with the texts typed into the filters. A read failure shows the access message
// and leaves the filter panel up.
void TfrmTrovaEsecutori::btnCercaClick()
{
    std::array<QString, kCardFilters> typed;
    for (int i = 0; i < kCardFilters; ++i)
        typed[size_t(i)] = filters[size_t(i)]->text();
    const CardFilters chosen(typed);
    lblConta->setText(QString::number(chosen.InUse()));
    QStringList lines;
    try {
        SearchCardLines(CardArchivePath(), chosen, lines);
    } catch (const IoError&) {
        Dialogs::Plain(this, ArchiveTexts::kAccess);
        return;
    }
    // The count is taken before the lines are moved into the list.
    const int count = int(lines.size());
    lstRecords->SetLines(std::move(lines));
    lstRecords->ShowWide();
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
    panContainer->show();
    panAvvio->hide();
    // The find text starts empty and has the focus, ready to narrow the new list.
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaEsecutori::btnAnnullaClick()
{
    close();
}

void TfrmTrovaEsecutori::loadChosen(const QString& line)
{
    // The mode is read at pick time from the text that OpenCardSearch set.
    const PickMode mode = PickModeOf(lblMemory->text());
    // The callback can run once for every card with the chosen line, so each later card overwrites
    // the earlier one.
    TraceCardLine(CardArchivePath(), line, [this, mode](const TSchedaEsecutore& card, qint64 n) { receive(mode, card, n); });
}

// Sends one traced card where the mode says. A window that no longer exists is skipped.
void TfrmTrovaEsecutori::receive(PickMode mode, const TSchedaEsecutore& card, qint64 n)
{
    switch (mode) {
    case PickMode::Esecutori:
        if (frmEsecutori)
            frmEsecutori->LoadRecord(card, n);
        return;
    case PickMode::Esecutore:
    case PickMode::Intestatario:
        if (!frmBollettino)
            return;
        // Whole values, no handler run, the focus and the slip number untouched.
        for (const PickedField& picked : PickedFields(mode, card))
            for (const auto& f : kSlipFields)
                if (picked.control == QLatin1String(f.name))
                    (frmBollettino->*f.edit)->setText(picked.value);
        return;
    case PickMode::Riepilogo:
        if (riepilogo_)
            riepilogo_(card, n);
        return;
    case PickMode::None:
        return;
    }
}

void TfrmTrovaEsecutori::closeEvent(QCloseEvent* event)
{
    // Keeps the waiting label from showing the next time the window is seen.
    lblAttendere->hide();
    TListFrame::closeEvent(event);
}

void OpenCardSearch(QWidget* caller, const QString& mode, CardReceiver riepilogo)
{
    // The caller becomes the owner, and the window is deleted as soon as the modal run returns.
    auto* w = new TfrmTrovaEsecutori(caller, std::move(riepilogo));
    // Set before the modal run, because loadChosen reads it.
    w->lblMemory->setText(mode);
    RunModal(w);
    delete w;
}
