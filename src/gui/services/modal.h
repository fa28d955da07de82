#pragma once
#include <functional>

class QDialog;

// Shows a window modally and returns when it closes. Every modal opening of
// the program goes through here; tests install a handler that drives the
// window synchronously instead of running its event loop.
void RunModal(QDialog* dialog);
void SetModalHandlerForTests(std::function<void(QDialog*)> handler);

// The start-up instances of the on-demand windows are created in the
// program's order so that their creation handlers run, and are never shown
// or used: every use opens a fresh instance. While such an instance is made,
// this is true, and its constructor stops once the window itself is set up
// (class, name, caption): there is nothing else its creation handler must do,
// the program-wide formats being set once when the application starts.
bool MakingStartUpInstance();
class StartUpInstanceScope {
public:
    StartUpInstanceScope();
    ~StartUpInstanceScope();
    StartUpInstanceScope(const StartUpInstanceScope&) = delete;
    StartUpInstanceScope& operator=(const StartUpInstanceScope&) = delete;
};
