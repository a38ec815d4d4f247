#pragma once
// The game window as the window tests open it: a word list of one word a
// level (ABLE, ZONE, MILK) and no one-second opener, so that no help page
// or player window comes up by itself.
#include "data/myWords.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "windows/game/mainScrn.h"

inline mainScrn& openGameWindow()
{
    myWords::myWordList = {"1able", "2zone", "3milk"};
    myWords::listMissing = false;
    mainScrn& w = plat::Implicit<mainScrn>();
    w.OpenHelpTimer.setMode(plat::Timer::ModeOff);
    return w;
}
