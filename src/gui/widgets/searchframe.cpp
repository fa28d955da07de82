/*
 * Builds a search window's filter panel, which sits in the frame's grid beside the list frame's
 * result panel; the result panel stays hidden until a search succeeds. The header's constructor
 * passes the captions to build, which lays out ten labelled edits with focus frames, key rules
 * that send Return round them, two buttons and the status labels. Pressing Cerca first shows the
 * wait label. The click then collects the typed filters, passes the subclass's searchLines to the
 * list's ReadLines under a busy cursor and, on success, swaps the filter panel for the result
 * panel.
 */
#include "gui/widgets/searchframe.h"

#include "core/app/archivetexts.h"
#include "gui/services/busycursor.h"
#include "gui/services/dialogs.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QColor kDarkCyan(0x00, 0x8B, 0x8B);
} // namespace

void TSearchFrame::build(const std::array<Caption, kFilters>& captions)
{
    // Placed on the frame's panContainer, not on the filter panel: 533 pixels wide from x 150,
    // with centred text.
    lblTrovate =
        Look::Label(panContainer, QStringLiteral("lblTrovate"), QString(), 150, 488, Look::Verdana(12), kDarkCyan);
    lblTrovate->setFixedWidth(533);
    lblTrovate->setAlignment(Qt::AlignCenter);
    panContainer->hide();

    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setFixedSize(833, 529);
    // The cast needs the frame's layout to be a QGridLayout; the filter panel is centred in its
    // cell (0, 0).
    static_cast<QGridLayout*>(layout())->addWidget(panAvvio, 0, 0, Qt::AlignCenter);
    QWidget* p = panAvvio;

    Look::Rect(p, QStringLiteral("shpIstruzioni"), 0, 0, 833, 72, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgIstruzioni"), QStringLiteral(":/art/liste/lente.svg"), 12, 12, 48, 48);
    Look::InstructionLines(p, 4,
                           {"Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                            "trovare e premere il pulsante Cerca.",
                            "Lasciare in bianco tutti gli altri campi.",
                            "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."},
                           72, 10, 18, 750);

    Look::Rect(p, QStringLiteral("shpFiltri"), 0, 80, 833, 392, QColor(0xC0, 0xC0, 0xC0), Qt::white);
    Look::Rect(p, QStringLiteral("shpLato"), 0, 80, 64, 392, Qt::white, Qt::white);
    new Picture(p, QStringLiteral("imgLato"), QStringLiteral(":/art/liste/lente.svg"), 16, 96, 32, 32);

    // Filters 1, 3, 5 and 7 on the left, 2, 4, 6 and 8 on the right, 9 and
    // 10 across the whole width.
    for (int i = 0; i < kFilters; ++i) {
        const QString edit = QLatin1String(captions[size_t(i)].edit);
        const bool wide = i >= 8;
        const int x = wide || i % 2 == 0 ? 80 : 456;
        // For i 3: x 456, y 90 + 56 = 146. For i 9: x 80, y 90 + 56 * 5 = 370, width 737, which
        // reaches from the left column to the right edge of the right one (456 + 361).
        const int y = 90 + 56 * (wide ? 4 + (i - 8) : i / 2);
        const int width = wide ? 737 : 361;
        // The label's name is "lbl" plus the edit's name without its first three characters.
        Look::Label(p, QStringLiteral("lbl") + edit.mid(3), QString::fromUtf8(captions[size_t(i)].label), x, y,
                    Look::Verdana(12));
        QLineEdit* field = Look::Edit(p, edit, x, y + 20, width, 26, Look::Verdana(12, true));
        filters[size_t(i)] = field;
        Look::FocusFrame(p, QStringLiteral("eff") + edit.mid(3), field);
    }
    // No limit, no key filter, no change of case; Return goes round the filters.
    std::array<FieldRule, kFilters> rules;
    for (int i = 0; i < kFilters; ++i) {
        // The modulo wraps, so Return in the tenth filter goes back to the first; the tab order
        // instead runs from the tenth filter on to Cerca and Chiudi.
        QLineEdit* next = filters[size_t((i + 1) % kFilters)];
        rules[size_t(i)] = {
            filters[size_t(i)]->objectName(), 0, false, Rewrite::None, Rewrite::None, next->objectName()};
        if (i + 1 < kFilters)
            setTabOrder(filters[size_t(i)], next);
    }
    // Applied once all ten edits exist and carry the names that the rules refer to.
    FieldKeys::Apply(this, rules);

    btnAnnulla = Look::Button(p, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), 16, 481, 126, 32);
    btnCerca = Look::Button(p, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), 691, 481, 126, 32);
    setTabOrder(filters[kFilters - 1], btnCerca);
    setTabOrder(btnCerca, btnAnnulla);
    // Same place and width as lblTrovate, but on the filter panel; shown only while a search runs.
    lblAttendere =
        Look::Label(p, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."), 150,
                    488, Look::Verdana(12), kDarkCyan);
    lblAttendere->setFixedWidth(533);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->hide();
    lblConta = Look::Hidden(p, QStringLiteral("lblConta"));
    lblMemory = Look::Hidden(p, QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));

    // pressed comes on mouse down, and also from click(), before clicked, so the wait label shows
    // before the search blocks the event loop.
    connect(btnCerca, &QPushButton::pressed, this, &TSearchFrame::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TSearchFrame::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TSearchFrame::btnAnnullaClick);
}

void TSearchFrame::formShow()
{
    filters[0]->setFocus();
}

void TSearchFrame::btnCercaMouseDown()
{
    // Seen before the search runs, which may take a while.
    lblAttendere->show();
    // repaint draws at once, instead of waiting for an event loop that the search would hold up.
    lblAttendere->repaint();
}

void TSearchFrame::btnCercaClick()
{
    Typed typed;
    for (int i = 0; i < kFilters; ++i)
        typed[size_t(i)] = filters[size_t(i)]->text();
    // Set before the read, so the count is stored even when the read fails.
    lblConta->setText(QString::number(filtersInUse(typed)));
    ArchiveOutcome read = ArchiveOutcome::Failed;
    {
        // The busy cursor ends with this block, so the normal cursor is back before any failure
        // dialog.
        BusyCursor busy;
        read = lstRecords->ReadLines([&](QStringList& lines) { return searchLines(typed, lines); });
    }
    // Only Reachable counts as success; the initial Failed is always overwritten by the read.
    if (read != ArchiveOutcome::Reachable) {
        // Nothing is searched any more; the filters stay, to try again.
        lblAttendere->hide();
        Dialogs::Plain(this, ArchiveTexts::FailureText(read, ArchiveTexts::kAccess));
        return;
    }
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->Lines().size()));
    panContainer->show();
    panAvvio->hide();
    // The result panel opens with its find field cleared and focused.
    txtTrova->clear();
    txtTrova->setFocus();
}

void TSearchFrame::btnAnnullaClick()
{
    close();
}

void TSearchFrame::closeEvent(QCloseEvent* event)
{
    lblAttendere->hide();
    // The wait label is hidden first, so a window shown again does not start with it.
    TListFrame::closeEvent(event);
}
