// A cooperative thread, for work done piece by piece between events (the splash's loading).
#pragma once
#include <functional>
#include <memory>

namespace plat {

// A cooperative thread. Its body runs on the user-interface thread: it is
// started from the event loop and gives the loop a turn wherever it calls
// YieldTurn(). Pictures and sounds may therefore be touched from it.
// A thread started while the application's Open event is still running
// waits until Open has returned.
class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    int Priority = 5;
    int StackSize = 0;
    std::function<void()> Run_;   // the thread's Run event

    void Run();
    bool isRunning() const { return state_ != State::Idle; }

    // One pass of a waiting loop: lets the event loop serve pending events.
    static void YieldTurn();
    // The yield of background work: a turn for a cooperative thread that is
    // waiting to run; nothing to do when there is none.
    static void YieldToOthers();

private:
    enum class State { Idle, Scheduled, Running };
    void start();
    State state_ = State::Idle;
    bool* alive_ = nullptr;
    std::shared_ptr<bool> keepAlive_;
};

} // namespace plat
