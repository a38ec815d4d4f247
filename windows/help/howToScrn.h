// The how-to-play page of the words game.
#pragma once
#include "platform/Containers.h"
#include "platform/TextControls.h"
#include "platform/Window.h"
#include <string>

namespace plat {
class Canvas;
class CheckBox;
}
class newCnvBtn;

// The words game's help page: the object and steps of a game, demonstration
// tiles, the clue pictures, one example secret per level with a button that
// draws new ones, and the switch that keeps the page from showing at start.
// Only its Close button stores that switch in the preferences.
class howToScrn : public plat::Window {
public:
    howToScrn();

    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;

    // Controls, owned by the window; the labels are found by name.
    plat::ControlArray<plat::TextArea> levelExFld;   // element i: an example of level i + 1
    newCnvBtn* refreshBtn = nullptr;
    plat::Canvas* showLettCnv = nullptr;
    plat::Canvas* showSelCnv = nullptr;
    newCnvBtn* closeBtn = nullptr;
    plat::Canvas* Canvas1 = nullptr;
    plat::Canvas* Canvas2 = nullptr;
    plat::Canvas* Canvas3 = nullptr;
    plat::Canvas* OKLetter = nullptr;
    plat::Canvas* xedLetter = nullptr;
    plat::CheckBox* dontShowBtn = nullptr;
    plat::Canvas* markedCnv = nullptr;

private:
    void CreateControls();
    void addExampleField(int index, int left);
    void setExWords();

    void refreshBtn_Open();
    void refreshBtn_MouseUp(int x, int y);
    void closeBtn_Open();
    void closeBtn_MouseUp(int x, int y);
    void dontShowBtn_Open();
    void dontShowBtn_Action();
};
