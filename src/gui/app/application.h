#pragma once
#include <QApplication>

// The application object: Italian texts for Qt's own dialogs, and a last
// error box for anything a handler failed to catch, so no failure ends the
// program silently.
class VersalioApplication : public QApplication {
public:
    VersalioApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
