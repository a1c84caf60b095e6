#include "application.h"
#include "main.h"

int main(int argc, char** argv)
{
    hexquill::toolkit::Application application(argc, argv);
    application.createForm(Form1);
    return application.run();
}
