/*
 * Creates the runtime, runs the startup code, then enters the event loop.
 */
#include "platform/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    plat::Runtime runtime(argc, argv);
    _Startup();
    return runtime.exec();
}
