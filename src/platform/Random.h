#pragma once

// The game's one random generator.
//
// Every random draw of the plant (branch angles, leaf ages, which fruit positions bear
// cherries) comes from here, and the plant seeds it at every reset. The algorithm is fixed
// (xorshift128 seeded through splitmix64) and uses no std:: distributions, whose results
// differ between standard libraries: the same seed grows the same plant on every machine.
//
// Main thread only, like the rest of the scene.

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

// One draw as a recorder sees it: which form was called and with what.
struct RandomDraw {
    enum class Kind { FloatRange, IntRange, Value };
    Kind kind;
    float a = 0.0f, b = 0.0f;  // FloatRange: the range as asked; IntRange: [a, b) as floats
    float result = 0.0f;       // what was drawn
    friend bool operator==(const RandomDraw&, const RandomDraw&) = default;
};

class Random {
public:
    // The whole generator state, for saving a sequence and replaying it later.
    struct State {
        uint32_t s[4];  // xorshift128 words; never all zero
        friend bool operator==(const State&, const State&) = default;
    };

    // Restarts the sequence from `seed`. Equal seeds give equal sequences.
    static void InitState(int32_t seed);

    // A float drawn uniformly from [a, b], both ends reachable (24-bit resolution).
    // a > b is allowed and draws from [b, a].
    static float Range(float a, float b);

    // An integer drawn uniformly from [a, b): b itself is never returned.
    // An empty range (b <= a) returns a and consumes no draw.
    static int32_t Range(int32_t a, int32_t b);

    // A float drawn uniformly from [0, 1], both ends reachable (24-bit resolution).
    static float Value();

    // A raw 32-bit draw, the source of all of the above.
    static uint32_t NextUInt();

    static State GetState();
    static void SetState(const State& state);

    // Testing aid: while set, every Range and Value call is appended to `recorder` (raw
    // NextUInt draws are not). nullptr switches recording off; off, a draw costs one test of
    // a pointer more.
    static void SetRecorder(std::vector<RandomDraw>* recorder);

    // Literal forms: Range(0.5, 2.0) or Range(0, 1.5f) mean the float form.
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::floating_point<A> || std::floating_point<B>)) static float Range(A a, B b) {
        return Range(static_cast<float>(a), static_cast<float>(b));
    }

    // Range(0u, 5u), Range(int64_t, int64_t): the integer form.
    template <std::integral A, std::integral B>
    static int32_t Range(A a, B b) {
        return Range(static_cast<int32_t>(a), static_cast<int32_t>(b));
    }

private:
    static int32_t RangeUnrecorded(int32_t a, int32_t b);
};

}  // namespace platform
