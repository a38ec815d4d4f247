// One sound on an output device: the machine's, or a test's stand-in.
#pragma once
#include <chrono>
#include <optional>

namespace plat::detail {

// One sound on an output device, as far as the device reports it.
class Voice {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Voice() = default;
    Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Starts the sound from its beginning at the given volume (0 to 100).
    virtual void play(int volume) = 0;
    virtual void stop() = 0;
    // When the device began the current play; nothing while it has not.
    virtual std::optional<Clock::time_point> startedAt() const = 0;
    // False once the device reports that the play has ended or failed.
    virtual bool busy() const = 0;
};

} // namespace plat::detail
