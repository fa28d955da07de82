#include "gui/app/application.h"
#include "gui/flow/windowflow.h"

int main(int argc, char** argv)
{
    VersalioApplication app(argc, argv);
    WindowFlow flow;
    flow.Start();
    return app.exec();
}
