// The splash window, shown first while the sounds and pictures load.
#pragma once
#include "platform/Sound.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include <cstdint>

namespace plat {
class Canvas;
class StaticText;
}

// The first window: title, version and an activity text while its start-up
// thread primes the two sounds and loads the pictures. The thread's last step
// arms closeTimer, which closes the splash and shows the game window; nothing
// else closes it.
class SplashScrn : public plat::Window {
public:
    SplashScrn();

    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Close() override;
    // Only the close timer closes the splash; a quit still may.
    bool Event_CancelClose(bool appQuitting) override { return !appQuitting; }

    void closeTimer_Action();
    void versText_Open();
    void initThread_Run();
    void activTimer_Action();

    std::uint8_t actCount = 0;

    plat::Canvas& Canvas1;
    plat::StaticText& versText;
    plat::StaticText& StaticText1;
    plat::StaticText& activityText;
    plat::Thread initThread;
    plat::Timer closeTimer;
    plat::Timer activTimer;

private:
    void initSound(const plat::SoundPtr& sound);
};
