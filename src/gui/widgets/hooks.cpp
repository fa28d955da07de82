/*
 * Gives each widget one event-filter object, found again by its object name "hooks" among the
 * widget's direct children. Key presses, key releases and focus loss go to whichever function is
 * set; an unset hook leaves its event alone.
 */
#include "gui/widgets/hooks.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

Hooks::Hooks(QWidget* widget) : QObject(widget)
{
    setObjectName(QStringLiteral("hooks"));
    widget->installEventFilter(this);
}

Hooks& Hooks::Of(QWidget* widget)
{
    if (auto* existing = widget->findChild<Hooks*>(QStringLiteral("hooks"), Qt::FindDirectChildrenOnly))
        return *existing;
    // Parented to the widget, so it is destroyed with it; the constructor installs the filter.
    return *new Hooks(widget);
}

bool Hooks::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyDown)
            return keyDown(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        // Auto-repeat releases are skipped, so holding a key calls keyUp once, on the real
        // release.
        if (keyUp && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            keyUp(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusOut:
        // Opening a drop-down list does not leave the field, nor does its
        // list taking the focus while it is open.
        if (exit && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
            && !QApplication::activePopupWidget())
            exit();
        break;
    default:
        break;
    }
    // Every other path lets the event go on to the widget.
    return false;
}
