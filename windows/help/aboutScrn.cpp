// The about window: its links, the terms of use, the build number and the Close button.
#include "windows/help/aboutScrn.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/TextControls.h"
#include "ui/Catalogue.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/help/StaticURL.h"

namespace {

// The starting text colour of every link and label this window makes; a link gets its link colour
// and underline only when StaticURL's open styling runs.
constexpr plat::Color kBlack = plat::HexColor(0x000000);
constexpr plat::Color kHeading = plat::HexColor(0x4175BD);

// The maker's page and the three product pages. The program has no web pages
// of its own yet: these addresses lie on example.org, reserved for examples.
constexpr const char* kMakerPage = "https://example.org/vyxel/";
// One row per product link: name becomes the link's text, page its address and description the
// text to its right.
struct Product {
    const char* name;
    const char* page;
    const char* description;
};
// Rows are tied to controls by index: row 0 feeds zibURL and StaticText3, row 1 zoqURL and
// StaticText4, row 2 zuvURL and StaticText5, so another row shows only if a link and a text are
// added for it.
constexpr Product kProducts[] = {
    {"Zib Example", "https://example.org/vyxel/zib", "First sample product page"},
    {"Zoq Example", "https://example.org/vyxel/zoq", "Second sample product page"},
    {"Zuv Example", "https://example.org/vyxel/zuv", "Third sample product page"},
};

constexpr const char* kTerms =
    "Vyxel's Quellar Word is free to play and to give away, unchanged and at no charge. "
    "It comes with no warranty of any kind: you use it at your own risk. "
    "The links on this page are examples and lead to example.org.";

} // namespace

// Only the window's own look is set here. The Open handlers assigned in CreateControls, which fill
// in the link texts, addresses and build number, are not called by the constructor.
aboutScrn::aboutScrn()
{
    setSize(360, 410);
    setFrame(plat::Frame::Document);
    setResizable(true);
    setBackgroundColor(plat::HexColor(0xFFFFFF));
    setTitle("About Quellar Word");
    setCloseBox(true);
    setMinimizeBox(true);
    setDesignVisible(true);
    CreateControls();
}

// A link made here is black and empty until it opens: StaticURL then sets its idle colour and
// underline and runs the Open handler assigned to it.
StaticURL& aboutScrn::addLink(const char* name, int left, int top, int width, int height)
{
    auto& link = add<StaticURL>(name);
    link.setBounds(left, top, width, height);
    link.setTextColor(kBlack);   // blue once it opens
    return link;
}

plat::StaticText& aboutScrn::addText(const char* name, int left, int top, int width, int height, int size)
{
    auto& label = add<plat::StaticText>(name);
    label.setBounds(left, top, width, height);
    label.setTextColor(kBlack);
    label.setTextSize(size);
    return label;
}

// Member pointers come from the references add returns. Controls made later are drawn over earlier
// ones, which is why the banner comes first.
void aboutScrn::CreateControls()
{
    Canvas1 = &add<plat::Canvas>("Canvas1");
    Canvas1->setBounds(12, 4, 337, 107);
    Canvas1->setBackdrop(Pics::VYXInfo09());

    // It lies on the banner: made after it, so it is drawn over it.
    myURLFld = &addLink("myURLFld", 84, 85, 250, 20);
    myURLFld->setTextColor(plat::HexColor(0x042DFF));
    myURLFld->setTextSize(12);
    myURLFld->setAlignment(plat::Align::Center);
    myURLFld->setHelpTag("Launch your internet connection, then click here.");
    myURLFld->Open = [this] { myURLFld_Open(); };

    // Multiline, because the terms run to several sentences in a box 320 wide and 68 high.
    StaticText1 = &addText("StaticText1", 20, 146, 320, 68, 10);
    StaticText1->setMultiline(true);
    StaticText1->setText(kTerms);

    StaticText2 = &addText("StaticText2", 20, 226, 265, 20, 0);
    StaticText2->setTextColor(kHeading);
    StaticText2->setText("Other Programs by Vyxel:");

    // The three links sit 32 pixels apart (252, 284, 316). Each description text sits 2 pixels
    // lower (254, 286, 318), starting at 133, 7 pixels past the links' right edge at 20 + 106 =
    // 126.
    zibURL = &addLink("zibURL", 20, 252, 106, 20);
    zibURL->Open = [this] { zibURL_Open(); };
    zoqURL = &addLink("zoqURL", 20, 284, 106, 20);
    zoqURL->Open = [this] { zoqURL_Open(); };
    zuvURL = &addLink("zuvURL", 20, 316, 106, 20);
    zuvURL->Open = [this] { zuvURL_Open(); };

    closeBtn = &add<newCnvBtn>("closeBtn");
    closeBtn->setBounds(110, 360, 140, 29);
    closeBtn->Open = [this] { closeBtn_Open(); };
    closeBtn->MouseUp = [this](int x, int y) { closeBtn_MouseUp(x, y); };

    StaticText3 = &addText("StaticText3", 133, 254, 207, 16, 10);
    StaticText3->setText(kProducts[0].description);
    StaticText4 = &addText("StaticText4", 133, 286, 207, 16, 10);
    StaticText4->setText(kProducts[1].description);
    StaticText5 = &addText("StaticText5", 133, 318, 207, 16, 10);
    StaticText5->setText(kProducts[2].description);

    // Right-aligned, ending at 270 + 80 = 350, inside the 360-pixel window.
    buildFld = &addText("buildFld", 270, 376, 80, 14, 9);
    buildFld->setAlignment(plat::Align::Right);
    buildFld->Open = [this] { buildFld_Open(); };
}

// Enter closes the window, and the key is passed on either way.
bool aboutScrn::Event_KeyDown(const std::string& key)
{
    if (gIsEnterKey(key))
        Close();
    return false;   // the key is never consumed
}

// Text and URL get the same string; the URL is set anyway, so the address stays right if the text
// is changed.
void aboutScrn::myURLFld_Open()
{
    myURLFld->setText(kMakerPage);
    myURLFld->URL = kMakerPage;
}

void aboutScrn::zibURL_Open()
{
    zibURL->setText(kProducts[0].name);
    zibURL->URL = kProducts[0].page;
}

void aboutScrn::zoqURL_Open()
{
    zoqURL->setText(kProducts[1].name);
    zoqURL->URL = kProducts[1].page;
}

void aboutScrn::zuvURL_Open()
{
    zuvURL->setText(kProducts[2].name);
    zuvURL->URL = kProducts[2].page;
}

void aboutScrn::closeBtn_Open() { closeBtn->setCaption("Close", true); }

// The button's own release handling runs before the window closes.
void aboutScrn::closeBtn_MouseUp(int, int)
{
    closeBtn->hndlMouseUp();
    Close();
}

// The build number as text, e.g. 12 gives "Build: 12".
void aboutScrn::buildFld_Open() { buildFld->setText("Build: " + std::to_string(plat::Application::NonReleaseVersion())); }
