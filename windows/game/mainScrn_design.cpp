// The game window's design: its properties, its controls in creation order
// and the handlers bound to them.
#include "platform/Graphics.h"
#include "ui/Catalogue.h"
#include "ui/MenuBar1.h"
#include "ui/newCnvBtn.h"
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"

namespace {
constexpr plat::Color kRowLabelBlue = plat::HexColor(0x0000FF);
constexpr plat::Color kBlack = plat::HexColor(0x000000);
constexpr plat::Color kClockBlue = plat::HexColor(0x4175BD);
} // namespace

// Window properties first, then the controls, then the menu handlers that act on them.
mainScrn::mainScrn()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

mainScrn::~mainScrn() = default;

void mainScrn::Layout()
{
    setMenuBar(&MenuBar1::get());
    // 684 by 590 pixels; the pickers span the full width and the answer banner is parked at top
    // 600, below it.
    setSize(684, 590);
    setFrame(plat::Frame::Document);
    setTitle("Vyxel's Quellar Word 2010");
    setCloseBox(true);
    setMinimizeBox(true);
    setDesignVisible(true);
}

// The controls come first, then the pictures the paint handlers and marks use are loaded up front.
void mainScrn::CreateControls()
{
    _CreateControls0();
    // Load the pictures the handlers draw now, so that painting never reads a file.
    Pics::guesses3();
    Pics::results3();
    Pics::nada();
    Pics::basicBtn();
    Pics::selBasicBtn();
}

// Every label starts where row 1's label belongs, reading "1>" in blue; createRowNums moves and
// relabels each one made after element 0.
plat::StaticText& mainScrn::newRowLabel()
{
    auto& label = add<plat::StaticText>("rowNumTxt");
    label.setTextSize(14);
    label.setBounds(30, 172, 26, 20);
    label.setText("1>");
    label.setTextColor(kRowLabelBlue);
    label.setAlignment(plat::Align::Left);
    label.setVisible(true);
    return label;
}

// Each tile starts hidden at position 0 of row 0; addInitRow and addNewRow show and place it. The
// handlers capture the tile itself so that each handler learns which tile, and so which cell by
// its Index, was painted or clicked.
plat::Canvas& mainScrn::newTile()
{
    auto& tile = add<plat::Canvas>("guessCnv");
    tile.setBounds(60, 166, 32, 32);
    tile.setVisible(false);
    tile.Paint = [this, &tile](plat::Graphics& g) { guessCnv_Paint(tile, g); };
    tile.MouseDown = [this, &tile](int x, int y) { return guessCnv_MouseDown(tile, x, y); };
    tile.MouseUp = [this, &tile](int x, int y) { guessCnv_MouseUp(tile, x, y); };
    tile.ConstructContextualMenu = [this, &tile](plat::MenuItem& base, int x, int y) {
        return guessCnv_ConstructContextualMenu(tile, base, x, y);
    };
    tile.ContextualMenuAction = [this, &tile](plat::MenuItem& hit) { return guessCnv_ContextualMenuAction(tile, hit); };
    return tile;
}

// Each mark starts visible, 24 pixels square, at the first mark place of row 1, and shows nothing
// until it gets a backdrop.
plat::Canvas& mainScrn::newResultMark()
{
    auto& mark = add<plat::Canvas>("resultsCnv");
    mark.setBounds(254, 170, 24, 24);
    mark.setVisible(true);
    return mark;
}

void mainScrn::_CreateControls0()
{
    // Element 0 of each control array is built now; later elements come from the factory as New()
    // is called.
    rowNumTxt.setFactory([this](int) -> plat::StaticText& { return newRowLabel(); });
    rowNumTxt.put(0, newRowLabel());

    guessCnv.setFactory([this](int) -> plat::Canvas& { return newTile(); });
    guessCnv.put(0, newTile());

    Separator1 = &add<plat::Separator>("Separator1");
    // The vertical line at x 228 between the guess tiles and the result marks, 400 pixels high
    // from the first row's top.
    Separator1->setBounds(228, 166, 4, 400);

    titleCnv1 = &add<plat::Canvas>("titleCnv1");
    titleCnv1->setBounds(90, 122, 80, 24);
    titleCnv1->Paint = [this](plat::Graphics& g) { titleCnv1_Paint(*titleCnv1, g); };

    titleCnv2 = &add<plat::Canvas>("titleCnv2");
    titleCnv2->setBounds(304, 122, 80, 24);
    titleCnv2->Paint = [this](plat::Graphics& g) { titleCnv2_Paint(*titleCnv2, g); };

    resultsCnv.setFactory([this](int) -> plat::Canvas& { return newResultMark(); });
    resultsCnv.put(0, newResultMark());

    // Describes one button: a reference to the member that receives it, and the member functions
    // bound to its Open and MouseUp events.
    struct ButtonDesign {
        newCnvBtn*& button;
        const char* name;
        int top;
        bool visible;
        void (mainScrn::*open)(newCnvBtn&);
        void (mainScrn::*mouseUp)(newCnvBtn&, int, int);
    };
    auto makeButton = [this](const ButtonDesign& d) {
        auto& b = add<newCnvBtn>(d.name);
        b.setBounds(500, d.top, 140, 29);
        b.setVisible(d.visible);
        // The member pointers are copied into the lambdas because d is a temporary that is gone
        // once makeButton returns.
        b.Open = [this, &b, open = d.open] { (this->*open)(b); };
        b.MouseUp = [this, &b, up = d.mouseUp](int x, int y) { (this->*up)(b, x, y); };
        d.button = &b;
    };
    // All buttons sit at left 500, 140 by 29; only New Game (325) and New Player (265) show before
    // a game, while Guess (166), Hint (385) and Give Up (445) wait for play.
    makeButton({guessBtn, "guessBtn", 166, false, &mainScrn::guessBtn_Open, &mainScrn::guessBtn_MouseUp});
    makeButton({newBtn, "newBtn", 325, true, &mainScrn::newBtn_Open, &mainScrn::newBtn_MouseUp});
    makeButton({hintBtn, "hintBtn", 385, false, &mainScrn::hintBtn_Open, &mainScrn::hintBtn_MouseUp});
    makeButton({giveUpBtn, "giveUpBtn", 445, false, &mainScrn::giveUpBtn_Open, &mainScrn::giveUpBtn_MouseUp});

    theWordCnv = &add<plat::Canvas>("theWordCnv");
    // Starts parked at top 600, the same place kBannerParked sets again for each new game.
    theWordCnv->setBackdrop(Pics::correct2());
    theWordCnv->setBounds(254, 600, 148, 32);

    // A single one-second shot after opening drives the start-up sequence of the how-to page and
    // the player window.
    ownTimer(OpenHelpTimer);
    OpenHelpTimer.setPeriod(1000);
    OpenHelpTimer.setMode(plat::Timer::ModeSingle);
    // Its pages must not drop in while a command waits on a message.
    OpenHelpTimer.setWaitForDialogs(true);
    OpenHelpTimer.Action = [this] { OpenHelpTimer_Action(); };

    StaticText2 = &add<plat::StaticText>("StaticText2");
    StaticText2->setTextSize(10);
    StaticText2->setBounds(30, 146, 193, 16);
    StaticText2->setText("Click to select : Right-Click to mark");
    StaticText2->setTextColor(kBlack);
    StaticText2->setAlignment(plat::Align::Center);

    // All three pickers share the top of the window; only the letters panel, 116 pixels tall,
    // shows at first, and setTheGame shows the one for the chosen game.
    theLtrCtrn = &add<LtrCtrn>("theLtrCtrn");
    theLtrCtrn->setBounds(0, 0, 684, 116);
    theLtrCtrn->setVisible(true);

    theNumCtrn = &add<NumCtrn>("theNumCtrn");
    theNumCtrn->setBounds(0, 0, 684, 100);
    theNumCtrn->setVisible(false);

    theColorCtrn = &add<ColorCtrn>("theColorCtrn");
    theColorCtrn->setBounds(0, 0, 684, 100);
    theColorCtrn->setVisible(false);

    StaticText3 = &add<plat::StaticText>("StaticText3");
    StaticText3->setTextSize(10);
    StaticText3->setBounds(520, 500, 100, 20);
    StaticText3->setText("Elapsed Time");
    StaticText3->setTextColor(kBlack);
    StaticText3->setAlignment(plat::Align::Center);

    timeFld = &add<plat::StaticText>("timeFld");
    timeFld->setBounds(520, 522, 100, 20);
    timeFld->setText("");
    timeFld->setTextColor(kClockBlue);
    timeFld->setAlignment(plat::Align::Center);

    // Off until initNewGame runs it in multiple mode; hndlDone stops it.
    ownTimer(GameTimer);
    GameTimer.setPeriod(1000);
    GameTimer.setMode(plat::Timer::ModeOff);
    GameTimer.Action = [this] { GameTimer_Action(); };

    makeButton({newPlayerBtn, "newPlayerBtn", 265, true, &mainScrn::newPlayerBtn_Open, &mainScrn::newPlayerBtn_MouseUp});

    // Created off; once running, its action quits the application.
    ownTimer(quitTimer);
    quitTimer.setPeriod(1000);
    quitTimer.setMode(plat::Timer::ModeOff);
    quitTimer.Action = [this] { quitTimer_Action(); };
}

void mainScrn::AddMenuHandlers()
{
    // Each menu item's name is tied to its action, and the action's result is returned to the
    // menu.
    AddMenuHandler("FileNewGame", [this] { return _FileNewGame_Action(); });
    AddMenuHandler("GameColors", [this] { return _GameColors_Action(); });
    AddMenuHandler("GameNumbers", [this] { return _GameNumbers_Action(); });
    AddMenuHandler("GameWords", [this] { return _GameWords_Action(); });
    AddMenuHandler("HelpAboutQuellarWord", [this] { return _HelpAboutQuellarWord_Action(); });
    AddMenuHandler("HelpNumbers_ColorsHelp", [this] { return _HelpNumbers_ColorsHelp_Action(); });
    AddMenuHandler("HelpShowHelp", [this] { return _HelpShowHelp_Action(); });
}
