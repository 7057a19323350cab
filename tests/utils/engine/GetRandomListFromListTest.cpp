/*
 * Checks that drawing from a list goes in rounds, with no element repeated before the others have
 * come up, that a seed fixes the result, and that an empty list or zero draws give an empty list.
 */
#include "utils/CoreUtils.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Quarnwell::Utils::CoreUtils;

TEST(GetRandomListFromListTest, NoElementRepeatsUntilAllWereDrawn) {
    const std::vector<std::string> list{"a", "b"};
    for (int32_t seed : {1, 2, 3, 42, 1234}) {
        platform::Random::InitState(seed);
        const auto drawn = CoreUtils::GetRandomListFromList(list, 5);
        ASSERT_EQ(drawn.size(), 5u);
        // Five draws from two elements make the full rounds 0-1 and 2-3. The draw at index 4 opens
        // a third round without a partner, so the condition leaves it out.
        for (size_t round = 0; round + 1 < drawn.size(); round += 2) {
            std::vector<std::string> pair{drawn[round], drawn[round + 1]};
            std::sort(pair.begin(), pair.end());
            EXPECT_EQ(pair, list) << "seed " << seed << ", draws " << round << " and " << round + 1;
        }
    }

    const std::vector<int> five{1, 2, 3, 4, 5};
    platform::Random::InitState(7);
    auto drawn = CoreUtils::GetRandomListFromList(five, 5);
    // The comma operator seeds again before the second draw, so both draws start from the same
    // generator state.
    const auto again = (platform::Random::InitState(7), CoreUtils::GetRandomListFromList(five, 5));
    EXPECT_EQ(drawn, again) << "a seed draws the same list every time";
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, five);
}

TEST(GetRandomListFromListTest, EmptyListsAndNoDraws) {
    EXPECT_TRUE(CoreUtils::GetRandomListFromList(std::vector<int>{}, 3).empty());
    EXPECT_TRUE(CoreUtils::GetRandomListFromList(std::vector<int>{1, 2}, 0).empty());
}
