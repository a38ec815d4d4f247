// The about window, from the Help menu.
#pragma once
#include "platform/Window.h"
#include <string>

namespace plat {
class Canvas;
class StaticText;
}
class newCnvBtn;
class StaticURL;

// The about window: the maker's banner and web link, the terms of use, links
// to three other programs, a Close button and the build number. Shown without
// blocking the other windows, one at a time: plat::Implicit<aboutScrn>().Show().
class aboutScrn : public plat::Window {
public:
    aboutScrn();

    bool Event_KeyDown(const std::string& key) override;

    // Controls, in creation order; owned by the window.
    plat::Canvas* Canvas1 = nullptr;
    StaticURL* myURLFld = nullptr;
    plat::StaticText* StaticText1 = nullptr;
    plat::StaticText* StaticText2 = nullptr;
    StaticURL* zibURL = nullptr;
    StaticURL* zoqURL = nullptr;
    StaticURL* zuvURL = nullptr;
    newCnvBtn* closeBtn = nullptr;
    plat::StaticText* StaticText3 = nullptr;
    plat::StaticText* StaticText4 = nullptr;
    plat::StaticText* StaticText5 = nullptr;
    plat::StaticText* buildFld = nullptr;

private:
    void CreateControls();
    StaticURL& addLink(const char* name, int left, int top, int width, int height);
    plat::StaticText& addText(const char* name, int left, int top, int width, int height, int size);

    void myURLFld_Open();
    void zibURL_Open();
    void zoqURL_Open();
    void zuvURL_Open();
    void closeBtn_Open();
    void closeBtn_MouseUp(int x, int y);
    void buildFld_Open();
};
