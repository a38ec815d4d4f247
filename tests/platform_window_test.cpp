// Contracts of the platform's windows, controls, timers and thread that the
// game's windows rely on.
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Menu.h"
#include "platform/ListControls.h"
#include "seams/TestSeams.h"
#include "platform/TextControls.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pt = plat::testing;

namespace {

class CountingWindow : public plat::Window {
public:
    static inline int built = 0;
    static inline int opened = 0;
    CountingWindow()
    {
        ++built;
        setSize(200, 100);
        auto& label = add<plat::StaticText>("label");
        label.Open = [this] { controlOpenedFirst = (opened == openedAtBuild); };
    }
    void Event_Open() override { ++opened; }
    bool controlOpenedFirst = false;
    int openedAtBuild = opened;
};

class RefusingWindow : public plat::Window {
public:
    bool refuse = true;
    int asked = 0;
    bool Event_CancelClose(bool) override
    {
        ++asked;
        return refuse;
    }
};

class ProbeApp : public plat::Application {
public:
    int closes = 0;
    void Event_Close() override { ++closes; }
};

struct Tracked : plat::Window {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

struct ThreadHost : plat::Window {
    static inline int alive = 0;
    plat::Thread thread;
    ThreadHost() { ++alive; }
    ~ThreadHost() override { --alive; }
};

struct MenuHost : plat::Window {
    static inline int alive = 0;
    plat::Canvas& canvas = add<plat::Canvas>("c");
    MenuHost()
    {
        ++alive;
        canvas.setBounds(0, 0, 40, 40);
    }
    ~MenuHost() override { --alive; }
};

class PlatformWindow : public ::testing::Test {
protected:
    void SetUp() override { pt::reset(); }
    void TearDown() override
    {
        for (auto* w : plat::Window::liveWindows())
            w->Close();
        pt::processEvents();
    }
};

TEST_F(PlatformWindow, ImplicitInstanceIsReusedWhileAliveAndRebuiltAfterClose)
{
    const int before = CountingWindow::built;
    auto& first = plat::Implicit<CountingWindow>();
    EXPECT_EQ(&first, &plat::Implicit<CountingWindow>());
    EXPECT_EQ(CountingWindow::built, before + 1);
    EXPECT_TRUE(first.controlOpenedFirst) << "controls open before their window";
    EXPECT_TRUE(first.Visible());

    first.Close();
    EXPECT_EQ(plat::ImplicitIfAlive<CountingWindow>(), nullptr);
    pt::processEvents();
    plat::Implicit<CountingWindow>();
    EXPECT_EQ(CountingWindow::built, before + 2);
}

TEST_F(PlatformWindow, AClosedWindowIsDestroyedOnceBackInTheEventLoop)
{
    plat::Implicit<Tracked>().Close();
    EXPECT_EQ(Tracked::alive, 1) << "not while its handlers may still run";
    pt::processEvents();
    EXPECT_EQ(Tracked::alive, 0);
}

// Closed by a handler that then serves events, a window lives until that
// handler has returned, in the tests' event pump as in the program's loop.
TEST_F(PlatformWindow, AWindowClosedByAHandlerLivesUntilTheHandlerReturns)
{
    plat::Implicit<Tracked>();
    bool aliveInHandler = false;
    plat::Timer closer;
    closer.setPeriod(0);
    closer.Action = [&] {
        plat::Implicit<Tracked>().Close();
        pt::processEvents();
        aliveInHandler = Tracked::alive == 1;
    };
    closer.setMode(plat::Timer::ModeSingle);
    ASSERT_TRUE(pt::waitUntil([] { return Tracked::alive == 0; }));
    EXPECT_TRUE(aliveInHandler);
}

TEST_F(PlatformWindow, AWindowClosedWhileAThreadRunsOutlivesTheThread)
{
    ThreadHost& host = plat::Implicit<ThreadHost>();
    plat::Timer closer;   // closes the window while its thread waits
    closer.setPeriod(5);
    closer.Action = [&host] { host.Close(); };
    closer.setMode(plat::Timer::ModeSingle);
    int aliveAfterWaiting = -1;
    host.thread.Run_ = [&host, &aliveAfterWaiting] {
        while (!host.isClosed())
            plat::Thread::YieldTurn();
        for (int i = 0; i < 50; ++i)
            plat::Thread::YieldTurn();
        aliveAfterWaiting = ThreadHost::alive;
    };
    host.thread.Run();
    ASSERT_TRUE(pt::waitUntil([] { return ThreadHost::alive == 0; }, 3000));
    EXPECT_EQ(aliveAfterWaiting, 1) << "the window stayed while its thread ran";
}

// A body that throws must not leave the thread counted as running: closed
// windows would then wait for it until the end of the run.
TEST_F(PlatformWindow, AThreadWhoseBodyThrowsLetsClosedWindowsGo)
{
    plat::Thread thread;
    thread.Run_ = [] { throw plat::RuntimeException("Thread failed."); };
    thread.Run();
    ASSERT_TRUE(pt::waitUntil([&] { return !pt::shownMessages().empty(); }, 3000));
    EXPECT_FALSE(thread.isRunning());

    plat::Implicit<Tracked>().Close();
    EXPECT_TRUE(pt::waitUntil([] { return Tracked::alive == 0; }, 1000)) << "the closed window is released";

    bool ranAgain = false;
    thread.Run_ = [&ranAgain] { ranAgain = true; };
    thread.Run();
    EXPECT_TRUE(pt::waitUntil([&] { return ranAgain && !thread.isRunning(); }, 3000));
}

TEST_F(PlatformWindow, ACanvasMadeUnderThePointerIsSafe)
{
    auto& w = plat::Implicit<Tracked>();
    w.setSize(200, 200);
    w.Show();
    pt::processEvents();
    pt::movePointer(w, 10, 10);
    // A new control appears under the pointer and gets an enter event while
    // it is still being built; that once crashed the game on a scored guess.
    for (int i = 0; i < 3; ++i) {
        w.add<plat::Canvas>("c");
        pt::processEvents();
    }
    EXPECT_EQ(w.controls().size(), 3u);
}

// The window may close while its contextual menu is up (a timer closing it,
// or "Exit Program" then a right-click within the second before the game
// quits): the window goes away inside the menu's loop, and the menu with it.
TEST_F(PlatformWindow, AWindowClosedWhileItsContextualMenuIsUpGoesAwayCleanly)
{
    auto& host = plat::Implicit<MenuHost>();
    host.Show();
    pt::processEvents();
    int actions = 0;
    host.canvas.ConstructContextualMenu = [](plat::MenuItem& base, int, int) {
        base.Append(std::make_unique<plat::MenuItem>("Reveal"));
        return true;
    };
    host.canvas.ContextualMenuAction = [&actions](plat::MenuItem&) { return ++actions > 0; };
    plat::Timer closer, dismisser;
    closer.setPeriod(100);
    closer.Action = [&host] { host.Close(); };
    closer.setMode(plat::Timer::ModeSingle);
    bool menuOutlivedWindow = false;   // a menu left up is closed here so the test ends
    dismisser.setPeriod(1000);
    dismisser.Action = [&menuOutlivedWindow] { menuOutlivedWindow = pt::closeActivePopup(); };
    dismisser.setMode(plat::Timer::ModeSingle);

    pt::showNextContextMenu();
    pt::rightClick(host.canvas, 5, 5);
    EXPECT_EQ(MenuHost::alive, 0) << "the menu ended once its window was gone";
    EXPECT_FALSE(menuOutlivedWindow);
    EXPECT_EQ(actions, 0);
}

TEST_F(PlatformWindow, ShowModalReturnsOnlyAfterTheWindowClosed)
{
    plat::Window dialog;
    plat::Timer later;
    bool sawItOpen = false;
    pt::onNextModal([&](plat::Window& w) {
        sawItOpen = w.isModalRunning() && !w.isClosed();
        later.setPeriod(30);
        later.Action = [&w] { w.Close(); };
        later.setMode(plat::Timer::ModeSingle);
    });
    dialog.ShowModal();
    EXPECT_TRUE(sawItOpen);
    EXPECT_TRUE(dialog.isClosed());
}

// Destroyed inside its own modal loop (here by its owner), a window is left
// alone by the modal code that follows.
TEST_F(PlatformWindow, AModalWindowDestroyedInsideItsLoopIsLeftAlone)
{
    const int before = Tracked::alive;
    auto owned = std::make_unique<Tracked>();
    bool destroyedInside = false;
    pt::onNextModal([&](plat::Window&) {
        owned.reset();
        destroyedInside = Tracked::alive == before;
    });
    owned->ShowModal();
    EXPECT_TRUE(destroyedInside);
}

TEST_F(PlatformWindow, PopupListIndexFromCodeRaisesChangeAtOnce)
{
    plat::Window w;
    auto& popup = w.add<plat::PopupMenu>("popup");
    popup.AddRow("one");
    popup.AddRow("two");
    popup.setRowTag(1, 42);
    std::vector<int> seen;
    popup.Change = [&] { seen.push_back(popup.ListIndex()); };
    popup.setListIndex(1);
    popup.setListIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
    EXPECT_EQ(std::any_cast<int>(popup.RowTag(1)), 42);
    EXPECT_FALSE(popup.RowTag(0).has_value());
}

TEST_F(PlatformWindow, ControlArrayNewTakesTheIndexAboveTheHighest)
{
    plat::Window w;
    plat::ControlArray<plat::Canvas> tiles([&](int) -> plat::Canvas& { return w.add<plat::Canvas>("tile"); });
    tiles.put(0, w.add<plat::Canvas>("tile"));
    EXPECT_EQ(tiles.New().Index, 1);
    EXPECT_EQ(tiles.New().Index, 2);
    tiles.Close(1);
    EXPECT_EQ(tiles(1), nullptr);
    EXPECT_EQ(tiles.New().Index, 3) << "a freed index in the middle is not reused";
    tiles.Close(3);
    tiles.Close(2);
    EXPECT_EQ(tiles.New().Index, 1);
    EXPECT_EQ(w.controls().size(), 2u);
}

TEST_F(PlatformWindow, TimerModes)
{
    plat::Timer once, repeating, off;
    int onceCount = 0, repeatCount = 0, offCount = 0;
    once.setPeriod(10);
    once.Action = [&] {
        ++onceCount;
        EXPECT_EQ(once.Mode(), plat::Timer::ModeOff) << "a once-timer is off when it fires";
    };
    repeating.setPeriod(10);
    repeating.Action = [&] { ++repeatCount; };
    off.setPeriod(10);
    off.Action = [&] { ++offCount; };
    once.setMode(plat::Timer::ModeSingle);
    repeating.setMode(plat::Timer::ModeMultiple);
    off.setMode(plat::Timer::ModeOff);
    // Timers of one period fall due in the order they were armed: by the
    // repeating one's third run, the others would have run as often.
    ASSERT_TRUE(pt::waitUntil([&] { return repeatCount >= 3; }));
    EXPECT_EQ(onceCount, 1);
    EXPECT_EQ(offCount, 0);
    repeating.setMode(plat::Timer::ModeOff);
    const int stoppedAt = repeatCount;
    plat::Timer witness;
    int witnessCount = 0;
    witness.setPeriod(10);
    witness.Action = [&] { ++witnessCount; };
    witness.setMode(plat::Timer::ModeMultiple);
    ASSERT_TRUE(pt::waitUntil([&] { return witnessCount >= 3; }));
    EXPECT_EQ(repeatCount, stoppedAt);
}

// Fired inside a modal loop, a timer that waits for dialogs runs only once
// the handler that waited has returned; switched off meanwhile, never.
TEST_F(PlatformWindow, ATimerThatWaitsForDialogsRunsAfterTheWaitingHandler)
{
    using Steps = std::vector<std::string>;
    for (bool switchedOff : {false, true}) {
        Steps steps;
        plat::Timer opener;
        opener.setWaitForDialogs(true);
        opener.setPeriod(10);
        opener.Action = [&] { steps.push_back("timer"); };
        pt::onNextModalAfter(80, [&](plat::Window& w) {
            if (switchedOff)
                opener.setMode(plat::Timer::ModeOff);
            w.Close();
        });
        plat::Window dialog;
        opener.setMode(plat::Timer::ModeSingle);
        dialog.ShowModal();
        steps.push_back("handler returned");
        pt::processEvents(30);
        EXPECT_EQ(steps, switchedOff ? Steps{"handler returned"} : (Steps{"handler returned", "timer"}))
            << (switchedOff ? "switched off" : "left on");
    }
}

// A firing held while a dialog is up runs once when the dialog is over, for
// a repeating timer too: its tick that fell due meanwhile is no second run.
TEST_F(PlatformWindow, ATimerHeldByADialogRunsOncePerFiring)
{
    const struct {
        const char* kind;
        int mode;
    } cases[] = {{"once", plat::Timer::ModeSingle}, {"repeating", plat::Timer::ModeMultiple}};
    for (const auto& c : cases) {
        int runs = 0, runsWhileUp = -1;
        plat::Timer timer;
        timer.setWaitForDialogs(true);
        timer.setPeriod(50);
        timer.Action = [&] { ++runs; };
        // Armed after the timer with a longer wait, the dialog closes once the
        // timer has fired and its next tick has fallen due.
        pt::onNextModalAfter(120, [&](plat::Window& w) {
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            runsWhileUp = runs;
            w.Close();
        });
        plat::Window dialog;
        timer.setMode(c.mode);
        dialog.ShowModal();
        pt::processEvents();   // the held run and the overdue tick are both served here
        EXPECT_EQ(runsWhileUp, 0) << c.kind << ": held while the dialog was up";
        EXPECT_EQ(runs, 1) << c.kind;
        if (c.mode == plat::Timer::ModeMultiple) {
            EXPECT_TRUE(pt::waitUntil([&] { return runs == 2; }, 2000)) << "it goes on repeating";
        }
        timer.setMode(plat::Timer::ModeOff);
    }
}

TEST_F(PlatformWindow, CooperativeThreadGivesTheEventLoopTurns)
{
    plat::Timer ticker;
    int ticks = 0;
    ticker.setPeriod(5);
    ticker.Action = [&] { ++ticks; };
    ticker.setMode(plat::Timer::ModeMultiple);

    plat::Thread thread;
    int ticksSeenInside = -1;
    thread.Run_ = [&] {
        const int start = ticks;
        while (ticks < start + 3)
            plat::Thread::YieldTurn();
        ticksSeenInside = ticks - start;
    };
    thread.Run();
    EXPECT_TRUE(thread.isRunning());
    ASSERT_TRUE(pt::waitUntil([&] { return !thread.isRunning(); }, 3000));
    EXPECT_GE(ticksSeenInside, 3);
}

TEST_F(PlatformWindow, QuitAsksEveryWindowFirstAndAnyCanRefuse)
{
    ProbeApp app;
    RefusingWindow w;
    w.setDesignVisible(true);
    w.open();
    EXPECT_FALSE(plat::Application::Quit());
    EXPECT_EQ(w.asked, 1);
    EXPECT_EQ(app.closes, 0);
    EXPECT_FALSE(w.isClosed());

    w.refuse = false;
    EXPECT_TRUE(plat::Application::Quit());
    EXPECT_EQ(app.closes, 1);
    EXPECT_TRUE(w.isClosed());
}

TEST_F(PlatformWindow, RectangleOutlineLiesInsideTheRectangle)
{
    plat::Window w;
    w.setSize(40, 40);
    auto& canvas = w.add<plat::Canvas>("c");
    canvas.setBounds(0, 0, 20, 20);
    canvas.Paint = [](plat::Graphics& g) {
        g.setForeColor(plat::RGB(255, 255, 255));
        g.FillRect(0, 0, 20, 20);
        g.setForeColor(plat::RGB(255, 0, 0));
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.DrawRect(2, 2, 10, 10);
    };
    const auto shot = pt::snapshot(canvas);
    const plat::Color red = plat::RGB(255, 0, 0), white = plat::RGB(255, 255, 255);
    EXPECT_EQ(shot.at(2, 2), red);
    EXPECT_EQ(shot.at(3, 3), red);
    EXPECT_EQ(shot.at(4, 4), white);
    EXPECT_EQ(shot.at(11, 11), red);
    EXPECT_EQ(shot.at(12, 12), white) << "nothing drawn outside the rectangle";
    EXPECT_EQ(shot.at(1, 6), white);
}

TEST_F(PlatformWindow, CanvasMouseUpFollowsOnlyATakenPress)
{
    plat::Window w;
    auto& canvas = w.add<plat::Canvas>("c");
    canvas.setBounds(0, 0, 30, 30);
    bool take = false;
    int ups = 0;
    canvas.MouseDown = [&](int, int) { return take; };
    canvas.MouseUp = [&](int, int) { ++ups; };
    pt::click(canvas, 5, 5);
    EXPECT_EQ(ups, 0);
    take = true;
    pt::click(canvas, 5, 5);
    EXPECT_EQ(ups, 1);
}

// A click whose handler throws; returns the messages shown by then. On the
// exception's way out the toolkit's frames, built without exception
// cleanups, keep what they held; the sanitizer run lets that go by this
// function's name (tests/lsan/), so it must stay a frame of its own.
[[gnu::noinline]] std::vector<std::string> clickAHandlerThatThrows(const plat::Canvas& canvas)
{
    pt::click(canvas, 5, 5);
    return pt::shownMessages();
}

TEST_F(PlatformWindow, AnExceptionLeavingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    plat::Window w;
    auto& canvas = w.add<plat::Canvas>("c");
    canvas.setBounds(0, 0, 30, 30);
    int ups = 0;
    canvas.MouseDown = [](int, int) { return true; };
    canvas.MouseUp = [&](int, int) {
        if (++ups == 1)
            throw plat::RuntimeException("Link failed.\rStaticURL.MouseUp");
    };
    const std::vector<std::string> shown = clickAHandlerThatThrows(canvas);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Link failed.\rStaticURL.MouseUp"), std::string::npos);
    pt::click(canvas, 5, 5);
    EXPECT_EQ(ups, 2) << "events are served as before";
}

TEST_F(PlatformWindow, TextAreaCountsWrappedLines)
{
    plat::Window w;
    auto& area = w.add<plat::TextArea>("t");
    area.setBounds(0, 0, 200, 100);
    area.setText("one\ntwo\nthree");
    EXPECT_EQ(area.LineNumAtCharPos(0), 0);
    EXPECT_EQ(area.LineNumAtCharPos(static_cast<int>(area.Text().size())), 2);
    area.setText(std::string(400, 'w') + " end");
    EXPECT_GT(area.LineNumAtCharPos(static_cast<int>(area.Text().size())), 1) << "long text wraps";
}

} // namespace
