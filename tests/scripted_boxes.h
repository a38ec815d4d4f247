// A script for scripted_game that brings up one box as a player would and
// ends it one way; see scripted_boxes.cpp.
#pragma once
#include "platform/Timer.h"

#include <functional>
#include <list>
#include <string>

class mainScrn;

class BoxScript {
public:
    // box: which box comes up; ending: "escape", "close", "signal" or the
    // caption of the button pressed; lockFlag: the file whose presence says
    // the harness holds the database's write lock.
    BoxScript(std::string box, std::string ending, std::string lockFlag);

private:
    enum class Stage { PlayerWindow, Game, Sheet, AwaitLock, ShowWordFirst, BoxUp, AfterBox, Done };

    void step();
    void inPlayerWindow();
    void inGame(mainScrn& game);
    void inSheet();
    void endTheGame(mainScrn& game);
    void atBox();
    void afterBox();
    // Runs what brings up a box from a timer of its own: the tick, free,
    // then serves inside the box's loop.
    void openLater(std::function<void()> action, bool bringsTheBox = true);
    void say(const char* word);

    std::string box_, ending_, lockFlag_;
    Stage stage_ = Stage::PlayerWindow;
    bool boxOpenerReturned_ = false;
    bool complained_ = false;
    plat::Timer tick_;
    std::list<plat::Timer> openers_;
};
