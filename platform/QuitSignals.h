// SIGTERM, SIGHUP and SIGINT turned into the program's quit while the event loop runs.
#pragma once
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace plat::detail {

// While it lives, SIGTERM, SIGHUP and SIGINT quit the program as Quit does,
// with nobody there to answer (Application::quitUnattended), from the event
// loop: the handler only writes a byte to a pipe that a socket notifier
// reads. A signal ignored when the program started stays ignored (a
// background job's SIGINT, nohup's SIGHUP). A second signal ends the program
// at once, without the quit's work.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    // The signals this object caught, with the action each had before.
    std::vector<std::pair<int, struct sigaction>> caught_;
};

} // namespace plat::detail
