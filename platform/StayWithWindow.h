// Internal to the platform: a box kept with the program's window it blocks.
#pragma once

class QWidget;

namespace plat::detail {

// Makes a box without a parent transient for the program's window it
// blocks (the active one, else the modal one up, else the newest shown), so
// that the window manager keeps the two together: the box above it, and
// never minimised without it. Nothing, before the program has a window.
void stayWithBlockedWindow(QWidget& box);

} // namespace plat::detail
