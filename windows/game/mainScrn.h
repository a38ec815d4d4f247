// The game window; its parts are in mainScrn_design, _board, _scoring, _events and _commands.
#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/TextControls.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class newCnvBtn;
class LtrCtrn;
class NumCtrn;
class ColorCtrn;
namespace plat {
class Graphics;
class MenuItem;
}

// The game window: the symbol picker across the top, the board of ten rows
// of four tiles with row labels and result marks, the buttons and the clock.
class mainScrn : public plat::Window {
public:
    mainScrn();
    ~mainScrn() override;

    // ---- state ----
    std::uint8_t theGame = 0;         // 0 words, 1 numbers, 2 colours
    std::uint8_t curDifficulty = 0;   // 1 to 3; 0 until a level was set
    std::string curWord;              // the secret as capital letters
    bool gameInProgress = false;
    std::int32_t curRow = 0;
    std::int32_t curPos = 0;
    std::array<std::int32_t, 40> cnvPicNum{};
    std::array<bool, 40> cnvOut{};
    std::array<bool, 40> cnvIn{};
    std::array<bool, 4> usedPos{};
    bool hintUsed = false;
    std::int32_t elapTime = 0;
    std::int32_t guessCnvCt = 0;
    std::uint8_t resultCnvLineCt = 0;
    std::int32_t resultCnvTotCt = 0;

    // ---- controls (owned by the window) ----
    plat::ControlArray<plat::StaticText> rowNumTxt;
    plat::ControlArray<plat::Canvas> guessCnv;
    plat::Separator* Separator1 = nullptr;
    plat::Canvas* titleCnv1 = nullptr;
    plat::Canvas* titleCnv2 = nullptr;
    plat::ControlArray<plat::Canvas> resultsCnv;
    newCnvBtn* guessBtn = nullptr;
    newCnvBtn* newBtn = nullptr;
    newCnvBtn* hintBtn = nullptr;
    newCnvBtn* giveUpBtn = nullptr;
    plat::Canvas* theWordCnv = nullptr;
    plat::Timer OpenHelpTimer;
    plat::StaticText* StaticText2 = nullptr;
    LtrCtrn* theLtrCtrn = nullptr;
    NumCtrn* theNumCtrn = nullptr;
    ColorCtrn* theColorCtrn = nullptr;
    plat::StaticText* StaticText3 = nullptr;
    plat::StaticText* timeFld = nullptr;
    plat::Timer GameTimer;
    newCnvBtn* newPlayerBtn = nullptr;
    plat::Timer quitTimer;

    // ---- game state, board and selection ----
    void setTheGame(std::uint8_t game, std::uint8_t level);
    // False when the start did not finish: the window went, or a newer game
    // start ran while its message was up.
    bool initNewGame();
    void addInitRow();
    void addNewRow();
    void createRowNums();
    std::int32_t getCurSel() const;
    void advThePosition();
    void setTheFocus(std::int32_t pos);
    void hndlSelection(std::int32_t code);
    void hndlKey(const std::string& key);
    std::int32_t convertKey(const std::string& key) const;

    // ---- scoring and end of game ----
    void checkGuess();
    bool checkOs(const std::array<std::string, 4>& answer, const std::string& symbol, std::uint8_t pos);
    void addResultXs(std::int32_t n);
    void addResultOs(std::int32_t n);
    void addResultNone();
    void showCorrectAnswer();
    void hndlDone(bool won);
    void getHint();
    void askGiveUp();
    bool askAbortCurGame();
    void showTime();

    // ---- events ----
    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;
    bool Event_CancelClose(bool appQuitting) override;

    void guessCnv_Paint(plat::Canvas& tile, plat::Graphics& g);
    bool guessCnv_MouseDown(plat::Canvas& tile, int x, int y);
    void guessCnv_MouseUp(plat::Canvas& tile, int x, int y);
    bool guessCnv_ConstructContextualMenu(plat::Canvas& tile, plat::MenuItem& base, int x, int y);
    bool guessCnv_ContextualMenuAction(plat::Canvas& tile, plat::MenuItem& hitItem);
    void titleCnv1_Paint(plat::Canvas& c, plat::Graphics& g);
    void titleCnv2_Paint(plat::Canvas& c, plat::Graphics& g);
    void guessBtn_Open(newCnvBtn& b);
    void guessBtn_MouseUp(newCnvBtn& b, int x, int y);
    void newBtn_Open(newCnvBtn& b);
    void newBtn_MouseUp(newCnvBtn& b, int x, int y);
    void hintBtn_Open(newCnvBtn& b);
    void hintBtn_MouseUp(newCnvBtn& b, int x, int y);
    void giveUpBtn_Open(newCnvBtn& b);
    void giveUpBtn_MouseUp(newCnvBtn& b, int x, int y);
    void newPlayerBtn_Open(newCnvBtn& b);
    void newPlayerBtn_MouseUp(newCnvBtn& b, int x, int y);
    void GameTimer_Action();
    void OpenHelpTimer_Action();
    void quitTimer_Action();

    // ---- menu commands ----
    bool _FileNewGame_Action();
    bool _GameWords_Action();
    bool _GameNumbers_Action();
    bool _GameColors_Action();
    bool _HelpShowHelp_Action();
    bool _HelpNumbers_ColorsHelp_Action();
    bool _HelpAboutQuellarWord_Action();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    plat::StaticText& newRowLabel();
    plat::Canvas& newTile();
    plat::Canvas& newResultMark();
    void placeMark(int i, const plat::PicturePtr& pic);
    // A game that has had a row scored and goes on.
    bool gameHasScoredGuess() const { return gameInProgress && curRow >= 1; }
    // The window and the game a handler acts on, marked before it shows a
    // box: the box's loop serves a quit, a timer or a click, so after it the
    // window may have closed, the game ended or another begun.
    struct GameMark {
        std::weak_ptr<const void> window;
        std::uint32_t start = 0;
    };
    GameMark markGame() const { return {lifeline(), gameStarts_}; }
    bool stillOpen(const GameMark& mark) const { return !mark.window.expired() && !isClosed(); }
    bool stillPlaying(const GameMark& mark) const
    {
        return stillOpen(mark) && gameInProgress && gameStarts_ == mark.start;
    }
    // Asks before a game with a scored guess is left, and ends it as lost
    // when the player agrees; true when the caller may go on (also with no
    // such game), false when the player plays on or the window went.
    bool leaveScoredGame();
    bool chooseGame(std::uint8_t game);
    // The player window, as a sheet over this window.
    void showPlayerScreen();
    // Every cell of the current row holds a symbol.
    bool rowIsFull() const;
    void repaintTile(std::int32_t cell);
    // Counts game starts, so that one overtaken by a newer start stops.
    std::uint32_t gameStarts_ = 0;
    // Since the window opened; the start-up sequence leaves out what has come.
    bool howToShown_ = false;
    bool playerScreenShown_ = false;
    bool gameStarted_ = false;
};
