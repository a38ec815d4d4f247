// The program's menu tree, apart from the toolkit: items, the quit and about items, the bar.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A named menu entry. A menu bar is a MenuItem whose children are the menus;
// a menu's children are its items. The text "-" makes a separator line and
// "&" marks the access key.
class MenuItem {
public:
    enum class Kind { Normal, Quit, About };

    MenuItem() = default;
    explicit MenuItem(const std::string& text) : Text(text) {}
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::string Name;
    std::string Text;
    // "Cmd+N" notation; "Cmd" is the platform's command key (Ctrl here). Empty: none.
    std::string KeyboardShortcut;
    bool AutoEnable = true;
    std::string Tag;

    virtual Kind kind() const { return Kind::Normal; }
    bool isSeparator() const { return Text == "-"; }

    void Append(std::unique_ptr<MenuItem> item);
    int Count() const { return static_cast<int>(children_.size()); }
    MenuItem* Item(int index) const;
    // The direct child with this name, or nullptr.
    MenuItem* Child(const std::string& name) const;
    // Depth-first search of the whole tree by name, or nullptr.
    MenuItem* find(const std::string& name) const;

private:
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// The platform's quit item: choosing it quits the application.
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    Kind kind() const override { return Kind::Quit; }
};

// An "about" item, which some platforms move into the application menu.
class AppleMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    Kind kind() const override { return Kind::About; }
};

class MenuBar : public MenuItem {};

} // namespace plat
