// The player window's design: its properties, its controls in creation order
// and the handlers bound to them.
#include "ui/Catalogue.h"
#include "ui/MenuBar1.h"
#include "ui/newCnvBtn.h"
#include "windows/player/NameScrn.h"

namespace {
// These are the window's background, the colour of every label except the warning, and the
// warning's red.
constexpr plat::Color kBackground = plat::HexColor(0xE4ECFF);
constexpr plat::Color kLabelBlue = plat::HexColor(0x4175BD);
constexpr plat::Color kWarningRed = plat::HexColor(0xFF0000);
} // namespace

// Window properties come first, then the controls in creation order, then the one menu handler.
NameScrn::NameScrn()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

NameScrn::~NameScrn() = default;

void NameScrn::Layout()
{
    setSize(480, 394);
    setFrame(plat::Frame::Sheet);
    setTitle("QuellarWord Player's Screen");
    setBackgroundColor(kBackground);
    // With no close box, the window is left only through Play or Exit Program, whose handlers call
    // Close.
    setCloseBox(false);
    setMinimizeBox(false);
    setDesignVisible(true);
}

void NameScrn::CreateControls() { _CreateControls0(); }

void NameScrn::_CreateControls0()
{
    // The label field is a reference to the member pointer, so makeLabel fills in StaticText1 and
    // the other members itself.
    struct LabelDesign {
        plat::StaticText*& label;
        const char* name;
        int left, top, width, height;
        const char* text;
        bool italic;
        int size;
        plat::Color color;
    };
    // Every label on this window is centred.
    auto makeLabel = [this](const LabelDesign& d) {
        auto& l = add<plat::StaticText>(d.name);
        l.setTextSize(d.size);
        l.setBounds(d.left, d.top, d.width, d.height);
        l.setItalic(d.italic);
        l.setTextColor(d.color);
        l.setAlignment(plat::Align::Center);
        l.setText(d.text);
        d.label = &l;
    };
    // Every menu sits at left 40, is 160 wide and starts on its first row.
    auto makeMenu = [this](const char* name, int top, std::initializer_list<const char*> rows) {
        auto& m = add<plat::PopupMenu>(name);
        m.setBounds(40, top, 160, 20);
        for (const char* row : rows)
            m.AddRow(row);
        m.setListIndex(0);
        return &m;
    };
    // The handlers are member-function pointers, each called with the button that fired. Every
    // button is 29 pixels tall.
    auto makeButton = [this](newCnvBtn*& button, const char* name, int left, int top, int width,
                             void (NameScrn::*open)(newCnvBtn&), void (NameScrn::*up)(newCnvBtn&, int, int)) {
        auto& b = add<newCnvBtn>(name);
        b.setBounds(left, top, width, 29);
        b.Open = [this, &b, open] { (this->*open)(b); };
        b.MouseUp = [this, &b, up](int x, int y) { (this->*up)(b, x, y); };
        button = &b;
    };

    makeLabel({StaticText1, "StaticText1", 40, 30, 160, 20, "Select A Player", false, 0, kLabelBlue});
    // Row 0 is the placeholder for nobody chosen. refreshPlayerList keeps it when it clears the
    // list, and rowOf starts its search at row 1.
    playerMenu = makeMenu("playerMenu", 60, {"Select A Player"});
    playerMenu->Open = [this] { playerMenu_Open(); };
    playerMenu->DropDown = [this] { playerMenu_DropDown(); };
    playerMenu->Change = [this] { playerMenu_Change(); };

    // Row index i is level i + 1: startPlay adds one, and showPlayerDefaults selects playerLevel -
    // 1.
    diffMenu = makeMenu("diffMenu", 260, {"1 - Easy", "2 - Moderate", "3 - Difficult"});
    diffMenu->Change = [this] { diffMenu_Change(); };

    makeLabel({StaticText2, "StaticText2", 40, 230, 160, 20, "Set difficulty", true, 0, kLabelBlue});
    makeLabel({StaticText3, "StaticText3", 40, 130, 160, 20, "Select A Game", false, 0, kLabelBlue});
    // The row index is the game number itself, stored as playerGame and passed to setTheGame. This
    // menu has no Change handler.
    popGameMenu = makeMenu("popGameMenu", 164, {"Quellar Word", "Quellar Number", "Quellar Color"});

    makeButton(playBtn, "playBtn", 300, 324, 140, &NameScrn::playBtn_Open, &NameScrn::playBtn_MouseUp);

    makeLabel({StaticText4, "StaticText4", 250, 22, 200, 20, "Current Player's Stats", false, 0, kLabelBlue});
    makeLabel({StaticText5, "StaticText5", 250, 196, 200, 16, "Add New Player", true, 10, kLabelBlue});

    newPlayerFld = &add<plat::TextField>("newPlayerFld");
    newPlayerFld->setBounds(250, 218, 200, 22);
    newPlayerFld->TextChange = [this] { newPlayerFld_TextChange(); };
    newPlayerFld->KeyDown = [this](const std::string& key) { return newPlayerFld_KeyDown(key); };

    makeButton(addPlayerBtn, "addPlayerBtn", 290, 251, 120, &NameScrn::addPlayerBtn_Open, &NameScrn::addPlayerBtn_MouseUp);
    // Add shows only while the new-player field holds text, and Play shows only while it is empty,
    // as newPlayerFld_TextChange switches them.
    addPlayerBtn->setVisible(false);

    ImageWell1 = &add<plat::ImageWell>("ImageWell1");
    ImageWell1->setImage(Pics::statsBkg4());
    ImageWell1->setBounds(240, 50, 220, 108);

    // The list lies 10 pixels inside each edge of the image well, which is
    // its backdrop.
    statsBox = &add<plat::Listbox>("statsBox", 2);
    statsBox->setBounds(250, 60, 200, 88);
    statsBox->setColumnWidths({120, 80});   // 60% and 40%
    statsBox->setTransparent(true);
    statsBox->setTextSize(12);   // five rows and "Winning Percentage" fit the list whole

    makeLabel({noPlayerWarn, "noPlayerWarn", 105, 365, 270, 20, "Please Select A Player", false, 0, kWarningRed});
    // startPlay shows the warning when nobody is chosen or the chosen player turns out to be gone.
    noPlayerWarn->setVisible(false);

    makeButton(exitBtn, "exitBtn", 40, 324, 140, &NameScrn::exitBtn_Open, &NameScrn::exitBtn_MouseUp);

    deleteBtn = &add<plat::BevelButton>("deleteBtn");
    // The delete button sits just under the player menu and removes the current player after a
    // confirmation.
    deleteBtn->setBounds(43, 89, 22, 22);
    deleteBtn->setCaption("-");
    deleteBtn->setBold(true);
    deleteBtn->setHelpTag("Remove the current player from the database");
    deleteBtn->Action = [this] { deleteBtn_Action(); };

    clearStatsBtn = &add<plat::BevelButton>("clearStatsBtn");
    clearStatsBtn->setBounds(379, 161, 80, 18);
    clearStatsBtn->setCaption("Clear Stats");
    clearStatsBtn->setTextSize(10);
    clearStatsBtn->Action = [this] { clearStatsBtn_Action(); };
}

void NameScrn::AddMenuHandlers()
{
    // The handler returns true, marking the About item as handled.
    AddMenuHandler("HelpAboutQuellarWord", [this] { return _HelpAboutQuellarWord_Action(); });
}
