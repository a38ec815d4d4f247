#include "platform/QuitSignals.h"
#include "platform/Application.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat::detail {
namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gSignalled = 0;

void setDisposition(int sig, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The quit signals wait for one another's handler, so that two of them
    // never both take themselves for the first.
    for (int s : kQuitSignals)
        sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Runs inside the signal: async-signal-safe calls only.
void onQuitSignal(int sig)
{
    if (gSignalled) {
        // The quit is already under way: this one ends the program now, as
        // the signal's default action (delivered once the handler returns).
        setDisposition(sig, SIG_DFL);
        raise(sig);
        return;
    }
    gSignalled = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals()
{
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;   // without the pipe the signals keep their default action
    gSignalled = 0;
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [] {
        char bytes[16];
        while (read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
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
    // Before the pipe closes, so that no handler writes to a closed descriptor.
    for (const auto& [sig, old] : caught_)
        sigaction(sig, &old, nullptr);
    notifier_.reset();
    for (int& fd : gPipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

} // namespace plat::detail
