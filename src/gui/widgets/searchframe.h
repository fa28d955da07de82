#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/recordfilter.h"
#include "gui/widgets/listframe.h"

#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// A list window that opens on a panel of ten text filters: the address-book
// search and the slip search. "Cerca" lists the records that pass the filters
// on the frame's result panel, with their count; a failure to read says so
// and leaves the filters as they were. Each window gives its filters, what it
// searches and what a chosen line loads.
class TSearchFrame : public TListFrame {
    Q_OBJECT
public:
    static constexpr int kFilters = 10;
    using Typed = std::array<QString, kFilters>;

    // Filter panel, shown when the window opens.
    QWidget* panAvvio = nullptr;
    std::array<QLineEdit*, kFilters> filters{}; // in the window's order
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnCerca = nullptr;
    QLabel* lblAttendere = nullptr;
    QLabel* lblConta = nullptr;
    // Who opened the window, as a mode text.
    QLabel* lblMemory = nullptr;
    // Result panel, beside the frame's controls.
    QLabel* lblTrovate = nullptr;

    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();

protected:
    // The filters' edits and captions, in the window's order.
    template <typename Field>
    TSearchFrame(QWidget* owner, const QString& className, const QString& caption, const QString& reportTitle,
                 const std::array<FilterDef<Field>, kFilters>& defs)
        : TListFrame(owner, className, caption, reportTitle)
    {
        std::array<Caption, kFilters> captions;
        for (int i = 0; i < kFilters; ++i)
            captions[size_t(i)] = {defs[size_t(i)].edit, defs[size_t(i)].label};
        build(captions);
    }

    // How many of the typed filters are in use.
    virtual int filtersInUse(const Typed& typed) const = 0;
    // Appends the lines of the records that pass the typed filters, in
    // archive order. Anything but Reachable when the archive could not be
    // read to the end.
    virtual ArchiveOutcome searchLines(const Typed& typed, QStringList& lines) const = 0;

    void formShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Caption {
        const char* edit;
        const char* label;
    };
    void build(const std::array<Caption, kFilters>& captions);
};
