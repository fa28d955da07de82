// One start of the program, timed from outside by bench/startup: the process
// ends as soon as its first window has been painted.
//   startup_probe versalio FOLDER - the program's own start (the password
//                                   window built and shown), its folder
//                                   FOLDER;
//   startup_probe bare            - a bare window of the same flags and size.
#include "core/platform/programfolder.h"
#include "gui/app/application.h"
#include "gui/app/password.h"
#include "gui/flow/windowflow.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

// Ends the process once the window and all it holds are on its surface: the
// first paint event starts the drawing, the call queued behind it runs when
// the drawing is done.
class EndOnFirstPaint : public QObject {
public:
    explicit EndOnFirstPaint(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool ending_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "versalio") == 0) {
        VersalioApplication app(argc, argv);
        SetProgramFolderForTests(QString::fromLocal8Bit(argv[2]));
        WindowFlow flow;
        EndOnFirstPaint end(flow.frmPassword());
        flow.Start();
        return app.exec();
    }
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0) {
        QApplication app(argc, argv);
        QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window.setWindowTitle(QStringLiteral(" Versalio - Lampadinaverde"));
        window.setFixedSize(434, 419);
        EndOnFirstPaint end(&window);
        window.show();
        return app.exec();
    }
    return 2;
}
