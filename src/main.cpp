#include "gui/app/application.h"
#include "gui/app/forms.h"

int main(int argc, char** argv)
{
    VersalioApplication app(argc, argv);
    CreateForms();
    ShowMainForm();
    const int result = app.exec();
    DestroyForms();
    return result;
}
