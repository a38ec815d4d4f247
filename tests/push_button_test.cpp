// The canvas-drawn push button: caption metrics, the pressed look and the
// release that the window's MouseUp handler performs.
#include "seams/TestSeams.h"
#include "platform/Window.h"
#include "ui/myPics.h"
#include "ui/newCnvBtn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace pt = plat::testing;

namespace {

constexpr plat::Color kWindowColor = plat::HexColor(0x30A050);   // unlike any part of the button pictures
constexpr plat::Color kCaptionLight = plat::HexColor(0xFFF6E6);

// A window holding one button the way the program's windows do: caption and
// style set on Open, hndlMouseUp first in MouseUp.
class ButtonWindow : public plat::Window {
public:
    // The button is created through add<newCnvBtn> in the initializer list because a reference
    // member must be bound there; the body can then size it and attach its handlers.
    explicit ButtonWindow(std::string caption = "Close", bool action = true) : btn(add<newCnvBtn>("btn"))
    {
        setSize(200, 100);
        setBackgroundColor(kWindowColor);
        btn.setBounds(30, 40, 120, 29);
        // The caption and style are applied only when the window's Open runs, so each test calls
        // open() before it reads the caption or takes a snapshot.
        btn.Open = [this, caption, action] { btn.setCaption(caption, action); };
        // hndlMouseUp runs before the position is recorded, so placeAtWork shows where the button
        // sits when the window's own work runs. The tests expect 30,40 there, not the pressed
        // 34,44.
        btn.MouseUp = [this](int, int) {
            btn.hndlMouseUp();
            placeAtWork = {btn.Left(), btn.Top()};
            ++works;
        };
    }
    newCnvBtn& btn;
    int works = 0;
    // The value -1,-1 means the work has not run yet.
    std::pair<int, int> placeAtWork{-1, -1};
};

class PushButton : public ::testing::Test {
protected:
    // The pictures are loaded once for the whole suite. SetUp then asserts that both button
    // pictures exist, so that no test goes on to compare snapshots drawn without them.
    static void SetUpTestSuite() { myPics::initPics(); }
    void SetUp() override
    {
        pt::reset();
        ASSERT_TRUE(myPics::gActionBtn && myPics::gCancelBtn);
    }
};

bool contains(const pt::Snapshot& s, plat::Color c) { return std::find(s.pixels.begin(), s.pixels.end(), c) != s.pixels.end(); }

struct Box {
    // The box starts inverted, with left and top at 1048576 and right and bottom at -1, so the
    // first matching pixel sets all four sides. If the colour is absent, the box stays inverted,
    // with right below left.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The bounds of the pixels of exactly that colour.
Box boundsOf(const pt::Snapshot& s, plat::Color c)
{
    Box b;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == c) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(PushButtonMetrics, TextSizeByWidth)
{
    // These cases pin the boundaries: widths up to 100 give 12, widths 101 to 160 give 14, and
    // anything wider gives 18.
    const std::pair<int, int> cases[] = {{60, 12}, {100, 12}, {101, 14}, {120, 14}, {160, 14}, {161, 18}, {300, 18}};
    for (auto [width, size] : cases)
        EXPECT_EQ(newCnvBtn::getSize(width), size) << width;
}

TEST(PushButtonMetrics, BaselineByHeightAndAscent)
{
    struct Case {
        int height, ascent, baseline;
    };
    const Case cases[] = {
        {29, 11, 16}, {24, 11, 15},
        {25, 11, 15},   // 25 - 7 - 2 - 1: 25 high takes 1 off
        {26, 11, 15},   // 26 - 7 - 2 - 2: 26 high takes 2 off
        {10, 15, 10},   // (10 - 15) \ 2 truncates toward zero to -2
    };
    for (const Case& c : cases)
        EXPECT_EQ(newCnvBtn::getHgt(c.height, c.ascent), c.baseline) << c.height << "/" << c.ascent;
}

TEST_F(PushButton, PressMovesAndShrinksTheBackgroundReleaseRestoresBoth)
{
    ButtonWindow w;
    w.open();
    // The size is read at rest. The pressed snapshot is checked against these same dimensions, so
    // the control's size must not change on a press.
    const int width = w.btn.Width(), height = w.btn.Height();

    const pt::Snapshot up = pt::snapshot(w.btn);
    EXPECT_NE(up.at(width - 3, height / 2), kWindowColor) << "the whole control shows the picture";
    EXPECT_NE(up.at(width / 2, height - 3), kWindowColor);

    // The press has to be accepted by returning true; the button then moves 4 pixels right and 4
    // down, from 30,40 to 34,44.
    EXPECT_TRUE(w.btn.Event_MouseDown(5, 5));
    EXPECT_EQ(w.btn.Left(), 34);
    EXPECT_EQ(w.btn.Top(), 44);
    const pt::Snapshot down = pt::snapshot(w.btn);
    // The right and bottom 5-pixel bands are left unpainted, the rest carries the picture.
    for (int y = 0; y < height; ++y)
        for (int x = width - 5; x < width; ++x)
            ASSERT_EQ(down.at(x, y), kWindowColor) << x << "," << y;
    for (int x = 0; x < width; ++x)
        for (int y = height - 5; y < height; ++y)
            ASSERT_EQ(down.at(x, y), kWindowColor) << x << "," << y;
    // Points 8 pixels in from the edges still carry the picture, so the background is shrunk
    // rather than simply cleared.
    EXPECT_NE(down.at(width - 8, height / 2), kWindowColor);
    EXPECT_NE(down.at(width / 2, height - 8), kWindowColor);

    w.btn.hndlMouseUp();
    EXPECT_EQ(w.btn.Left(), 30);
    EXPECT_EQ(w.btn.Top(), 40);
    // The snapshot must match the one taken at rest pixel for pixel, so the release repaints at
    // full size as well as moving the button back.
    EXPECT_EQ(pt::snapshot(w.btn).pixels, up.pixels);
    w.Close();
}

TEST_F(PushButton, AClickRunsTheWindowsWorkWithTheButtonBackInPlace)
{
    ButtonWindow w;
    w.open();
    // pt::click goes through the window's MouseUp handler, whereas hndlMouseUp is called directly
    // in the press test above.
    pt::click(w.btn, 10, 10);
    EXPECT_EQ(w.works, 1);
    EXPECT_EQ(w.placeAtWork, std::make_pair(30, 40));
    EXPECT_EQ(w.btn.Left(), 30);
    EXPECT_EQ(w.btn.Top(), 40);
    w.Close();
}

// The toolkit sends no release to a button hidden or disabled while it is
// held, nor to one whose window has lost the mouse: the press ends there.
TEST_F(PushButton, AHeldPressCutOffFromItsReleaseLeavesTheButtonAtRest)
{
    struct Case {
        const char* name;
        std::function<void(ButtonWindow&)> cutOff, undo;   // undo runs after the release
    };
    // This pointer is declared outside the cases so that the cutOff and undo lambdas of the third
    // case share it by reference.
    std::unique_ptr<ButtonWindow> other;
    const Case cases[] = {
        {"hidden", [](ButtonWindow& w) { w.btn.setVisible(false); }, [](ButtonWindow& w) { w.btn.setVisible(true); }},
        {"disabled", [](ButtonWindow& w) { w.btn.setEnabled(false); }, [](ButtonWindow& w) { w.btn.setEnabled(true); }},
        {"another window comes up",
         [&](ButtonWindow&) {
             other = std::make_unique<ButtonWindow>();
             other->open();
             EXPECT_TRUE(pt::waitUntil([&] { return pt::isActive(*other); })) << "it becomes the active window";
         },
         [&](ButtonWindow&) {
             other->Close();
             other.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWindow w;
        w.open();
        pt::processEvents(20);
        const pt::Snapshot up = pt::snapshot(w.btn);
        pt::pressMouse(w.btn, 10, 10);
        // The press reached the button, which shows in the 4-pixel shift, before the press is cut
        // off.
        ASSERT_EQ(w.btn.Left(), 34);
        c.cutOff(w);
        pt::releaseMouse();
        // Undo runs only after the release, so the release arrives while the button is still
        // hidden, disabled or behind the other window.
        c.undo(w);
        EXPECT_EQ(w.works, 0);
        EXPECT_EQ(w.btn.Left(), 30);
        EXPECT_EQ(w.btn.Top(), 40);
        EXPECT_TRUE(pt::snapshot(w.btn).pixels == up.pixels);

        pt::click(w.btn, 10, 10);   // and the next click works as ever
        EXPECT_EQ(w.works, 1);
        EXPECT_EQ(w.placeAtWork, std::make_pair(30, 40));
        w.Close();
    }
}

TEST_F(PushButton, CaptionIsWrittenInTheLightColourOverItsShadow)
{
    ButtonWindow captioned("Close", true);
    ButtonWindow empty("", true);
    captioned.open();
    empty.open();
    EXPECT_EQ(captioned.btn.myCaption(), "Close");
    const pt::Snapshot withText = pt::snapshot(captioned.btn);
    const pt::Snapshot without = pt::snapshot(empty.btn);
    EXPECT_TRUE(contains(withText, kCaptionLight));
    EXPECT_TRUE(contains(withText, plat::RGB(0, 0, 0)));
    EXPECT_FALSE(contains(without, kCaptionLight));
    EXPECT_NE(withText.pixels, without.pixels);

    // The black copy shows 2 pixels right of and below the light one, and the
    // pair is centred across the button.
    int below = 0, above = 0, lightCount = 0;
    // Starting 2 pixels in and stopping 2 short keeps the x±2 and y±2 lookups inside the snapshot.
    for (int y = 2; y < withText.height - 2; ++y)
        for (int x = 2; x < withText.width - 2; ++x)
            if (withText.at(x, y) == kCaptionLight) {
                ++lightCount;
                below += withText.at(x + 2, y + 2) == plat::RGB(0, 0, 0);
                above += withText.at(x - 2, y - 2) == plat::RGB(0, 0, 0);
            }
    // More than a third of the light pixels must have black at +2,+2, and black at -2,-2 must be
    // under a fifth of that count. Together these mean a shadow below and to the right, not an
    // outline on every side.
    EXPECT_GT(below, lightCount / 3);
    EXPECT_LT(above, below / 5);
    const Box light = boundsOf(withText, kCaptionLight);
    // The light copy's centre lies about 2 pixels left of the button's centre, within 3, because
    // the pair is centred. For a width of 120 that is 58.
    EXPECT_NEAR((light.left + light.right) / 2.0, captioned.btn.Width() / 2.0 - 2, 3.0);
    captioned.Close();
    empty.Close();
}

TEST_F(PushButton, StyleChoosesTheBackground)
{
    ButtonWindow action("", true);
    ButtonWindow other("", false);
    action.open();
    other.open();
    // Both buttons have empty captions, so any pixel difference comes from the background that the
    // style picks.
    EXPECT_NE(pt::snapshot(action.btn).pixels, pt::snapshot(other.btn).pixels);
    action.Close();
    other.Close();
}

TEST_F(PushButton, PaintsAPlainSlabAndItsCaptionWhileThePictureIsMissing)
{
    const plat::PicturePtr saved = myPics::gActionBtn;
    // The picture is restored straight after the snapshot and before any expectation, so later
    // tests draw with it again.
    myPics::gActionBtn = nullptr;
    ButtonWindow w("Close", true);
    w.open();
    const pt::Snapshot s = pt::snapshot(w.btn);
    myPics::gActionBtn = saved;
    EXPECT_TRUE(contains(s, kCaptionLight));
    // A point near the top centre must be painted, so the plain slab covers the control even
    // without a picture.
    EXPECT_NE(s.at(w.btn.Width() / 2, 3), kWindowColor);
    w.Close();
}

} // namespace
