#pragma once
#include <functional>

// Internal to the platform: cooperative threads started before the
// application's Open returned wait here.
namespace plat::detail {
void deferUntilOpen(std::function<void()> start);
void startDeferredThreads();
} // namespace plat::detail
