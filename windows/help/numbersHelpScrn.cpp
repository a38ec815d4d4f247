// The numbers and colours games' help page: its labels and demonstration tiles.
#include "windows/help/numbersHelpScrn.h"
#include "platform/Canvas.h"
#include "ui/Catalogue.h"
#include "ui/newCnvBtn.h"
#include "windows/help/helpPage.h"

using namespace helpPage;

// The page is laid out before CreateControls runs, so the labels, tiles and button are added to a
// window that already has its frame and title. The tile pictures are loaded only after every
// control exists.
numbersHelpScrn::numbersHelpScrn()
{
    layOutPage(*this, "Numbers Game Help");
    CreateControls();
    // Loaded now, so that painting reads no file.
    loadTilePictures();
    // These are the two pictures the demonstration painters below draw on: three for the marked
    // and offered tiles, Color2 for the marked-OK and crossed-out tiles.
    Pics::three();
    Pics::Color2();
}

void numbersHelpScrn::CreateControls()
{
    // Each label is given by name, left, top, width, height and text. The colour, text size and
    // later fields are given only where they differ. The flag after the size is set on each label
    // whose text runs over more than one line.
    addLabel(*this, {"StaticText1", 40, 54, 520, 53,
                     "The Object of the Game...\nTo discover the secret 4-number/color pattern within 10 guesses using the clues provided.",
                     kBlue, 0, true});
    addLabel(*this, {"StaticText2", 107, 14, 386, 20, "Numbers Game - Color Game Help", kBlack, 18, false, plat::Align::Center});
    addLabel(*this, {"StaticText3", 40, 119, 467, 53,
                     "Step 1:  Choose a difficulty level.\n     Level 1: No repeated numbers or colors\n"
                     "     Level 2-3: Allows repeated elements",
                     kBlack, 0, true});
    addLabel(*this, {"StaticText4", 40, 184, 306, 20, "Step 2: Select \"New Game\""});
    addLabel(*this, {"StaticText5", 40, 225, 467, 20, "Step 3: Enter an initial guess of the secret pattern"});
    addLabel(*this, {"StaticText6", 88, 248, 457, 70,
                     "You can enter your guess by...\na) Clicking a number or color from the top of the screen -or-\n"
                     "b) Typing the desired number.\nYour selected element is placed in the currently active field (yellow border)",
                     kBlack, 0, true});
    // Across the row at top 320, from left to right, come the offered tile (90), the arrow (132),
    // the active frame (208), the marking text (295) and the marked tile (460). The controls are
    // made in the reverse of that order.
    markedCnv = &addDemoTile(*this, "markedCnv", 460, 320, [](plat::Graphics& g) { paintUsed(g, Pics::three()); });
    addLabel(*this, {"StaticText7", 295, 320, 150, 33, "Hold the 'Alt' or 'option' key to mark a button as used",
                     kBlack, 10, true});
    showSelCnv = &addDemoTile(*this, "showSelCnv", 208, 320, paintActiveFrame);
    addLabel(*this, {"StaticText8", 132, 324, 68, 20, "---->", kBlack, 0, false, plat::Align::Center, true});
    showLettCnv = &addDemoTile(*this, "showLettCnv", 90, 320, [](plat::Graphics& g) { paintOffered(g, Pics::three()); });
    addLabel(*this, {"StaticText9", 40, 373, 505, 20,
                     "Step 4: Click \"Make A Guess\". Clues will be shown for each item as follows..."});
    addLabel(*this, {"StaticText10", 437, 402, 129, 28, "None of your entered\nitems are in the pattern.", kBlack, 10, true});
    // Each clue picture sits just left of the label that explains it: nada at 397 before the label
    // at 437, oplace at 237 before 269, and xplace at 90 before 122. Canvas1 is given 32 where the
    // other two clue pictures are given 24.
    Canvas1 = &addCluePicture(*this, "Canvas1", 397, 404, 32, Pics::nada());
    addLabel(*this, {"StaticText11", 269, 402, 100, 28, "Correct item, but\nwrong position", kBlack, 10, true});
    Canvas2 = &addCluePicture(*this, "Canvas2", 237, 404, 24, Pics::oplace());
    addLabel(*this, {"StaticText12", 122, 402, 100, 28, "Correct item,\ncorrect position", kBlack, 10, true});
    Canvas3 = &addCluePicture(*this, "Canvas3", 90, 404, 24, Pics::xplace());
    addLabel(*this, {"StaticText13", 40, 450, 520, 20, "Anytime: You can 'mark' a guessed item by right-clicking on it."});
    addLabel(*this, {"StaticText14", 309, 480, 100, 20, "Select \"Mark OK\"", kBlack, 10});
    OKLetter = &addDemoTile(*this, "OKLetter", 265, 474, [](plat::Graphics& g) { paintMarkedOK(g, Pics::Color2()); });
    addLabel(*this, {"StaticText15", 134, 480, 100, 20, "Select \"X Out\"", kBlack, 10});
    xedLetter = &addDemoTile(*this, "xedLetter", 90, 474, [](plat::Graphics& g) { paintCrossedOut(g, Pics::Color2()); });

    // The handlers are lambdas that capture this, and the button belongs to the window they call
    // back into.
    closeBtn = &addButton(*this, "closeBtn", 440, 516, 120, 24);
    closeBtn->Open = [this] { closeBtn_Open(); };
    closeBtn->MouseUp = [this](int x, int y) { closeBtn_MouseUp(x, y); };
}

bool numbersHelpScrn::Event_KeyDown(const std::string& key)
{
    // Both a carriage return and the character 3 close the page, as the Close button does.
    if (key == std::string(1, '\r') || key == std::string(1, '\x03'))
        Close();
    return false;   // the key is never consumed
}

void numbersHelpScrn::closeBtn_Open() { closeBtn->setCaption("Close", true); }

// The button finishes its own release handling before the window that holds it is closed.
void numbersHelpScrn::closeBtn_MouseUp(int, int)
{
    closeBtn->hndlMouseUp();
    Close();
}
