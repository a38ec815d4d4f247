#pragma once
// Checks that a timer-driven window has not come up too early by order, not
// by wall-clock time: a probe timer armed after the timer under test, with a
// shorter period, falls due first, and the event loop fires overdue timers in
// the order they fall due, however late a loaded machine serves them.
#include "seams/TestSeams.h"
#include "platform/Timer.h"

// True when no modal window had been shown when a probe timer of ms fired.
inline bool noModalByProbe(int ms)
{
    bool fired = false, none = false;
    plat::Timer probe;
    probe.setPeriod(ms);
    probe.Action = [&] {
        fired = true;
        none = plat::testing::shownModals().empty();
    };
    probe.setMode(plat::Timer::ModeSingle);
    plat::testing::waitUntil([&] { return fired; }, ms + 5000);
    return fired && none;
}
