// The floors of bench/startup: Qt Widgets alone, timed from outside as the
// program is; the process ends as soon as its window is on the screen.
//   startup_floor bare  - a bare window of the password window's flags and size;
//   startup_floor label - the same window with one text label: drawing any
//                         text loads the font database.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const bool label = argc == 2 && std::strcmp(argv[1], "label") == 0;
    if (argc != 2 || (!label && std::strcmp(argv[1], "bare") != 0))
        return 2;
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral(" Versalio - Lampadinaverde"));
    window.setFixedSize(434, 419);
    if (label)
        new QLabel(QStringLiteral("Immettere la password e premere OK."), &window);
    EndOnFirstFrame end(&window);
    window.show();
    return app.exec();
}
