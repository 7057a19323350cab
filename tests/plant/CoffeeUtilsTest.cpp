// Growth-path parsing: both text formats, the blank-run rule, the embedded paths byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExpectNear.h"
#include "plant/CoffeeBranch.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeUtils.h"
#include "platform/Errors.h"

namespace Quarnwell::Orvanta {
namespace {

using platform::Vector3;

// Feeds path texts to CoffeeUtils::ParsePath and compares the points, or the error, with what each
// table row expects. Rows reach the TEST_P bodies through GetParam, so a new text needs only a new
// row. One table holds accepted texts, one refused texts, and one the paths built into CoffeePlant
// and CoffeeBranch, whose raw line ends are checked before they are parsed. The tests share only
// constants and can run in any order.
struct ParseCase {
    // Becomes the test's name suffix, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string text;
    std::vector<Vector3> points;  // x negated; bracketed ones scaled by 0.01
};

class ParsePathFormats : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePathFormats, GivesOnePointPerLineInOrder) {
    const ParseCase& c = GetParam();
    const std::vector<Vector3> points = CoffeeUtils::ParsePath(c.text);
    // ASSERT, not EXPECT: the loop indexes c.points by the parsed size and would read past its end
    // if too many points came back.
    ASSERT_EQ(points.size(), c.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        ExpectNear(points[i], c.points[i]);
    }
}

// The longest run of blanks accepted between two numbers; the failing table goes one further, to
// 33.
const std::string kBlanks32(32, ' ');

// Brackets select the scaling: "[-4, 5.5, -6]" gives (0.04, 0.055, -0.06), while the tabbed "1.5 2
// -3" gives (-1.5, 2, -3), with only x changed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePathFormats,
    ::testing::Values(
        ParseCase{"BracketedLf",
                  "[1.0, 2.0, 3.0]\n[-4, 5.5, -6]",
                  {{-0.01f, 0.02f, 0.03f}, {0.04f, 0.055f, -0.06f}}},
        ParseCase{
            "BracketedCrLf", "[1.0, 2.0, 3.0]\r\n[10,20,30]", {{-0.01f, 0.02f, 0.03f}, {-0.1f, 0.2f, 0.3f}}},
        ParseCase{"BracketedExtraNumbersIgnored", "[1, 2, 3, 4]", {{-0.01f, 0.02f, 0.03f}}},
        ParseCase{"TabCrLf", "1.5\t2\t-3\r\n0\t0.25\t1e-2", {{-1.5f, 2.0f, -3.0f}, {0.0f, 0.25f, 0.01f}}},
        ParseCase{"OneBlank", "1 2 3", {{-1.0f, 2.0f, 3.0f}}},
        ParseCase{"TwoBlanks", "1  2  3", {{-1.0f, 2.0f, 3.0f}}},
        ParseCase{"ThirtyTwoBlanks", "1" + kBlanks32 + "2" + kBlanks32 + "3", {{-1.0f, 2.0f, 3.0f}}},
        ParseCase{"BlankLinesEndInCr", "1 2 3\r\n4 5 6", {{-1.0f, 2.0f, 3.0f}, {-4.0f, 5.0f, 6.0f}}},
        ParseCase{"PlusSign", "+1\t+2\t+3", {{-1.0f, 2.0f, 3.0f}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string text;
};

class ParsePathFailures : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParsePathFailures, FailsWithAFormatError) {
    EXPECT_THROW(CoffeeUtils::ParsePath(GetParam().text), platform::FormatError);
}

// A line end after the last point is an error, not an ignored empty line. In the 33-blank row the
// second gap is a single blank, so the first gap alone causes the failure.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePathFailures,
    ::testing::Values(BadCase{"ThirtyThreeBlanks", "1" + std::string(33, ' ') + "2 3"},
                      BadCase{"TwoNumbersBracketed", "[1.0, 2.0]"}, BadCase{"TwoNumbersTabbed", "1\t2"},
                      BadCase{"NotANumber", "1\tx\t3"}, BadCase{"TrailingLineEnd", "[1, 2, 3]\n"},
                      BadCase{"LeadingBlank", " 1 2 3"}, BadCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Catches by hand because EXPECT_THROW can't look at the message, which must count lines from 1
// and quote the bad number.
TEST(ParsePath, FailureNamesTheLine) {
    try {
        CoffeeUtils::ParsePath("[1, 2, 3]\n[4, five, 6]");
        // Without this, a parse that returned normally would pass with nothing checked.
        FAIL() << "no error";
    } catch (const platform::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("five"), std::string::npos) << error.what();
    }
}

// Resumes one character after each hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t Count(std::string_view text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

struct EmbeddedCase {
    const char* name;
    // A view, not a copy: the path text must outlive the tests.
    std::string_view text;
    std::string_view firstLine;
    std::string_view separator;
    size_t points;
    // The point after conversion, with x already negated and any scaling applied.
    Vector3 last;
};

class EmbeddedPaths : public ::testing::TestWithParam<EmbeddedCase> {};

TEST_P(EmbeddedPaths, HaveTheirLineEndsAndPoints) {
    const EmbeddedCase& c = GetParam();
    EXPECT_EQ(c.text.substr(0, c.firstLine.size()), c.firstLine);
    EXPECT_EQ(c.text.substr(c.firstLine.size(), c.separator.size()), c.separator);
    // Line ends only separate points, so 11 points need 10 of them.
    EXPECT_EQ(Count(c.text, "\n"), c.points - 1);
    // Counts over the whole text, since the separator check above sees only the first line's end;
    // a "\n" path must hold no "\r" at all.
    EXPECT_EQ(Count(c.text, "\r"), c.separator == "\r\n" ? c.points - 1 : 0u);
    EXPECT_NE(c.text.back(), '\n');

    const std::vector<Vector3> points = CoffeeUtils::ParsePath(c.text);
    // Must stop the test on a mismatch, as back() on an empty vector is undefined.
    ASSERT_EQ(points.size(), c.points);
    ExpectNear(points.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(Game, EmbeddedPaths,
                         ::testing::Values(EmbeddedCase{"Trunk",
                                                        CoffeePlant::trunkPath,
                                                        "[0.0, 0.0, 0.0]",
                                                        "\r\n",
                                                        11,
                                                        {0.10148519f, 1.04502f, -0.0556282f}},
                                           EmbeddedCase{"Trunk2",
                                                        CoffeePlant::trunk2Path,
                                                        "0.0\t0.1\t0.0",
                                                        "\r\n",
                                                        30,
                                                        {-0.0248711f, 0.962003f, 0.080476f}},
                                           EmbeddedCase{"Branch",
                                                        CoffeeBranch::path,
                                                        "[0.0, 0.0, 0.0]",
                                                        "\n",
                                                        11,
                                                        {-0.00086437272f, -0.05759620587f, 0.19246596f}}),
                         [](const ::testing::TestParamInfo<EmbeddedCase>& info) {
                             return std::string(info.param.name);
                         });

// Bracket scaling would turn the first y of 0.1 into 0.001. Index 15 checks a point inside the
// path, which the table's first-line and last-point checks don't reach; it relies on the 30 points
// asserted there.
TEST(EmbeddedPaths, SecondTrunkRisesFromATenthUnscaled) {
    const std::vector<Vector3> points = CoffeeUtils::ParsePath(CoffeePlant::trunk2Path);
    ExpectNear(points[0], {0.0f, 0.1f, 0.0f});
    ExpectNear(points[15], {-0.0492706f, 0.540403f, 0.0637768f});
}

}  // namespace
}  // namespace Quarnwell::Orvanta
