/*
 * Starts the application, exits with code 1 if ProgramFolderUsable fails, then runs the window
 * flow.
 */
#include "gui/app/application.h"
#include "gui/flow/windowflow.h"

int main(int argc, char** argv)
{
    VersalioApplication app(argc, argv);
    if (!ProgramFolderUsable())
        return 1;
    WindowFlow flow;
    flow.Start();
    return app.exec();
}
