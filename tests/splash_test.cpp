// The splash window: its texts, and that the game window follows only the
// finished start-up thread (sounds primed, pictures loaded) and the close timer.
#include "app/SplashScrn.h"
#include "platform/Application.h"
#include "platform/Sound.h"
#include "seams/TestSeams.h"
#include "platform/TextControls.h"
#include "ui/Catalogue.h"
#include "ui/myPics.h"
#include "windows/game/mainScrn.h"

#include <gtest/gtest.h>

namespace pt = plat::testing;

namespace {

class Splash : public ::testing::Test {
protected:
    void SetUp() override { pt::reset(); }
    void TearDown() override
    {
        // Only its own close timer ends the splash: let it run out.
        EXPECT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<SplashScrn>() == nullptr; }));
        if (auto* game = plat::ImplicitIfAlive<mainScrn>())
            game->Close();
        pt::processEvents();
    }
};

TEST_F(Splash, DesignTexts)
{
    SplashScrn& s = plat::Implicit<SplashScrn>();
    EXPECT_EQ(s.versText.Text(), "Version: " + plat::Application::ShortVersion());
    EXPECT_EQ(s.activityText.Text(), "Initializing Sounds...");
    EXPECT_FALSE(s.StaticText1.Text().empty());
    EXPECT_EQ(s.Width(), 400);
    EXPECT_EQ(s.Height(), 250);
    EXPECT_TRUE(s.Visible());
}

TEST_F(Splash, ActivityTextCyclesThroughFourSteps)
{
    SplashScrn& s = plat::Implicit<SplashScrn>();
    const char* expected[] = {"Initializing Sounds.", "Initializing Sounds..", "Initializing Sounds...",
                              "Initializing Sounds", "Initializing Sounds."};
    for (const char* text : expected) {
        s.activTimer_Action();
        EXPECT_EQ(s.activityText.Text(), text);
    }
}

TEST_F(Splash, GameWindowFollowsThePrimedSoundsAndPicturesAfterTheCloseTimer)
{
    myPics::gActionBtn = nullptr;
    plat::Implicit<SplashScrn>();
    EXPECT_EQ(plat::ImplicitIfAlive<mainScrn>(), nullptr) << "never before the event loop has had a turn";

    // Watch between events: what was true when the pictures first showed,
    // and when the game window appeared.
    bool picturesSeen = false, gameAbsentAtPictures = false, closeTimerArmedAtPictures = false;
    bool splashGoneAtGame = false, picturesAtGame = false, gameVisible = false;
    ASSERT_TRUE(pt::waitUntil([&] {
        auto* game = plat::ImplicitIfAlive<mainScrn>();
        if (myPics::gActionBtn && !picturesSeen) {
            picturesSeen = true;
            gameAbsentAtPictures = game == nullptr;
            auto* splash = plat::ImplicitIfAlive<SplashScrn>();
            closeTimerArmedAtPictures = splash && splash->closeTimer.Mode() == plat::Timer::ModeSingle &&
                                        splash->closeTimer.Period() == 300;
        }
        if (!game)
            return false;
        gameVisible = game->Visible();
        splashGoneAtGame = plat::ImplicitIfAlive<SplashScrn>() == nullptr;
        picturesAtGame = myPics::gActionBtn && myPics::gCancelBtn && myPics::btnPics[1];
        return true;
    }));

    EXPECT_TRUE(gameVisible);
    EXPECT_TRUE(splashGoneAtGame);
    EXPECT_TRUE(picturesAtGame);
    ASSERT_TRUE(picturesSeen);
    EXPECT_TRUE(gameAbsentAtPictures) << "the game window waits for the close timer";
    EXPECT_TRUE(closeTimerArmedAtPictures) << "the loaded pictures arm the 300 ms close timer";

    // Loss sound first, each silently, then both back at full volume.
    const auto& played = pt::playedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "awwww");
    EXPECT_EQ(played[1].name, "round1");
    EXPECT_EQ(played[0].volume, 0);
    EXPECT_EQ(played[1].volume, 0);
    EXPECT_EQ(Sounds::awwww()->Volume(), 100);
    EXPECT_EQ(Sounds::round1()->Volume(), 100);
}

// What still played at each step of the splash's start-up thread, seen
// between events: the first sound when the second was played, the second
// once the pictures had loaded (which the thread does after both).
struct Priming {
    bool firstPlayingAtSecond = false;
    bool secondPlayingAtPictures = false;
};

Priming primeUntilPictures()
{
    myPics::gActionBtn = nullptr;
    plat::Implicit<SplashScrn>();
    Priming seen;
    bool secondSeen = false;
    EXPECT_TRUE(pt::waitUntil([&] {
        if (!secondSeen && pt::playedSounds().size() == 2) {
            secondSeen = true;
            seen.firstPlayingAtSecond = Sounds::awwww()->IsPlaying();
        }
        if (!myPics::gActionBtn)
            return false;
        seen.secondPlayingAtPictures = Sounds::round1()->IsPlaying();
        return true;
    }));
    return seen;
}

TEST_F(Splash, WithoutASoundDevicePrimingDoesNotWait)
{
    if (plat::HasSoundDevice())
        GTEST_SKIP() << "this machine has a sound output";
    primeUntilPictures();
    EXPECT_EQ(pt::threadTurns(), 0) << "the start-up thread never waited for a sound";
    EXPECT_EQ(pt::playedSounds().size(), 2u);
}

TEST_F(Splash, OnADevicePrimingWaitsForEachSoundsOwnLengthSilently)
{
    // A device that never reports the end of a sound: priming goes by each
    // sound's own length, not by that report.
    pt::simulateSoundDevice({0, -1});
    const Priming seen = primeUntilPictures();
    EXPECT_GT(pt::threadTurns(), 0);
    EXPECT_FALSE(seen.firstPlayingAtSecond) << "the second sound waits for the first one's length";
    EXPECT_FALSE(seen.secondPlayingAtPictures) << "the pictures wait for the second sound's length";
    EXPECT_EQ(pt::simulatedDeviceVolumes(), (std::vector<int>{0, 0}));
}

TEST_F(Splash, AClickOrACloseRequestDoesNotCloseIt)
{
    SplashScrn& s = plat::Implicit<SplashScrn>();
    EXPECT_FALSE(s.requestClose(false));
    EXPECT_FALSE(s.isClosed());
    pt::click(s.activityText, 2, 2);
    EXPECT_FALSE(s.isClosed());
    // The game window still follows.
    EXPECT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<mainScrn>() != nullptr; }));
}

} // namespace
