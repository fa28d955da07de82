#pragma once
#include <functional>
#include <memory>

class QDialog;

// Shows a window modally and returns when it closes. Every modal opening of
// the program goes through here; tests install a handler that drives the
// window synchronously instead of running its event loop.
void RunModal(QDialog* dialog);
// An on-demand window, built for this one use with its caller as owner:
// shown modally, then freed, whether it closes or raises.
void RunModalOnce(std::unique_ptr<QDialog> dialog);
void SetModalHandlerForTests(std::function<void(QDialog*)> handler);
