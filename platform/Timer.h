// A timer for the windows' delayed and repeated work.
#pragma once
#include <functional>
#include <memory>

class QTimer;

namespace plat {

// Mode 0 off, 1 fires once then turns itself off, 2 repeats. Setting Mode
// (re)arms the timer; Period is in milliseconds.
class Timer {
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Period() const { return period_; }
    void setPeriod(int ms);
    int Mode() const { return mode_; }
    void setMode(int mode);
    void Reset();
    // A timer that must not interleave with a handler waiting on a dialog:
    // when it fires meanwhile, its Action runs once the dialog has closed and
    // that handler has returned. Off by default.
    void setWaitForDialogs(bool on) { waitForDialogs_ = on; }

    std::function<void()> Action;

private:
    void fire();
    void run();

    std::unique_ptr<QTimer> timer_;
    int period_ = 1000;
    int mode_ = ModeOff;
    bool waitForDialogs_ = false;
    bool held_ = false;         // fired while a dialog was up; runs when it is over
    unsigned arming_ = 0;       // counts (re)armings: a held firing of an older one is dropped
};

} // namespace plat
