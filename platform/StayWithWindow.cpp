// A box kept with the program's window it blocks, through the window manager's transient hint.
#include "platform/StayWithWindow.h"
#include "platform/Window.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace plat::detail {
namespace {

QWindow* blockedWindow(const QWidget& box)
{
    const auto other = [&](QWidget* w) { return w && w->window() != &box ? w->window() : nullptr; };
    QWidget* w = other(QApplication::activeWindow());
    if (!w)
        w = other(QApplication::activeModalWidget());
    const auto live = Window::liveWindows();
    for (auto it = live.rbegin(); it != live.rend() && !w; ++it)
        if ((*it)->Visible())
            w = other((*it)->widget());
    return w ? w->windowHandle() : nullptr;
}

} // namespace

// Only the box's window names the other: the box stays its owner's,
// whatever becomes of that window while it is up (the toolkit forgets a
// transient parent that is destroyed).
void stayWithBlockedWindow(QWidget& box)
{
    QWindow* blocked = blockedWindow(box);
    if (!blocked)
        return;
    box.winId();   // the box's window, made now so that it is named before it shows
    box.windowHandle()->setTransientParent(blocked);
}

} // namespace plat::detail
