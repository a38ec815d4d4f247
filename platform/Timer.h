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

    std::function<void()> Action;

private:
    void fire();

    std::unique_ptr<QTimer> timer_;
    int period_ = 1000;
    int mode_ = ModeOff;
};

} // namespace plat
