/*
 * Dresses a summary window with its caption, design size, maximized state and gradient, and
 * returns a centred white panel with a bordered background shape for the caller to fill.
 */
#include "gui/slips/summarystage.h"

#include "gui/widgets/look.h"

#include <QWidget>

QWidget* SummaryStage(QWidget* window)
{
    window->setWindowTitle(QStringLiteral(" Versalio - Riepilogo versamenti"));
    // The design size is set before maximizing, so a restored window has it.
    window->resize(Look::kDesignClient);
    window->setWindowState(Qt::WindowMaximized);
    Look::SetGradient(window, QColor(0xE6, 0xE6, 0xFA), Qt::white);
    QWidget* p = Look::CenteredPanel(window, Look::kDesignPanel);
    Look::Rect(p, QStringLiteral("shpSfondo"), 0, 0, Look::kDesignPanel.width(), Look::kDesignPanel.height(), Qt::white,
               Qt::white, QColor(0xC8, 0xD2, 0xE0));
    return p;
}
