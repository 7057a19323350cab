#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

using platform::Random;

// The first draws of a few seeds, pinned: a change here means every seeded plant changes
// shape, which must be a deliberate decision.
struct PinnedSequence {
    int32_t seed;
    std::array<uint32_t, 4> firstDraws;
};

const PinnedSequence kPinned[] = {
    {0, {4221392575u, 471550101u, 1994856487u, 3703984991u}},
    {1, {630467305u, 3845195514u, 4157481967u, 363478578u}},
    {999, {2547381682u, 1831222763u, 1986936946u, 1663783690u}},
    {-7, {2119384058u, 1122631373u, 2978162168u, 2716512709u}},
};

TEST(RandomTest, SeedsGiveThePinnedSequences) {
    for (const PinnedSequence& pinned : kPinned) {
        Random::InitState(pinned.seed);
        for (uint32_t expected : pinned.firstDraws) {
            EXPECT_EQ(Random::NextUInt(), expected) << "seed " << pinned.seed;
        }
    }
    // The maps from raw draws to floats and integers are pinned too.
    Random::InitState(31);
    EXPECT_EQ(Random::Value(), 0.767161906f);
    EXPECT_EQ(Random::Value(), 0.87337333f);
    EXPECT_EQ(Random::Value(), 0.39622125f);
    Random::InitState(31);
    EXPECT_EQ(Random::Range(0, 100), 76);
    EXPECT_EQ(Random::Range(0, 100), 87);
    EXPECT_EQ(Random::Range(0, 100), 39);
}

TEST(RandomTest, SameSeedRepeatsAndNeighbouringSeedsDiffer) {
    auto draws = [](int32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 64; ++i) {
            values.push_back(Random::Range(0.0f, 10.0f));
        }
        return values;
    };
    EXPECT_EQ(draws(421), draws(421));
    EXPECT_NE(draws(421), draws(422));
}

TEST(RandomTest, SavedStateReplaysTheSequence) {
    Random::InitState(5);
    Random::Value();
    const Random::State saved = Random::GetState();
    const float a = Random::Value();
    const int32_t b = Random::Range(0, 1000);
    Random::InitState(77);
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

// Both ends of a closed range come up within a bounded number of draws (the resolution is
// 24 bits, so each end has a chance of 1 in 2^24 per draw).
TEST(RandomTest, ClosedFloatRangeReachesBothEnds) {
    const float low = -3.5f;
    const float high = 7.25f;
    Random::InitState(12345);
    bool sawLow = false;
    bool sawHigh = false;
    bool allInside = true;
    for (int64_t i = 0; i < (int64_t{1} << 28) && !(sawLow && sawHigh); ++i) {
        const float v = Random::Range(low, high);
        sawLow |= v == low;
        sawHigh |= v == high;
        allInside &= v >= low && v <= high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_TRUE(allInside);
}

TEST(RandomTest, FloatRangeWithSwappedEndsStaysBetweenThem) {
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(5.0f, 2.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

struct IntRangeCase {
    int32_t low;
    int32_t high;
};

TEST(RandomTest, IntegerRangeCoversEveryValueButItsMaximum) {
    const IntRangeCase cases[] = {{0, 5}, {-3, 2}, {10, 11}, {-2147483647 - 1, -2147483647 + 2}};
    Random::InitState(99);
    for (const IntRangeCase& c : cases) {
        std::vector<int> seen(static_cast<size_t>(int64_t{c.high} - c.low), 0);
        for (int i = 0; i < 5000; ++i) {
            const int32_t v = Random::Range(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high) << "range [" << c.low << ", " << c.high << ")";
            ++seen[static_cast<size_t>(int64_t{v} - c.low)];
        }
        for (size_t k = 0; k < seen.size(); ++k) {
            EXPECT_GT(seen[k], 0) << c.low + static_cast<int64_t>(k) << " never drawn";
        }
    }
}

TEST(RandomTest, WidestIntegerRangeStaysInside) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_NE(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
    }
}

TEST(RandomTest, EmptyIntegerRangeReturnsItsStartWithoutDrawing) {
    Random::InitState(8);
    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::GetState(), before);
}

// Ten equal buckets of 100,000 draws each get close to a tenth: catches a generator stuck in
// part of its range or an integer map that favours low values.
TEST(RandomTest, DrawsSpreadEvenly) {
    Random::InitState(2024);
    std::array<int, 10> floatBuckets{};
    std::array<int, 10> intBuckets{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ++floatBuckets[static_cast<size_t>(v == 1.0f ? 9 : static_cast<int>(v * 10.0f))];
        ++intBuckets[static_cast<size_t>(Random::Range(0, 10))];
    }
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_NEAR(floatBuckets[k], draws / 10, 500) << "float bucket " << k;
        EXPECT_NEAR(intBuckets[k], draws / 10, 500) << "integer bucket " << k;
    }
}

TEST(RandomTest, LiteralArgumentsPickTheIntendedForm) {
    Random::InitState(4);
    // A decimal literal means a float draw; whole-number literals mean an integer draw.
    const auto f = Random::Range(0.0, 1.0);
    const auto g = Random::Range(0, 1.5f);
    const auto n = Random::Range(0u, 3u);
    static_assert(std::is_same_v<decltype(f), const float>);
    static_assert(std::is_same_v<decltype(g), const float>);
    static_assert(std::is_same_v<decltype(n), const int32_t>);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(g, 1.5f);
    EXPECT_LT(n, 3);
}

// The recorder sees each draw with its form, its arguments and its result, and recording does
// not change the sequence.
TEST(RandomTest, RecorderListsEveryDrawWithoutChangingThem) {
    Random::InitState(11);
    const float a = Random::Range(2.0f, 5.0f);
    const int32_t b = Random::Range(0, 2);
    const float c = Random::Value();

    std::vector<platform::RandomDraw> draws;
    Random::InitState(11);
    Random::SetRecorder(&draws);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), a);
    EXPECT_EQ(Random::Range(0, 2), b);
    EXPECT_EQ(Random::Value(), c);
    Random::NextUInt();  // raw draws are not recorded
    Random::SetRecorder(nullptr);
    Random::Value();  // nor anything after recording stops

    using Kind = platform::RandomDraw::Kind;
    const std::vector<platform::RandomDraw> expected = {
        {Kind::FloatRange, 2.0f, 5.0f, a},
        {Kind::IntRange, 0.0f, 2.0f, static_cast<float>(b)},
        {Kind::Value, 0.0f, 1.0f, c},
    };
    EXPECT_EQ(draws, expected);
}

}  // namespace
