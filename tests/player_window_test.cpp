// The player window driven as a player would: choosing, adding, removing
// players, clearing statistics, Play and Exit Program, over a real database.
#include "app/App.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "game_window_fixture.h"
#include "players_fixture.h"
#include "special_files.h"
#include "ui/globals.h"
#include "ui/myPics.h"
#include "ui/newCnvBtn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/StaticURL.h"
#include "windows/help/aboutScrn.h"
#include "windows/player/NameScrn.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

// Types a name into the field and presses Return there, as a person adds a player.
void typeNewPlayer(NameScrn& n, const std::string& name)
{
    n.newPlayerFld->setText(name);
    n.newPlayerFld->SetFocus();
    pt::pressKey(n, "\r");
}

class PlayerWindow : public StorageTest {
protected:
    static void SetUpTestSuite() { myPics::initPics(); }

    void SetUp() override
    {
        StorageTest::SetUp();
        openDatabase();
        gPrefs = std::make_shared<myPrefs>();
        gCurPlayer = std::make_shared<myPlayer>("");
        game = &openGameWindow();
    }
    void TearDown() override
    {
        for (auto* w : plat::Window::liveWindows()) {
            if (auto* g = dynamic_cast<mainScrn*>(w))
                g->gameInProgress = false;   // lets it close without asking
            w->Close();
        }
        pt::processEvents();
        gCurPlayer.reset();
        gPrefs.reset();
    }

    // The window as it opens, built afresh from the database.
    NameScrn& open()
    {
        if (auto* old = plat::ImplicitIfAlive<NameScrn>())
            old->Close();
        pt::processEvents();
        return plat::Implicit<NameScrn>();
    }

    static Strings rows(const plat::PopupMenu& m)
    {
        Strings out;
        for (int i = 0; i < m.ListCount(); ++i)
            out.push_back(m.List(i));
        return out;
    }
    static Strings shownStats(const NameScrn& n)
    {
        Strings out;
        for (int i = 0; i < n.statsBox->ListCount(); ++i)
            out.push_back(n.statsBox->Cell(i, 0) + "=" + n.statsBox->Cell(i, 1));
        return out;
    }
    static Strings statValues(const NameScrn& n)
    {
        Strings out;
        for (int i = 0; i < n.statsBox->ListCount(); ++i)
            out.push_back(n.statsBox->Cell(i, 1));
        return out;
    }
    // Types a name into the field and presses Return.
    static void add(NameScrn& n, const std::string& name)
    {
        n.newPlayerFld->setText(name);
        n.newPlayerFld_KeyDown("\r");
    }
    // Selects the row whose text is name (the first one), as a user's choice.
    static void choose(NameScrn& n, const std::string& name)
    {
        for (int i = 0; i < n.playerMenu->ListCount(); ++i)
            if (n.playerMenu->List(i) == name) {
                n.playerMenu->setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no row " << name;
    }

    mainScrn* game = nullptr;
};

const Strings kNoPlayerStats{"0", "0", "00.0%", "10", "99:59"};
const Strings kNewPlayerStats{"0", "0", "00.0%", "10", "0:00"};

TEST_F(PlayerWindow, DesignWithNoPlayersStored)
{
    NameScrn& n = open();
    EXPECT_EQ(n.Title(), "QuellarWord Player's Screen");
    EXPECT_EQ(n.Width(), 480);
    EXPECT_EQ(n.Height(), 394);
    EXPECT_EQ(rows(*n.playerMenu), Strings{"Select A Player"});
    EXPECT_EQ(n.playerMenu->ListIndex(), 0);
    EXPECT_EQ(n.diffMenu->Text(), "1 - Easy");
    EXPECT_EQ(rows(*n.popGameMenu), (Strings{"Quellar Word", "Quellar Number", "Quellar Color"}));
    EXPECT_EQ(n.popGameMenu->Text(), "Quellar Word");
    EXPECT_TRUE(n.playBtn->Visible());
    EXPECT_FALSE(n.addPlayerBtn->Visible());
    EXPECT_FALSE(n.noPlayerWarn->Visible());
    EXPECT_EQ(n.playBtn->myCaption(), "Play");
    EXPECT_EQ(n.addPlayerBtn->myCaption(), "Add");
    EXPECT_EQ(n.exitBtn->myCaption(), "Exit Program");
    EXPECT_EQ(shownStats(n), (Strings{"Games Played=0", "Games Won=0", "Winning Percentage=00.0%", "Fewest Tries=10",
                                 "Best Time=99:59"}));
    // The statistics lie 10 pixels inside each edge of the image well.
    EXPECT_EQ(n.statsBox->Left() - n.ImageWell1->Left(), 10);
    EXPECT_EQ(n.statsBox->Top() - n.ImageWell1->Top(), 10);
    EXPECT_EQ(n.ImageWell1->Left() + n.ImageWell1->Width() - (n.statsBox->Left() + n.statsBox->Width()), 10);
    EXPECT_EQ(n.ImageWell1->Top() + n.ImageWell1->Height() - (n.statsBox->Top() + n.statsBox->Height()), 10);
    EXPECT_NE(n.ImageWell1->Image(), nullptr);
    EXPECT_TRUE(gPrefs->prFileDirty);

    n.newPlayerFld_KeyDown("\r");   // Return in the empty field is Play
    EXPECT_TRUE(n.noPlayerWarn->Visible());
    EXPECT_FALSE(n.isClosed());
    EXPECT_FALSE(game->gameInProgress);
    EXPECT_TRUE(names().empty());
}

TEST_F(PlayerWindow, WinningPercentageKeepsTwoDigitsAndOneDecimal)
{
    struct {
        int total, won;
        const char* shown;
    } cases[] = {{3, 1, "33.3%"}, {3, 2, "66.7%"}, {20, 1, "05.0%"}, {3, 3, "100.0%"}, {0, 0, "00.0%"}, {1000, 999, "99.9%"}};
    for (const auto& c : cases)
        EXPECT_EQ(NameScrn::formatPercentage(c.total, c.won), c.shown) << c.won << " of " << c.total;
}

TEST_F(PlayerWindow, OpeningSelectsTheStoredLastPlayerWithoutRebuildingIt)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    DBCtrl::updateData({"2", "Bob"}, "3", "1", "4", "75");
    gCurPlayer = std::make_shared<myPlayer>("2");
    const auto record = gCurPlayer;

    NameScrn& n = open();
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann", "Bob"}));
    EXPECT_EQ(n.playerMenu->ListIndex(), 2);
    EXPECT_EQ(gCurPlayer, record) << "the selection at opening builds no new record";
    EXPECT_EQ(n.diffMenu->Text(), "3 - Difficult");
    EXPECT_EQ(n.popGameMenu->Text(), "Quellar Color");
    EXPECT_EQ(statValues(n), (Strings{"3", "1", "33.3%", "4", "1:15"}));

    choose(n, "Select A Player");
    EXPECT_EQ(gCurPlayer->playerName, "");
    EXPECT_EQ(n.diffMenu->ListIndex(), 0);
    EXPECT_EQ(n.popGameMenu->ListIndex(), 0);
    EXPECT_EQ(statValues(n), kNoPlayerStats);
}

TEST_F(PlayerWindow, TypingSwapsAddAndPlayAndReturnAdds)
{
    NameScrn& n = open();
    n.newPlayerFld->setText("A");
    EXPECT_TRUE(n.addPlayerBtn->Visible());
    EXPECT_FALSE(n.playBtn->Visible());
    n.newPlayerFld->setText("");
    EXPECT_FALSE(n.addPlayerBtn->Visible());
    EXPECT_TRUE(n.playBtn->Visible());
    EXPECT_FALSE(n.newPlayerFld_KeyDown("a")) << "other keys are typed as usual";

    n.diffMenu->setListIndex(1);
    n.popGameMenu->setListIndex(2);
    add(n, "Ann");
    EXPECT_EQ(names(), Strings{"1|Ann|2|2"}) << "stored with the menus' level and game type";
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann"}));
    EXPECT_EQ(n.playerMenu->ListIndex(), 1);
    EXPECT_EQ(gCurPlayer->playerID, "1");
    EXPECT_EQ(statValues(n), kNewPlayerStats);
    EXPECT_EQ(n.newPlayerFld->Text(), "");
    EXPECT_TRUE(n.playBtn->Visible());
    EXPECT_FALSE(n.addPlayerBtn->Visible());

    n.newPlayerFld->setText("Bob");
    pt::click(*n.addPlayerBtn, 5, 5);
    EXPECT_EQ(names(), (Strings{"1|Ann|2|2", "2|Bob|2|2"})) << "the menus show the current player's defaults";
    EXPECT_EQ(gCurPlayer->playerName, "Bob");
}

TEST_F(PlayerWindow, ADuplicateNameAsksFirst)
{
    NameScrn& n = open();
    add(n, "Ann");
    pt::queueDialogAnswer(pt::Answer::Action);   // "Cancel": go back and change the name
    add(n, "Ann");
    EXPECT_EQ(names().size(), 1u);
    EXPECT_EQ(n.newPlayerFld->Text(), "Ann");
    EXPECT_TRUE(n.addPlayerBtn->Visible());
    EXPECT_EQ(n.playerMenu->ListCount(), 2);

    pt::queueDialogAnswer(pt::Answer::Cancel);   // "Continue to Save"
    n.newPlayerFld_KeyDown("\r");
    EXPECT_EQ(names().size(), 2u);
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann", "Ann"}));
    EXPECT_EQ(gCurPlayer->playerID, "2");
}

TEST_F(PlayerWindow, ANameTheDatabaseCannotStoreAddsNoRow)
{
    NameScrn& n = open();
    prepareDatabase(dbFile, "DROP TABLE Names");
    add(n, "Ann");
    EXPECT_EQ(pt::shownMessages(), Strings{"Database Error: 1\n\nno such table: Names"}) << "the player is told why";
    EXPECT_EQ(rows(*n.playerMenu), Strings{"Select A Player"});
    EXPECT_EQ(n.newPlayerFld->Text(), "Ann") << "kept, to try again";
    EXPECT_EQ(gCurPlayer->playerName, "");
}

// Names are kept as typed and come back whole, each with its own ID, however
// they are spelt.
TEST_F(PlayerWindow, AnyNameComesBackWholeWithItsOwnId)
{
    const Strings odd{"O'Brien", "a^1", "x^^y^", "\"quoted\"", "Zoë Ångström", "Select A Player",
                      std::string(10000, 'n'), "Robert'); DROP TABLE Names;--"};
    {
        NameScrn& n = open();
        add(n, "Ann");
        for (const auto& name : odd)
            add(n, name);
        n.Close();
    }
    ASSERT_EQ(names().size(), odd.size() + 1);

    NameScrn& n = open();
    ASSERT_EQ(n.playerMenu->ListCount(), static_cast<int>(odd.size()) + 2);
    for (std::size_t i = 0; i < odd.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        SCOPED_TRACE(odd[i].substr(0, 30));
        EXPECT_EQ(n.playerMenu->List(row), odd[i]);
        n.playerMenu->setListIndex(row);
        EXPECT_EQ(gCurPlayer->playerName, odd[i]);
        EXPECT_EQ(gCurPlayer->playerID, std::to_string(i + 2));
    }
}

// The field has no limit of its own: a pasted and then typed name is stored whole.
TEST_F(PlayerWindow, AVeryLongNameIsStoredWhole)
{
    NameScrn& n = open();
    n.newPlayerFld->SetFocus();
    pt::paste(n, std::string(100000, 'n'));
    pt::pressKey(n, "x");
    EXPECT_EQ(n.newPlayerFld->Text().size(), 100001u);
    pt::pressKey(n, "\r");
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT length(PlName) FROM Names"), Strings{"100001"});
    EXPECT_EQ(gCurPlayer->playerName, std::string(100000, 'n') + "x");
}

// A level stored out of range by a database made elsewhere shows as level 1,
// and Play stores that level and starts a words game with a secret.
TEST_F(PlayerWindow, AStoredLevelOutOfRangeShowsAndPlaysAsLevelOne)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "0"), 1);
    prepareDatabase(dbFile, "UPDATE Names SET PlLevel = '0'");
    gCurPlayer = std::make_shared<myPlayer>("1");
    NameScrn& n = open();
    EXPECT_EQ(n.diffMenu->Text(), "1 - Easy");
    pt::click(*n.playBtn, 5, 5);
    EXPECT_TRUE(n.isClosed());
    EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
    EXPECT_EQ(game->curWord, "ABLE");
    EXPECT_TRUE(pt::shownModals().empty()) << "no \"Unable to get a mystery word.\"";
}

TEST_F(PlayerWindow, RemoveTakesOutThatPlayersRowByItsId)
{
    NameScrn& n = open();
    add(n, "Ann");
    pt::queueDialogAnswer(pt::Answer::Cancel);   // "Continue to Save"
    add(n, "Ann");
    add(n, "Select A Player");
    ASSERT_EQ(names(), (Strings{"1|Ann|1|0", "2|Ann|1|0", "3|Select A Player|1|0"}));

    n.playerMenu->setListIndex(2);   // the second Ann
    pt::queueDialogAnswer(pt::Answer::Cancel);
    n.deleteBtn_Action();
    EXPECT_EQ(names().size(), 3u) << "cancelled: nothing changes";
    EXPECT_EQ(gCurPlayer->playerID, "2");

    pt::queueDialogAnswer(pt::Answer::Action);
    n.deleteBtn_Action();
    const auto& d = pt::shownDialogs().back();
    EXPECT_EQ(d.icon, plat::MessageDialog::IconCaution);
    EXPECT_EQ(d.message, "Are you sure you want to remove the current player and all associated data?");
    EXPECT_EQ(d.explanation, "This action cannot be undone. ");
    EXPECT_EQ(d.actionCaption, "Remove");
    EXPECT_TRUE(d.cancelVisible);
    EXPECT_FALSE(d.alternateVisible);
    EXPECT_EQ(names(), (Strings{"1|Ann|1|0", "3|Select A Player|1|0"}));
    EXPECT_EQ(stats().size(), 2u);
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann", "Select A Player"}));
    EXPECT_EQ(n.playerMenu->ListIndex(), 0);
    EXPECT_EQ(gCurPlayer->playerName, "");
    EXPECT_EQ(statValues(n), kNoPlayerStats);

    n.playerMenu->setListIndex(1);
    EXPECT_EQ(gCurPlayer->playerID, "1") << "the row left behind is the other Ann's";

    n.playerMenu->setListIndex(2);
    pt::queueDialogAnswer(pt::Answer::Action);
    n.deleteBtn_Action();
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann"})) << "row 0 stays";

    n.playerMenu->setListIndex(0);
    pt::queueDialogAnswer(pt::Answer::Action);
    n.deleteBtn_Action();   // no player selected: nothing to remove
    EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
    EXPECT_EQ(n.playerMenu->ListCount(), 2);
}

// A removal the database refuses halfway (here a trigger on the statistics
// table) keeps the player whole, in the database and in the list.
TEST_F(PlayerWindow, ARemovalRefusedHalfwayKeepsThePlayer)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    prepareDatabase(dbFile, "CREATE TRIGGER refuse BEFORE DELETE ON theData BEGIN SELECT RAISE(FAIL, 'no'); END;");
    gCurPlayer = std::make_shared<myPlayer>("1");
    NameScrn& n = open();
    pt::queueDialogAnswer(pt::Answer::Action);   // "Remove"
    pt::click(*n.deleteBtn, 5, 5);
    ASSERT_EQ(pt::shownDialogs().size(), 1u);
    EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
    EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});
    EXPECT_EQ(rows(*n.playerMenu), (Strings{"Select A Player", "Ann"}));
    EXPECT_EQ(gCurPlayer->playerName, "Ann");
    EXPECT_EQ(pt::shownMessages(), Strings{"Database Error: 19\n\nno"}) << "the user is told why";
}

TEST_F(PlayerWindow, ClearStatsResetsTheCurrentPlayersRow)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    DBCtrl::updateData({"1", "Ann"}, "3", "2", "4", "75");
    gCurPlayer = std::make_shared<myPlayer>("1");
    NameScrn& n = open();

    pt::queueDialogAnswer(pt::Answer::Cancel);
    n.clearStatsBtn_Action();
    EXPECT_EQ(statValues(n), (Strings{"3", "2", "66.7%", "4", "1:15"}));

    pt::queueDialogAnswer(pt::Answer::Action);
    n.clearStatsBtn_Action();
    EXPECT_EQ(pt::shownDialogs().back().message, "Are you sure you want to reset all stats for Ann?");
    EXPECT_EQ(pt::shownDialogs().back().actionCaption, "Clear");
    EXPECT_EQ(statValues(n), kNoPlayerStats);
    EXPECT_EQ(stats(), Strings{"1|0|0|10|5999"});

    n.playerMenu->setListIndex(0);
    pt::queueDialogAnswer(pt::Answer::Action);
    n.clearStatsBtn_Action();
    EXPECT_EQ(pt::shownDialogs().back().message, "Are you sure you want to reset all stats for ?");
    EXPECT_EQ(stats(), Strings{"1|0|0|10|5999"});
}

TEST_F(PlayerWindow, PlayStoresTheChoicesAndStartsThatGame)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    NameScrn& n = open();
    n.noPlayerWarn->setVisible(true);
    n.diffMenu->setListIndex(1);
    n.popGameMenu->setListIndex(1);
    pt::click(*n.playBtn, 5, 5);
    EXPECT_TRUE(n.isClosed());
    EXPECT_EQ(names(), Strings{"1|Ann|2|1"});
    EXPECT_EQ(gCurPlayer->playerLevel, 2);
    EXPECT_EQ(game->theGame, 1);
    EXPECT_EQ(game->curDifficulty, 2);
    EXPECT_TRUE(game->gameInProgress);
    EXPECT_TRUE(game->theNumCtrn->Visible());
}

TEST_F(PlayerWindow, AWordsGameDrawsItsSecretFromTheChosenLevel)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    for (int level : {1, 2, 3}) {
        NameScrn& n = open();
        n.diffMenu->setListIndex(level - 1);
        n.popGameMenu->setListIndex(0);
        pt::click(*n.playBtn, 5, 5);
        EXPECT_EQ(game->curWord, (Strings{"ABLE", "ZONE", "MILK"}[static_cast<std::size_t>(level - 1)]));
        game->gameInProgress = false;
    }
}

TEST_F(PlayerWindow, ExitProgramArmsTheQuitTimerAndStoresNothing)
{
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    NameScrn& n = open();
    n.diffMenu->setListIndex(2);
    pt::click(*n.exitBtn, 5, 5);
    EXPECT_TRUE(n.isClosed());
    EXPECT_EQ(game->quitTimer.Mode(), plat::Timer::ModeSingle);
    EXPECT_EQ(game->quitTimer.Period(), 1000);
    EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
    game->quitTimer.setMode(plat::Timer::ModeOff);
}

// A first start: the game window as it opens, its one-second opener running.
class FirstStart : public PlayerWindow {
protected:
    void SetUp() override
    {
        PlayerWindow::SetUp();
        game->Close();
        pt::processEvents();
        game = &plat::Implicit<mainScrn>();
        // Armed after the opener with the same wait, it falls due after it.
        pastTheOpener.setPeriod(game->OpenHelpTimer.Period());
        pastTheOpener.setMode(plat::Timer::ModeSingle);
    }

    // A fresh first start, for the next case of a table.
    void startAgain()
    {
        TearDown();
        SetUp();
    }

    // Serves events until the opener has fallen due, held or not.
    void waitPastTheOpener()
    {
        bool due = false;
        pastTheOpener.Action = [&] { due = true; };
        ASSERT_TRUE(pt::waitUntil([&] { return due; }, 5000));
    }

    // Symbols typed into the game window, then Return.
    void guess(const std::string& symbols)
    {
        for (char c : symbols)
            pt::pressKey(*game, std::string(1, c));
        pt::pressKey(*game, "\r");
    }

    // The game window's pixels that differ between two shots, leaving out the clock.
    int differingPixels(const pt::Snapshot& a, const pt::Snapshot& b) const
    {
        if (a.width != b.width || a.height != b.height)
            return -1;
        const plat::StaticText& clock = *game->timeFld;
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const bool onClock = x >= clock.Left() && x < clock.Left() + clock.Width() && y >= clock.Top() &&
                                     y < clock.Top() + clock.Height();
                if (!onClock && a.at(x, y) != b.at(x, y))
                    ++n;
            }
        return n;
    }

    plat::Timer pastTheOpener;
};

// New Game before the how-to page drops: its "Unable to get a mystery word."
// stays up past the page's moment. The page and the player window wait for
// it, and once a player is added and a game played the board is drawn as
// after the same moves in a start without the race.
TEST_F(FirstStart, NewGameInTheFirstSecondLeavesTheBoardAsWithoutTheRace)
{
    bool messageUpUnderThePage = false;
    // The message stays up past the page's moment: a timer of the opener's
    // period, armed after it, falls due after it.
    pt::onNextModal([this](plat::Window& message) {
        plat::Timer pastTheOpener;
        bool past = false;
        pastTheOpener.setPeriod(game->OpenHelpTimer.Period());
        pastTheOpener.Action = [&] { past = true; };
        pastTheOpener.setMode(plat::Timer::ModeSingle);
        EXPECT_TRUE(pt::waitUntil([&] { return past; }));
        message.Close();
    });
    pt::onNextModal([&](plat::Window& page) {
        for (plat::Window* w : plat::Window::liveWindows())
            messageUpUnderThePage |= w != &page && w->isModalRunning();
        page.Close();
    });
    pt::onNextModal([](plat::Window& w) {
        auto& n = dynamic_cast<NameScrn&>(w);
        typeNewPlayer(n, "Ann");
        pt::click(*n.playBtn, 5, 5);
    });
    ASSERT_TRUE(pt::chooseMenu(*game, "FileNewGame"));
    ASSERT_TRUE(pt::waitUntil([&] { return pt::shownModals().size() == 3 && !plat::ImplicitIfAlive<NameScrn>(); }, 4000));
    pt::processEvents(50);
    EXPECT_FALSE(messageUpUnderThePage) << "the how-to page waits until the message has closed";
    ASSERT_EQ(game->curWord, "ABLE");
    guess("ABCD");
    guess("EFGH");
    const pt::Snapshot raced = pt::snapshot(*game);

    // The same moves on a window that had no race.
    game->gameInProgress = false;
    game->Close();
    pt::processEvents();
    game = &openGameWindow();
    pt::onNextModal([](plat::Window& w) { pt::click(*dynamic_cast<NameScrn&>(w).playBtn, 5, 5); });
    pt::click(*game->newPlayerBtn, 5, 5);
    ASSERT_EQ(game->curWord, "ABLE");
    guess("ABCD");
    guess("EFGH");
    EXPECT_EQ(differingPixels(raced, pt::snapshot(*game)), 0);
}

// What the player does in the first second, the start-up sequence falling
// due meanwhile or after: held while a window or message (a real one) is up,
// it shows only what has not come up since the game window opened, and
// nothing once a game has started. The Help menu shows its page over that game.
TEST_F(FirstStart, TheStartUpSequenceShowsNothingTwice)
{
    const std::string playerWindow = "QuellarWord Player's Screen", page = "How To Play";
    const auto playAnn = [&](bool pastTheOpenerFirst) {
        pt::onNextModal([&, pastTheOpenerFirst](plat::Window& w) {
            if (pastTheOpenerFirst)
                waitPastTheOpener();
            auto& n = dynamic_cast<NameScrn&>(w);
            typeNewPlayer(n, "Ann");
            pt::click(*n.playBtn, 5, 5);
        });
        pt::click(*game->newPlayerBtn, 5, 5);
    };
    const struct {
        const char* command;
        std::function<void()> give;
        Strings shown;
        bool gameRuns;
    } cases[] = {
        {"New Player, then Play once the opener has fallen due", [&] { playAnn(true); }, {playerWindow}, true},
        {"New Player, then Play at once", [&] { playAnn(false); }, {playerWindow}, true},
        {"Game > Quellar Number", [&] { ASSERT_TRUE(pt::chooseMenu(*game, "GameNumbers")); }, {}, true},
        {"Help > Show Word Help",
         [&] {
             pt::onNextModal([&](plat::Window& w) {
                 waitPastTheOpener();
                 w.Close();
             });
             ASSERT_TRUE(pt::chooseMenu(*game, "HelpShowHelp"));
         },
         {page, playerWindow},
         false},
        {"a link the desktop cannot open, its message closed with Return",
         [&] {
             ASSERT_TRUE(pt::chooseMenu(*game, "HelpAboutQuellarWord"));
             aboutScrn* about = plat::ImplicitIfAlive<aboutScrn>();
             ASSERT_NE(about, nullptr);
             pt::refuseURLs(true);
             pt::showNextDialog();
             bool messageWasUp = false, nothingUnderIt = false;
             pastTheOpener.Action = [&] {   // served by the message's loop
                 nothingUnderIt = pt::shownModals().empty();
                 messageWasUp = pt::pressKeyInDialog("\r");
             };
             pt::click(*about->myURLFld, 5, 5);
             EXPECT_TRUE(messageWasUp);
             EXPECT_TRUE(nothingUnderIt) << "nothing of the sequence while the message is up";
             EXPECT_EQ(pt::shownMessages().size(), 1u);
         },
         {page, playerWindow},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (&c != cases)
            startAgain();
        c.give();
        // Armed after the opener, this timer falls due after it; the opener's
        // held run, if any, is served by the events that follow.
        ASSERT_TRUE(pt::waitUntil(
            [&] { return pastTheOpener.Mode() == plat::Timer::ModeOff && pt::shownModals().size() >= c.shown.size(); },
            5000));
        pt::processEvents(50);
        EXPECT_EQ(pt::shownModals(), c.shown);
        EXPECT_EQ(game->gameInProgress, c.gameRuns);
        if (c.gameRuns) {
            Strings withHelp = c.shown;
            withHelp.push_back(page);
            ASSERT_TRUE(pt::chooseMenu(*game, "HelpShowHelp"));
            EXPECT_EQ(pt::shownModals(), withHelp) << "the Help menu shows its page over a game";
        }
    }
}

} // namespace

namespace {

// Fresh installs started as the program starts them, the first game chosen
// in the player window that comes up one second after the game window.
class PlayerWindowStartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { myPics::initPics(); }
    // Runs even when an assertion ends the test early.
    void TearDown() override
    {
        closeWindows();
        pt::setApplicationFolder("");
        gCurPlayer.reset();
        gPrefs.reset();
        // A start that could not read the list leaves it marked missing.
        myWords::myWordList.clear();
        myWords::listMissing = false;
    }

    static void closeWindows()
    {
        for (auto* w : plat::Window::liveWindows()) {
            if (auto* g = dynamic_cast<mainScrn*>(w))
                g->gameInProgress = false;
            w->Close();
        }
        pt::processEvents();
    }

    // A fresh install with that word list beside the program; its folder.
    static fs::path install(const std::string& shippedList)
    {
        pt::reset();
        const fs::path root = pt::useFreshFolders();
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        pt::setApplicationFolder(bin.string());
        writeBytes(bin / "Word Quellar List", shippedList);
        gPrefs.reset();
        gCurPlayer.reset();
        return root;
    }

    // The start's game window, the how-to page closed when it comes up, and
    // in the player window then a new player "Ann" at that level and game
    // (menu rows) starts to play.
    static mainScrn& startAndPlayAsAnn(App& app, int levelRow, int gameRow)
    {
        app.Event_Open();
        mainScrn& game = plat::Implicit<mainScrn>();
        pt::onNextModal([](plat::Window& w) { w.Close(); });   // the how-to-play page
        pt::onNextModal([levelRow, gameRow](plat::Window& w) {
            auto& n = dynamic_cast<NameScrn&>(w);
            typeNewPlayer(n, "Ann");
            n.diffMenu->setListIndex(levelRow);
            n.popGameMenu->setListIndex(gameRow);
            pt::click(*n.playBtn, 5, 5);
            if (!n.isClosed()) {
                ADD_FAILURE() << "Play did not close the player window";
                n.Close();
            }
        });
        EXPECT_TRUE(pt::waitUntil([&] { return game.gameInProgress; }, 4000));
        return game;
    }
};

// A new player, a numbers game at level 2, and the player selected again at
// the next start.
TEST_F(PlayerWindowStartUp, FirstRunToSecondRun)
{
    const fs::path root = install("1able\n2zone\n3milk\n");
    App app;
    mainScrn& game = startAndPlayAsAnn(app, 1, 1);
    ASSERT_TRUE(game.gameInProgress);
    EXPECT_EQ(game.theGame, 1);
    EXPECT_EQ(game.curDifficulty, 2);
    const fs::path dbFile = root / "data" / "VYX" / "ZQ_Data.rbd";
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT * FROM Names"), std::vector<std::string>{"1|Ann|2|1"});

    game.gameInProgress = false;
    ASSERT_TRUE(plat::Application::Quit());
    EXPECT_EQ(readBytes(root / "config" / "VYX" / "vyxQuellarWord.pref"), std::string("\x00\x01" "1", 3));
    pt::processEvents();

    App next;
    next.Event_Open();
    NameScrn& n = plat::Implicit<NameScrn>();
    EXPECT_EQ(n.playerMenu->Text(), "Ann");
    EXPECT_EQ(n.diffMenu->Text(), "2 - Moderate");
    EXPECT_EQ(n.popGameMenu->Text(), "Quellar Number");
    EXPECT_EQ(n.statsBox->Cell(0, 1), "0");
}

// A stored list that gives no word (bytes left by a disk fault, only lines of
// no use) is replaced at start however late its time, so the first words
// game gets a secret; one with words of a single level is the player's own.
TEST_F(PlayerWindowStartUp, AStoredListThatGivesNoWordIsReplacedAtStart)
{
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    const std::string shipped = "1able\n2zone\n";
    struct Case {
        const char* what;
        std::string stored;
        bool kept;
        const char* secret;
    } cases[] = {
        {"random bytes", noise, false, "ABLE"},
        {"only lines of no use", "0abcd\n1ab\n4zone\n able\n1ab-d\n", false, "ABLE"},
        {"words of level 1 only", "1acid\n", true, "ACID"},
        {"those behind a byte-order mark", "\xEF\xBB\xBF" "1acid\n", true, "ACID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = install(shipped);
        const fs::path stored = root / "data" / "VYX" / "Word Quellar List";
        fs::create_directories(stored.parent_path());
        writeBytes(stored, c.stored);
        fs::last_write_time(stored, fs::last_write_time(root / "bin" / "Word Quellar List") + std::chrono::hours(24));

        App app;
        const mainScrn& game = startAndPlayAsAnn(app, 0, 0);
        EXPECT_EQ(game.theGame, 0);
        EXPECT_EQ(game.curWord, c.secret);
        EXPECT_EQ(pt::shownModals().size(), 2u) << "the how-to page and the player window, no \"Unable to get a mystery word.\"";
        EXPECT_TRUE(pt::shownMessages().empty());
        EXPECT_EQ(readBytes(stored), c.kept ? c.stored : shipped);
        closeWindows();
    }
}

// A stored list that gives no word for the player's level starts a words game
// without a secret, which cannot be won: whether given up or lost after ten
// guesses, it leaves the player's statistics as they were, on disk and in the
// record. The same path with a word for the level counts the loss.
TEST_F(PlayerWindowStartUp, AGameWithoutASecretChangesNoStatistics)
{
    const std::string shipped = "1able\n2zone\n3milk\n";
    const struct List {
        const char* what;
        std::function<void(const fs::path& stored, const fs::path& shippedList)> make;
        bool secret;
    } lists[] = {
        {"a kept list of level 3 words only",
         [](const fs::path& stored, const fs::path& shippedList) {
             writeBytes(stored, "3milk\n");
             fs::last_write_time(stored, fs::last_write_time(shippedList) + std::chrono::hours(24));
         },
         false},
        {"a folder", [](const fs::path& stored, const fs::path&) { fs::create_directory(stored); }, false},
        {"a pipe", [](const fs::path& stored, const fs::path&) { special_files::makePipe(stored); }, false},
        {"a kept list with a level 1 word",
         [](const fs::path& stored, const fs::path& shippedList) {
             writeBytes(stored, "1acid\n");
             fs::last_write_time(stored, fs::last_write_time(shippedList) + std::chrono::hours(24));
         },
         true},
    };
    const struct Ending {
        const char* what;
        std::function<void(mainScrn&)> play;
    } endings[] = {
        {"Give Up, Show Word",
         [](mainScrn& game) {
             for (const char* key : {"W", "X", "Y", "Z", "\r"})
                 pt::pressKey(game, key);
             ASSERT_TRUE(game.giveUpBtn->Visible());
             pt::queueDialogAnswer(pt::Answer::Action);
             pt::click(*game.giveUpBtn, 5, 5);
             ASSERT_FALSE(pt::shownDialogs().empty());
             EXPECT_EQ(pt::shownDialogs().back().actionCaption, "Show Word");
         }},
        {"ten wrong guesses",
         [](mainScrn& game) {
             for (int row = 0; row < 10; ++row)
                 for (const char* key : {"W", "X", "Y", "Z", "\r"})
                     pt::pressKey(game, key);
         }},
    };
    const std::string stored = "1|5|2|4|75";   // PlID, played, won, fewest tries, best time
    for (const List& list : lists)
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(list.what) + ", " + ending.what);
            const fs::path root = install(shipped);
            const fs::path vyx = root / "data" / "VYX", dbFile = vyx / "ZQ_Data.rbd";
            fs::create_directories(vyx);
            fs::create_directories(root / "config" / "VYX");
            list.make(vyx / "Word Quellar List", root / "bin" / "Word Quellar List");
            prepareDatabase(dbFile, std::string(kNamesTable) + ";" + kDataTable + ";"
                                        "INSERT INTO Names VALUES (1, 'Ann', '1', '0');"
                                        "INSERT INTO theData VALUES (1, '1', '5', '2', '4', '75');");
            // Ann the last player, the how-to page switched off.
            writeBytes(root / "config" / "VYX" / "vyxQuellarWord.pref", std::string("\x01\x01" "1", 3));
            myWords::myWordList.clear();
            myWords::listMissing = false;
            special_files::PipeRelease release(root);

            App app;
            app.Event_Open();
            mainScrn& game = plat::Implicit<mainScrn>();
            pt::onNextModal([](plat::Window& w) {
                if (auto* n = dynamic_cast<NameScrn*>(&w); n && n->playerMenu->Text() == "Ann")
                    pt::click(*n->playBtn, 5, 5);
                else
                    ADD_FAILURE() << "not the player window with Ann chosen";
                if (!w.isClosed())
                    w.Close();
            });
            ASSERT_TRUE(pt::waitUntil([&] { return game.gameInProgress; }, 4000));
            ASSERT_EQ(game.theGame, 0);
            ASSERT_EQ(game.curWord.empty(), !list.secret);
            const bool unableShown = std::any_of(pt::shownModals().begin(), pt::shownModals().end(),
                                                 [](const std::string& t) { return t.find("vyxMsgBox") != std::string::npos; });
            EXPECT_EQ(unableShown, !list.secret) << "\"Unable to get a mystery word.\"";

            ending.play(game);
            EXPECT_FALSE(game.gameInProgress);
            EXPECT_TRUE(game.newBtn->Visible());
            const Strings after{list.secret ? "1|6|2|4|75" : stored};
            EXPECT_EQ(rowsOnDisk(dbFile, "SELECT PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData"), after);
            ASSERT_TRUE(gCurPlayer);
            EXPECT_EQ(gCurPlayer->playerID, "1");
            EXPECT_EQ(gCurPlayer->gameTotal, list.secret ? 6 : 5);
            EXPECT_EQ(gCurPlayer->gameWon, 2);
            EXPECT_EQ(gCurPlayer->gameFewest, 4);
            EXPECT_EQ(gCurPlayer->gameBestTime, 75);
            closeWindows();
        }
}

} // namespace

namespace {

// Another program (a backup, the sqlite3 shell) holds the player database in
// a write lock across the start, past the engine's wait. Once the lock has
// gone, the same run lists, adds and stores players; while it holds, each
// use says so and writes nothing.
class LockedAtStart : public PlayerWindowStartUp {
protected:
    // A stored database with Ann and Bob, Bob the last player, held locked
    // (or not yet).
    void prepare(bool locked = true)
    {
        pt::reset();
        root = pt::useFreshFolders();
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        fs::create_directories(root / "data" / "VYX");
        fs::create_directories(root / "config" / "VYX");
        pt::setApplicationFolder(bin.string());
        writeBytes(bin / "Word Quellar List", "1able\n2zone\n3milk\n");
        dbFile = root / "data" / "VYX" / "ZQ_Data.rbd";
        prepareDatabase(dbFile, std::string(kNamesTable) + ";" + kDataTable + ";"
                                    "INSERT INTO Names VALUES (1, 'Ann', '1', '0'), (2, 'Bob', '2', '1');"
                                    "INSERT INTO theData VALUES (1, '1', '0', '0', '10', '0'), (2, '2', '3', '1', '6', '95');");
        writeBytes(root / "config" / "VYX" / "vyxQuellarWord.pref", std::string("\x01\x01" "2", 3));
        gPrefs.reset();
        gCurPlayer.reset();
        if (locked)
            takeTheLock();
    }
    // Another program's lock: by default an exclusive one, which no read or
    // write gets through; an immediate one stops only writes.
    void takeTheLock(const std::string& kind = "EXCLUSIVE")
    {
        holder = std::make_unique<plat::SQLiteDatabase>();
        holder->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
        ASSERT_TRUE(holder->Connect());
        holder->SQLExecute("BEGIN " + kind);
        ASSERT_FALSE(holder->Error()) << holder->ErrorMessage();
    }
    void releaseTheLock()
    {
        holder->SQLExecute("ROLLBACK");
        holder.reset();
    }
    static Strings rows(const NameScrn& n)
    {
        Strings out;
        for (int i = 0; i < n.playerMenu->ListCount(); ++i)
            out.push_back(n.playerMenu->List(i));
        return out;
    }
    Strings names() { return rowsOnDisk(dbFile, "SELECT PlID, PlName FROM Names ORDER BY PlID"); }
    // Runs inWindow in the player window the start-up sequence brings up,
    // then waits for that window to go.
    static void inTheStartsPlayerWindow(const std::function<void(NameScrn&)>& inWindow)
    {
        bool shown = false;
        pt::onNextModal([&](plat::Window& w) {
            shown = true;
            inWindow(dynamic_cast<NameScrn&>(w));
        });
        ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 20000));
    }

public:
    // The ID of the last player the preferences hold.
    std::string lastPlayerSaved()
    {
        const std::string prefs = readBytes(root / "config" / "VYX" / "vyxQuellarWord.pref");
        return prefs.size() < 2 ? "?" : prefs.substr(2, static_cast<unsigned char>(prefs[1]));
    }

protected:
    fs::path root, dbFile;
    std::unique_ptr<plat::SQLiteDatabase> holder;
};

const char* const kLocked = "Database Error: 5\n\ndatabase is locked";
// Tests of what a lock does wait a tenth of the program's waits.
const int kWaitDivisor = 10;

TEST_F(LockedAtStart, TheLockGoneTheSameRunListsAddsAndStoresPlayers)
{
    myPics::initPics();
    prepare();
    // The start's message is answered once the lock has gone.
    pt::onNextMessage([this](const std::string&) { releaseTheLock(); });
    App app;
    app.Event_Open();
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    EXPECT_EQ(gCurPlayer->playerName, "") << "nobody could be read at start";

    mainScrn& game = plat::Implicit<mainScrn>();
    // The player window of the start-up sequence (the how-to page is switched
    // off) lists every player, and the last one, Bob, is chosen.
    Strings listed;
    std::string chosen;
    pt::onNextModal([&](plat::Window& w) {
        auto& n = dynamic_cast<NameScrn&>(w);
        listed = rows(n);
        chosen = n.playerMenu->Text() + " " + gCurPlayer->playerID + " " + std::to_string(gCurPlayer->gameTotal);
        EXPECT_TRUE(pt::chooseFromList(*n.popGameMenu, n.popGameMenu->List(0)));   // words, not Bob's numbers
        typeNewPlayer(n, "Cid");
        pt::click(*n.playBtn, 5, 5);
        if (!n.isClosed()) {
            ADD_FAILURE() << "Play did not close the player window";
            n.Close();
        }
    });
    ASSERT_TRUE(pt::waitUntil([&] { return game.gameInProgress; }, 5000));
    EXPECT_EQ(listed, (Strings{"Select A Player", "Ann", "Bob"}));
    EXPECT_EQ(chosen, "Bob 2 3");
    EXPECT_EQ(names(), (Strings{"1|Ann", "2|Bob", "3|Cid"}));
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked}) << "nothing more to say once the lock has gone";

    // A finished game is stored too.
    game.curWord = "ABLE";
    for (const char* key : {"A", "B", "L", "E", "\r"})
        pt::pressKey(game, key);
    ASSERT_FALSE(game.gameInProgress);
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT PlID, GamesTot, GamesWon, BestTries FROM theData WHERE PlID = '3'"),
              Strings{"3|1|1|1"});
}

// A lock at start that the start could not wait out: whatever use first
// reads the database once it has gone (the player window's opening, a drop
// of the list, Play) chooses the last player, with his figures, as a start
// without the lock does; Play then plays as him, and the preferences keep
// him across the quit.
TEST_F(LockedAtStart, TheLastPlayerIsChosenOnceTheLockHasGone)
{
    enum class Gone { InTheStartsMessage, BeforeThePlayerWindow, ThenPlay, ThenTheListDropped, ThenAStoredNameAdded };
    const struct Row {
        const char* name;
        Gone gone;
    } table[] = {
        {"the lock gone while the start's message is up", Gone::InTheStartsMessage},
        {"the lock outlasting the start's message, gone before the player window", Gone::BeforeThePlayerWindow},
        {"the lock gone with the player window up, then Play", Gone::ThenPlay},
        {"the lock gone with the player window up, then the list dropped down", Gone::ThenTheListDropped},
        {"the lock gone with the player window up, then a stored name added, and turned back",
         Gone::ThenAStoredNameAdded},
    };
    myPics::initPics();
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        prepare();
        pt::shortenLockWaits(kWaitDivisor);
        if (row.gone == Gone::InTheStartsMessage)
            pt::onNextMessage([this](const std::string&) { releaseTheLock(); });
        App app;
        app.Event_Open();
        ASSERT_EQ(pt::shownMessages(), Strings{kLocked});
        EXPECT_EQ(gCurPlayer->playerName, "") << "nobody could be read at start";
        if (row.gone == Gone::BeforeThePlayerWindow)
            releaseTheLock();
        mainScrn& game = plat::Implicit<mainScrn>();

        bool shown = false;
        pt::onNextModal([&](plat::Window& w) {
            shown = true;
            auto& n = dynamic_cast<NameScrn&>(w);
            if (holder) {
                EXPECT_EQ(n.playerMenu->Text(), "Select A Player");
                releaseTheLock();
                if (row.gone == Gone::ThenPlay) {
                    pt::click(*n.playBtn, 5, 5);
                    EXPECT_FALSE(n.isClosed()) << "Bob is shown to play as first";
                    EXPECT_FALSE(n.noPlayerWarn->Visible());
                } else if (row.gone == Gone::ThenAStoredNameAdded) {
                    pt::queueDialogAnswer(pt::Answer::Action);   // "Cancel": back to change the name
                    typeNewPlayer(n, "Bob");
                    EXPECT_EQ(pt::shownDialogs().size(), 1u);
                    n.newPlayerFld->setText("");
                } else {
                    pt::click(*n.playerMenu, 5, 5);   // drops the list down
                    pt::closeActivePopup();
                }
            }
            EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
            EXPECT_EQ(n.playerMenu->Text(), "Bob");
            EXPECT_EQ(n.statsBox->Cell(0, 1), "3");
            EXPECT_EQ(n.diffMenu->ListIndex(), 1) << "Bob's level";
            EXPECT_TRUE(pt::chooseFromList(*n.popGameMenu, n.popGameMenu->List(0)));
            pt::click(*n.playBtn, 5, 5);
            if (!n.isClosed()) {
                ADD_FAILURE() << "Play did not start a game";
                n.Close();
            }
        });
        ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 10000));
        EXPECT_TRUE(game.gameInProgress);
        EXPECT_EQ(gCurPlayer->playerName, "Bob");
        EXPECT_EQ(game.curDifficulty, 2);
        EXPECT_EQ(pt::shownMessages(), Strings{kLocked}) << "nothing more to say once the lock has gone";
        app.Event_Close();
        EXPECT_EQ(lastPlayerSaved(), "2");
        closeWindows();
    }
}

// The player window of the start-up sequence, the lock still held: the list
// is quietly empty (the start has said why), Add says so and stores nothing.
// The lock gone, Add stores the player and the window lists every one.
TEST_F(LockedAtStart, WhileTheLockHoldsOnlyAddSaysSoAndTheWindowFillsOnceItGoes)
{
    myPics::initPics();
    prepare();
    App app;
    app.Event_Open();
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    mainScrn& game = plat::Implicit<mainScrn>();

    bool shown = false;
    pt::onNextModal([&](plat::Window& w) {
        shown = true;
        auto& n = dynamic_cast<NameScrn&>(w);
        EXPECT_EQ(rows(n), Strings{"Select A Player"});
        EXPECT_EQ(pt::shownMessages(), Strings{kLocked}) << "nothing more said without a player's action";
        typeNewPlayer(n, "Cid");
        EXPECT_EQ(pt::shownMessages(), Strings(2, kLocked));
        EXPECT_EQ(rows(n), Strings{"Select A Player"});
        EXPECT_EQ(n.newPlayerFld->Text(), "Cid") << "the name stays to try again";

        releaseTheLock();
        EXPECT_EQ(names(), (Strings{"1|Ann", "2|Bob"}));
        pt::pressKey(n, "\r");
        EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob", "Cid"}));
        EXPECT_EQ(n.playerMenu->Text(), "Cid");
        EXPECT_EQ(gCurPlayer->playerID, "3");
        n.Close();
    });
    ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 10000));
    EXPECT_EQ(pt::shownMessages(), Strings(2, kLocked));
    EXPECT_EQ(pt::beepCount(), 0);
    EXPECT_EQ(names(), (Strings{"1|Ann", "2|Bob", "3|Cid"}));
    (void)game;
}

} // namespace

namespace {

// Another program takes the player database's exclusive lock after a start
// that read it well (Bob chosen, 3 games stored), at one moment or another.
// Whatever it stopped: nothing a failed read gave is taken for an answer,
// nothing stored is lost, the lock is said once, and a finished game is
// stored by the next write that gets through.
class LockedLater : public LockedAtStart {
public:
    // For the steps of the table of moments, which get the fixture as a parameter.
    using LockedAtStart::names;
    using LockedAtStart::releaseTheLock;
    using LockedAtStart::takeTheLock;

    Strings gamesOnDisk() { return rowsOnDisk(dbFile, "SELECT PlID, GamesTot FROM theData ORDER BY PlID"); }
    Strings players() { return rowsOnDisk(dbFile, "SELECT PlID, PlName, PlLevel, PlGame FROM Names ORDER BY PlID"); }
    using LockedAtStart::dbFile;
protected:
    // Bob's game: a words game begun from the player window.
    static void playWords(NameScrn& n)
    {
        EXPECT_TRUE(pt::chooseFromList(*n.popGameMenu, n.popGameMenu->List(0)));
        pt::click(*n.playBtn, 5, 5);
    }
    // One wrong guess, then Give Up answered "Show Word".
    static void guessAndGiveUp(mainScrn& game)
    {
        game.curWord = "ZONE";
        for (const char* key : {"A", "B", "L", "E", "\r"})
            pt::pressKey(game, key);
        pt::queueDialogAnswer(pt::Answer::Action);
        ASSERT_TRUE(game.giveUpBtn->Visible());
        pt::click(*game.giveUpBtn, 5, 5);
        ASSERT_FALSE(game.gameInProgress);
    }
    // Runs inWindow in the player window that New Player brings up.
    static void inPlayerWindow(mainScrn& game, const std::function<void(NameScrn&)>& inWindow)
    {
        bool shown = false;
        pt::onNextModal([&](plat::Window& w) {
            shown = true;
            inWindow(dynamic_cast<NameScrn&>(w));
        });
        pt::click(*game.newPlayerBtn, 5, 5);
        EXPECT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 20000));
    }
};

TEST_F(LockedLater, WhatALockStoppedIsNeitherTakenAsEmptyNorLost)
{
    struct Moment {
        const char* name;
        std::function<void(LockedLater&)> beforeTheWindow;
        std::function<void(LockedLater&, NameScrn&)> inTheWindow;
        std::function<void(LockedLater&, mainScrn&)> afterwards;
        Strings games;            // PlID|GamesTot on disk at the end
        std::string lastPlayer;   // stored once the program has quit
        std::string chosen;       // the current player at the end
        Strings players = {"1|Ann|1|0", "2|Bob|2|1"};   // PlID|PlName|PlLevel|PlGame on disk at the end
        Strings said = {kLocked};
    };
    // Another program removes Bob and gives his ID to a new player, Cid.
    const auto giveBobsIdToCid = [](LockedLater& t) {
        prepareDatabase(t.dbFile, "DELETE FROM Names WHERE PlID = 2; DELETE FROM theData WHERE PlID = '2';"
                                  "INSERT INTO Names VALUES (2, 'Cid', '1', '0');"
                                  "INSERT INTO theData VALUES (2, '2', '0', '0', '10', '0');");
    };
    // Level 3 chosen, and Play, while another program writes.
    const auto playAtLevel3UnderALock = [](LockedLater& t, NameScrn& n) {
        t.takeTheLock("IMMEDIATE");
        EXPECT_TRUE(pt::chooseFromList(*n.diffMenu, n.diffMenu->List(2)));
        playWords(n);
    };
    // The players once Bob has played a words game.
    const Strings playedWords{"1|Ann|1|0", "2|Bob|2|0"};
    // A lock that lets the file be read, to see what reached it.
    const auto givenUpUnderTheLock = [](LockedLater& t, mainScrn& game) {
        t.takeTheLock("IMMEDIATE");
        guessAndGiveUp(game);
        EXPECT_EQ(gCurPlayer->gameTotal, 4) << "the window counts the game";
        EXPECT_EQ(t.gamesOnDisk(), (Strings{"1|0", "2|3"}));
        EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    };
    const Moment moments[] = {
        // The window still shows who is playing while the names cannot be read.
        {"the list opened",
         [](LockedLater& t) { t.takeTheLock(); },
         [](LockedLater& t, NameScrn& n) {
             EXPECT_EQ(rows(n), (Strings{"Select A Player", "Bob"}));
             EXPECT_EQ(n.playerMenu->Text(), "Bob");
             EXPECT_EQ(n.statsBox->Cell(0, 1), "3");
             t.releaseTheLock();
             EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Ann")) << "read again as it drops down";
             EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
             n.Close();
         },
         nullptr, {"1|0", "2|3"}, "1", "Ann"},
        {"a player chosen",
         nullptr,
         [](LockedLater& t, NameScrn& n) {
             t.takeTheLock();
             EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Ann"));
             EXPECT_EQ(n.playerMenu->Text(), "Bob");
             EXPECT_EQ(n.statsBox->Cell(0, 1), "3") << "Bob's own figures";
             t.releaseTheLock();
             n.Close();
         },
         nullptr, {"1|0", "2|3"}, "2", "Bob"},
        {"a stored name added",
         nullptr,
         [](LockedLater& t, NameScrn& n) {
             t.takeTheLock();
             typeNewPlayer(n, "Ann");
             EXPECT_TRUE(pt::shownDialogs().empty());
             EXPECT_EQ(n.newPlayerFld->Text(), "Ann");
             t.releaseTheLock();
             pt::queueDialogAnswer(pt::Answer::Action);   // back, to change the name
             pt::pressKey(n, "\r");
             ASSERT_EQ(pt::shownDialogs().size(), 1u);
             EXPECT_EQ(pt::shownDialogs()[0].message.rfind("The name Ann already exists.", 0), 0u);
             EXPECT_EQ(t.names(), (Strings{"1|Ann", "2|Bob"}));
             n.Close();
         },
         nullptr, {"1|0", "2|3"}, "2", "Bob"},
        // Changes the player asked for say why they were not made, even of
        // a lock said before, and change nothing shown.
        {"Clear Stats and Remove",
         nullptr,
         [](LockedLater& t, NameScrn& n) {
             t.takeTheLock();
             EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Bob"));
             pt::queueDialogAnswer(pt::Answer::Action);
             pt::click(*n.clearStatsBtn, 5, 5);
             EXPECT_EQ(n.statsBox->Cell(0, 1), "3");
             pt::queueDialogAnswer(pt::Answer::Action);
             pt::click(*n.deleteBtn, 5, 5);
             EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
             EXPECT_EQ(n.playerMenu->Text(), "Bob");
             EXPECT_EQ(pt::shownMessages(), Strings(3, kLocked));
             // Once a use has got through, a new lock is said anew.
             pt::reset();   // the table's own count of messages starts here
             pt::shortenLockWaits(kWaitDivisor);
             t.releaseTheLock();
             EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Ann"));
             t.takeTheLock();
             EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Bob"));
             EXPECT_EQ(n.playerMenu->Text(), "Ann");
             t.releaseTheLock();
             n.Close();
         },
         nullptr, {"1|0", "2|3"}, "1", "Ann"},
        {"a game's end, then the next game's end",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             t.releaseTheLock();
             ASSERT_TRUE(pt::chooseMenu(game, "FileNewGame"));
             guessAndGiveUp(game);
             EXPECT_EQ(gCurPlayer->gameTotal, 5);
         },
         {"1|0", "2|5"}, "2", "Bob", playedWords},
        // A lock that lets reads through: the player window reads the list,
        // and the lock is not said again at the next game's end.
        {"a game's end, the player window, then another game's end under the same lock",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             inPlayerWindow(game, [](NameScrn& n) {
                 EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
                 EXPECT_EQ(n.statsBox->Cell(0, 1), "4");
                 playWords(n);
             });
             guessAndGiveUp(game);
             EXPECT_EQ(gCurPlayer->gameTotal, 5);
             EXPECT_EQ(t.gamesOnDisk(), (Strings{"1|0", "2|3"}));
             t.releaseTheLock();
         },
         {"1|0", "2|5"}, "2", "Bob", playedWords},
        {"a game's end, then a player chosen",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             t.releaseTheLock();
             inPlayerWindow(game, [](NameScrn& n) {
                 EXPECT_EQ(n.statsBox->Cell(0, 1), "4") << "stored and unstored games";
                 EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Ann"));
                 n.Close();
             });
         },
         {"1|0", "2|4"}, "1", "Ann", playedWords},
        {"a game's end, then the quit",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             t.releaseTheLock();
         },
         {"1|0", "2|4"}, "2", "Bob", playedWords},
        // A lock that outlasts the quit's wait: the kept game is lost, and
        // the quit says a record could not be stored. (The next row's quit,
        // in the same process, has a wait of its own all the same.)
        {"a game's end, then Exit Program, the lock outlasting the quit's wait",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             inPlayerWindow(game, [&](NameScrn& n) { pt::click(*n.exitBtn, 5, 5); });
             EXPECT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<mainScrn>() == nullptr; }, 20000));
             EXPECT_EQ(t.gamesOnDisk(), (Strings{"1|0", "2|3"}));
         },
         {"1|0", "2|3"}, "2", "Bob", playedWords, {kLocked, "Unable to update record"}},
        // Exit Program with the lock still held: the quit waits for it past
        // the usual wait, and the game is stored once it goes.
        {"a game's end, then Exit Program",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             std::thread releaser;
             inPlayerWindow(game, [&](NameScrn& n) {
                 pt::onNextLockWait([&] {
                     // Past the wait in play, within the quit's.
                     releaser = std::thread([&] {
                         std::this_thread::sleep_for(std::chrono::milliseconds(4000 / kWaitDivisor));
                         t.releaseTheLock();
                     });
                 });
                 pt::click(*n.exitBtn, 5, 5);
             });
             EXPECT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<mainScrn>() == nullptr; }, 20000));
             if (releaser.joinable())
                 releaser.join();
             else
                 ADD_FAILURE() << "the quit never waited for the lock";
             EXPECT_EQ(t.gamesOnDisk(), (Strings{"1|0", "2|4"})) << "stored by the quit itself";
         },
         {"1|0", "2|4"}, "2", "Bob", playedWords},
        // Play's level and game, refused by a lock, are kept and go with the
        // next write that gets through: the game's end, or else the quit.
        {"Play at level 3 under a lock, then the game's end",
         nullptr,
         playAtLevel3UnderALock,
         [&](LockedLater& t, mainScrn& game) {
             EXPECT_EQ(game.curDifficulty, 3);
             EXPECT_EQ(t.players(), (Strings{"1|Ann|1|0", "2|Bob|2|1"}));
             t.releaseTheLock();
             guessAndGiveUp(game);
             EXPECT_EQ(t.players(), (Strings{"1|Ann|1|0", "2|Bob|3|0"}));
             inPlayerWindow(game, [](NameScrn& n) {
                 EXPECT_EQ(n.diffMenu->ListIndex(), 2);
                 n.Close();
             });
         },
         {"1|0", "2|4"}, "2", "Bob", {"1|Ann|1|0", "2|Bob|3|0"}},
        {"Play at level 3 under a lock, then the quit",
         nullptr,
         playAtLevel3UnderALock,
         [&](LockedLater& t, mainScrn& game) {
             // The player window shows the level chosen, as it will be stored.
             inPlayerWindow(game, [](NameScrn& n) {
                 EXPECT_EQ(n.diffMenu->ListIndex(), 2);
                 EXPECT_EQ(n.popGameMenu->ListIndex(), 0);
                 n.Close();
             });
             t.releaseTheLock();
         },
         {"1|0", "2|3"}, "2", "Bob", {"1|Ann|1|0", "2|Bob|3|0"}},
        // A kept game goes to the player who played it: another program
        // removed Bob and gave his ID to Cid, so the game is Cid's nothing.
        {"a game's end, then Bob's ID given to another player",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             t.releaseTheLock();
             giveBobsIdToCid(t);
         },
         {"1|0", "2|0"}, "2", "Bob", {"1|Ann|1|0", "2|Cid|1|0"}, {kLocked, "Unable to update record"}},
        // The player window, read anew, finds Bob gone and chooses nobody. A
        // player added then is stored without a word of Bob's game; the
        // choice of the new player drops it, and says so.
        {"a game's end, then Bob's ID given to another player, then a player added",
         nullptr, [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             givenUpUnderTheLock(t, game);
             t.releaseTheLock();
             giveBobsIdToCid(t);
             inPlayerWindow(game, [](NameScrn& n) {
                 typeNewPlayer(n, "Dee");
                 EXPECT_EQ(n.playerMenu->Text(), "Dee");
                 n.Close();
             });
         },
         {"1|0", "2|0", "3|0"}, "3", "Dee", {"1|Ann|1|0", "2|Cid|1|0", "3|Dee|1|0"}, {kLocked, "Unable to update record"}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        prepare(false);
        pt::shortenLockWaits(kWaitDivisor);
        App app;
        app.Event_Open();
        ASSERT_EQ(gCurPlayer->playerName, "Bob");
        mainScrn& game = plat::Implicit<mainScrn>();
        if (m.beforeTheWindow)
            m.beforeTheWindow(*this);
        inTheStartsPlayerWindow([&](NameScrn& n) { m.inTheWindow(*this, n); });
        if (m.afterwards)
            m.afterwards(*this, game);
        if (holder)
            releaseTheLock();
        app.Event_Close();
        EXPECT_EQ(gamesOnDisk(), m.games);
        EXPECT_EQ(lastPlayerSaved(), m.lastPlayer);
        EXPECT_EQ(gCurPlayer->playerName, m.chosen);
        EXPECT_EQ(players(), m.players);
        EXPECT_EQ(pt::shownMessages(), m.said) << "one message for the one lock";
        closeWindows();
    }
}

// The wait for a lock is one deadline for an action of the player's, not
// one per statement: the real 2 s, since the wait is what is tested here.
TEST_F(LockedLater, AnActionWaitsOnceForALock)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
    prepare(false);
    App app;
    app.Event_Open();
    mainScrn& game = plat::Implicit<mainScrn>();
    pt::onNextModal([](plat::Window& w) { playWords(dynamic_cast<NameScrn&>(w)); });
    ASSERT_TRUE(pt::waitUntil([&] { return game.gameInProgress; }, 5000));

    // Another program writes, and a reader of its holds on: this copy's
    // game's end meets the writer at BEGIN, then the reader at COMMIT.
    plat::SQLiteDatabase writer, reader;
    for (plat::SQLiteDatabase* other : {&writer, &reader}) {
        other->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
        ASSERT_TRUE(other->Connect());
    }
    writer.SQLExecute("BEGIN IMMEDIATE");
    reader.SQLExecute("BEGIN; SELECT count(*) FROM theData");
    ASSERT_FALSE(writer.Error() || reader.Error());
    std::thread writerEnds([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        writer.Rollback();
    });
    Clock::time_point start = Clock::now();
    guessAndGiveUp(game);
    const double gameEnd = seconds(start);
    writerEnds.join();
    EXPECT_LT(gameEnd, 2.7) << "BEGIN and COMMIT share the 2 s";
    EXPECT_GT(gameEnd, 1.9);
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    EXPECT_EQ(gamesOnDisk(), (Strings{"1|0", "2|3"}));
    reader.Rollback();

    // A game kept, and a lock no read gets through: choosing a player is the
    // list's read as it drops down, then the choice, which tries the kept
    // game and reads the player, all through one wait.
    inPlayerWindow(game, [&](NameScrn& n) {
        takeTheLock();
        start = Clock::now();
        EXPECT_TRUE(pt::chooseFromList(*n.playerMenu, "Ann"));
        const double choice = seconds(start);
        EXPECT_LT(choice, 2.9) << "one wait for the list's read and the choice";
        EXPECT_GT(choice, 1.9);
        EXPECT_EQ(n.playerMenu->Text(), "Bob");
        n.Close();
    });
    releaseTheLock();
    EXPECT_EQ(pt::shownMessages(), Strings(2, kLocked)) << "the list was read between the two locks";
    app.Event_Close();
    EXPECT_EQ(gamesOnDisk(), (Strings{"1|0", "2|4"}));
    closeWindows();
}

// The wait is spent only waiting: a player who takes a while over the
// duplicate-name question does not use up the wait of the Add, whose read
// and whose write each meet a short lock of another program's.
TEST_F(LockedLater, AQuestionUsesNoneOfTheWait)
{
    prepare(false);
    pt::shortenLockWaits(4);   // 500 ms for the whole Add
    App app;
    app.Event_Open();
    plat::Implicit<mainScrn>();
    std::vector<std::thread> releasers;
    // Another program's lock, let go 100 ms after this copy begins to wait for it.
    const auto shortLock = [&] {
        takeTheLock();
        pt::onNextLockWait([&] {
            releasers.emplace_back([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                releaseTheLock();
            });
        });
    };
    plat::Timer answer;
    answer.setPeriod(800);
    answer.Action = [&] {
        shortLock();
        EXPECT_TRUE(pt::clickDialogButton("Continue to Save"));
    };
    bool shown = false;
    pt::onNextModal([&](plat::Window& w) {
        shown = true;
        auto& n = dynamic_cast<NameScrn&>(w);
        shortLock();
        pt::showNextDialog();
        answer.setMode(plat::Timer::ModeSingle);
        typeNewPlayer(n, "Ann");
        EXPECT_EQ(n.playerMenu->Text(), "Ann");
        n.Close();
    });
    ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 10000));
    for (std::thread& r : releasers)
        r.join();
    EXPECT_EQ(releasers.size(), 2u) << "both locks met";
    EXPECT_EQ(names(), (Strings{"1|Ann", "2|Bob", "3|Ann"}));
    EXPECT_TRUE(pt::shownMessages().empty());
    closeWindows();
}

// An empty file (a first start of another copy) held locked from before the
// start: said at start, not again as the player window lists nobody; once
// the lock has gone, an Add makes the tables and stores the player.
TEST_F(LockedAtStart, AnEmptyFileLockedFromBeforeTheStartIsSaidOnce)
{
    myPics::initPics();
    prepare(false);
    writeBytes(dbFile, "");
    takeTheLock();
    App app;
    app.Event_Open();
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    plat::Implicit<mainScrn>();   // its start-up sequence brings up the player window
    bool shown = false;
    pt::onNextModal([&](plat::Window& w) {
        shown = true;
        auto& n = dynamic_cast<NameScrn&>(w);
        EXPECT_EQ(rows(n), Strings{"Select A Player"});
        EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
        releaseTheLock();
        typeNewPlayer(n, "Cid");
        EXPECT_EQ(rows(n), (Strings{"Select A Player", "Cid"}));
        n.Close();
    });
    ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 10000));
    EXPECT_EQ(names(), Strings{"1|Cid"});
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
}

} // namespace

namespace {

// Another program removes Bob and stores a new player, Cid, under Bob's ID.
// A player is an ID and a name together: Cid is someone else, and nothing
// of Bob's (a change, a game, a kept choice) may land on his row.
class BobsIdReused : public LockedLater {
protected:
    // Cid has figures of his own, so that a change landing on him shows.
    void giveBobsIdToCid()
    {
        prepareDatabase(dbFile, "DELETE FROM Names WHERE PlID = 2; DELETE FROM theData WHERE PlID = '2';"
                                "INSERT INTO Names VALUES (2, 'Cid', '1', '0');"
                                "INSERT INTO theData VALUES (2, '2', '7', '2', '5', '80');");
    }
    Strings figuresOnDisk()
    {
        return rowsOnDisk(dbFile, "SELECT DataID, PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData ORDER BY DataID");
    }
    static std::string currentName() { return gCurPlayer ? gCurPlayer->playerName : std::string(); }
    static int timesSaid(const std::string& text)
    {
        return static_cast<int>(std::count(pt::shownMessages().begin(), pt::shownMessages().end(), text));
    }
    // The player window with nobody chosen.
    static void showsNoPlayer(const NameScrn& n)
    {
        EXPECT_EQ(n.playerMenu->ListIndex(), 0);
        EXPECT_EQ(n.playerMenu->Text(), "Select A Player");
        Strings figures;
        for (int i = 0; i < n.statsBox->ListCount(); ++i)
            figures.push_back(n.statsBox->Cell(i, 1));
        EXPECT_EQ(figures, kNoPlayerStats);
        EXPECT_EQ(currentName(), "");
    }
};

const char* const kUnableToUpdate = "Unable to update record";

// Bob's ID goes to Cid at one moment or another of Bob's play; whatever
// Bob's copy does next leaves Cid's rows as Cid's program stored them. Once
// the program finds Bob gone, nobody is chosen, and a game of Bob's that
// could not be stored is dropped with a word.
TEST_F(BobsIdReused, NothingOfTheRemovedPlayersLandsOnTheNewPlayerOfHisId)
{
    enum class Moment { InAGame, InThePlayerWindow, WithAGameKeptForALock };
    enum class Next { Play, ClearStats, Remove, AGamesEnd, TheQuit };
    const struct Row {
        const char* name;
        Moment moment;
        Next next;
    } table[] = {
        {"during a game, then Play", Moment::InAGame, Next::Play},
        {"during a game, then Clear Stats", Moment::InAGame, Next::ClearStats},
        {"during a game, then Remove", Moment::InAGame, Next::Remove},
        {"during a game, then its end", Moment::InAGame, Next::AGamesEnd},
        {"during a game, then the quit", Moment::InAGame, Next::TheQuit},
        {"in the player window, then Play", Moment::InThePlayerWindow, Next::Play},
        {"in the player window, then Clear Stats", Moment::InThePlayerWindow, Next::ClearStats},
        {"in the player window, then Remove", Moment::InThePlayerWindow, Next::Remove},
        {"with a game kept for a lock, then Play", Moment::WithAGameKeptForALock, Next::Play},
        {"with a game kept for a lock, then Clear Stats", Moment::WithAGameKeptForALock, Next::ClearStats},
        {"with a game kept for a lock, then Remove", Moment::WithAGameKeptForALock, Next::Remove},
        {"with a game kept for a lock, then the next game's end", Moment::WithAGameKeptForALock, Next::AGamesEnd},
        {"with a game kept for a lock, then the quit", Moment::WithAGameKeptForALock, Next::TheQuit},
    };
    // The player's next action in the player window; nobody is chosen after it.
    const auto actIn = [](NameScrn& n, Next next) {
        switch (next) {
        case Next::Play:
            pt::click(*n.playBtn, 5, 5);
            EXPECT_FALSE(n.isClosed()) << "no game starts";
            EXPECT_TRUE(n.noPlayerWarn->Visible());
            break;
        case Next::ClearStats:
            pt::queueDialogAnswer(pt::Answer::Action);   // Clear
            pt::click(*n.clearStatsBtn, 5, 5);
            break;
        case Next::Remove:
            pt::queueDialogAnswer(pt::Answer::Action);   // Remove
            pt::click(*n.deleteBtn, 5, 5);
            break;
        default:
            ADD_FAILURE() << "not an action of the player window";
        }
        showsNoPlayer(n);
        if (!n.isClosed())
            n.Close();
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        prepare(false);
        pt::shortenLockWaits(kWaitDivisor);
        App app;
        app.Event_Open();
        ASSERT_EQ(currentName(), "Bob");
        mainScrn& game = plat::Implicit<mainScrn>();

        bool shown = false;
        pt::onNextModal([&](plat::Window& w) {
            shown = true;
            auto& n = dynamic_cast<NameScrn&>(w);
            if (row.moment != Moment::InThePlayerWindow) {
                playWords(n);
                return;
            }
            EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
            EXPECT_EQ(n.playerMenu->Text(), "Bob");
            giveBobsIdToCid();
            actIn(n, row.next);
        });
        ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 20000));

        if (row.moment == Moment::WithAGameKeptForALock) {
            takeTheLock("IMMEDIATE");
            guessAndGiveUp(game);
            releaseTheLock();
            ASSERT_EQ(pt::shownMessages(), Strings{kLocked}) << "the game kept";
        }
        if (row.moment != Moment::InThePlayerWindow) {
            ASSERT_EQ(game.gameInProgress, row.moment == Moment::InAGame);
            giveBobsIdToCid();
            if (row.next == Next::AGamesEnd) {
                if (!game.gameInProgress) {
                    ASSERT_TRUE(pt::chooseMenu(game, "FileNewGame"));
                }
                guessAndGiveUp(game);
                EXPECT_EQ(currentName(), "") << "Bob's game refused, Bob is gone";
            } else if (row.next != Next::TheQuit) {
                inPlayerWindow(game, [&](NameScrn& n) {
                    EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Cid"}));
                    showsNoPlayer(n);
                    actIn(n, row.next);
                });
            }
        }
        app.Event_Close();
        EXPECT_EQ(players(), (Strings{"1|Ann|1|0", "2|Cid|1|0"}));
        EXPECT_EQ(figuresOnDisk(), (Strings{"1|1|0|0|10|0", "2|2|7|2|5|80"}));
        if (row.moment == Moment::WithAGameKeptForALock || row.next == Next::AGamesEnd) {
            EXPECT_EQ(timesSaid(kUnableToUpdate), 1) << "Bob's game dropped, and said once";
        }
        closeWindows();
    }
}

// The system ends the program while a lock's message is up, the lock gone
// meanwhile: the quit's save stores what that lock refused, once.
TEST_F(LockedLater, AQuitWhileALocksMessageIsUpStoresWhatTheLockRefused)
{
    // The message's handler: the lock goes, then the system ends the program.
    const auto quitOnTheMessage = [](LockedLater& t) {
        pt::onNextMessage([&t](const std::string& text) {
            EXPECT_EQ(text, kLocked);
            t.releaseTheLock();
            plat::Application::quitUnattended();
        });
    };
    // In the start's player window, level 3 chosen and Play pressed while
    // another program writes.
    const auto playAtLevel3UnderALock = [](LockedLater& t, NameScrn& n) {
        t.takeTheLock("IMMEDIATE");
        EXPECT_TRUE(pt::chooseFromList(*n.diffMenu, n.diffMenu->List(2)));
        playWords(n);
    };
    const struct Row {
        const char* name;
        std::function<void(LockedLater&, NameScrn&)> inTheWindow;   // the start's player window
        std::function<void(LockedLater&, mainScrn&)> afterwards;
        Strings players, games;
        int locksSaid;
    } table[] = {
        {"Play's message",
         [&](LockedLater& t, NameScrn& n) {
             quitOnTheMessage(t);
             playAtLevel3UnderALock(t, n);
             if (!n.isClosed())
                 n.Close();
         },
         nullptr, {"1|Ann|1|0", "2|Bob|3|0"}, {"1|0", "2|3"}, 1},
        {"a game's end's message",
         [](LockedLater&, NameScrn& n) { playWords(n); },
         [&](LockedLater& t, mainScrn& game) {
             t.takeTheLock("IMMEDIATE");
             quitOnTheMessage(t);
             guessAndGiveUp(game);
         },
         {"1|Ann|1|0", "2|Bob|2|0"}, {"1|0", "2|4"}, 1},
        // Play's choice kept under a write lock that let the list be read;
        // then a lock no read gets through, said anew as the list drops down.
        {"the list's message, a choice of Play kept",
         playAtLevel3UnderALock,
         [&](LockedLater& t, mainScrn& game) {
             inPlayerWindow(game, [&](NameScrn& n) {
                 EXPECT_EQ(rows(n), (Strings{"Select A Player", "Ann", "Bob"}));
                 t.releaseTheLock();
                 t.takeTheLock();
                 quitOnTheMessage(t);
                 // The list's read meets the lock as it drops down; the quit
                 // under its message closes the window, so no row is chosen.
                 pt::chooseFromList(*n.playerMenu, "Ann");
                 if (!n.isClosed())
                     n.Close();
             });
         },
         {"1|Ann|1|0", "2|Bob|3|0"}, {"1|0", "2|3"}, 2},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        prepare(false);
        pt::shortenLockWaits(kWaitDivisor);
        App app;
        app.Event_Open();
        mainScrn& game = plat::Implicit<mainScrn>();
        inTheStartsPlayerWindow([&](NameScrn& n) { row.inTheWindow(*this, n); });
        if (row.afterwards)
            row.afterwards(*this, game);
        ASSERT_TRUE(plat::Application::quittingUnattended()) << "the quit came while the message was up";
        if (holder)
            releaseTheLock();
        // No second save: what is on disk is what the quit stored.
        EXPECT_EQ(players(), row.players);
        EXPECT_EQ(gamesOnDisk(), row.games);
        EXPECT_EQ(pt::shownMessages(), Strings(static_cast<std::size_t>(row.locksSaid), kLocked));
        closeWindows();
    }
}

// One click waits once for a lock, however many uses it makes: New Player
// over a game with a scored guess, answered "Abort Game", while another
// program holds a lock no read or write gets through. The game's end waits
// and says the lock; the player window's list, read in the same click, does
// not begin a second wait.
TEST_F(LockedLater, NewPlayerOverAScoredGameWaitsOnceForALock)
{
    prepare(false);
    pt::shortenLockWaits(kWaitDivisor);
    App app;
    app.Event_Open();
    mainScrn& game = plat::Implicit<mainScrn>();
    pt::onNextModal([](plat::Window& w) { playWords(dynamic_cast<NameScrn&>(w)); });
    ASSERT_TRUE(pt::waitUntil([&] { return game.gameInProgress && !plat::ImplicitIfAlive<NameScrn>(); }, 5000));
    game.curWord = "ZONE";
    for (const char* key : {"A", "B", "L", "E", "\r"})
        pt::pressKey(game, key);
    ASSERT_TRUE(game.gameInProgress);

    takeTheLock();
    const int waitsBefore = pt::lockWaitsBegun();
    bool busyWhileWaiting = false;
    pt::onNextLockWait([&] { busyWhileWaiting = pt::busyPointerShown(); });
    pt::queueDialogAnswer(pt::Answer::Action);   // Abort Game
    bool shown = false;
    pt::onNextModal([&](plat::Window& w) {
        shown = true;
        EXPECT_EQ(dynamic_cast<NameScrn&>(w).playerMenu->Text(), "Bob");
        w.Close();
    });
    pt::click(*game.newPlayerBtn, 5, 5);
    ASSERT_TRUE(pt::waitUntil([&] { return shown && !plat::ImplicitIfAlive<NameScrn>(); }, 10000));
    EXPECT_EQ(pt::lockWaitsBegun() - waitsBefore, 1) << "the game's end's wait, and no second one for the list";
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_FALSE(pt::busyPointerShown()) << "the usual pointer once events are served again";
    ASSERT_FALSE(pt::shownDialogs().empty());
    EXPECT_EQ(pt::shownDialogs().back().actionCaption, "Abort Game");
    EXPECT_EQ(pt::shownMessages(), Strings{kLocked});
    releaseTheLock();
    app.Event_Close();
    EXPECT_EQ(gamesOnDisk(), (Strings{"1|0", "2|4"})) << "the game stored at the quit";
    closeWindows();
}

} // namespace
