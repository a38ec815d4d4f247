// The two help pages and how the game window shows them: example words,
// the start-up switch, keys, demonstration tiles, the Help menu and the
// start-up sequence.
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ListControls.h"
#include "seams/TestSeams.h"
#include "ui/Catalogue.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"
#include "windows/help/howToScrn.h"
#include "windows/help/numbersHelpScrn.h"
#include "windows/player/NameScrn.h"

#include "modal_probe.h"

#include <gtest/gtest.h>

namespace pt = plat::testing;

namespace {

using Strings = std::vector<std::string>;

class HelpScreens : public ::testing::Test {
protected:
    // Each test starts from reset seams, fresh folders and new default preferences. The word list
    // has three words, each with a leading digit that the help page drops when it shows the word
    // in capitals.
    void SetUp() override
    {
        pt::reset();
        pt::useFreshFolders();
        gPrefs = std::make_shared<myPrefs>();
        myWords::myWordList = {"1able", "2Zone", "3milk"};
        myWords::listMissing = false;
    }
    void TearDown() override
    {
        // Closing every live window and then processing events lets the closes finish before the
        // preferences are released.
        for (plat::Window* w : plat::Window::liveWindows())
            w->Close();
        pt::processEvents();
        gPrefs.reset();
    }

    // Shows the page modally as the Help menu does; `during` runs while it is open.
    template <class Page>
    void showModally(const std::function<void(Page&)>& during)
    {
        // The handler must be registered before ShowModal, because ShowModal does not return until
        // the page closes; the handler runs from inside that modal loop.
        pt::onNextModal([during](plat::Window& w) {
            auto& page = dynamic_cast<Page&>(w);
            during(page);
            page.Close();   // never leave the test waiting in the modal loop
        });
        plat::Implicit<Page>().ShowModal();
    }

    // Reads the three example fields in order from index 0 to 2. The cases pair these with the
    // words tagged 1, 2 and 3.
    static Strings examples(const howToScrn& w)
    {
        Strings out;
        for (int i = 0; i < 3; ++i)
            out.push_back(w.levelExFld.at(i).Text());
        return out;
    }
};

TEST_F(HelpScreens, ExamplesOnePerLevelInCapitalsAndDrawnAgainOnRefresh)
{
    Strings shown, refreshed;
    showModally<howToScrn>([&](howToScrn& w) {
        shown = examples(w);
        myWords::myWordList = {"1cats", "2dogs", "3emus"};
        // The list is replaced before the click, so the refreshed examples show that the page
        // draws from the current list and not from a copy taken when it opened.
        pt::click(*w.refreshBtn, 20, 10);
        refreshed = examples(w);
        EXPECT_EQ(w.refreshBtn->myCaption(), "Refresh Examples");
        EXPECT_FALSE(w.isClosed());
    });
    EXPECT_EQ(shown, (Strings{"ABLE", "ZONE", "MILK"}));
    EXPECT_EQ(refreshed, (Strings{"CATS", "DOGS", "EMUS"}));

    // Each showing draws anew.
    myWords::myWordList = {"1bird", "2fish", "3lynx"};
    showModally<howToScrn>([&](howToScrn& w) { shown = examples(w); });
    EXPECT_EQ(shown, (Strings{"BIRD", "FISH", "LYNX"}));
}

TEST_F(HelpScreens, WithoutAWordListTheExamplesStayEmpty)
{
    // With the list empty and flagged missing, both the first draw and a refresh leave the fields
    // blank, and no message box comes up.
    myWords::myWordList.clear();
    myWords::listMissing = true;
    Strings shown, refreshed;
    showModally<howToScrn>([&](howToScrn& w) {
        shown = examples(w);
        pt::click(*w.refreshBtn, 20, 10);
        refreshed = examples(w);
    });
    EXPECT_EQ(shown, (Strings{"", "", ""}));
    EXPECT_EQ(refreshed, (Strings{"", "", ""}));
    EXPECT_TRUE(pt::shownMessages().empty());
}

TEST_F(HelpScreens, OnlyTheCloseButtonStoresTheStartUpSwitch)
{
    enum class Way { CloseButton, Return, Enter, CloseBox };
    // Each case gives the stored switch before showing, the tick the player leaves, whether the
    // box is touched at all, how the page is closed, and the switch and dirty flag expected
    // afterwards.
    struct Case {
        const char* name;
        bool before;
        bool tick;    // the value the player leaves in the box, if touched
        bool touch;
        Way way;
        bool after;
        // Only the Close button stores a changed tick. Return, Enter and the close box store
        // nothing yet still leave the flag dirty, and an untouched box leaves it clean.
        bool dirty;
    } cases[] = {
        {"ticked, Close", false, true, true, Way::CloseButton, true, true},
        {"ticked, Return", false, true, true, Way::Return, false, true},
        {"ticked, Enter", false, true, true, Way::Enter, false, true},
        {"ticked, close box", false, true, true, Way::CloseBox, false, true},
        {"set, untouched, Close", true, true, false, Way::CloseButton, true, false},
        {"set, unticked, Close", true, false, true, Way::CloseButton, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPrefs->prNoShowHelp = c.before;
        // Starts as the opposite of the stored value, so the later check fails if the page never
        // came up to overwrite it.
        bool shownTicked = !c.before;
        showModally<howToScrn>([&](howToScrn& w) {
            shownTicked = w.dontShowBtn->Value();
            gPrefs->prFileDirty = false;   // only what the player does counts
            if (c.touch)
                w.dontShowBtn->setValue(c.tick);
            switch (c.way) {
            case Way::CloseButton: pt::click(*w.closeBtn, 20, 10); break;
            case Way::Return: pt::pressKey(w, "\r"); break;
            case Way::Enter: pt::pressKey(w, "\x03"); break;
            // requestClose(false) stands in for the window's close box.
            case Way::CloseBox: w.requestClose(false); break;
            }
            EXPECT_TRUE(w.isClosed());
        });
        // The box opens showing the stored switch as it was before the page appeared.
        EXPECT_EQ(shownTicked, c.before);
        EXPECT_EQ(gPrefs->prNoShowHelp, c.after);
        EXPECT_EQ(gPrefs->prFileDirty, c.dirty);
    }
}

// Shows the page once per key, optionally prepares it, presses the key and records whether the
// page closed. Return and Enter close it; a letter, space and Tab do not.
template <class Page>
void checkKeys(const std::function<void(Page&)>& prepare = {})
{
    const std::pair<std::string, bool> cases[] = {{"\r", true}, {"\x03", true}, {"a", false}, {" ", false}, {"\t", false}};
    for (const auto& [key, closes] : cases) {
        SCOPED_TRACE(int(key[0]));
        bool closed = false;
        // key = key copies the structured binding into the lambda by name, because a structured
        // binding cannot be captured directly before C++20.
        pt::onNextModal([&, key = key](plat::Window& w) {
            auto& page = dynamic_cast<Page&>(w);
            if (prepare)
                prepare(page);
            pt::pressKey(page, key);
            closed = page.isClosed();
            // Closes the page again whatever the key did, so a key that left it open still ends
            // the modal loop.
            page.Close();
        });
        plat::Implicit<Page>().ShowModal();
        EXPECT_EQ(closed, closes);
    }
    // The key is reported as not handled, Return included.
    pt::onNextModal([](plat::Window& w) {
        EXPECT_FALSE(w.Event_KeyDown("x"));
        EXPECT_FALSE(w.Event_KeyDown("\r"));
        w.Close();
    });
    // A final showing calls the key handler directly, to check its return value for a plain letter
    // and for Return.
    plat::Implicit<Page>().ShowModal();
}

TEST_F(HelpScreens, ReturnAndEnterCloseEitherPage)
{
    checkKeys<numbersHelpScrn>();
    checkKeys<howToScrn>();
    // The examples take part in the focus order; keys typed there reach the page too.
    checkKeys<howToScrn>([](howToScrn& w) { w.levelExFld.at(1).SetFocus(); });
}

TEST_F(HelpScreens, TheNumbersPageClosesWithItsButtonAndIsBuiltAnewEachTime)
{
    numbersHelpScrn* first = nullptr;
    showModally<numbersHelpScrn>([&](numbersHelpScrn& w) {
        first = &w;
        EXPECT_EQ(w.closeBtn->myCaption(), "Close");
        pt::click(*w.closeBtn, 20, 10);
        EXPECT_TRUE(w.isClosed());
    });
    // Once closed, no live instance of the page remains, so the next Help request builds a new
    // one. Only the page's title is recorded among the modals, and the preferences stay clean.
    EXPECT_EQ(plat::ImplicitIfAlive<numbersHelpScrn>(), nullptr);
    EXPECT_EQ(pt::shownModals(), (Strings{"Numbers Game Help"}));
    EXPECT_FALSE(gPrefs->prFileDirty);
}

// The demonstration tiles as painted: frames and lines in their colours,
// the symbol drawn over the tile, and the clue pictures from the catalogue.
template <class Page>
void checkTiles(Page& w)
{
    // The page's own colour, which must show through the middle of the selection frame.
    const plat::Color background = plat::HexColor(0xE4ECFF);
    // Points (1,1) and (3,16) lie on the selection frame, while (16,16) lies inside it.
    const auto sel = pt::snapshot(*w.showSelCnv);
    EXPECT_EQ(sel.at(1, 1), plat::HexColor(0xFFFBC6));
    EXPECT_EQ(sel.at(3, 16), plat::HexColor(0xFFFBC6));
    EXPECT_EQ(sel.at(16, 16), background) << "the page shows inside the frame";

    const auto ok = pt::snapshot(*w.OKLetter);
    // The OK tile is green at its edge and its far corner. The crossed-out tile is red at its edge
    // and also at its centre, where the line crosses it.
    EXPECT_EQ(ok.at(1, 16), plat::HexColor(0x00FF00));
    EXPECT_EQ(ok.at(30, 30), plat::HexColor(0x00FF00));
    const auto xed = pt::snapshot(*w.xedLetter);
    EXPECT_EQ(xed.at(1, 16), plat::HexColor(0xFF0000));
    EXPECT_EQ(xed.at(16, 16), plat::HexColor(0xFF0000)) << "the line across";
    EXPECT_NE(ok.at(16, 16), plat::HexColor(0xFF0000)) << "only the crossed-out tile is crossed";

    // The used tile shows the used background in a band around its symbol,
    // as the pickers draw it; both still show the symbol.
    const auto offered = pt::snapshot(*w.showLettCnv);
    const auto used = pt::snapshot(*w.markedCnv);
    // (2,16) lies in the band near the tile's edge, so the offered tile and the used tile differ
    // there.
    EXPECT_NE(offered.at(2, 16), used.at(2, 16)) << "the band";
    EXPECT_NE(offered.at(16, 16), background);
    EXPECT_NE(used.at(16, 16), used.at(2, 16)) << "the symbol inside the band";
}

TEST_F(HelpScreens, DemoTilesAndCluePicturesArePainted)
{
    showModally<howToScrn>([](howToScrn& w) {
        checkTiles(w);
        // The two pages place the same three clue pictures in opposite canvas order: xplace is on
        // Canvas1 here but on Canvas3 on the numbers page.
        EXPECT_EQ(w.Canvas1->Backdrop(), Pics::xplace());
        EXPECT_EQ(w.Canvas2->Backdrop(), Pics::oplace());
        EXPECT_EQ(w.Canvas3->Backdrop(), Pics::nada());
    });
    showModally<numbersHelpScrn>([](numbersHelpScrn& w) {
        checkTiles(w);
        EXPECT_EQ(w.Canvas3->Backdrop(), Pics::xplace());
        EXPECT_EQ(w.Canvas2->Backdrop(), Pics::oplace());
        EXPECT_EQ(w.Canvas1->Backdrop(), Pics::nada());
    });
}

// ---- the game window ----

class GameWindowHelp : public HelpScreens {
protected:
    // Opens the game window and switches off its help timer, so the how-to page does not come up
    // by itself in the middle of a test.
    void SetUp() override
    {
        HelpScreens::SetUp();
        game = &plat::Implicit<mainScrn>();
        game->OpenHelpTimer.setMode(plat::Timer::ModeOff);
    }
    mainScrn* game = nullptr;
};

TEST_F(GameWindowHelp, HelpMenuShowsTheHelpPagesModallyAndTheAboutWindowBeside)
{
    for (const char* item : {"HelpShowHelp", "HelpNumbers_ColorsHelp", "HelpAboutQuellarWord"})
        EXPECT_TRUE(game->handlesMenu(item)) << item;

    bool modal = false;
    pt::onNextModal([&](plat::Window& w) {
        // Reading isModalRunning inside the callback confirms that the menu shows the page
        // modally.
        modal = w.isModalRunning();
        w.Close();
    });
    EXPECT_TRUE(pt::chooseMenu(*game, "HelpShowHelp"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(pt::chooseMenu(*game, "HelpNumbers_ColorsHelp"));
    // Both help pages are recorded by title, in the order they were chosen.
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play", "Numbers Game Help"}));

    // The About window opens without a modal loop, and a second request reuses the same window, so
    // the modal count stays at two.
    EXPECT_TRUE(pt::chooseMenu(*game, "HelpAboutQuellarWord"));
    aboutScrn* about = plat::ImplicitIfAlive<aboutScrn>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_FALSE(about->isModalRunning());
    EXPECT_TRUE(game->invokeMenu("HelpAboutQuellarWord"));
    EXPECT_EQ(plat::ImplicitIfAlive<aboutScrn>(), about) << "a second request shows the same window";
    EXPECT_EQ(pt::shownModals().size(), 2u);

    // The game window stays usable beside it.
    EXPECT_TRUE(game->invokeMenu("GameNumbers"));
    // Choosing GameNumbers starts a game while the About window is still up.
    EXPECT_TRUE(game->gameInProgress);
}

TEST_F(GameWindowHelp, OneSecondAfterOpeningTheHowToPageComesUpWithinTheGameWindow)
{
    // The fixture's window has its timer turned off, so it is replaced with a new window whose
    // start-up timer stays as built.
    game->Close();
    pt::processEvents();
    bool within = false;
    pt::onNextModal([&](plat::Window& w) {
        mainScrn* parent = plat::ImplicitIfAlive<mainScrn>();
        // within holds only if the page's modal parent is the live game window and that window's
        // active sheet is the page.
        within = w.modalParent() == parent && parent->activeSheet() == &w;
        w.Close();
    });
    // The probe is given 900. noModalWhenFired then reports whether any modal was already up when
    // it fired, which is checked against the timer's one-second single shot.
    ModalProbe probe(900);
    game = &plat::Implicit<mainScrn>();
    EXPECT_EQ(game->OpenHelpTimer.Period(), 1000);
    EXPECT_EQ(game->OpenHelpTimer.Mode(), plat::Timer::ModeSingle);
    EXPECT_TRUE(probe.noModalWhenFired()) << "not before a second has passed";
    EXPECT_TRUE(pt::waitUntil([] { return !pt::shownModals().empty(); }));
    // The player window is recorded after the page, so the sequence waits for the page to close
    // before going on.
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play", "QuellarWord Player's Screen"}))
        << "the player window only once the page has closed";
    EXPECT_TRUE(within);
}

TEST_F(GameWindowHelp, QuittingWhileTheHowToPageIsUpShowsNoPlayerWindow)
{
    plat::Application app;
    // Quitting from inside the page's loop closes the game window before the opener continues, so
    // no player window follows.
    pt::onNextModal([](plat::Window&) { EXPECT_TRUE(plat::Application::Quit()); });
    // Calling the timer action directly runs the start-up sequence at once, without the one-second
    // wait.
    game->OpenHelpTimer_Action();
    EXPECT_TRUE(game->isClosed());
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play"}));
    EXPECT_EQ(plat::ImplicitIfAlive<NameScrn>(), nullptr);
}

// The quit's closes are served while the page is still up, so the game window
// is gone before the page's loop returns: the opener must not touch it then.
TEST_F(GameWindowHelp, AGameWindowDestroyedWhileTheHowToPageIsUpIsLeftAlone)
{
    plat::Application app;
    bool goneUnderThePage = false;
    pt::onNextModal([&](plat::Window&) {
        EXPECT_TRUE(plat::Application::Quit());
        pt::processEvents();
        goneUnderThePage = plat::ImplicitIfAlive<mainScrn>() == nullptr;
    });
    // The timer is turned back on here, so the page opens from the event loop rather than from a
    // direct call.
    game->OpenHelpTimer.setMode(plat::Timer::ModeSingle);
    ASSERT_TRUE(pt::waitUntil([&] { return goneUnderThePage; }, 3000));
    // Extra event processing gives any late step of the opener the chance to show a player window,
    // and none may appear.
    pt::processEvents(50);
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play"}));
    EXPECT_EQ(plat::ImplicitIfAlive<NameScrn>(), nullptr);
}

TEST_F(GameWindowHelp, TickedAndClosedTheNextStartSkipsTheHowToPage)
{
    pt::onNextModal([](plat::Window& w) {
        auto& page = dynamic_cast<howToScrn&>(w);
        // Ticking the box and pressing Close stores the switch, and the sequence still goes on to
        // the player window.
        page.dontShowBtn->setValue(true);
        pt::click(*page.closeBtn, 20, 10);
    });
    game->OpenHelpTimer_Action();
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play", "QuellarWord Player's Screen"}));
    EXPECT_TRUE(gPrefs->prNoShowHelp);

    // Quitting writes the preferences; the next start reads them.
    gPrefs->writePrefFile();
    // Writing the file and then building new preferences reads the stored switch back, as the next
    // start would.
    gPrefs = std::make_shared<myPrefs>();
    ASSERT_TRUE(gPrefs->prNoShowHelp);
    game->Close();
    pt::processEvents();
    // A new game window with its timer off runs the action directly; this time only a third
    // player-window entry is added, with no page before it.
    game = &plat::Implicit<mainScrn>();
    game->OpenHelpTimer.setMode(plat::Timer::ModeOff);
    game->OpenHelpTimer_Action();
    EXPECT_EQ(pt::shownModals(), (Strings{"How To Play", "QuellarWord Player's Screen", "QuellarWord Player's Screen"}))
        << "no how-to page this time";
}

} // namespace
