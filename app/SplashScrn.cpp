// The splash window: its design, the start-up thread that primes the sounds and pictures, and its close.
#include "app/SplashScrn.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/TextControls.h"
#include "ui/Catalogue.h"
#include "ui/myPics.h"
#include "windows/game/mainScrn.h"

#include <array>

namespace {
constexpr plat::Color kTextColor = plat::HexColor(0xFFF0F0);
} // namespace

SplashScrn::SplashScrn()
    : Canvas1(add<plat::Canvas>("Canvas1"))
    , versText(add<plat::StaticText>("versText"))
    , StaticText1(add<plat::StaticText>("StaticText1"))
    , activityText(add<plat::StaticText>("activityText"))
{
    setSize(400, 250);
    setFrame(plat::Frame::Shadowed);
    setTitle("");
    setCloseBox(false);
    setMinimizeBox(false);
    setBackgroundColor(plat::RGB(0, 0, 0));
    setDesignVisible(true);

    Canvas1.setBounds(20, 0, 360, 100);
    Canvas1.setBackdrop(Pics::ZQTitle());

    versText.setBounds(100, 94, 200, 18);
    versText.setTextSize(10);
    versText.setAlignment(plat::Align::Center);
    versText.setTextColor(kTextColor);
    versText.Open = [this] { versText_Open(); };

    StaticText1.setBounds(100, 120, 200, 18);
    StaticText1.setAlignment(plat::Align::Center);
    StaticText1.setTextColor(kTextColor);
    StaticText1.setText("Crack the code in ten guesses");

    activityText.setBounds(50, 213, 300, 20);
    activityText.setAlignment(plat::Align::Left);
    activityText.setTextColor(kTextColor);
    activityText.setText("Initializing Sounds...");

    initThread.Priority = 5;
    initThread.StackSize = 0;
    initThread.Run_ = [this] { initThread_Run(); };

    closeTimer.setPeriod(300);
    closeTimer.setMode(plat::Timer::ModeOff);
    closeTimer.Action = [this] { closeTimer_Action(); };

    activTimer.setPeriod(500);
    activTimer.setMode(plat::Timer::ModeMultiple);
    activTimer.Action = [this] { activTimer_Action(); };
}

void SplashScrn::Event_Open() { initThread.Run(); }

// Clicks neither close the splash nor reach anything beneath it.
bool SplashScrn::Event_MouseDown(int, int) { return true; }
void SplashScrn::Event_MouseUp(int, int) {}

void SplashScrn::Event_Close()
{
    activTimer.setMode(plat::Timer::ModeOff);
    closeTimer.setMode(plat::Timer::ModeOff);
}

void SplashScrn::initThread_Run()
{
    initSound(Sounds::awwww());
    initSound(Sounds::round1());
    myPics::initPics();
    closeTimer.setMode(plat::Timer::ModeSingle);
}

// Plays the sound once, silently, so that its first real play starts at once.
void SplashScrn::initSound(const plat::SoundPtr& sound)
{
    if (!sound)
        return;   // a missing sound must not keep the game window from opening
    sound->setVolume(0);
    sound->Play();
    while (sound->IsPlaying())
        plat::Thread::YieldTurn();
    sound->setVolume(100);
}

void SplashScrn::closeTimer_Action()
{
    Close();   // this object lives on until the event loop regains control
    plat::Implicit<mainScrn>().Show();
}

void SplashScrn::versText_Open() { versText.setText("Version: " + plat::Application::ShortVersion()); }

void SplashScrn::activTimer_Action()
{
    static const std::array<const char*, 4> texts = {"Initializing Sounds", "Initializing Sounds.",
                                                     "Initializing Sounds..", "Initializing Sounds..."};
    ++actCount;
    if (actCount > 3)
        actCount = 0;
    activityText.setText(texts[actCount]);
}
