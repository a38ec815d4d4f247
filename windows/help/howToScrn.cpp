// The words game's help page: its design, the example secrets and the don't-show switch.
#include "windows/help/howToScrn.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"
#include "platform/ListControls.h"
#include "ui/Catalogue.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/help/helpPage.h"

using namespace helpPage;

howToScrn::howToScrn()
{
    layOutPage(*this, "How To Play");
    CreateControls();
    // Loaded now, so that painting reads no file.
    loadTilePictures();
    // The symbol that every demonstration tile with a symbol paints, loaded here with the tile
    // backgrounds.
    Pics::A3();
}

void howToScrn::CreateControls()
{
    addLabel(*this, {"StaticText2", 40, 72, 467, 20, "Step 1:  Choose a difficulty level."});
    // Label fields after the text are positional (colour, size, multiline, alignment, bold), so a
    // label that needs a later field must spell out all those before it, as these do to reach the
    // alignment.
    addLabel(*this, {"StaticText3", 52, 102, 100, 16, "Level 1 example:", kBlue, 10, false, plat::Align::Center});
    addLabel(*this, {"StaticText4", 172, 102, 100, 16, "Level 2 example:", kBlue, 10, false, plat::Align::Center});
    addLabel(*this, {"StaticText5", 292, 102, 100, 16, "Level 3 example:", kBlue, 10, false, plat::Align::Center});
    // Each 80-wide field is centred under its 100-wide heading: 52 + (100 - 80) / 2 = 62, and
    // likewise 182 and 302.
    addExampleField(0, 62);
    addExampleField(1, 182);
    addExampleField(2, 302);

    refreshBtn = &addButton(*this, "refreshBtn", 410, 113, 150, 29);
    refreshBtn->Open = [this] { refreshBtn_Open(); };
    refreshBtn->MouseUp = [this](int x, int y) { refreshBtn_MouseUp(x, y); };

    addLabel(*this, {"StaticText6", 40, 164, 306, 20, "Step 2: Select \"New Game\""});
    // Created after the Step labels but placed at the top; creation order is not the order on
    // screen.
    addLabel(*this, {"StaticText7", 40, 17, 520, 42,
                     "The Object of the Game...\nTo discover the secret 4-letter word within 10 guesses using the clues provided.",
                     kBlue, 0, true});
    addLabel(*this, {"StaticText8", 40, 205, 467, 20, "Step 3: Enter a guess for each of the 1st 4 letters"});
    addLabel(*this, {"StaticText9", 88, 228, 457, 70,
                     "You can enter your guess by...\na) Clicking a letter from the top of the screen -or-\n"
                     "b) Typing the desired letter.\nYour selected letter is placed in the currently active field (yellow border)",
                     kBlack, 0, true});
    // The letter as a picker offers it, then, after the arrow label at 132, the active field's
    // frame it is entered into.
    showLettCnv = &addDemoTile(*this, "showLettCnv", 90, 300, [](plat::Graphics& g) { paintOffered(g, Pics::A3()); });
    showSelCnv = &addDemoTile(*this, "showSelCnv", 208, 300, paintActiveFrame);

    closeBtn = &addButton(*this, "closeBtn", 440, 516, 120, 24);
    closeBtn->Open = [this] { closeBtn_Open(); };
    closeBtn->MouseUp = [this](int x, int y) { closeBtn_MouseUp(x, y); };

    addLabel(*this, {"StaticText10", 132, 304, 68, 20, "---->", kBlack, 0, false, plat::Align::Center, true});
    addLabel(*this, {"StaticText11", 40, 353, 505, 20,
                     "Step 4: Click \"Make A Guess\". Clues will be shown for each letter as follows..."});
    // The X and O clue pictures are 24 wide and the none picture 32, so its label starts further
    // right.
    Canvas1 = &addCluePicture(*this, "Canvas1", 90, 384, 24, Pics::xplace());
    addLabel(*this, {"StaticText12", 122, 382, 100, 28, "Correct letter,\ncorrect position", kBlack, 10, true});
    Canvas2 = &addCluePicture(*this, "Canvas2", 237, 384, 24, Pics::oplace());
    addLabel(*this, {"StaticText13", 269, 382, 100, 28, "Correct letter, but\nwrong position", kBlack, 10, true});
    Canvas3 = &addCluePicture(*this, "Canvas3", 397, 384, 32, Pics::nada());
    addLabel(*this, {"StaticText14", 437, 382, 129, 28, "None of your entered\nletters are in the word.", kBlack, 10, true});
    addLabel(*this, {"StaticText1", 40, 430, 520, 20, "Anytime: You can 'mark' a guessed letter by right-clicking on it."});
    OKLetter = &addDemoTile(*this, "OKLetter", 265, 454, [](plat::Graphics& g) { paintMarkedOK(g, Pics::A3()); });
    addLabel(*this, {"StaticText15", 134, 460, 100, 20, "Select \"X Out\"", kBlack, 10});
    xedLetter = &addDemoTile(*this, "xedLetter", 90, 454, [](plat::Graphics& g) { paintCrossedOut(g, Pics::A3()); });

    // Starts unchecked; its Open handler then loads the stored switch, when there are preferences.
    dontShowBtn = &add<plat::CheckBox>("dontShowBtn");
    dontShowBtn->setBounds(40, 516, 259, 20);
    dontShowBtn->setCaption("Don't show this screen at startup.");
    dontShowBtn->setTextSize(10);
    dontShowBtn->setValue(false);
    dontShowBtn->Open = [this] { dontShowBtn_Open(); };
    dontShowBtn->Action = [this] { dontShowBtn_Action(); };

    addLabel(*this, {"StaticText16", 295, 300, 150, 33,
                     "Letters will be marked as used after clicking \"Make A Guess\"", kBlack, 10, true});
    markedCnv = &addDemoTile(*this, "markedCnv", 460, 300, [](plat::Graphics& g) { paintUsed(g, Pics::A3()); });
    addLabel(*this, {"StaticText17", 309, 460, 100, 20, "Select \"Mark OK\"", kBlack, 10});
}

// All three fields share the name "levelExFld" and are told apart by their index 0 to 2 in
// levelExFld, which setExWords uses.
void howToScrn::addExampleField(int index, int left)
{
    auto& field = add<plat::TextArea>("levelExFld");
    field.setBounds(left, 120, 80, 22);
    field.setReadOnly(true);
    field.setScrollBars(false, false);
    field.setAlignment(plat::Align::Center);
    levelExFld.put(index, field);
}

// The example words are fetched afresh each time the window opens.
void howToScrn::Event_Open() { setExWords(); }

// A carriage return or the character with code 3 closes the window, and the key is passed on
// either way.
bool howToScrn::Event_KeyDown(const std::string& key)
{
    if (key == std::string(1, '\r') || key == std::string(1, '\x03'))
        Close();
    return false;   // the key is never consumed
}

// Field i shows a word for level i + 1 (field 0 for level 1), uppercased before display.
void howToScrn::setExWords()
{
    for (int i = 0; i < 3; ++i) {
        levelExFld.at(i).setText(plat::asciiUpper(myWords::getAWord(static_cast<std::uint8_t>(i + 1))));
    }
}

void howToScrn::refreshBtn_Open() { refreshBtn->setCaption("Refresh Examples", false); }

// The button's own release handling runs first, then the examples are fetched again.
void howToScrn::refreshBtn_MouseUp(int, int)
{
    refreshBtn->hndlMouseUp();
    setExWords();
}

void howToScrn::closeBtn_Open() { closeBtn->setCaption("Close", true); }

// Only this button stores the switch; the application writes the file when it quits.
void howToScrn::closeBtn_MouseUp(int, int)
{
    closeBtn->hndlMouseUp();
    // Without preferences the switch is not stored, but the window still closes.
    if (gPrefs)
        gPrefs->prNoShowHelp = dontShowBtn->Value();
    Close();
}

// The box shows the stored switch; without preferences it keeps the unchecked state it was made
// with.
void howToScrn::dontShowBtn_Open()
{
    if (gPrefs)
        dontShowBtn->setValue(gPrefs->prNoShowHelp);
}

// Any change of the box marks the preferences as needing a write; the value itself is copied only
// in closeBtn_MouseUp.
void howToScrn::dontShowBtn_Action()
{
    if (gPrefs)
        gPrefs->prFileDirty = true;
}
