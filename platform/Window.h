// The top-level window: design, showing (modal or as a sheet), menu handlers and events.
#pragma once
#include "platform/Color.h"
#include "platform/ControlHost.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class QWidget;
class QEventLoop;

namespace plat {

class MenuBar;
class Timer;
class WindowWidget;

// Sheet: a modal pane that drops over its parent window's content when shown
// with ShowModalWithin; shown any other way it is a movable modal dialog.
enum class Frame { Document, MovableModal, Plain, Shadowed, Sheet };

// A top-level window. Windows of a class used through Implicit<T>() have one
// live instance, built on first use and destroyed after it closed; others are
// created and owned by their creator.
class Window : public ControlHost {
public:
    Window();
    ~Window() override;

    // Design
    void setTitle(const std::string& title);
    std::string Title() const;
    void setSize(int width, int height);
    int Width() const;
    int Height() const;
    void setHeight(int height);
    void setFrame(Frame frame);
    // The user may resize the window; the controls keep their places.
    void setResizable(bool on);
    void setCloseBox(bool on) { closeBox_ = on; }
    bool hasCloseBox() const { return closeBox_; }
    void setMinimizeBox(bool on) { minimizeBox_ = on; }
    void setBackgroundColor(Color c);
    void setMenuBar(MenuBar* bar);
    MenuBar* menuBar() const { return menuBar_; }
    // Whether the window shows itself once built (the design's Visible).
    void setDesignVisible(bool v) { designVisible_ = v; }

    void Show();
    // Return only once the window has closed.
    void ShowModal();
    // As a pane over the parent's content: the parent's menu bar stays live and
    // its commands reach this window first (see menuTargets).
    void ShowModalWithin(Window& parent);
    void Close();
    void Refresh();
    bool Visible() const;
    bool isClosed() const { return closed_; }
    bool isOpen() const { return opened_; }
    bool isModalRunning() const { return modalLoop_ != nullptr; }
    // The sheet shown within this window, or nullptr.
    Window* activeSheet() const { return activeSheet_; }
    // The window it is shown modally within, or nullptr.
    Window* modalParent() const { return modalParent_; }
    // Expires when the window is destroyed. A nested event loop may destroy
    // it: code that goes on after one checks this before touching the window.
    std::weak_ptr<const void> lifeline() const { return lifeToken_; }

    // Menu handlers bound by the item's name; a handler returns true when it handled the item.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
    bool handlesMenu(const std::string& itemName) const;
    bool invokeMenu(const std::string& itemName);
    // The windows a command chosen from barOwner's menu bar is offered to, in
    // order: the innermost modal window alone while one runs, else the active
    // window and then the owner of the menu bar.
    static std::vector<Window*> menuTargets(Window& barOwner);

    // Raises the controls' Open, then the window's; shows it if designed visible.
    // Implicit<T>() and the first Show call it.
    void open();

    // The user asked to close (close box, or the application quitting):
    // true when the window agreed and is closed.
    bool requestClose(bool appQuitting);

    // Timers that stop when the window closes.
    void ownTimer(Timer& timer);

    QWidget* hostWidget() const override;
    Window& ownerWindow() override { return *this; }
    QWidget* widget() const;

    // Events
    virtual void Event_Open() {}
    virtual bool Event_KeyDown(const std::string& /*key*/) { return false; }
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }
    virtual void Event_MouseUp(int /*x*/, int /*y*/) {}
    virtual void Event_Close() {}

    // All windows that are open and not closed, oldest first.
    static std::vector<Window*> liveWindows();

    bool dispatchKey(const std::string& key);

private:
    void finishClose();
    // The title the window manager shows: the design's, or for an untitled
    // dialog the program's name.
    void applyTitle();
    void runModal();
    void attachAsSheet(Window& parent);
    void detachSheet();
    // Laid over modalParent_'s content; the scrim exists exactly as long.
    bool attachedAsSheet() const { return scrim_ != nullptr; }

    std::shared_ptr<const bool> lifeToken_ = std::make_shared<const bool>(true);
    std::unique_ptr<WindowWidget> widget_;
    std::string title_;
    MenuBar* menuBar_ = nullptr;
    std::map<std::string, std::function<bool()>> menuHandlers_;
    std::vector<Timer*> timers_;
    QEventLoop* modalLoop_ = nullptr;
    Window* activeSheet_ = nullptr;   // the sheet shown within this window
    QWidget* scrim_ = nullptr;        // dims the parent's content; a child of the parent's widget
    Window* modalParent_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
    bool designVisible_ = true;
    bool closeBox_ = true;
    bool minimizeBox_ = true;
    Frame frame_ = Frame::Document;
};

namespace detail {
Window* findImplicit(const std::type_info& type);
void registerImplicit(const std::type_info& type, std::unique_ptr<Window> window);
// Destroys the implicit windows still alive (at the end of the run).
void destroyAllWindows();
} // namespace detail

// The one live instance of window class T, built (and opened) on first use.
template <class T>
T& Implicit()
{
    if (auto* w = detail::findImplicit(typeid(T)))
        return static_cast<T&>(*w);
    auto owned = std::make_unique<T>();
    T& window = *owned;
    detail::registerImplicit(typeid(T), std::move(owned));   // the platform owns it until it closes
    window.open();
    return window;
}

// The live instance of T, or nullptr; never builds one.
template <class T>
T* ImplicitIfAlive()
{
    return static_cast<T*>(detail::findImplicit(typeid(T)));
}

} // namespace plat
