// The application object's Open and Close, the quit (asked or unattended) and the runtime.
#include "platform/Application.h"
#include "platform/Action.h"
#include "platform/Dialogs.h"
#include "platform/QuitSignals.h"
#include "platform/System.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "platform/ThreadScheduler.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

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
        // Each event of the player's is an action of its own, even one that
        // answers a box of another: its handlers share one wait for a lock.
        try {
            std::optional<Action> action;
            if (byThePlayer(event))
                action.emplace(Action::Begin::Fresh);
            const bool handled = QApplication::notify(receiver, event);
            action.reset();   // says what it has to say, here where a failure is shown
            return handled;
        } catch (const std::exception& e) {
            MsgBox(std::string("An unexpected error occurred.") + EndOfLine() + EndOfLine() + e.what());
        } catch (...) {
            MsgBox("An unexpected error occurred.");
        }
        return false;
    }

private:
    static bool byThePlayer(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            // One the window system delivers, the player's close box among
            // them; inside an action, as its own closes are, it joins it.
            return event->spontaneous();
        default:
            return false;
        }
    }
};

Application* gApplication = nullptr;
bool gOpenDone = false;
bool gOpenRaised = false;
bool gQuitting = false;
bool gUnattended = false;
bool gServing = false;   // inside Runtime::exec, the program's own run

// Every event loop ends, the nested ones of dialogs and menus first; one
// started later returns at once. Outside Runtime::exec (tests) there is no
// loop of the program's to end.
void endEventLoops()
{
    if (gServing)
        QCoreApplication::exit(0);
}
} // namespace

Application::Application()
{
    gApplication = this;
    gOpenDone = false;
    gOpenRaised = false;
    gQuitting = false;
    gUnattended = false;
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
    std::vector<std::pair<Window*, std::weak_ptr<const void>>> windows;
    for (auto* w : Window::liveWindows())
        windows.emplace_back(w, w->lifeline());
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->second.expired())
            continue;   // gone while a newer one asked its question
        if (it->first->Event_CancelClose(true) && !gUnattended)
            return false;
        if (gQuitting)
            return true;   // a quit ran while this window's question was up
    }
    // Once accepted, a quit is not repeated: Close runs once.
    gQuitting = true;
    detail::beginQuitWait();
    {
        // The quit's save settles what it stores (the preferences too)
        // before anything is said of it.
        const Action save;
        if (gApplication)
            gApplication->Event_Close();
        // Over: nothing waits for a lock after it.
        detail::endQuitWait();
    }
    // Said while the windows are still up.
    Action::sayPending();
    for (auto* w : Window::liveWindows())
        w->Close();
    endEventLoops();
    return true;
}

void Application::quitUnattended()
{
    gUnattended = true;
    // First, so that nothing waits for a person: a message the quit shows
    // (a save that failed), or one a quit under way waits on, returns at once.
    endEventLoops();
    Quit();
}

bool Application::quittingUnattended() { return gUnattended; }
bool Application::quitting() { return gQuitting; }

namespace detail {
void checkForLastWindow()
{
    // From the event loop: a window that takes the closed one's place at
    // once (the game window after the splash) is open by then.
    QTimer::singleShot(0, qApp, [] {
        if (gApplication && gOpenDone && !gQuitting && Window::liveWindows().empty())
            Application::Quit();
    });
}
} // namespace detail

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
    const detail::QuitSignals quitSignals;
    gServing = true;
    if (auto* app = Application::instance())
        app->raiseOpen();
    // A signal may have quit while Open waited on a message.
    const int status = gQuitting ? 0 : QApplication::exec();
    gServing = false;
    return status;
}

} // namespace plat
