// The program's menu bar.
#pragma once
#include "platform/Menu.h"

// The program's one menu bar: File, Edit, Game and Help. Windows bind their
// handlers to its items by the items' names.
class MenuBar1 : public plat::MenuBar {
public:
    // The single instance, built on first use.
    static MenuBar1& get();

    MenuBar1();
    void Untitled0();   // File
    void Untitled1();   // Edit
    void Untitled2();   // Game
    void Untitled3();   // Help
};
