// The platform's side of cooperative threads: held starts and the count of running bodies.
#pragma once
#include <functional>

// Internal to the platform: cooperative threads started before the
// application's Open returned wait here.
namespace plat::detail {
void deferUntilOpen(std::function<void()> start);
void startDeferredThreads();
// Cooperative threads whose body is running now.
int runningThreads();
// Destroys the windows that closed while a thread was running.
void reapClosedWindows();
} // namespace plat::detail
