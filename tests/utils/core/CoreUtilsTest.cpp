/*
 * Pins down the container, string, stream and scope helpers of CoreUtils with small literal inputs
 * and exact results. Much of it concerns edges: empty containers, null pointers, indices outside
 * the range, and the order of equal values. The tests share no state and can run in any order.
 */
#include "utils/CoreUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using Quarnwell::Utils::CoreUtils;

TEST(CoreUtilsTest, ArrayToStringShowsNoneAsEmpty) {
    EXPECT_EQ(CoreUtils::ArrayToString(std::vector<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(CoreUtils::ArrayToString(std::vector<int>{}), "[]");
    // Pointers print what they point to; a null prints as nothing but keeps its separators, so the
    // positions stay readable.
    const auto leaf = std::make_shared<std::string>("leaf");
    EXPECT_EQ(CoreUtils::ArrayToString(std::vector<std::shared_ptr<std::string>>{leaf, nullptr, leaf}),
              "[leaf, , leaf]");
}

TEST(CoreUtilsTest, BoundsAndReverseAccess) {
    std::vector<int> three{10, 20, 30};
    struct Case {
        int index;
        bool inBounds;
    };
    // Only the upper bound is checked: -1 counts as in bounds.
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{-1, true}, Case{0, true}}) {
        EXPECT_EQ(CoreUtils::IsInBounds(three, c.index), c.inBounds) << "index " << c.index;
    }
    // Counts from the end: index 0 is the last element, and index 2 of three is element 3 - 1 - 2
    // = 0.
    EXPECT_EQ(CoreUtils::ReverseAccess(three, 0), 30);
    EXPECT_EQ(CoreUtils::ReverseAccess(three, 2), 10);
    // Unlike IsInBounds, this rejects both sides: 3 would land on element -1 and -1 on element 3.
    EXPECT_THROW(CoreUtils::ReverseAccess(three, 3), std::out_of_range);
    EXPECT_THROW(CoreUtils::ReverseAccess(three, -1), std::out_of_range);
    std::array<int, 2> pair{1, 2};
    EXPECT_EQ(CoreUtils::ReverseAccess(pair, 0), 2);

    EXPECT_EQ(CoreUtils::LastElement(three), 30);
    std::vector<int> empty;
    EXPECT_THROW(CoreUtils::LastElement(empty), std::out_of_range);

    CoreUtils::Swap(three, 0, 2);
    EXPECT_EQ(three, (std::vector<int>{30, 20, 10}));
    // One valid index is not enough; the second is checked too.
    EXPECT_THROW(CoreUtils::Swap(three, 0, 3), std::out_of_range);
}

TEST(CoreUtilsTest, GetOrAddStoresTheDefaultOnlyOnce) {
    std::unordered_map<std::string, int> counts{{"leaf", 3}};
    EXPECT_EQ(CoreUtils::GetOrAdd(counts, std::string("leaf"), 0), 3);
    // The result refers to the value inside the map, so writing 8 through it is what the next call
    // finds, and that call's default of 0 is ignored.
    int& cherries = CoreUtils::GetOrAdd(counts, std::string("cherry"), 7);
    EXPECT_EQ(cherries, 7);
    cherries = 8;
    EXPECT_EQ(CoreUtils::GetOrAdd(counts, std::string("cherry"), 0), 8);
    EXPECT_EQ(counts.size(), 2u);
}

TEST(CoreUtilsTest, NullHelpersWorkByIdentity) {
    int a = 1, b = 1, c = 2;
    std::vector<int*> items{nullptr, &a, nullptr, &b};
    CoreUtils::BubbleNullsToRight(items);
    // The pointers that are not null keep their order, a before b.
    EXPECT_EQ(items, (std::vector<int*>{&a, &b, nullptr, nullptr}));

    // b holds the same value as a but is another object: only a goes.
    std::vector<int*> marked{&a, &b, &c, &a};
    CoreUtils::SetNull(marked, &a);
    EXPECT_EQ(marked, (std::vector<int*>{nullptr, &b, &c, nullptr}));

    std::vector<int*> single{nullptr};
    CoreUtils::BubbleNullsToRight(single);
    EXPECT_EQ(single[0], nullptr);
}

TEST(CoreUtilsTest, SortArrayIndicesIsStable) {
    struct Case {
        std::vector<float> data;
        size_t count;
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases{
        {{3.0f, 1.0f, 2.0f}, 3, {1, 2, 0}},
        {{2.0f, 1.0f, 2.0f, 1.0f}, 4, {1, 3, 0, 2}},
        // Fewer indices than data: only the first elements take part.
        {{5.0f, 4.0f, 0.0f}, 2, {1, 0}},
        {{1.0f}, 0, {}},
    };
    for (const Case& c : cases) {
        // Filled with -1 so that every index must be written by the sort. The length of this
        // array, not of the data, sets how many elements take part.
        std::vector<int32_t> indices(c.count, -1);
        // Stable means equal values keep their order: for {2, 1, 2, 1} the ones at 1 and 3 come
        // first, then the twos at 0 and 2.
        EXPECT_EQ(CoreUtils::SortArrayIndicesInPlace(c.data, indices), c.expected);
    }
    // Four indices for two values would read past the data, so the call throws.
    std::vector<int32_t> tooMany(4);
    EXPECT_THROW(CoreUtils::SortArrayIndicesInPlace(std::vector<float>{1.0f, 2.0f}, tooMany),
                 std::out_of_range);
}

TEST(CoreUtilsTest, HardcodedSort4) {
    struct Case {
        std::array<float, 4> distances;
        std::array<int32_t, 4> expected;
    };
    // Ties do not keep their order here: {1, 1, 0, 0} gives {3, 2, 1, 0}, where the stable sort
    // above would give {2, 3, 0, 1}. Don't swap one sort for the other where ties matter.
    const Case cases[] = {
        {{4.0f, 3.0f, 2.0f, 1.0f}, {3, 2, 1, 0}},
        {{1.0f, 1.0f, 0.0f, 0.0f}, {3, 2, 1, 0}},
        {{0.5f, 2.0f, 1.0f, 3.0f}, {0, 2, 1, 3}},
        {{9.0f, 0.0f, 5.0f, 1.0f}, {1, 3, 2, 0}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 4> indices{};
        EXPECT_EQ(CoreUtils::HardcodedSort4(c.distances, indices), c.expected);
    }
}

TEST(CoreUtilsTest, ClearHelpers) {
    std::vector<int> values{1, 2, 3};
    CoreUtils::ClearArray(values, 9);
    EXPECT_EQ(values, (std::vector<int>{9, 9, 9}));

    std::string strb = "old";
    strb.reserve(64);
    // Clear returns the same string, not a copy, so calls can be chained.
    EXPECT_EQ(&CoreUtils::Clear(strb), &strb);
    EXPECT_TRUE(strb.empty());

    std::stringstream stream;
    stream << "previous content";
    // Replaces the old content instead of adding to it, and sets both the read and write positions
    // back to the start.
    CoreUtils::SetData(stream, {'a', 'b'});
    EXPECT_EQ(stream.str(), "ab");
    EXPECT_EQ(stream.tellg(), 0);
    EXPECT_EQ(stream.tellp(), 0);
    // Moves the read position to 1, so the check after Clear shows that it rewinds as well as
    // empties.
    EXPECT_EQ(stream.get(), 'a');
    CoreUtils::Clear(stream);
    EXPECT_EQ(stream.str(), "");
    EXPECT_EQ(stream.tellg(), 0);
}

TEST(CoreUtilsTest, RollbackRunsSetupAtOnceAndUndoOnEachDispose) {
    int setups = 0, undos = 0;
    {
        CoreUtils::Rollback rollback([&] { ++setups; }, [&] { ++undos; });
        EXPECT_EQ(setups, 1);
        EXPECT_EQ(undos, 0);
        rollback.Dispose();
        // Dispose does not guard against a second call: each one runs the undo again, hence 2.
        rollback.Dispose();
        EXPECT_EQ(undos, 2);
    }
    // Disposed by hand: the end of the scope adds nothing.
    EXPECT_EQ(undos, 2);
    {
        // Given one function only, there is no setup and the undo runs at the end of the scope.
        CoreUtils::Rollback scope([&] { ++undos; });
    }
    EXPECT_EQ(undos, 3);
    {
        CoreUtils::Rollback first([&] { ++undos; });
        // Both objects leave the scope here, yet the count rises by one, from 3 to 4, because the
        // moved-from one has nothing left to run.
        CoreUtils::Rollback moved(std::move(first));
    }
    EXPECT_EQ(undos, 4) << "a moved rollback runs once, from its new owner";
    EXPECT_EQ(setups, 1);
}
