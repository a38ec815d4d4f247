// The menu bar's menus and items: their names, texts and shortcuts.
#include "ui/MenuBar1.h"

#include <memory>
#include <string>

namespace {

// One menu item to build: kind picks the item class, and for a Separator, text and shortcut are
// ignored.
struct ItemDef {
    enum Kind { Plain, Quit, About, Separator } kind;
    const char* name;
    const char* text;
    const char* shortcut;
};

// Appends a top-level menu to the bar, then appends its items in list order. Because menus are
// appended, the call order decides their order in the bar.
void addMenu(plat::MenuItem& bar, const char* name, const char* text, std::initializer_list<ItemDef> items)
{
    auto menu = std::make_unique<plat::MenuItem>();
    menu->Name = name;
    menu->AutoEnable = true;
    menu->Text = text;
    menu->KeyboardShortcut = "";
    // After this move, menu is empty, so the items below reach the menu through bar.Child(name).
    bar.Append(std::move(menu));
    for (const ItemDef& def : items) {
        std::unique_ptr<plat::MenuItem> item;
        switch (def.kind) {
        // Quit and About items get their own platform subclasses; Plain and Separator both become
        // a plain MenuItem.
        case ItemDef::Quit: item = std::make_unique<plat::QuitMenuItem>(); break;
        case ItemDef::About: item = std::make_unique<plat::AppleMenuItem>(); break;
        default: item = std::make_unique<plat::MenuItem>(); break;
        }
        item->Name = def.name;
        item->AutoEnable = true;
        // A separator's text is always "-", whatever def.text holds.
        item->Text = def.kind == ItemDef::Separator ? "-" : def.text;
        // A separator keeps the item's default shortcut.
        if (def.kind != ItemDef::Separator)
            item->KeyboardShortcut = def.shortcut;
        bar.Child(name)->Append(std::move(item));
    }
}

} // namespace

// The instance is built on the first call and lives until the program exits, so every window binds
// to the same items.
MenuBar1& MenuBar1::get()
{
    static std::unique_ptr<MenuBar1> instance = std::make_unique<MenuBar1>();
    return *instance;
}

// Menus are added in this order, which gives the bar its order: File, Edit, Game, Help.
MenuBar1::MenuBar1()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled0()
{
    addMenu(*this, "FileMenu", "&File",
            {{ItemDef::Plain, "FileNewGame", "New Game", "Cmd+N"},
             {ItemDef::Quit, "FileQuit", "&Quit", "Cmd+Q"}});
}

void MenuBar1::Untitled1()
{
    // The two separators have distinct names, UntitledMenu1 then UntitledMenu0. EditClear has an
    // empty shortcut.
    addMenu(*this, "EditMenu", "&Edit",
            {{ItemDef::Plain, "EditUndo", "&Undo", "Cmd+Z"},
             {ItemDef::Separator, "UntitledMenu1", "-", ""},
             {ItemDef::Plain, "EditCut", "Cu&t", "Cmd+X"},
             {ItemDef::Plain, "EditCopy", "&Copy", "Cmd+C"},
             {ItemDef::Plain, "EditPaste", "&Paste", "Cmd+V"},
             {ItemDef::Plain, "EditClear", "&Delete", ""},
             {ItemDef::Separator, "UntitledMenu0", "-", ""},
             {ItemDef::Plain, "EditSelectAll", "Select &All", "Cmd+A"}});
}

void MenuBar1::Untitled2()
{
    addMenu(*this, "GameMenu", "Game",
            {{ItemDef::Plain, "GameWords", "Quellar Word", ""},
             {ItemDef::Plain, "GameNumbers", "Quellar Number", ""},
             {ItemDef::Plain, "GameColors", "Quellar Color", ""}});
}

void MenuBar1::Untitled3()
{
    // The About item is built as an AppleMenuItem (ItemDef::About), not a plain item.
    addMenu(*this, "HelpMenu", "Help",
            {{ItemDef::Plain, "HelpShowHelp", "Show Word Help", ""},
             {ItemDef::Plain, "HelpNumbers_ColorsHelp", "Numbers_Colors Help", ""},
             {ItemDef::About, "HelpAboutQuellarWord", "About Quellar Word", ""}});
}
