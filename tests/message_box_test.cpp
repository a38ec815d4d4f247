// The program's message box: its height follows the alert's line count, and
// Return, Enter or its Close button close it. Under a window manager, it and
// the toolkit's message boxes and questions are closed by their buttons alone;
// a question ended without a press of its buttons is no answer. A box no
// window holds stays with the window it blocks.
#include "platform/Dialogs.h"
#include "seams/TestSeams.h"
#include "platform/TextControls.h"
#include "platform/Timer.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "ui/vyxMsgBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// Read from the event loop of the toolkit's dialog that show() brings up.
void whileUp(const std::function<void()>& show, const std::function<void()>& during)
{
    plat::Timer probe;
    probe.setPeriod(0);
    probe.Action = during;
    probe.setMode(plat::Timer::ModeSingle);
    pt::showNextDialog();
    show();
}

// The window manager gets no close, minimise or maximise from the message
// boxes and questions, and where it draws a title bar, the program's name;
// a window with a title of its own keeps it.
TEST_F(MessageBox, DialogsOfferTheWindowManagerNeitherCloseNorTheFileName)
{
    using Offer = std::optional<pt::FrameOffer>;
    const auto readThenReturn = [](Offer& offer) {
        offer = pt::dialogFrame();
        EXPECT_TRUE(pt::pressKeyInDialog("\r"));
    };
    const struct {
        const char* dialog;
        std::function<void(Offer&)> show;
        const char* title;
        bool boxes;
    } cases[] = {
        {"the message box",
         [&](Offer& offer) {
             pt::onNextModal([&](plat::Window&) { readThenReturn(offer); });
             gShowMsg(true, "Alert", "Detail");
         },
         "Quellar Word", false},
        {"a plain message",
         [&](Offer& offer) { whileUp([] { plat::MsgBox("Note"); }, [&] { readThenReturn(offer); }); },
         "Quellar Word", false},
        {"a question",
         [&](Offer& offer) {
             whileUp([] { plat::MessageDialog::Ask(plat::MessageDialog::IconQuestion, "Quit", "Quit?", ""); },
                     [&] { readThenReturn(offer); });
         },
         "Quellar Word", false},
        {"a question over a window",
         [&](Offer& offer) {
             plat::Window owner;
             owner.Show();
             plat::MessageDialog d;
             d.CancelButton.Visible = true;
             whileUp([&] { d.ShowModalWithin(owner); }, [&] { readThenReturn(offer); });
         },
         "Quellar Word", false},
        {"a window with a title and boxes",
         [&](Offer& offer) {
             pt::onNextModal([&](plat::Window& w) {
                 offer = pt::dialogFrame();
                 w.Close();
             });
             plat::Window titled;
             titled.setFrame(plat::Frame::MovableModal);
             titled.setTitle("How To Play");
             titled.ShowModal();
         },
         "How To Play", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        Offer offer;
        c.show(offer);
        ASSERT_TRUE(offer.has_value()) << "it was up";
        EXPECT_EQ(offer->title, c.title);
        EXPECT_EQ(offer->close, c.boxes);
        EXPECT_EQ(offer->minimize, c.boxes);
        EXPECT_FALSE(offer->maximize);
    }
}

// A message box or question that no window holds is transient for the
// program's window it blocks, so that the window manager keeps it above that
// window and never minimises it alone; with no window up it is transient for
// none. The window going while the box is up leaves the box up, transient
// for nothing, and answerable.
TEST_F(MessageBox, ABoxIsTransientForTheWindowItBlocks)
{
    using During = std::function<void()>;
    const struct {
        const char* box;
        std::function<void(const During&)> showWhile;
    } kinds[] = {
        {"a plain message", [](const During& during) { whileUp([] { plat::MsgBox("Note"); }, during); }},
        {"a question",
         [](const During& during) {
             whileUp([] { plat::MessageDialog::Ask(plat::MessageDialog::IconQuestion, "Quit", "Quit?", ""); }, during);
         }},
        {"the program's message window",
         [](const During& during) {
             pt::onNextModal([&](plat::Window& w) {
                 during();
                 if (!w.isClosed())
                     w.Close();
             });
             gShowMsg(true, "Alert", "Detail");
         }},
    };
    const std::optional<std::string> none, players = "Players";
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.box);
        std::optional<pt::FrameOffer> alone, over, afterGone;
        k.showWhile([&] {
            alone = pt::dialogFrame();
            EXPECT_TRUE(pt::pressKeyInDialog("\r"));
        });
        ASSERT_TRUE(alone.has_value()) << "it was up";
        EXPECT_EQ(alone->transientFor, none);

        auto owner = std::make_unique<plat::Window>();
        owner->setTitle("Players");
        owner->Show();
        ASSERT_TRUE(pt::waitUntil([&] { return pt::isActive(*owner); }));
        bool answered = false;
        k.showWhile([&] {
            over = pt::dialogFrame();
            owner.reset();   // as the quit closes the windows while a box is up
            pt::processEvents();
            afterGone = pt::dialogFrame();
            answered = pt::pressKeyInDialog("\r");
        });
        ASSERT_TRUE(over.has_value() && afterGone.has_value()) << "it was up";
        EXPECT_EQ(over->transientFor, players);
        EXPECT_EQ(afterGone->transientFor, none);
        EXPECT_TRUE(answered);
    }
}

// A question returns the button a person pressed, and no button at all when
// it ended without a press: Escape, or the window manager's close where one
// is offered all the same, is no answer, not even the cancel button's. A
// question with no button Escape could stand for stays up.
TEST_F(MessageBox, ADismissedQuestionReturnsNoButton)
{
    enum class Buttons { ActionAndCancel, ActionOnly, ActionAndAlternate };
    const std::function<bool()> escape = [] { return pt::pressKeyInDialog("\x1b"); };
    const std::function<bool()> close = [] { return pt::closeDialogAsWindowManager(); };
    const std::function<bool()> enter = [] { return pt::pressKeyInDialog("\r"); };
    const auto click = [](const char* caption) {
        return std::function<bool()>([caption] { return pt::clickDialogButton(caption); });
    };
    const struct {
        const char* ending;
        Buttons kind;
        bool within;   // a sheet over a window
        std::function<bool()> end;
        const char* result;
    } cases[] = {
        {"Escape", Buttons::ActionAndCancel, false, escape, "none"},
        {"Escape on a sheet", Buttons::ActionAndCancel, true, escape, "none"},
        {"close", Buttons::ActionAndCancel, false, close, "none"},
        {"close of a sheet", Buttons::ActionAndCancel, true, close, "none"},
        {"Return", Buttons::ActionAndCancel, false, enter, "action"},
        {"the action clicked", Buttons::ActionAndCancel, false, click("Remove"), "action"},
        {"the cancel button clicked", Buttons::ActionAndCancel, false, click("Keep"), "cancel"},
        {"the cancel button clicked on a sheet", Buttons::ActionAndCancel, true, click("Keep"), "cancel"},
        {"Escape, one button", Buttons::ActionOnly, false, escape, "none"},
        {"close, one button", Buttons::ActionOnly, false, close, "none"},
        {"Return, one button", Buttons::ActionOnly, false, enter, "action"},
        {"Escape, no cancel", Buttons::ActionAndAlternate, false, escape, "up"},
        {"close, no cancel", Buttons::ActionAndAlternate, false, close, "up"},
        {"the alternate clicked", Buttons::ActionAndAlternate, false, click("Don't Save"), "alternate"},
    };
    plat::Window owner;
    owner.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        plat::MessageDialog d;
        d.ActionButton.Caption = "Remove";
        d.CancelButton.Caption = "Keep";
        d.CancelButton.Visible = c.kind == Buttons::ActionAndCancel;
        d.AlternateActionButton.Visible = c.kind == Buttons::ActionAndAlternate;
        d.AlternateActionButton.Caption = "Don't Save";
        bool stayed = false;
        plat::MessageDialogButton* pressed = &d.AlternateActionButton;
        whileUp([&] { pressed = c.within ? d.ShowModalWithin(owner) : d.ShowModal(); },
                [&] {
                    EXPECT_TRUE(c.end());
                    pt::processEvents();
                    stayed = pt::clickDialogButton("Remove");   // only a box still up has one
                });
        const std::string result = stayed                               ? "up"
                                   : pressed == nullptr                 ? "none"
                                   : pressed == &d.ActionButton         ? "action"
                                   : pressed == &d.CancelButton         ? "cancel"
                                   : pressed == &d.AlternateActionButton ? "alternate"
                                                                         : "?";
        EXPECT_EQ(result, c.result);
    }
}

// The program's message box, which Escape leaves up, stays up at the window
// manager's close too.
TEST_F(MessageBox, TheWindowManagersCloseLeavesTheMessageBoxUp)
{
    bool stayed = false;
    pt::onNextModal([&](plat::Window& box) {
        EXPECT_TRUE(pt::closeDialogAsWindowManager());
        pt::processEvents();
        stayed = !box.isClosed();
        box.Close();
    });
    gShowMsg(true, "Alert", "Detail");
    EXPECT_TRUE(stayed) << "the message box closes by its button, Return or Enter alone";
}

} // namespace
