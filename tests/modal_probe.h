// A timer probe for the tests of windows that must not come up too early.
#pragma once
// Checks that a timer-driven window has not come up too early by order, not
// by wall-clock time: a probe timer armed before the timer under test, with a
// shorter period, falls due first, and the event loop fires overdue timers in
// the order they fall due, however late a loaded machine serves them.
#include "seams/TestSeams.h"
#include "platform/Timer.h"

// Arm it, then arm the timer under test.
class ModalProbe {
public:
    explicit ModalProbe(int ms) : ms_(ms)
    {
        probe_.setPeriod(ms);
        probe_.Action = [this] {
            fired_ = true;
            none_ = plat::testing::shownModals().empty();
        };
        probe_.setMode(plat::Timer::ModeSingle);
    }

    // Waits for the probe; true when no modal window had been shown when it fired.
    bool noModalWhenFired()
    {
        plat::testing::waitUntil([this] { return fired_; }, ms_ + 5000);
        return fired_ && none_;
    }

private:
    int ms_;
    bool fired_ = false, none_ = false;
    plat::Timer probe_;
};
