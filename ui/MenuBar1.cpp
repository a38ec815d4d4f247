#include "ui/MenuBar1.h"

#include <memory>
#include <string>

namespace {

struct ItemSpec {
    enum Kind { Plain, Quit, About, Separator } kind;
    const char* name;
    const char* text;
    const char* shortcut;
};

void addMenu(plat::MenuItem& bar, const char* name, const char* text, std::initializer_list<ItemSpec> items)
{
    auto menu = std::make_unique<plat::MenuItem>();
    menu->Name = name;
    menu->AutoEnable = true;
    menu->Text = text;
    menu->KeyboardShortcut = "";
    bar.Append(std::move(menu));
    for (const ItemSpec& spec : items) {
        std::unique_ptr<plat::MenuItem> item;
        switch (spec.kind) {
        case ItemSpec::Quit: item = std::make_unique<plat::QuitMenuItem>(); break;
        case ItemSpec::About: item = std::make_unique<plat::AppleMenuItem>(); break;
        default: item = std::make_unique<plat::MenuItem>(); break;
        }
        item->Name = spec.name;
        item->AutoEnable = true;
        item->Text = spec.kind == ItemSpec::Separator ? "-" : spec.text;
        if (spec.kind != ItemSpec::Separator)
            item->KeyboardShortcut = spec.shortcut;
        bar.Child(name)->Append(std::move(item));
    }
}

} // namespace

MenuBar1& MenuBar1::get()
{
    static std::unique_ptr<MenuBar1> instance = std::make_unique<MenuBar1>();
    return *instance;
}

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
            {{ItemSpec::Plain, "FileNewGame", "New Game", "Cmd+N"},
             {ItemSpec::Quit, "FileQuit", "&Quit", "Cmd+Q"}});
}

void MenuBar1::Untitled1()
{
    addMenu(*this, "EditMenu", "&Edit",
            {{ItemSpec::Plain, "EditUndo", "&Undo", "Cmd+Z"},
             {ItemSpec::Separator, "UntitledMenu1", "-", ""},
             {ItemSpec::Plain, "EditCut", "Cu&t", "Cmd+X"},
             {ItemSpec::Plain, "EditCopy", "&Copy", "Cmd+C"},
             {ItemSpec::Plain, "EditPaste", "&Paste", "Cmd+V"},
             {ItemSpec::Plain, "EditClear", "&Delete", ""},
             {ItemSpec::Separator, "UntitledMenu0", "-", ""},
             {ItemSpec::Plain, "EditSelectAll", "Select &All", "Cmd+A"}});
}

void MenuBar1::Untitled2()
{
    addMenu(*this, "GameMenu", "Game",
            {{ItemSpec::Plain, "GameWords", "Quellar Word", ""},
             {ItemSpec::Plain, "GameNumbers", "Quellar Number", ""},
             {ItemSpec::Plain, "GameColors", "Quellar Color", ""}});
}

void MenuBar1::Untitled3()
{
    addMenu(*this, "HelpMenu", "Help",
            {{ItemSpec::Plain, "HelpShowHelp", "Show Word Help", ""},
             {ItemSpec::Plain, "HelpNumbers_ColorsHelp", "Numbers_Colors Help", ""},
             {ItemSpec::About, "HelpAboutQuellarWord", "About Quellar Word", ""}});
}
