// An action of the player's: one wait for other programs' locks, and what is said of it once it is over.
#pragma once
#include <cstdint>
#include <functional>

namespace plat {

// A wait for other programs' locks that statements share: each has only
// what the ones before it left. Only time spent waiting counts.
struct LockBudget {
    int milliseconds = 2000;
    std::int64_t waitedMs = 0;
    bool spent() const { return waitedMs >= milliseconds; }
};

// Each event of the player's (a press, a release, a key, a menu's choice)
// is one action: the toolkit's dispatch opens it, so that no handler can
// forget it or open a second. Every statement made during it shares one
// wait for other programs' locks, and what its uses have to say is said
// once it is over, or before a box or a modal window shows: never in the
// middle of a change, since a message serves events (a quit, a timer, a
// click) that must not find the change half made. A use made outside any
// action (the start, a timer) is an action of its own. From the quit on,
// every statement shares the quit's one longer wait, never renewed.
class Action {
public:
    enum class Begin {
        // Part of the action under way, if any.
        Joining,
        // An event of the player's: an action of its own, even inside
        // another's box, unless the action under way is what delivers it
        // (the toolkit hands one press from window to control). An event in
        // a list (or menu) popped up by a click goes on with that click's
        // wait: choosing from a drop-down list is one action with dropping
        // it down.
        Fresh,
    };
    explicit Action(Begin begin = Begin::Joining);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Says it once the action under way is over; at once when none is.
    static void sayLater(std::function<void()> say);
    // Says at once everything waiting to be said.
    static void sayPending();

private:
    bool owns_ = false;
};

namespace detail {
// The wait the statements made now share; null outside any action.
LockBudget* actionLockWait();
// The quit begins: every statement from now on shares its one wait.
void beginQuitWait();
// The quit's save is over: from now on, no statement waits for a lock.
void endQuitWait();
// Shows the busy pointer until the program serves events again.
void busyUntilIdle();
} // namespace detail

} // namespace plat
