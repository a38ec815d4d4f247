// The program's message box: its height follows the alert's line count, and
// Return, Enter or its Close button close it.
#include "seams/TestSeams.h"
#include "platform/TextControls.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "ui/vyxMsgBox.h"

#include <gtest/gtest.h>

namespace pt = plat::testing;

namespace {

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override { pt::reset(); }
};

std::string lines(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i);
    return text;
}

struct Geometry {
    int lines, height, alertHeight, msgTop, closeTop;
};

TEST_F(MessageBox, GrowsSixteenPixelsForEveryAlertLineBeyondThree)
{
    const Geometry cases[] = {
        {0, 184, 48, 88, 138}, {1, 184, 48, 88, 138}, {3, 184, 48, 88, 138},
        {4, 200, 64, 104, 154}, {5, 216, 80, 120, 170}, {8, 264, 128, 168, 218},
    };
    for (const Geometry& c : cases) {
        SCOPED_TRACE(c.lines);
        vyxMsgBox box(true, lines(c.lines), "Details.");
        EXPECT_EQ(box.Height(), c.height);
        EXPECT_EQ(box.Width(), 420);
        EXPECT_EQ(box.alertFld.Height(), c.alertHeight);
        EXPECT_EQ(box.msgTxt.Top(), c.msgTop);
        EXPECT_EQ(box.msgTxt.Height(), 16);
        EXPECT_EQ(box.closeBtn.Top(), c.closeTop);
        EXPECT_EQ(box.closeBtn.Left(), 276);
        EXPECT_EQ(box.alertFld.Text(), lines(c.lines));
        EXPECT_EQ(box.msgTxt.Text(), "Details.");
    }
}

TEST_F(MessageBox, ALongAlertWithoutBreaksIsMeasuredAsTheFieldWrapsIt)
{
    const std::string sentence = "The player database could not be found or created in its folder. ";
    vyxMsgBox box(true, sentence + sentence + sentence + sentence, "");
    const int n = (box.Height() - 136) / 16;
    EXPECT_GT(n, 3);
    EXPECT_EQ(box.Height(), 16 * n + 136);
    EXPECT_EQ(box.closeBtn.Top(), 16 * n + 90);
}

TEST_F(MessageBox, ShowsModallyWithTheCloseButtonCaptioned)
{
    std::string caption;
    bool modal = false;
    pt::onNextModal([&](plat::Window& w) {
        auto& box = dynamic_cast<vyxMsgBox&>(w);
        caption = box.closeBtn.myCaption();
        modal = box.isModalRunning();
        box.Close();
    });
    gShowMsg(true, "Unable to get a mystery word.", "");
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, "Close");
    EXPECT_EQ(pt::shownModals().size(), 1u);

    // Every call makes a box of its own, the next only after the first closed.
    gShowMsg(false, "Second", "");
    EXPECT_EQ(pt::shownModals().size(), 2u);
}

TEST_F(MessageBox, ReturnAndEnterCloseItOtherKeysDoNot)
{
    const std::pair<std::string, bool> cases[] = {{"\r", true}, {"\x03", true}, {"a", false}, {"\t", false}, {" ", false}};
    for (const auto& [key, closes] : cases) {
        SCOPED_TRACE(int(key[0]));
        bool closedByKey = false;
        std::string fieldText;
        pt::onNextModal([&](plat::Window& w) {
            auto& box = dynamic_cast<vyxMsgBox&>(w);
            pt::pressKey(box, key);
            closedByKey = box.isClosed();
            fieldText = box.testFld.Text();
            box.Close();   // never leave the test waiting in the modal loop
        });
        gShowMsg(true, "Alert", "Detail");
        EXPECT_EQ(closedByKey, closes);
        EXPECT_EQ(fieldText, "Alert") << "keys never change the measuring field";
    }
}

TEST_F(MessageBox, TheCloseButtonClosesIt)
{
    bool closedByClick = false;
    pt::onNextModal([&](plat::Window& w) {
        auto& box = dynamic_cast<vyxMsgBox&>(w);
        pt::click(box.closeBtn, 20, 10);
        closedByClick = box.isClosed();
        box.Close();
    });
    gShowMsg(true, "Alert", "Detail");
    EXPECT_TRUE(closedByClick);
}

} // namespace
