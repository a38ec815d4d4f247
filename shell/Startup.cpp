#include "shell/Startup.h"
#include "platform/Window.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "shell/MenuBar1.h"
#include "shell/SplashScrn.h"

#include <memory>

namespace {
std::unique_ptr<App> theApp;   // lives until the program ends
} // namespace

void _Startup()
{
    FileTypes1::_Initialize();
    theApp = std::make_unique<App>();
    theApp->setMenuBar(&MenuBar1::get());
    // The first window; designed visible, so building it shows it.
    plat::Implicit<SplashScrn>();
}
