/*
 * Keyboard helpers the field handlers share: Return is recognised on either Enter key, keys are
 * filtered for digit-only fields, a typing limit is checked before a character goes in, and a
 * field's text is rewritten while its caret stays put.
 */
#include "widgets/fieldkeys.h"

#include <QKeyEvent>
#include <QLineEdit>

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
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

bool ExceedsTypingLimit(const QLineEdit* edit, const QKeyEvent* k, int limit)
{
    // Keys with no text, non-printable characters and Control chords never count against the
    // limit.
    if (limit <= 0 || k->text().isEmpty() || !k->text().at(0).isPrint() || k->modifiers() & Qt::ControlModifier)
        return false;
    // Selected text will be replaced, so it is subtracted: with "1234" and a limit of 4, typing
    // "5" gives 4 − 0 + 1 = 5 and is refused, but with "34" selected it gives 3 and passes.
    return edit->text().size() - edit->selectedText().size() + k->text().size() > limit;
}

void Rewrite(QLineEdit* edit, const QString& text)
{
    // Unchanged text is left alone, so the caret is not touched.
    if (edit->text() == text)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(text);
    // The old caret is clamped to the new length: a caret at 8 in a new five-character text lands
    // at 5.
    edit->setCursorPosition(qMin(caret, int(text.size())));
}

} // namespace FieldKeys
