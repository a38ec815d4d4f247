// The program's first step: the file types, the application object and the splash window.
#include "app/Startup.h"
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/SplashScrn.h"
#include "platform/Window.h"
#include "ui/MenuBar1.h"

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
