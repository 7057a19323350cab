#pragma once

// A random stream of its own, for engine facilities that must never draw from the game's
// global generator (platform/Random.h): particles, noise of the simulated AR world, autopilot
// choices. The plant seeds the global one, and a seed must grow the same plant whatever the
// screen shows, so these take their numbers from here.
//
// The same algorithm as the global generator (xorshift128 seeded through splitmix64), as a
// value: copy it to replay a sequence.

#include <cstdint>

namespace platform {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }

    // Restarts the sequence; equal seeds give equal sequences.
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // A float uniformly from [0, 1], both ends reachable (24-bit resolution).
    float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }
    // A float uniformly from [a, b] (either order).
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    uint32_t s_[4];  // never all zero
};

}  // namespace platform
