// The game window's commands that leave or replace a running game or bring up another window.
#include "data/myPrefs.h"
#include "platform/Application.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"
#include "windows/help/howToScrn.h"
#include "windows/help/numbersHelpScrn.h"
#include "windows/player/NameScrn.h"

void mainScrn::showPlayerScreen()
{
    playerScreenShown_ = true;
    plat::Implicit<NameScrn>().ShowModalWithin(*this);
}

bool mainScrn::leaveScoredGame()
{
    if (!gameHasScoredGuess())
        return true;
    const GameMark game = markGame();
    if (!askAbortCurGame() || !stillOpen(game))
        return false;
    if (stillPlaying(game))
        showCorrectAnswer();
    return stillOpen(game);   // the program may quit while the game's end is reported
}

void mainScrn::newPlayerBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    if (!leaveScoredGame())
        return;
    // A game without a scored guess runs on beneath the sheet; Play replaces it.
    showPlayerScreen();
}

void mainScrn::quitTimer_Action() { plat::Application::Quit(); }

bool mainScrn::Event_CancelClose(bool)
{
    if (!gameHasScoredGuess())
        return false;
    // Nobody is there to answer when the system ends the program: the game
    // counts as abandoned after a confirmation, and the quit goes on.
    if (plat::Application::quittingUnattended()) {
        showCorrectAnswer();
        return false;
    }
    // The question's loop serves a quit, which ends the game itself.
    const GameMark game = markGame();
    if (askAbortCurGame() && stillPlaying(game))
        showCorrectAnswer();
    return true;
}

bool mainScrn::_FileNewGame_Action()
{
    if (gameHasScoredGuess()) {
        const GameMark game = markGame();
        if (!askAbortCurGame() || !stillOpen(game))
            return true;
        giveUpBtn->setVisible(false);
        hintBtn->setVisible(false);
    }
    initNewGame();
    return true;
}

bool mainScrn::chooseGame(std::uint8_t game)
{
    if (leaveScoredGame())
        setTheGame(game, curDifficulty);
    return true;
}

bool mainScrn::_GameWords_Action() { return chooseGame(0); }
bool mainScrn::_GameNumbers_Action() { return chooseGame(1); }
bool mainScrn::_GameColors_Action() { return chooseGame(2); }

// ---- start-up sequence and Help menu ----

// One second after the window opened: the how-to-play page (unless switched
// off), and only once it has closed, the player window. Held while a dialog
// is up, it may run after the player has opened either, or started a game:
// neither comes up a second time, and nothing at all once a game has started
// (Play starts its game while the player window still holds the opener).
void mainScrn::OpenHelpTimer_Action()
{
    if (gameStarted_)
        return;
    const auto self = lifeline();
    if (!howToShown_ && (!gPrefs || !gPrefs->prNoShowHelp)) {
        howToShown_ = true;
        plat::Implicit<howToScrn>().ShowModalWithin(*this);
    }
    // The program may have quit, and this window be gone, while the page was up.
    if (self.expired() || isClosed())
        return;
    if (!playerScreenShown_ && !gameStarted_)
        showPlayerScreen();
}

bool mainScrn::_HelpShowHelp_Action()
{
    howToShown_ = true;
    plat::Implicit<howToScrn>().ShowModal();
    return true;
}

bool mainScrn::_HelpNumbers_ColorsHelp_Action()
{
    plat::Implicit<numbersHelpScrn>().ShowModal();
    return true;
}

// Not modal: the game window stays usable beside it.
bool mainScrn::_HelpAboutQuellarWord_Action()
{
    plat::Implicit<aboutScrn>().Show();
    return true;
}
