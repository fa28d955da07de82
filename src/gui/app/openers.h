#pragma once
#include "core/platform/attachments.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// How the other windows open the application shell's on-demand windows. Each
// opener builds its window whole, owned by the caller, hands it what it needs,
// shows it modally and frees it when it closes; what comes back goes to the
// receiver the caller gives.

// Every help button: the help window with the topic's title and its
// paragraphs, separated by an empty line.
void ShowHelp(QWidget* owner, const QString& title, const QStringList& paragraphs);

// The menu's information and copyright icons: the about and credits windows.
void OpenAbout(QWidget* owner);
void OpenCredits(QWidget* owner);

// Receives the three slots as "Applica e chiudi" hands them back, trimmed.
using AttachmentsReceiver = std::function<void(const AttachedFiles& chosen)>;
// The "Allega file" buttons of the card window (kind "esecutori") and of the
// slip window (kind "bollettino"): the attachments window on the caller's
// current attachments. Nothing is received when the window is cancelled.
void OpenAttachments(QWidget* caller, const QString& kind, const AttachedFiles& current, AttachmentsReceiver receive);
