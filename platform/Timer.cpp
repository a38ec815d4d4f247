// The timer over the toolkit's, with firings held while a handler waits on a dialog.
#include "platform/Timer.h"
#include "platform/Action.h"
#include "platform/DialogWait.h"

#include <QTimer>

namespace plat {

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { fire(); });
}

Timer::~Timer() = default;

void Timer::setPeriod(int ms)
{
    period_ = ms < 0 ? 0 : ms;
    if (mode_ != ModeOff)
        setMode(mode_);
}

void Timer::setMode(int mode)
{
    mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    ++arming_;
    held_ = false;
    timer_->stop();
    if (mode_ == ModeOff)
        return;
    timer_->setSingleShot(mode_ == ModeSingle);
    timer_->start(period_);
}

void Timer::Reset()
{
    if (mode_ == ModeOff)
        return;
    ++arming_;
    held_ = false;
    timer_->start(period_);
}

void Timer::fire()
{
    if (waitForDialogs_ && detail::dialogWaiting()) {
        if (held_)
            return;   // a repeating timer fires once for all the ticks it missed
        held_ = true;
        const unsigned arming = arming_;
        detail::whenNoDialogWaits(timer_.get(), [this, arming] {
            // Switched off or re-armed meanwhile, or a tick that came first ran it.
            if (arming != arming_ || !held_)
                return;
            held_ = false;
            // A tick that fell due meanwhile is one of those it missed: the
            // next comes a full period after this run.
            if (mode_ == ModeMultiple)
                timer_->start(period_);
            run();
        });
        return;
    }
    held_ = false;   // this run is the one a held firing waited for
    run();
}

void Timer::run()
{
    if (mode_ == ModeSingle)
        mode_ = ModeOff;   // a once-timer is off by the time its Action runs
    // What its action does is one action of the program's: one wait for a
    // lock, and what it has to say said once it is over.
    const plat::Action action;
    if (Action)
        Action();
}

} // namespace plat
