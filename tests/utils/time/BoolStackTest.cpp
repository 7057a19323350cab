/*
 * Checks a set of string tokens that reads as set while at least one token is held, together with
 * its text form. Each test builds its own stack, so nothing carries over between tests. The
 * expectations fix set behaviour: duplicates collapse, removing an absent token changes nothing,
 * and the joined text has no promised order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "utils/time/BoolStack.h"

namespace {

using Quarnwell::Utils::BoolStack;

TEST(BoolStack, TokensAreHeldNotCounted) {
    BoolStack stack;
    EXPECT_FALSE(stack.IsSet());
    stack.Add("menu");
    stack.Add("menu");
    EXPECT_TRUE(stack.IsSet());
    stack.Remove("menu");
    EXPECT_FALSE(stack.IsSet()) << "one release ends any number of holds";

    stack.Remove("never held");
    EXPECT_FALSE(stack.IsSet());
    stack.Add("Menu");
    stack.Remove("menu");
    EXPECT_TRUE(stack.IsSet()) << "tokens compare case-sensitively";
    stack.Add("dialog");
    stack.Clear();
    EXPECT_FALSE(stack.IsSet());
}

TEST(BoolStack, ToStringJoinsTheHeldTokens) {
    struct Case {
        std::vector<std::string> tokens;
        std::string expected;
    };
    // The separator is trimmed only from text longer than the separator itself: one token "x"
    // gives "x", while a single empty token leaves just "; ".
    const std::vector<Case> cases = {
        {{}, ""},       {{"x"}, "x"}, {{"menu"}, "menu"}, {{""}, "; "},  // too short to lose its separator
        {{"ab"}, "ab"},
    };
    for (const Case& c : cases) {
        BoolStack stack;
        for (const std::string& token : c.tokens) {
            stack.Add(token);
        }
        EXPECT_EQ(stack.ToString(), c.expected);
    }
}

TEST(BoolStack, ToStringListsSeveralTokensInAnyOrder) {
    BoolStack stack;
    stack.Add("menu");
    stack.Add("dialog");
    stack.Add("ad");
    const std::string text = stack.ToString();
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find("; ", start);
        // For the last part end is npos, and substr cuts the huge count down to what remains.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<std::string>{"ad", "dialog", "menu"})) << text;
}

}  // namespace
