// Building a window's toolkit menu bar from the program's menu tree.
#pragma once

class QMenuBar;

namespace plat {
class MenuBar;
class Window;

namespace detail {
// Builds a toolkit menu bar for the window from the program's menu tree;
// choosing an item calls the window's handler bound to the item's name.
QMenuBar* buildMenuBar(const MenuBar& bar, Window& window);
} // namespace detail
} // namespace plat
