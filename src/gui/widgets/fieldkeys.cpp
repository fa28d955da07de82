#include "gui/widgets/fieldkeys.h"

#include "core/platform/text.h"
#include "gui/widgets/hooks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Holds what the user puts into a field (typing, pasting, dropping) to its
// rule. A text the program sets is kept whole even when it breaks the rule
// (the save cuts it); the user may then shorten it, never lengthen it.
class RuleValidator final : public QValidator {
public:
    RuleValidator(const FieldRule& rule, QLineEdit* edit) : QValidator(edit), rule_(rule), edit_(edit) { }
    State validate(QString& text, int& caret) const override
    {
        // Setting a text clears the edit's modified flag; the user's changes set it.
        const bool byProgram = !edit_->isModified();
        const bool shortensAnUnruly = !Admits(rule_, last_) && text.size() < last_.size();
        if (!byProgram && !shortensAnUnruly) {
            const std::optional<QString> taken = Taken(rule_, last_, text, caret);
            if (!taken)
                return Invalid;
            text = *taken;
        }
        last_ = text;
        return Acceptable;
    }

private:
    FieldRule rule_;
    QLineEdit* edit_;
    mutable QString last_; // the text last taken
};

// Tab, Shift+Tab and Escape: the keys that move on or leave the window.
bool leavesTheField(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape;
}

} // namespace

namespace FieldKeys {

bool IsReturn(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

bool DigitKeyPasses(const QKeyEvent* k)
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
    return t.size() == 1 && IsAsciiDigit(t.at(0));
}

bool ExceedsTypingLimit(const QLineEdit* edit, const QKeyEvent* k, int limit)
{
    if (limit <= 0 || k->text().isEmpty() || !k->text().at(0).isPrint() || k->modifiers() & Qt::ControlModifier)
        return false;
    return edit->text().size() - edit->selectedText().size() + k->text().size() > limit;
}

void Rewrite(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(qMin(caret, int(text.size())));
}

QLineEdit* EditOf(QWidget* control)
{
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

void Apply(QWidget* window, std::span<const FieldRule> rules, const Extras& extras)
{
    for (const FieldRule& rule : rules) {
        QWidget* control = window->findChild<QWidget*>(rule.control);
        QWidget* next = window->findChild<QWidget*>(rule.next);
        QLineEdit* edit = EditOf(control);
        // A rule row naming no control of the window is a fault of the
        // program, in every build: a field would take any key unnoticed.
        if (!edit || !next)
            qFatal("%s: no edit \"%s\" or no control \"%s\" for its rule", qPrintable(window->objectName()),
                   qPrintable(rule.control), qPrintable(rule.next));
        edit->setValidator(new RuleValidator(rule, edit));
        Hooks& h = Hooks::Of(control);
        h.keyDown = [edit, next, rule](QKeyEvent* k) {
            if (IsReturn(k)) {
                // As if tabbing: the next field's text is selected, so typing replaces it.
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (rule.digitsOnly && !DigitKeyPasses(k) && !(rule.tabLeaves && leavesTheField(k)))
                return true;
            // A text the program put in may already be longer: typing adds nothing to it.
            return ExceedsTypingLimit(edit, k, rule.maxLength);
        };
        h.keyUp = [edit, rule, after = extras.afterKeyUp](QKeyEvent*) {
            Rewrite(edit, Rewritten(rule.onKeyUp, edit->text()));
            if (after)
                after(edit);
        };
        h.exit = [edit, rule, after = extras.afterExit] {
            Rewrite(edit, Rewritten(rule.onExit, edit->text()));
            if (after)
                after(edit);
        };
    }
}

void Release(QWidget* window, std::span<const FieldRule> rules)
{
    for (const FieldRule& rule : rules)
        if (QWidget* control = window->findChild<QWidget*>(rule.control)) {
            Hooks& h = Hooks::Of(control);
            h.keyDown = nullptr;
            h.keyUp = nullptr;
            h.exit = nullptr;
        }
}

} // namespace FieldKeys
