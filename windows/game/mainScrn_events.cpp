// The game window's handlers: opening, the board tiles, the buttons, the
// clock and the keyboard.
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Menu.h"
#include "platform/System.h"
#include "ui/Catalogue.h"
#include "ui/myPics.h"
#include "ui/newCnvBtn.h"
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"

namespace {
constexpr plat::Color kSelectedFrame = plat::HexColor(0xFFFBC6);
constexpr plat::Color kOutFrame = plat::HexColor(0xFF0000);
constexpr plat::Color kInFrame = plat::HexColor(0x00FF00);
constexpr plat::Color kPlainFrame = plat::HexColor(0xCCCCDD);
} // namespace

// Runs once the window opens; only element 0 of each array exists before, so the three pickers and
// the row labels for rows 2 to 10 are completed here.
void mainScrn::Event_Open()
{
    theLtrCtrn->createButtons();
    theNumCtrn->createNumBtns();
    theColorCtrn->createColorBtns();
    createRowNums();
}

void mainScrn::guessCnv_Paint(plat::Canvas& tile, plat::Graphics& g)
{
    // Tiles outside the 40 cells draw nothing.
    const int i = tile.Index;
    if (i < 0 || i >= 40)
        return;
    const std::size_t cell = static_cast<std::size_t>(i);
    const int w = tile.Width(), h = tile.Height();
    g.setPenWidth(3);
    g.setPenHeight(3);
    const std::int32_t c = cnvPicNum[cell];
    if (c > 0) {
        const plat::Picture* pic = nullptr;
        // Letter codes 1 to 26 index btnPics directly, while number codes 1 to 10 and colour codes
        // 1 to 7 are taken down by one; a code out of range for the game leaves the tile without a
        // picture.
        if (theGame == 0 && c <= 26)
            pic = myPics::btnPics[static_cast<std::size_t>(c)].get();
        else if (theGame == 1 && c <= 10)
            pic = myPics::numPics[static_cast<std::size_t>(c - 1)].get();
        else if (theGame == 2 && c <= 7)
            pic = myPics::colorPics[static_cast<std::size_t>(c - 1)].get();
        if (pic)
            g.DrawPicture(pic, 0, 0, w, h, 0, 0, pic->Width(), pic->Height());
    }
    // The selected frame takes priority, so a crossed-out or marked tile in the selection shows
    // only yellow; a crossed-out tile also gets a diagonal line.
    if (i == getCurSel()) {
        g.setForeColor(kSelectedFrame);
    } else if (cnvOut[cell]) {
        g.setForeColor(kOutFrame);
        g.DrawLine(0, 0, w, h);
    } else if (cnvIn[cell]) {
        g.setForeColor(kInFrame);
    } else {
        g.setForeColor(kPlainFrame);
    }
    g.DrawRect(0, 0, w, h);
}

bool mainScrn::guessCnv_MouseDown(plat::Canvas&, int, int)
{
    // Contextual clicks never reach here: the platform offers the menu instead.
    return true;
}

// A click on any tile only moves the selection to that position in the current row: tile 6 (row 1,
// position 2) selects position 2 of whatever row is current.
void mainScrn::guessCnv_MouseUp(plat::Canvas& tile, int, int) { setTheFocus(tile.Index % 4); }

bool mainScrn::guessCnv_ConstructContextualMenu(plat::Canvas&, plat::MenuItem& base, int, int)
{
    // The actions are told apart by these captions in guessCnv_ContextualMenuAction.
    base.Append(std::make_unique<plat::MenuItem>("X Out"));
    base.Append(std::make_unique<plat::MenuItem>("Mark OK"));
    base.Append(std::make_unique<plat::MenuItem>("UnMark"));
    return true;
}

bool mainScrn::guessCnv_ContextualMenuAction(plat::Canvas& tile, plat::MenuItem& hitItem)
{
    const int i = tile.Index;
    if (i < 0 || i >= 40)
        return false;
    const std::size_t cell = static_cast<std::size_t>(i);
    if (hitItem.Text == "X Out") {
        cnvOut[cell] = true;
        cnvIn[cell] = false;
    } else if (hitItem.Text == "Mark OK") {
        cnvIn[cell] = true;
        cnvOut[cell] = false;
    } else {
        cnvIn[cell] = false;
        cnvOut[cell] = false;
    }
    tile.Refresh(true);
    return false;
}

void mainScrn::titleCnv1_Paint(plat::Canvas&, plat::Graphics& g) { g.DrawPicture(Pics::guesses3().get(), 0, 0); }
void mainScrn::titleCnv2_Paint(plat::Canvas&, plat::Graphics& g) { g.DrawPicture(Pics::results3().get(), 0, 0); }

void mainScrn::guessBtn_Open(newCnvBtn& b) { b.setCaption("Make A Guess", true); }
void mainScrn::newBtn_Open(newCnvBtn& b) { b.setCaption("New Game", false); }
void mainScrn::hintBtn_Open(newCnvBtn& b) { b.setCaption("Get A Hint", false); }
void mainScrn::giveUpBtn_Open(newCnvBtn& b) { b.setCaption("Give Up", false); }
void mainScrn::newPlayerBtn_Open(newCnvBtn& b) { b.setCaption("New Player", false); }

// A button hidden or disabled while it is held (a key ends the game, or
// scores the row) gets no release: the platform cancels its press instead.
void mainScrn::guessBtn_MouseUp(newCnvBtn& b, int, int)
{
    // Called before any early return, so every release is passed to the button first.
    b.hndlMouseUp();
    if (!gameInProgress)
        return;
    // Developer view: Option and Control held show the secret instead of scoring.
    if (plat::Keyboard::AsyncAltKey() && plat::Keyboard::AsyncControlKey()) {
        plat::MsgBox(curWord);
        return;
    }
    checkGuess();
}

void mainScrn::newBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    // Starts straight away, without asking; the button shows only when no game is in progress.
    initNewGame();
}

void mainScrn::hintBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    if (gameInProgress)
        getHint();
}

void mainScrn::giveUpBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    if (gameInProgress)
        askGiveUp();
}

void mainScrn::GameTimer_Action()
{
    // One second per tick, shown through the shared time format.
    elapTime += 1;
    showTime();
}

bool mainScrn::Event_KeyDown(const std::string& key)
{
    // Keys outside a game are ignored, yet every key is reported as handled.
    if (gameInProgress)
        hndlKey(key);
    return true;
}
