#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/System.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "platform/ThreadScheduler.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#ifndef QUELLAR_SHORT_VERSION
#define QUELLAR_SHORT_VERSION ""
#endif
#ifndef QUELLAR_BUILD_NUMBER
#define QUELLAR_BUILD_NUMBER 0
#endif

namespace plat {
namespace {

// The framework's handler of unhandled exceptions: an exception that leaves
// an event handler must not cross the toolkit's code, which cannot unwind
// it. It is shown as the program's message and the program goes on.
class ToolkitApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            MsgBox(std::string("An unexpected error occurred.") + EndOfLine() + EndOfLine() + e.what());
        } catch (...) {
            MsgBox("An unexpected error occurred.");
        }
        return false;
    }
};

Application* gApplication = nullptr;
bool gOpenDone = false;
bool gOpenRaised = false;
bool gQuitting = false;
} // namespace

Application::Application()
{
    gApplication = this;
    gOpenDone = false;
    gOpenRaised = false;
    gQuitting = false;
}

Application::~Application()
{
    if (gApplication == this)
        gApplication = nullptr;
}

std::string Application::ShortVersion() { return QUELLAR_SHORT_VERSION; }
std::string Application::Name() { return "Quellar Word"; }
int Application::NonReleaseVersion() { return QUELLAR_BUILD_NUMBER; }
Application* Application::instance() { return gApplication; }
bool Application::openDone() { return gOpenDone || gApplication == nullptr; }

void Application::raiseOpen()
{
    if (gOpenRaised)
        return;
    gOpenRaised = true;
    try {
        Event_Open();
    } catch (...) {
        gOpenDone = true;
        detail::startDeferredThreads();
        throw;
    }
    gOpenDone = true;
    detail::startDeferredThreads();
}

bool Application::Quit()
{
    if (gQuitting)
        return true;
    // Newest first, so that a sheet is asked before the window beneath it.
    auto windows = Window::liveWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->Event_CancelClose(true))
            return false;
    }
    // Once accepted, a quit is not repeated: Close runs once.
    gQuitting = true;
    if (gApplication)
        gApplication->Event_Close();
    for (auto* w : Window::liveWindows())
        w->Close();
    QCoreApplication::quit();
    return true;
}

Runtime::Runtime(int& argc, char** argv)
{
    app_ = std::make_unique<ToolkitApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quellar-word"));
    // Between the splash and the game window no window is open for a moment:
    // the program decides itself when to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // The "System" font of the window designs: a clear sans face at the
    // 13-pixel size their layouts were drawn for.
    QFont system = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        system.setFamily(QStringLiteral("Liberation Sans"));
    system.setPixelSize(13);
    QApplication::setFont(system);
}

Runtime::~Runtime()
{
    // Sounds and windows hold toolkit objects: release them while the toolkit lives.
    Sound::releaseAll();
    detail::destroyAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Runtime::exec()
{
    if (auto* app = Application::instance())
        app->raiseOpen();
    return QApplication::exec();
}

} // namespace plat
