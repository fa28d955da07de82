#pragma once
#include "core/app/archivetexts.h"
#include "core/platform/archiveflow.h"
#include "core/platform/attachments.h"
#include "core/platform/hints.h"
#include "gui/app/openers.h"
#include "gui/services/dialogs.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

// Where the two working windows differ, as their designs ask.
struct RecordWindowRules {
    // The box that reports a save the archive refused (the card window's is
    // an error, the slip window's a warning).
    void (*saveFailure)(QWidget* parent, const QString& text);
    const HintTable* hints;
    // Over a control without a hint of its own the hint line keeps its text;
    // otherwise only the edits keep it and the move reaches what lies under.
    bool everyControlKeepsHint;
};

// What the card window and the slip window share: one record of an archive
// at a time, its number in lblPosizione (empty for a new record), its
// attachments in six hidden labels, the archive commands with their messages
// and the hint line. Each window keeps its transfers between the record and
// its controls, its checks before a save and where the focus goes.
template <typename Rec>
class RecordWindow : public QWidget {
public:
    QLabel* lblFile01 = nullptr;
    QLabel* lblFile02 = nullptr;
    QLabel* lblFile03 = nullptr;
    QLabel* lblDesc01 = nullptr;
    QLabel* lblDesc02 = nullptr;
    QLabel* lblDesc03 = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;

    // Loads a record read from the archive as number n; the lists, the search
    // and the picker use it too.
    virtual void LoadRecord(const Rec& record, qint64 n) = 0;
    // The record that saving the window would write.
    virtual Rec BuildRecord() const = 0;

    // Nuovo and Salva are each window's own (its fields and its checks);
    // Duplica and the arrows below are the same for every working window.
    virtual void cmdNuovoClick() = 0;
    virtual void cmdSalvaClick() = 0;

    AttachedFiles attachments() const
    {
        AttachedFiles a;
        for (int i = 0; i < 3; ++i) {
            a.files[i] = (this->*kFiles[i])->text();
            a.descs[i] = (this->*kDescs[i])->text();
        }
        return a;
    }
    void setAttachments(const AttachedFiles& a)
    {
        for (int i = 0; i < 3; ++i) {
            (this->*kFiles[i])->setText(a.files[i]);
            (this->*kDescs[i])->setText(a.descs[i]);
        }
    }

    void cmdPrimoClick() { navigate(Navigation::First); }
    void cmdIndietroClick() { navigate(Navigation::Previous); }
    void cmdAvantiClick() { navigate(Navigation::Next); }
    void cmdUltimoClick() { navigate(Navigation::Last); }

    // A stored record becomes a new one with the same data but without
    // attachments; the archive is only tried, the copy is saved by Salva.
    void cmdDuplicaClick()
    {
        if (Trim(lblPosizione->text()).isEmpty()) {
            Dialogs::Warning(this, ArchiveTexts::kDuplicateNeedsStoredCard);
            return;
        }
        clearAttachmentsAndNumber();
        if (const ArchiveOutcome probed = flow().Probe().outcome; probed != ArchiveOutcome::Reachable) {
            Dialogs::Error(this, ArchiveTexts::FailureText(probed, ArchiveTexts::kAccess));
            return;
        }
        copyFocus()->setFocus();
        Dialogs::Information(this, ArchiveTexts::kDuplicateReady);
    }

protected:
    // closing leads back to the menu whenever the window closes; the window
    // hides once its close is done.
    RecordWindow(const RecordWindowRules& rules, std::function<void()> closing)
        : QWidget(nullptr), rules_(rules), closing_(std::move(closing))
    {
    }

    // A picture button of the tool column: its name, its picture under
    // :/art/ and its handler, none for a command this build does not offer.
    template <typename W>
    struct Command {
        const char* name;
        const char* art;
        void (W::*click)();
    };

    // The window as the menu shows it: maximized over a gradient, designed
    // for the client area Look::kDesignClient.
    void dress(const QString& name, const QString& caption, const QColor& top)
    {
        setObjectName(name);
        setWindowTitle(caption);
        resize(Look::kDesignClient);
        setWindowState(Qt::WindowMaximized);
        Look::SetGradient(this, top, Qt::white);
    }

    // The tool column: Nuovo, Duplica and Salva, then the window's own
    // commands; the first button at `first`, each next one `step` lower.
    // Returns the y below the last.
    template <typename W>
    int addCommands(QWidget* panel, std::span<const Command<W>> own, QRect first, int step)
    {
        std::vector<Command<W>> commands = {
            {"cmdNuovo", "comandi/nuovo", &W::cmdNuovoClick},
            {"cmdDuplica", "comandi/duplica", &W::cmdDuplicaClick},
            {"cmdSalva", "comandi/salva", &W::cmdSalvaClick},
        };
        commands.insert(commands.end(), own.begin(), own.end());
        for (const Command<W>& c : commands) {
            auto* b =
                new Picture(panel, QLatin1String(c.name), QStringLiteral(":/art/%1.svg").arg(QLatin1String(c.art)),
                            first.x(), first.y(), first.width(), first.height(), true);
            connect(b, &Picture::clicked, static_cast<W*>(this), c.click);
            first.translate(0, step);
        }
        return first.y();
    }

    // The navigation strip: first, previous, next and last (pictures
    // nav_primo ... nav_ultimo in the art folder), the number between them.
    void addNavigation(QWidget* panel, const QString& art, const std::array<QRect, 4>& arrows, const QRect& number)
    {
        const struct {
            const char* name;
            const char* picture;
            void (RecordWindow::*click)();
        } kArrows[] = {
            {"cmdPrimo", "nav_primo", &RecordWindow::cmdPrimoClick},
            {"cmdIndietro", "nav_indietro", &RecordWindow::cmdIndietroClick},
            {"cmdAvanti", "nav_avanti", &RecordWindow::cmdAvantiClick},
            {"cmdUltimo", "nav_ultimo", &RecordWindow::cmdUltimoClick},
        };
        for (int i = 0; i < 4; ++i) {
            const QRect& r = arrows[i];
            auto* pic = new Picture(panel, QLatin1String(kArrows[i].name),
                                    QStringLiteral(":/art/%1/%2.svg").arg(art, QLatin1String(kArrows[i].picture)),
                                    r.x(), r.y(), r.width(), r.height(), true);
            connect(pic, &Picture::clicked, this, kArrows[i].click);
        }
        lblPosizione = new QLabel(panel);
        lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
        lblPosizione->setFont(Look::Verdana(12, true));
        lblPosizione->setAlignment(Qt::AlignCenter);
        lblPosizione->setGeometry(number);
    }

    // The hint line on its strip at the bottom left.
    void addHintLine(QWidget* panel, const QColor& strip, int textY)
    {
        Look::Rect(panel, QStringLiteral("shpInfo"), 16, 642, 777, 32, strip, strip);
        panInfo =
            Look::Label(panel, QStringLiteral("panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."),
                        22, textY, Look::Font(QStringLiteral("Tahoma"), 12), Qt::white);
        panInfo->setFixedWidth(765);
    }

    virtual QString archivePath() const = 0;
    // The field that takes the focus once a record has been duplicated.
    virtual QWidget* copyFocus() const = 0;

    void createAttachmentLabels(QWidget* parent)
    {
        for (int i = 0; i < 3; ++i) {
            this->*kFiles[i] = Look::Hidden(parent, QStringLiteral("lblFile%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            this->*kDescs[i] = Look::Hidden(parent, QStringLiteral("lblDesc%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
    void clearAttachmentsAndNumber()
    {
        setAttachments(AttachedFiles());
        lblPosizione->clear();
    }
    void openAttachments(const QString& kind)
    {
        OpenAttachments(this, kind, attachments(), std::bind_front(&RecordWindow::setAttachments, this));
    }

    // A save refused by a check: its warning, and the focus into the field.
    void refuseSave(QWidget* field, const QString& warning)
    {
        Dialogs::Warning(this, warning);
        field->setFocus();
    }
    // The fields a save needs, in the order they are checked; a field of
    // blanks counts as empty. False when the first empty one refused it.
    struct Required {
        QLineEdit* field;
        const char* warning;
    };
    bool requiredFilled(std::initializer_list<Required> required)
    {
        for (const Required& r : required)
            if (Trim(r.field->text()).isEmpty()) {
                refuseSave(r.field, QString::fromUtf8(r.warning));
                return false;
            }
        return true;
    }

    // Writes the window's record once the window's own checks have passed:
    // appended when new, written over itself when stored. The number shows
    // only once the record is on disk.
    void saveRecord()
    {
        const ArchiveStep<Rec> step = flow().Save(lblPosizione->text(), BuildRecord());
        if (step.outcome == ArchiveOutcome::Failed || step.outcome == ArchiveOutcome::Busy) {
            rules_.saveFailure(this, ArchiveTexts::FailureText(step.outcome, ArchiveTexts::kAccess));
            return;
        }
        lblPosizione->setText(QString::number(step.number));
        Dialogs::Information(this, step.outcome == ArchiveOutcome::Appended ? ArchiveTexts::kInserted
                                                                            : ArchiveTexts::kChangesSaved);
    }

    void closeEvent(QCloseEvent* event) override
    {
        closing_();
        event->accept();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove || !watched->isWidgetType()
            || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            return QWidget::eventFilter(watched, event);
        const QString name = watched->objectName();
        if (const std::optional<QString> hint = rules_.hints->HintOf(name)) {
            panInfo->setText(*hint);
            return true;
        }
        if (rules_.hints->Clears(name)) {
            panInfo->clear();
            return true;
        }
        return rules_.everyControlKeepsHint || qobject_cast<QLineEdit*>(watched) != nullptr;
    }

private:
    ArchiveFlow<Rec> flow() const { return ArchiveFlow<Rec>(archivePath()); }

    void navigate(Navigation command)
    {
        const ArchiveStep<Rec> step = flow().Navigate(command, lblPosizione->text());
        switch (step.outcome) {
        case ArchiveOutcome::Failed:
        case ArchiveOutcome::Busy:
            Dialogs::Error(this, ArchiveTexts::FailureText(step.outcome, ArchiveTexts::kAccess));
            break;
        case ArchiveOutcome::Empty:
            // "Next" from a new record counts from 0 and ends on nothing.
            if (command == Navigation::Next)
                lblPosizione->clear();
            Dialogs::Information(this, ArchiveTexts::kEmpty);
            break;
        case ArchiveOutcome::Loaded:
            LoadRecord(step.record, step.number);
            break;
        default:
            break;
        }
    }

    static constexpr QLabel* RecordWindow::*kFiles[3] = {&RecordWindow::lblFile01, &RecordWindow::lblFile02,
                                                         &RecordWindow::lblFile03};
    static constexpr QLabel* RecordWindow::*kDescs[3] = {&RecordWindow::lblDesc01, &RecordWindow::lblDesc02,
                                                         &RecordWindow::lblDesc03};
    RecordWindowRules rules_;
    std::function<void()> closing_;
};
