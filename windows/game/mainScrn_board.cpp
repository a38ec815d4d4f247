// The game window's state: starting a game, the board's rows, the selection
// and the keyboard entry.
#include "data/myWords.h"
#include "platform/AsciiCase.h"
#include "platform/System.h"
#include "platform/Thread.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"

namespace {
// A tile at position p of row r sits at left 60 + 36p and top 166 + 40r, 32 pixels square, so
// neighbours are 4 pixels apart; for example row 2, position 3 is at (168, 246).
constexpr int kTileLeft = 60, kTileStep = 36, kRowTop = 166, kRowStep = 40;
// Below the 590-pixel-high window, so the answer banner placed here stays out of sight until
// showCorrectAnswer moves it onto the last row.
constexpr int kBannerParked = 600;
// The width of the X and O marks, which element 0 of resultsCnv gets back on a new game.
constexpr int kMarkSize = 24;
} // namespace

// Shows only the picker of the chosen game, then starts a game at the given level; the window is
// refreshed only when that start finished.
void mainScrn::setTheGame(std::uint8_t game, std::uint8_t level)
{
    theGame = game;
    curDifficulty = level;
    theNumCtrn->setVisible(game == 1);
    theLtrCtrn->setVisible(game == 0);
    theColorCtrn->setVisible(game == 2);
    if (initNewGame())
        Refresh();
}

bool mainScrn::initNewGame()
{
    // Taken before any message can show, so that after the message's loop a newer start is
    // detected by comparing with gameStarts_.
    const std::uint32_t start = ++gameStarts_;
    // guessCnvCt counts tiles including element 0; tiles are closed from the last down to 1 and
    // element 0 is kept for reuse, e.g. after three rows it is 12 and tiles 11 to 1 go.
    if (guessCnvCt > 0) {
        for (int i = guessCnvCt - 1; i >= 1; --i) {
            guessCnv.Close(i);
            plat::Thread::YieldToOthers();
        }
        // All 40 cells are cleared; element 0 is repainted because it survives and would still
        // show the old symbol.
        cnvPicNum.fill(0);
        cnvIn.fill(false);
        cnvOut.fill(false);
        repaintTile(0);
        guessCnvCt = 0;
    }
    // As with the tiles, element 0 stays; its backdrop is cleared instead.
    if (resultCnvTotCt > 0) {
        for (int i = resultCnvTotCt - 1; i >= 1; --i) {
            resultsCnv.Close(i);
            plat::Thread::YieldToOthers();
        }
        resultCnvTotCt = 0;
        resultsCnv.at(0).setBackdrop(nullptr);
        resultsCnv.at(0).setWidth(kMarkSize);   // it may have shown the wider none mark
    }
    hintUsed = false;

    switch (theGame) {
    case 0: {
        theLtrCtrn->resetCanvases();
        // Upper case so that checkGuess's letters (64 plus a code 1 to 26, 'A' to 'Z') compare
        // equal.
        curWord = plat::asciiUpper(myWords::getAWord(curDifficulty));
        break;
    }
    case 1:
        // Levels 2 and 3 allow repeated symbols in the secret; level 1 does not.
        theNumCtrn->resetNumCanvases(curDifficulty > 1);
        curWord = myWords::getNumsAsWord(curDifficulty, true);
        break;
    default:
        theColorCtrn->resetColorCanvases(curDifficulty > 1);
        curWord = myWords::getNumsAsWord(curDifficulty, false);
        break;
    }
    // After the message the game still starts with an empty secret, which no row can match, but
    // gameStarted_ stays false.
    if (curWord.empty()) {
        const auto self = lifeline();
        gShowMsg(true, "Unable to get a mystery word.", "Please restart Quellar Word.");
        // The message's loop serves other events: the board now belongs to
        // whatever ran there, a newer game start or the window's close.
        if (self.expired() || isClosed() || start != gameStarts_)
            return false;
    }

    theWordCnv->setTop(kBannerParked);
    addInitRow();
    // The guess button appears once a row is full, the new-game button once the game is over.
    guessBtn->setVisible(false);
    newBtn->setVisible(false);
    elapTime = 0;
    GameTimer.setPeriod(1000);
    GameTimer.setMode(plat::Timer::ModeMultiple);
    gameInProgress = true;
    // One without a secret leaves the player still to choose a game.
    if (!curWord.empty())
        gameStarted_ = true;
    return true;
}

// Element 0 already sits at position 0 of row 0 from its creation, so only positions 1 to 3 are
// made.
void mainScrn::addInitRow()
{
    curRow = 0;
    curPos = 0;
    guessCnv.at(0).setVisible(true);
    for (int p = 1; p <= 3; ++p) {
        auto& tile = guessCnv.New();
        tile.setVisible(true);
        tile.setBounds(kTileLeft + kTileStep * p, kRowTop + kRowStep * curRow, 32, 32);
        plat::Thread::YieldToOthers();
    }
    guessCnvCt = 4;
}

void mainScrn::addNewRow()
{
    // Captured before curRow changes, and repainted afterwards, so the old row's selected frame
    // goes away.
    const std::int32_t previous = getCurSel();
    curRow += 1;
    curPos = 0;
    for (int p = 0; p <= 3; ++p) {
        auto& tile = guessCnv.New();
        tile.setVisible(true);
        tile.setBounds(kTileLeft + kTileStep * p, kRowTop + kRowStep * curRow, 32, 32);
        plat::Thread::YieldToOthers();
    }
    guessCnvCt += 4;
    repaintTile(previous);
}

// Labels for rows 2 to 10 (element 0 is "1>"): k = 1 gives top 212, "2>" in RGB(25, 0, 230); k = 9
// gives top 532, "10>" in RGB(225, 0, 30), shading from blue to red.
void mainScrn::createRowNums()
{
    for (int k = 1; k <= 9; ++k) {
        auto& label = rowNumTxt.New();
        label.setTop(212 + 40 * (k - 1));
        label.setText(std::to_string(k + 1) + ">");
        label.setTextColor(plat::RGB(25 * k, 0, 255 - 25 * k));
        plat::Thread::YieldToOthers();
    }
}

// The cell index, 0 to 39, of the selected position in the current row.
std::int32_t mainScrn::getCurSel() const { return curRow * 4 + curPos; }

void mainScrn::advThePosition()
{
    const std::int32_t previous = getCurSel();
    // Wraps within the row: position 3 goes back to 0.
    curPos += 1;
    if (curPos > 3)
        curPos = 0;
    repaintTile(previous);
    repaintTile(getCurSel());
}

void mainScrn::setTheFocus(std::int32_t pos)
{
    const std::int32_t previous = getCurSel();
    curPos = pos;
    repaintTile(previous);
    repaintTile(getCurSel());
}

void mainScrn::hndlSelection(std::int32_t code)
{
    const std::int32_t cell = getCurSel();
    // Guards the array; the cell is not checked against a running game here.
    if (cell < 0 || cell >= 40)
        return;
    cnvPicNum[static_cast<std::size_t>(cell)] = code;
    repaintTile(cell);
    advThePosition();
    // The give-up button hides once a symbol is entered; checkGuess shows it again after the row
    // is scored.
    giveUpBtn->setVisible(false);
    guessBtn->setVisible(rowIsFull());
}

bool mainScrn::rowIsFull() const
{
    // A code of 0 or less marks an empty cell, as initNewGame leaves every cell.
    for (int i = curRow * 4; i <= curRow * 4 + 3; ++i)
        if (cnvPicNum[static_cast<std::size_t>(i)] <= 0)
            return false;
    return true;
}

void mainScrn::hndlKey(const std::string& key)
{
    if (key == "\t") {
        advThePosition();
        return;
    }
    // Enter scores only when the guess button shows, that is with the row full during a game.
    if (gIsEnterKey(key)) {
        if (guessBtn->Visible())
            checkGuess();
        return;
    }
    const std::int32_t code = convertKey(key);
    if (code > 0)
        hndlSelection(code);
    else
        plat::Beep();
}

// Codes match the picker tiles' symbol codes: 'a' or 'A' gives 1 and 'Z' 26; in numbers '0' gives
// 1 and '9' 10; in colours '0' to '6' give 1 to 7; anything else gives 0, which hndlKey answers
// with a beep.
std::int32_t mainScrn::convertKey(const std::string& key) const
{
    if (key.empty())
        return 0;
    const char c = key[0];
    switch (theGame) {
    case 0: {
        const char upper = plat::asciiUpper(c);
        return upper >= 'A' && upper <= 'Z' ? upper - 64 : 0;
    }
    case 1: return c >= '0' && c <= '9' ? c - 47 : 0;
    case 2: return c >= '0' && c <= '6' ? c - 47 : 0;
    default: return 0;
    }
}

void mainScrn::repaintTile(std::int32_t cell)
{
    // A cell without a tile yet is skipped.
    if (auto* tile = guessCnv(cell))
        tile->Refresh(true);
}
