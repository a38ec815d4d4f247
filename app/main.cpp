// The program's entry: the toolkit, the first step, then the event loop until the program quits.
#include "app/Startup.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    plat::Runtime runtime(argc, argv);
    _Startup();
    return runtime.exec();
}
