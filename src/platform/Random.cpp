#include "platform/Random.h"

#include <algorithm>

namespace platform {
namespace {

// 2^24 - 1: the largest 24-bit draw maps to exactly 1.0f, so closed ranges reach both ends.
constexpr float kLargest24Bit = 16777215.0f;

// splitmix64 step: spreads neighbouring seeds (the plant seeds with 0..999) over the whole
// state space, so seeds 1 and 2 do not start with nearly equal draws.
uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State Seeded(int32_t seed) {
    uint64_t x = static_cast<uint32_t>(seed);
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    Random::State state{{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                         static_cast<uint32_t>(b >> 32)}};
    // xorshift gets stuck on the all-zero state; no seed leads there in practice, but keep
    // the guarantee explicit.
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
        state.s[0] = 1;
    }
    return state;
}

std::vector<RandomDraw>* gRecorder = nullptr;

float Draw01(uint32_t raw) { return static_cast<float>(raw >> 8) / kLargest24Bit; }

Random::State& GlobalState() {
    static Random::State state = Seeded(0);
    return state;
}

}  // namespace

void Random::InitState(int32_t seed) { GlobalState() = Seeded(seed); }

uint32_t Random::NextUInt() {
    // Marsaglia's xorshift128.
    uint32_t* s = GlobalState().s;
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::Value() {
    const float v = Draw01(NextUInt());
    if (gRecorder) [[unlikely]]
        gRecorder->push_back({RandomDraw::Kind::Value, 0.0f, 1.0f, v});
    return v;
}

float Random::Range(float a, float b) {
    const float v = Draw01(NextUInt());
    // The weighted form gives exactly a at v = 0 and exactly b at v = 1, which a + (b - a) * v
    // does not; the clamp removes the last-bit overshoot rounding can leave in between.
    const float result = std::clamp(a * (1.0f - v) + b * v, std::min(a, b), std::max(a, b));
    if (gRecorder) [[unlikely]]
        gRecorder->push_back({RandomDraw::Kind::FloatRange, a, b, result});
    return result;
}

int32_t Random::Range(int32_t a, int32_t b) {
    const int32_t result = RangeUnrecorded(a, b);
    if (gRecorder) [[unlikely]]
        gRecorder->push_back({RandomDraw::Kind::IntRange, static_cast<float>(a), static_cast<float>(b),
                              static_cast<float>(result)});
    return result;
}

void Random::SetRecorder(std::vector<RandomDraw>* recorder) { gRecorder = recorder; }

int32_t Random::RangeUnrecorded(int32_t a, int32_t b) {
    if (b <= a) {
        return a;
    }
    // Span as unsigned: [INT32_MIN, INT32_MAX) fits in 32 bits without overflow.
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    // Lemire's multiply-and-reject: exactly uniform, no modulo bias, at most a few redraws.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    const uint32_t offset = static_cast<uint32_t>(product >> 32);
    return static_cast<int32_t>(static_cast<uint32_t>(a) + offset);
}

Random::State Random::GetState() { return GlobalState(); }

void Random::SetState(const State& state) {
    GlobalState() = state;
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
        GlobalState().s[0] = 1;
    }
}

}  // namespace platform
