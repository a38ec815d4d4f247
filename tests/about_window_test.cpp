// The link label and the about window: colours and cursor through a click,
// which releases open an address, what a refused address shows, and the
// about window's links, build number, keys and single instance.
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "seams/TestSeams.h"
#include "ui/newCnvBtn.h"
#include "windows/help/StaticURL.h"
#include "windows/help/aboutScrn.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace pt = plat::testing;

namespace {

// The link label's three states as the tests below trace them: blue at rest, magenta under the
// pointer, red while pressed.
constexpr plat::Color kBlue = plat::RGB(0, 0, 255);
constexpr plat::Color kMagenta = plat::RGB(255, 0, 255);
constexpr plat::Color kRed = plat::RGB(255, 0, 0);

// A window holding one link label, 120 x 20, whose Open sets its text.
class LinkHost : public plat::Window {
public:
    // The label starts black, so a blue colourAtOpen shows that the label turned itself blue
    // before its Open handler ran.
    LinkHost()
    {
        // Hidden by design, so open() raises the Open events without showing the window.
        setDesignVisible(false);
        link.setBounds(10, 10, 120, 20);
        link.setTextColor(plat::RGB(0, 0, 0));
        // The onOpen hook runs before the text is set, which lets the exception test throw from
        // inside the label's Open.
        link.Open = [this] {
            colourAtOpen = link.TextColor();
            if (onOpen)
                onOpen();
            link.setText("https://example.org/text");
        };
    }
    StaticURL& link = add<StaticURL>("link");
    plat::Color colourAtOpen{};
    std::function<void()> onOpen;
};

class LinkLabel : public ::testing::Test {
protected:
    // Clears the recorded URLs and messages, and the refusal switch, so no test sees another's
    // clicks.
    void SetUp() override { pt::reset(); }
};

TEST_F(LinkLabel, OpensBlueAndUnderlinedBeforeTheWindowSetsItsText)
{
    LinkHost host;
    host.open();
    EXPECT_EQ(host.colourAtOpen, kBlue);
    EXPECT_EQ(host.link.TextColor(), kBlue);
    EXPECT_TRUE(host.link.Underline());
    EXPECT_EQ(host.link.Text(), "https://example.org/text");
}

TEST_F(LinkLabel, ColourAndCursorFollowThePointerAndTheButton)
{
    LinkHost host;
    host.open();
    StaticURL& l = host.link;
    // The colour goes magenta on enter, red on press and blue on release. After the release it
    // stays blue while the pointer is still over the label. Exit leaves it blue and brings back
    // the standard cursor.
    l.Event_MouseEnter();
    EXPECT_EQ(l.TextColor(), kMagenta);
    EXPECT_EQ(l.MouseCursor(), plat::Cursor::FingerPointer);
    // The label must claim the press, or Event_MouseUp would never reach it.
    EXPECT_TRUE(l.Event_MouseDown(5, 5)) << "the press must bring its release";
    EXPECT_EQ(l.TextColor(), kRed);
    EXPECT_EQ(l.MouseCursor(), plat::Cursor::FingerPointer);
    l.Event_MouseUp(5, 5);
    EXPECT_EQ(l.TextColor(), kBlue) << "blue after a release although the pointer is still over it";
    l.Event_MouseExit();
    EXPECT_EQ(l.TextColor(), kBlue);
    EXPECT_EQ(l.MouseCursor(), plat::Cursor::Standard);
}

// The label is 120 x 20, so only a release with x in 1..119 and y in 1..19 opens the address. For
// example (120, 10) sits on the right edge and opens nothing, and so does (0, 10).
TEST_F(LinkLabel, OnlyAReleaseStrictlyInsideOpensTheAddress)
{
    struct Case {
        int x, y;
        bool opens;
    } cases[] = {
        {1, 1, true},   {60, 10, true},  {119, 19, true},  // inside
        {0, 10, false}, {60, 0, false},                    // left column, top row
        {120, 10, false}, {60, 20, false},                 // right and bottom edges
        {-30, 10, false}, {60, 45, false},                 // dragged off
    };
    LinkHost host;
    host.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // The record is reset for each case, so the count reflects only this release.
        pt::reset();
        // Each release follows a press inside, so only the release position decides. Whether or
        // not it opens, the colour must return to blue.
        host.link.Event_MouseDown(5, 5);
        host.link.Event_MouseUp(c.x, c.y);
        EXPECT_EQ(pt::openedURLs().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(host.link.TextColor(), kBlue);
    }
}

// With URL empty the first click opens the label's text. Once URL is set, the second click opens
// URL instead, and neither click shows a message.
TEST_F(LinkLabel, AClickOpensTheURLOrElseTheText)
{
    LinkHost host;
    host.open();
    pt::click(host.link, 30, 10);
    host.link.URL = "https://example.org/other";
    pt::click(host.link, 30, 10);
    EXPECT_EQ(pt::openedURLs(), (std::vector<std::string>{"https://example.org/text", "https://example.org/other"}));
    EXPECT_TRUE(pt::shownMessages().empty());
}

TEST_F(LinkLabel, AnAddressTheDesktopCannotOpenIsReported)
{
    LinkHost host;
    host.open();
    // The desktop refuses every address, so the click yields one message naming the address. The
    // label returns to blue and the window stays open.
    pt::refuseURLs(true);
    pt::click(host.link, 30, 10);
    ASSERT_EQ(pt::shownMessages().size(), 1u);
    EXPECT_NE(pt::shownMessages()[0].find("https://example.org/text"), std::string::npos);
    EXPECT_EQ(host.link.TextColor(), kBlue);
    EXPECT_FALSE(host.isClosed());
}

// A plat::RuntimeException thrown in the label's Open comes back with a carriage return and
// "StaticURL.Open" appended to its message. A std::logic_error reaches the caller with its text
// unchanged.
TEST_F(LinkLabel, RuntimeExceptionsFromOpenNameTheLabelOtherExceptionsPassUnchanged)
{
    LinkHost host;
    host.onOpen = [] { throw plat::RuntimeException("boom"); };
    try {
        host.open();
        FAIL() << "no exception";
    } catch (const plat::RuntimeException& e) {
        EXPECT_EQ(e.Message, "boom\rStaticURL.Open");
        EXPECT_STREQ(e.what(), "boom\rStaticURL.Open");
    }

    LinkHost other;
    other.onOpen = [] { throw std::logic_error("plain"); };
    try {
        other.open();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "plain");
    }
}

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override { pt::reset(); }
    // Closes the implicit about window, if one is alive, and processes the events that follow, so
    // the next test builds a fresh instance.
    void TearDown() override
    {
        if (auto* w = plat::ImplicitIfAlive<aboutScrn>())
            w->Close();
        pt::processEvents();
    }
};

TEST_F(AboutWindow, ShowsItsLinksTermsAndBuildNumber)
{
    // Implicit builds and opens the window. It is designed visible, so it shows without any modal
    // being recorded.
    aboutScrn& w = plat::Implicit<aboutScrn>();
    EXPECT_TRUE(w.Visible()) << "building it shows it";
    EXPECT_TRUE(pt::shownModals().empty());
    EXPECT_EQ(w.Title(), "About Quellar Word");
    EXPECT_EQ(w.buildFld->Text(), "Build: " + std::to_string(plat::Application::NonReleaseVersion()));
    EXPECT_EQ(w.closeBtn->myCaption(), "Close");
    EXPECT_EQ(w.StaticText2->Text(), "Other Programs by Vyxel:");
    EXPECT_FALSE(w.StaticText1->Text().empty());
    EXPECT_EQ(w.myURLFld->Text(), w.myURLFld->URL) << "the maker's address is shown as it is";

    StaticURL* links[] = {w.myURLFld, w.zibURL, w.zoqURL, w.zuvURL};
    std::vector<std::string> expected;
    for (StaticURL* link : links) {
        SCOPED_TRACE(link->Name);
        EXPECT_FALSE(link->Text().empty());
        // rfind with position 0 returns 0 only when the URL starts with the prefix.
        EXPECT_EQ(link->URL.rfind("https://example.org/", 0), 0u) << link->URL;
        EXPECT_EQ(link->TextColor(), kBlue);
        EXPECT_TRUE(link->Underline());
        // Clicking each link at (10, 8) inside it should open its URL, in the order of the links
        // array.
        pt::click(*link, 10, 8);
        expected.push_back(link->URL);
    }
    EXPECT_EQ(pt::openedURLs(), expected);
    EXPECT_FALSE(w.isClosed()) << "the window stays open after a link";
}

TEST_F(AboutWindow, OneWindowAtATimeAndANewOneAfterItClosed)
{
    aboutScrn& first = plat::Implicit<aboutScrn>();
    first.Show();
    // A second Implicit call returns the same object instead of building another.
    EXPECT_EQ(&plat::Implicit<aboutScrn>(), &first);
    int open = 0;
    for (plat::Window* w : plat::Window::liveWindows())
        open += dynamic_cast<aboutScrn*>(w) != nullptr;
    EXPECT_EQ(open, 1);

    // The Close button closes the window, and the registry forgets it at once, before any events
    // are processed.
    pt::click(*first.closeBtn, 20, 10);
    EXPECT_TRUE(first.isClosed());
    EXPECT_EQ(plat::ImplicitIfAlive<aboutScrn>(), nullptr);
    pt::processEvents();
    // After the queued events run, Implicit builds and shows a new window.
    EXPECT_TRUE(plat::Implicit<aboutScrn>().Visible());
}

TEST_F(AboutWindow, ResizingMovesNoControl)
{
    aboutScrn& w = plat::Implicit<aboutScrn>();
    // The bounds of each control are recorded in controls() order and compared in the same order
    // after each resize.
    std::vector<std::array<int, 4>> before;
    for (const auto& c : w.controls())
        before.push_back({c->Left(), c->Top(), c->Width(), c->Height()});
    // The first size is larger than the design and the second is smaller; neither size may move or
    // resize a control.
    for (auto [width, height] : {std::pair{500, 600}, std::pair{200, 150}}) {
        pt::resizeByUser(w, width, height);
        EXPECT_EQ(w.Width(), width);
        EXPECT_EQ(w.Height(), height);
        std::size_t i = 0;
        for (const auto& c : w.controls())
            EXPECT_EQ(before[i++], (std::array<int, 4>{c->Left(), c->Top(), c->Width(), c->Height()})) << c->Name;
    }
}

TEST_F(AboutWindow, ReturnAndEnterCloseItNoKeyIsConsumed)
{
    // Only the first two keys close the window; a letter, a space and the last key leave it open.
    const std::pair<std::string, bool> cases[] = {{"\r", true}, {"\x03", true}, {"a", false}, {" ", false}, {"\x1b", false}};
    for (const auto& [key, closes] : cases) {
        SCOPED_TRACE(int(key[0]));
        aboutScrn& w = plat::Implicit<aboutScrn>();
        // The handler returns false for every key, including the ones that close the window.
        EXPECT_FALSE(w.Event_KeyDown(key));
        EXPECT_EQ(w.isClosed(), closes);
        // Lets a closed window go, so the next Implicit call builds a new one. After a key that
        // did not close it, the same window is reused.
        pt::processEvents();
    }
}

} // namespace
