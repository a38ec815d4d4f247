// One box brought up as a player brings it up, then ended one way. Every
// box begins in the player window that the start brings up, where the
// script adds the player "Cy":
//
//   name-twice     "Cy" added again: the duplicate-name question
//   remove         Remove
//   clear          Play, the game won, New Player, then Clear Stats
//   abort          Play, one wrong guess scored, Game > Quellar Number
//   show-word      as abort, then Give Up
//   hint           as abort, then Get A Hint
//   lock-win       as abort, then "lock" on standard output; once the
//   lock-give-up   harness holds the database's write lock (the lock flag
//   lock-loss      file is there), the game is won, given up (Show Word
//                  pressed), or lost on its tenth row: the lock's message
//
// The ending: "signal" writes "ready" while the box is up, and the harness
// ends the program; "escape", "close" (the window manager's close) or the
// caption of a button end the box, and once it is gone, the game (if one
// with a scored guess runs on) is won and "ready" written.
#include "scripted_boxes.h"
#include "seams/TestSeams.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/player/NameScrn.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>

namespace pt = plat::testing;

namespace {

void type(const plat::Window& window, const std::string& keys)
{
    for (char c : keys)
        pt::pressKey(window, std::string(1, c));
}

void wrongGuess(mainScrn& game) { type(game, "qqqq\r"); }   // no word of the list

// Types the secret into the current row from its first tile.
void win(mainScrn& game)
{
    pt::click(game.guessCnv.at(game.curRow * 4), 10, 10);
    std::string word;
    for (char c : game.curWord)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type(game, word + "\r");
}

void addCy(NameScrn& names)
{
    names.newPlayerFld->SetFocus();   // as a click on the field gives it the keyboard
    type(names, "Cy\r");
}

const std::map<std::string, std::string> kBoxText = {
    {"name-twice", "The name Cy already exists."},
    {"remove", "Are you sure you want to remove the current player"},
    {"clear", "Are you sure you want to reset all stats for Cy?"},
    {"abort", "Are you sure you want to abort the current game?"},
    {"show-word", "Are you sure you want to 'Give Up' the current word?"},
    {"hint", "To see the correct letter"},
    {"lock-win", "database is locked"},
    {"lock-give-up", "database is locked"},
    {"lock-loss", "database is locked"},
};

} // namespace

BoxScript::BoxScript(std::string box, std::string ending, std::string lockFlag)
    : box_(std::move(box)), ending_(std::move(ending)), lockFlag_(std::move(lockFlag))
{
    if (!kBoxText.count(box_)) {
        std::cerr << "script: no box " << box_ << "\n";
        stage_ = Stage::Done;
    }
    tick_.setPeriod(20);
    tick_.Action = [this] { step(); };
    tick_.setMode(plat::Timer::ModeMultiple);
}

// The tick runs in whatever event loop is serving, a box's too (though
// never inside its own Action: the toolkit does not nest a timer).
void BoxScript::step()
{
    auto* game = plat::ImplicitIfAlive<mainScrn>();
    switch (stage_) {
    case Stage::PlayerWindow: return inPlayerWindow();
    case Stage::Game:
        if (game && game->gameInProgress && !plat::ImplicitIfAlive<NameScrn>())
            inGame(*game);
        return;
    case Stage::Sheet: return inSheet();
    case Stage::AwaitLock:
        if (game && std::filesystem::exists(lockFlag_))
            endTheGame(*game);
        return;
    case Stage::ShowWordFirst:
        if (pt::dialogText().find("'Give Up'") != std::string::npos && pt::clickDialogButton("Show Word"))
            stage_ = Stage::BoxUp;
        return;
    case Stage::BoxUp: return atBox();
    case Stage::AfterBox: return afterBox();
    case Stage::Done: return;
    }
}

void BoxScript::inPlayerWindow()
{
    auto* names = plat::ImplicitIfAlive<NameScrn>();
    if (!names || !names->Visible())
        return;
    addCy(*names);
    if (box_ == "name-twice") {
        openLater([] { addCy(*plat::ImplicitIfAlive<NameScrn>()); });
        return;
    }
    if (box_ == "remove") {
        openLater([] { pt::click(*plat::ImplicitIfAlive<NameScrn>()->deleteBtn, 10, 10); });
        return;
    }
    stage_ = Stage::Game;
    pt::pressKey(*names, "\r");   // the field is empty again: Play
}

void BoxScript::inGame(mainScrn& game)
{
    if (box_ == "clear") {
        win(game);
        stage_ = Stage::Sheet;
        openLater([&game] { pt::click(*game.newPlayerBtn, 5, 5); }, false);
        return;
    }
    wrongGuess(game);
    if (box_ == "abort")
        openLater([&game] { pt::chooseMenu(game, "GameNumbers"); });
    else if (box_ == "show-word")
        openLater([&game] { pt::click(*game.giveUpBtn, 5, 5); });
    else if (box_ == "hint")
        openLater([&game] { pt::click(*game.hintBtn, 5, 5); });
    else {
        stage_ = Stage::AwaitLock;
        say("lock");
    }
}

// The player window over the game window, brought up by New Player.
void BoxScript::inSheet()
{
    auto* names = plat::ImplicitIfAlive<NameScrn>();
    if (names && names->Visible())
        openLater([] { pt::click(*plat::ImplicitIfAlive<NameScrn>()->clearStatsBtn, 10, 10); });
}

void BoxScript::endTheGame(mainScrn& game)
{
    if (box_ == "lock-win") {
        openLater([&game] { win(game); });
    } else if (box_ == "lock-give-up") {
        openLater([&game] { pt::click(*game.giveUpBtn, 5, 5); });
        stage_ = Stage::ShowWordFirst;
    } else {
        openLater([&game] {
            for (int row = 1; row < 10; ++row)
                wrongGuess(game);
        });
    }
}

void BoxScript::atBox()
{
    const std::string text = pt::dialogText();
    if (text.empty())
        return;
    if (text.find(kBoxText.at(box_)) == std::string::npos) {
        if (!complained_)
            std::cerr << "script: another box is up: " << text << "\n";
        complained_ = true;
        return;
    }
    if (ending_ == "signal") {
        stage_ = Stage::Done;
        return say("ready");
    }
    stage_ = Stage::AfterBox;
    const bool ended = ending_ == "escape" ? pt::pressKeyInDialog("\x1b")
                       : ending_ == "close" ? pt::closeDialogAsWindowManager()
                                            : pt::clickDialogButton(ending_);
    if (!ended)
        std::cerr << "script: could not end the box with " << ending_ << "\n";
}

// Once the box is gone and what brought it up has returned.
void BoxScript::afterBox()
{
    if (!boxOpenerReturned_ || !pt::dialogText().empty())
        return;
    stage_ = Stage::Done;
    auto* game = plat::ImplicitIfAlive<mainScrn>();
    if (game && game->gameInProgress && game->curRow >= 1 && !plat::ImplicitIfAlive<NameScrn>())
        win(*game);   // a game the box left running is played to its end
    say("ready");
}

void BoxScript::openLater(std::function<void()> action, bool bringsTheBox)
{
    if (bringsTheBox) {
        stage_ = Stage::BoxUp;
        boxOpenerReturned_ = false;
    }
    plat::Timer& opener = openers_.emplace_back();
    opener.setPeriod(0);
    opener.Action = [this, action = std::move(action), bringsTheBox] {
        action();
        if (bringsTheBox)
            boxOpenerReturned_ = true;
    };
    opener.setMode(plat::Timer::ModeSingle);
}

void BoxScript::say(const char* word) { std::cout << word << std::endl; }
