// The program, started exactly as main.cpp starts it, with a script that
// plays it as a person would, through the toolkit's events. The scene, named
// on the command line, says how far:
//
//   start-message  a message keeps the start from going on (the harness
//                  gives the program a damaged file)
//
// The others begin in the player window that every start brings up, where
// the script adds the player "Cy", then:
//
//   sheet          nothing more; the player window stays up
//   last-button    Play; Help > About; the game window closed as the window
//   last-return    manager closes it; then the about window closed with its
//                  Close button, or with Return
//   idle           Play, and one wrong guess scored; nothing more
//   message        as idle, then the plain message box is up
//   question       as idle, then the abort question is up (Game > Quellar Number)
//   menu           as idle, then a tile's contextual menu is up
//
// Where the harness acts next, the script writes "ready" on standard output
// once the scene stands. quit_check.py runs it and looks at how it ended and
// at what it left in its files.
//
// Given a box and an ending too (scripted_game BOX ENDING [LOCK_FLAG]), it
// brings up that box and ends it that way instead (scripted_boxes.cpp).
#include "app/Startup.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "seams/TestSeams.h"
#include "platform/Timer.h"
#include "scripted_boxes.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"
#include "windows/player/NameScrn.h"

#include <iostream>
#include <string>

namespace pt = plat::testing;

namespace {

class Script {
public:
    explicit Script(std::string scene) : scene_(std::move(scene))
    {
        tick_.setPeriod(20);
        tick_.Action = [this] { step(); };
        tick_.setMode(plat::Timer::ModeMultiple);
    }

private:
    enum class Stage { PlayerWindow, Game, AboutAlone, InsideLoop, Done };

    // The tick runs in whatever event loop is serving, a nested one too
    // (though never inside its own Action: the toolkit does not nest a timer).
    void step()
    {
        if (scene_ == "start-message") {
            // A tick before Open has returned runs in the loop of its message.
            if (stage_ != Stage::Done && !plat::Application::openDone())
                ready();
            return;
        }
        switch (stage_) {
        case Stage::PlayerWindow: return inPlayerWindow();
        case Stage::Game: return inGame();
        case Stage::AboutAlone: return closeAbout();
        case Stage::InsideLoop: return ready();   // runs only once the nested loop serves
        case Stage::Done: return;
        }
    }

    void inPlayerWindow()
    {
        auto* names = plat::ImplicitIfAlive<NameScrn>();
        if (!names || !names->Visible())
            return;
        stage_ = Stage::Game;
        names->newPlayerFld->SetFocus();   // as a click on the field gives it the keyboard
        for (const char* key : {"C", "y", "\r"})
            pt::pressKey(*names, key);
        if (scene_ == "sheet")
            return ready();
        pt::pressKey(*names, "\r");   // the field is empty again: Play
    }

    void inGame()
    {
        auto* game = plat::ImplicitIfAlive<mainScrn>();
        if (!game || !game->gameInProgress || plat::ImplicitIfAlive<NameScrn>())
            return;
        stage_ = Stage::Done;
        if (scene_.rfind("last-", 0) == 0)
            return leaveAboutAlone(*game);
        // Q four times is no word of the list: one scored row, the game goes on.
        for (const char* key : {"q", "q", "q", "q", "\r"})
            pt::pressKey(*game, key);
        if (scene_ == "idle")
            return ready();
        // Each of these returns only once its loop has ended. Started from a
        // timer of its own, so that the tick, free, reports from inside.
        stage_ = Stage::InsideLoop;
        enterLoop_.setPeriod(0);
        enterLoop_.Action = [this, game] {
            if (scene_ == "message")
                plat::MsgBox("A message nobody answers.");
            else if (scene_ == "question")
                pt::chooseMenu(*game, "GameNumbers");
            else if (scene_ == "menu")
                pt::rightClick(game->guessCnv.at(0), 10, 10);
        };
        enterLoop_.setMode(plat::Timer::ModeSingle);
    }

    // Help > About, then the game window closed as the window manager does.
    void leaveAboutAlone(mainScrn& game)
    {
        pt::chooseMenu(game, "HelpAboutQuellarWord");
        pt::closeByWindowManager(game);
        stage_ = Stage::AboutAlone;
    }

    // A tick later, as a person comes to it: the about window, the last one.
    void closeAbout()
    {
        stage_ = Stage::Done;
        auto* about = plat::ImplicitIfAlive<aboutScrn>();
        if (!about || plat::ImplicitIfAlive<mainScrn>()) {
            std::cerr << "script: the about window should be alone now\n";
            return;
        }
        if (scene_ == "last-button")
            pt::click(*about->closeBtn, 20, 10);
        else
            pt::pressKey(*about, "\r");
    }

    void ready()
    {
        stage_ = Stage::Done;
        std::cout << "ready" << std::endl;
    }

    std::string scene_;
    Stage stage_ = Stage::PlayerWindow;
    plat::Timer tick_;
    plat::Timer enterLoop_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: scripted_game SCENE | scripted_game BOX ENDING [LOCK_FLAG]\n";
        return 2;
    }
    const std::string scene = argv[1], ending = argc > 2 ? argv[2] : "", lockFlag = argc > 3 ? argv[3] : "";
    plat::Runtime runtime(argc, argv);
    _Startup();
    if (!ending.empty()) {
        const BoxScript script(scene, ending, lockFlag);
        return runtime.exec();
    }
    const Script script(scene);
    return runtime.exec();
}
