// The help page of the numbers and colours games.
#pragma once
#include "platform/Window.h"
#include <string>

namespace plat {
class Canvas;
}
class newCnvBtn;

// The help page of the numbers and colours games: the object of the games,
// the rule on repeats by level, the steps of a game, demonstration tiles and
// the clue pictures. It keeps and changes nothing.
class numbersHelpScrn : public plat::Window {
public:
    numbersHelpScrn();

    bool Event_KeyDown(const std::string& key) override;

    // Controls, owned by the window; the labels are found by name.
    plat::Canvas* markedCnv = nullptr;
    plat::Canvas* showSelCnv = nullptr;
    plat::Canvas* showLettCnv = nullptr;
    plat::Canvas* Canvas1 = nullptr;
    plat::Canvas* Canvas2 = nullptr;
    plat::Canvas* Canvas3 = nullptr;
    plat::Canvas* OKLetter = nullptr;
    plat::Canvas* xedLetter = nullptr;
    newCnvBtn* closeBtn = nullptr;

private:
    void CreateControls();
    void closeBtn_Open();
    void closeBtn_MouseUp(int x, int y);
};
