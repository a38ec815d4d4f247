// Cooperative threads run from the event loop, and those held until the application's Open is over.
#include "platform/Thread.h"
#include "platform/Application.h"
#include "platform/Hooks.h"
#include "platform/ThreadScheduler.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <vector>

namespace plat {
namespace {
std::vector<std::function<void()>>& deferred()
{
    static std::vector<std::function<void()>> list;
    return list;
}
int gWaitingThreads = 0;
int gRunningThreads = 0;
} // namespace

namespace detail {
void deferUntilOpen(std::function<void()> start) { deferred().push_back(std::move(start)); }

int runningThreads() { return gRunningThreads; }

void startDeferredThreads()
{
    auto list = std::move(deferred());
    deferred().clear();
    for (auto& start : list)
        start();
}
} // namespace detail

Thread::~Thread()
{
    if (alive_)
        *alive_ = false;
    if (state_ == State::Scheduled)
        --gWaitingThreads;
}

void Thread::Run()
{
    if (state_ != State::Idle)
        return;
    state_ = State::Scheduled;
    ++gWaitingThreads;
    // The flag outlives this object so that a start posted for a destroyed
    // thread does nothing.
    auto alive = std::make_shared<bool>(true);
    alive_ = alive.get();
    auto launch = [this, alive] {
        QTimer::singleShot(0, [this, alive] {
            if (*alive)
                start();
        });
    };
    if (Application::openDone())
        launch();
    else
        detail::deferUntilOpen(launch);
    keepAlive_ = alive;
}

namespace {
// Undoes a start however the body ends, a throw included: a count left up
// would keep every window closed from then on waiting for a thread that is gone.
class RunningGuard {
public:
    RunningGuard(std::shared_ptr<bool> alive, std::function<void()> idle)
        : alive_(std::move(alive)), idle_(std::move(idle))
    {
        ++gRunningThreads;
    }
    ~RunningGuard()
    {
        --gRunningThreads;
        if (*alive_)
            idle_();
        if (gRunningThreads == 0)
            detail::reapClosedWindows();
    }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    std::shared_ptr<bool> alive_;   // false once the thread object is gone
    std::function<void()> idle_;
};
} // namespace

void Thread::start()
{
    --gWaitingThreads;
    state_ = State::Running;
    const RunningGuard guard(keepAlive_, [this] { state_ = State::Idle; });
    if (Run_)
        Run_();
}

void Thread::YieldTurn()
{
    if (hooks::desktop.threadTurn)
        hooks::desktop.threadTurn();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Waiting loops would otherwise spin a core while nothing happens.
    QThread::usleep(500);
}

void Thread::YieldToOthers()
{
    if (gWaitingThreads > 0 && Application::openDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace plat
