// The game window as the window tests open it, fresh for each test.
#pragma once
// The game window as the window tests open it: a word list of one word a
// level (ABLE, ZONE, MILK) and no one-second opener, so that no help page
// or player window comes up by itself.
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "seams/TestSeams.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "ui/globals.h"
#include "ui/myPics.h"
#include "windows/game/mainScrn.h"

#include <gtest/gtest.h>

inline mainScrn& openGameWindow()
{
    myWords::myWordList = {"1able", "2zone", "3milk"};
    myWords::listMissing = false;
    mainScrn& w = plat::Implicit<mainScrn>();
    w.OpenHelpTimer.setMode(plat::Timer::ModeOff);
    return w;
}

// Each test gets a freshly opened game window. Whatever a test leaves behind
// (the window open or already closed, a player, preferences) is cleared here,
// so a failed assertion cannot carry it into the next test.
class GameWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { myPics::initPics(); }

    void SetUp() override
    {
        plat::testing::reset();
        w = &openGameWindow();
    }
    void TearDown() override
    {
        plat::testing::reset();
        w = nullptr;   // it may be gone: ask the platform for the live one
        if (auto* open = plat::ImplicitIfAlive<mainScrn>()) {
            open->gameInProgress = false;   // lets the window close without asking
            open->Close();
        }
        plat::testing::processEvents();
        gCurPlayer.reset();
        gPrefs.reset();
    }

    mainScrn* w = nullptr;
};
