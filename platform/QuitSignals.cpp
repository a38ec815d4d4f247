// The quit signals: a handler that writes to a pipe, read in the event loop, which quits unattended.
#include "platform/QuitSignals.h"
#include "platform/Application.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat::detail {
namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
// Made once and never closed. Putting the old actions back does not wait for
// a handler already running on another thread, and blocking the signals
// would hold off only this thread's: such a late handler must still write to
// this pipe, never to a closed descriptor or to a file opened since under its
// number. Its byte is then read by nobody, or dropped by the next QuitSignals.
int gPipe[2] = {-1, -1};
// Any thread may take a signal, two of them at the same time: the first
// is the one that set this. Lock-free, so safe inside a handler.
std::atomic<bool> gSignalled = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void setDisposition(int sig, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A second one waits in this thread until the first's handler is done.
    for (int s : kQuitSignals)
        sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Runs inside the signal: async-signal-safe calls only.
void onQuitSignal(int sig)
{
    if (gSignalled.exchange(true)) {
        // The quit is already under way: this one ends the program now, as
        // the signal's default action (delivered once the handler returns).
        setDisposition(sig, SIG_DFL);
        raise(sig);
        return;
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
    errno = saved;
}

void drainPipe()
{
    char bytes[16];
    while (read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

QuitSignals::QuitSignals()
{
    if (gPipe[0] < 0) {
        int made[2];
        if (pipe2(made, O_CLOEXEC | O_NONBLOCK) != 0)
            return;   // without the pipe the signals keep their default action
        gPipe[0] = made[0];
        gPipe[1] = made[1];
    }
    gSignalled = false;
    drainPipe();   // a late byte meant for an earlier QuitSignals
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [] {
        drainPipe();
        Application::quitUnattended();
    });
    for (int sig : kQuitSignals) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        setDisposition(sig, onQuitSignal);
        caught_.emplace_back(sig, old);
    }
}

QuitSignals::~QuitSignals()
{
    for (const auto& [sig, old] : caught_)
        sigaction(sig, &old, nullptr);
    notifier_.reset();
}

} // namespace plat::detail
