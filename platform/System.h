// Small system services: modifier keys, random numbers, the beep, web addresses, the line ending.
#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace plat {

namespace Keyboard {
bool AsyncAltKey();       // Option (Alt) held now
bool AsyncControlKey();   // Control held now
}

// Integers drawn from a generator seeded by the system.
class Random {
public:
    Random();
    explicit Random(std::uint32_t seed);
    // An integer from low to high, both included.
    int InRange(int low, int high);

private:
    std::mt19937 engine_;
};

void Beep();
// Asks the desktop to open the address in the user's browser; false when
// no browser could be started for it.
bool ShowURL(const std::string& url);

// The platform's line ending.
inline const char* EndOfLine() { return "\n"; }

} // namespace plat
