// The application object and the runtime: the program's Open, Close and quit over the toolkit.
#pragma once
#include <memory>
#include <string>

class QApplication;

namespace plat {

class MenuBar;

// The application object. One per run; its Open is raised once when the
// event loop starts, its Close once when the application quits.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void Event_Open() {}
    virtual void Event_Close() {}

    void setMenuBar(MenuBar* bar) { menuBar_ = bar; }
    MenuBar* menuBar() const { return menuBar_; }

    static std::string ShortVersion();
    // The program's name as people read it: the title a dialog's frame shows
    // when the dialog has none of its own.
    static std::string Name();
    static int NonReleaseVersion();

    // The registered application object, or nullptr.
    static Application* instance();
    // Asks every window's CancelClose (true refuses), then raises Close and
    // ends the event loop, nested loops (dialogs, menus) included. False when
    // a window refused.
    static bool Quit();
    // A quit that nobody is there to answer (the system asked the program to
    // end): windows ask no question, no window can refuse, and a quit already
    // under way is let finish.
    static void quitUnattended();
    // True once an unattended quit has begun: CancelClose asks nothing.
    static bool quittingUnattended();
    // True once a quit has been accepted: code that goes on after a nested
    // loop (a message at start) has nothing left to do.
    static bool quitting();
    // True once Open has returned.
    static bool openDone();

    // Raises Open (once).
    void raiseOpen();

private:
    MenuBar* menuBar_ = nullptr;
};

// Owns the toolkit for the life of the program.
class Runtime {
public:
    Runtime(int& argc, char** argv);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Raises the application object's Open, then serves events until Quit.
    int exec();

private:
    std::unique_ptr<QApplication> app_;
};

namespace detail {
// Called when a window has closed: once Open is done, the program quits as
// Quit does when no window is left.
void checkForLastWindow();
} // namespace detail

} // namespace plat
