/*
 * Checks three small helpers: a source location captured at the call site, a bit cast usable at
 * compile time, and a view made from two pointers into the same text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/compat/BitCast.h"
#include "platform/compat/SourceLocation.h"
#include "platform/compat/StringView.h"

namespace {

platform::SourceLocation Where(platform::SourceLocation caller = platform::SourceLocation::current()) {
    return caller;
}

// The default argument names the caller's line, file and function, with either form.
TEST(SourceLocation, NamesTheCallerNotTheCallee) {
    const platform::SourceLocation here = Where();
    // The call must stay on the line directly above: anything put between the two makes __LINE__ -
    // 1 the wrong number.
    EXPECT_EQ(here.line(), static_cast<std::uint_least32_t>(__LINE__ - 1));
    EXPECT_TRUE(std::string_view(here.file_name()).ends_with("StandardGapsTest.cpp")) << here.file_name();
    // GoogleTest puts the body of a TEST in a member function called TestBody, so that is the
    // caller's name.
    EXPECT_NE(std::string_view(here.function_name()).find("TestBody"), std::string_view::npos)
        << here.function_name();
    EXPECT_EQ(std::string_view(here.function_name()).find("Where"), std::string_view::npos);
}

TEST(BitCast, ReadsTheBitsAsAnotherType) {
    static_assert(platform::BitCast<std::uint32_t>(1.0f) == 0x3f800000u);
    static_assert(platform::BitCast<std::uint64_t>(-2.0) == 0xc000000000000000u);
    EXPECT_EQ(platform::BitCast<float>(0x3fc00000u), 1.5f);
}

TEST(TextBetween, IsTheTextFromFirstToLast) {
    const char text[] = "12ms] grow";
    EXPECT_EQ(platform::TextBetween(text, text + 4), "12ms");
    EXPECT_EQ(platform::TextBetween(text + 4, text + 4), "");
}

}  // namespace
