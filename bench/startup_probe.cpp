// One start of the program, timed from outside by bench/startup: the process
// ends as soon as its first window is on the screen.
//   startup_probe versalio FOLDER - the program's own start (the password
//                                   window built and shown), its folder
//                                   FOLDER.
// Its floors are in startup_floor, which links Qt Widgets alone.
#include "core/platform/programfolder.h"
#include "firstpaint.h"
#include "gui/app/application.h"
#include "gui/app/password.h"
#include "gui/flow/windowflow.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "versalio") == 0) {
        VersalioApplication app(argc, argv);
        SetProgramFolderForTests(QString::fromLocal8Bit(argv[2]));
        if (!ProgramFolderUsable())
            return 1;
        WindowFlow flow;
        EndOnFirstFrame end(flow.frmPassword());
        flow.Start();
        return app.exec();
    }
    return 2;
}
