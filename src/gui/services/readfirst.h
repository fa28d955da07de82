#pragma once
#include "core/app/archivetexts.h"
#include "core/platform/archiveflow.h"
#include "gui/services/busycursor.h"
#include "gui/services/dialogs.h"
#include "gui/services/modal.h"

#include <memory>

class QWidget;

// How the on-demand windows that read their archive when they open (the
// lists, the exports, the payments summary) are opened: each reads it whole
// through its ReadArchive() before it is shown, under the busy cursor. Only a
// window that read it to the end is shown: none ever presents part of an
// archive as the whole, and an export never writes part of one. Otherwise the
// window is freed unseen. Returns what the read came to.
template <typename Window>
ArchiveOutcome RunModalOnceIfRead(std::unique_ptr<Window> window)
{
    const ArchiveOutcome read = [&] {
        BusyCursor busy;
        return window->ReadArchive();
    }();
    if (read == ArchiveOutcome::Reachable)
        RunModalOnce(std::move(window));
    return read;
}

// The same, and when the window could not read its archive the caller, left
// as it was, says why in a plain box of its own: the in-use text when another
// copy kept the archive, the access text for any other failure.
template <typename Window>
void OpenWhenRead(QWidget* caller, std::unique_ptr<Window> window)
{
    const ArchiveOutcome read = RunModalOnceIfRead(std::move(window));
    if (read != ArchiveOutcome::Reachable)
        Dialogs::Plain(caller, ArchiveTexts::FailureText(read, ArchiveTexts::kAccess));
}
