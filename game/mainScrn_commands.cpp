// The game window's commands that leave or replace a running game.
#include "game/mainScrn.h"
#include "platform/Application.h"
#include "players/NameScrn.h"
#include "shell/newCnvBtn.h"

void mainScrn::showPlayerScreen() { plat::Implicit<NameScrn>().ShowModalWithin(*this); }

void mainScrn::newPlayerBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    if (gameHasScoredGuess()) {
        if (!askAbortCurGame())
            return;
        showCorrectAnswer();
    }
    // A game without a scored guess runs on beneath the sheet; Play replaces it.
    showPlayerScreen();
}

// One second after the window opened: the player window, the first time the
// program asks who plays.
void mainScrn::OpenHelpTimer_Action() { showPlayerScreen(); }

void mainScrn::quitTimer_Action() { plat::Application::Quit(); }

bool mainScrn::Event_CancelClose(bool)
{
    if (!gameHasScoredGuess())
        return false;
    if (askAbortCurGame())
        showCorrectAnswer();
    return true;
}

bool mainScrn::_FileNewGame_Action()
{
    if (gameHasScoredGuess()) {
        if (!askAbortCurGame())
            return true;
        giveUpBtn->setVisible(false);
        hintBtn->setVisible(false);
    }
    initNewGame();
    return true;
}

bool mainScrn::chooseGame(std::uint8_t game)
{
    if (gameHasScoredGuess()) {
        if (!askAbortCurGame())
            return true;
        showCorrectAnswer();
    }
    setTheGame(game, curDifficulty);
    return true;
}

bool mainScrn::_GameWords_Action() { return chooseGame(0); }
bool mainScrn::_GameNumbers_Action() { return chooseGame(1); }
bool mainScrn::_GameColors_Action() { return chooseGame(2); }
