#pragma once
#include <functional>

class QDialog;

// Shows a window modally and returns when it closes. Every modal opening of
// the program goes through here; tests install a handler that drives the
// window synchronously instead of running its event loop.
void RunModal(QDialog* dialog);
void SetModalHandlerForTests(std::function<void(QDialog*)> handler);
