#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/compat/BitCast.h"
#include "platform/compat/FloatText.h"

namespace {

using platform::FloatForm;
using platform::FloatText;
using platform::ParseFloat;

struct FloatCase {
    uint32_t bits;
    const char* text;
};

// The texts that recordings, configuration files and reports hold: shortest digits, plain or
// exponent form by length, whole numbers with their exact digits.
class FloatTexts : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatTexts, AreTheShortestThatReadBack) {
    const float value = platform::BitCast<float>(GetParam().bits);
    EXPECT_EQ(FloatText(value), GetParam().text);
    float back = 0.0f;
    ASSERT_TRUE(ParseFloat(GetParam().text, back));
    EXPECT_EQ(platform::BitCast<uint32_t>(back), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Floats, FloatTexts,
                         testing::Values(FloatCase{0x3dcccccdu, "0.1"}, FloatCase{0x43b40000u, "360"},
                                         FloatCase{0x3a83126fu, "0.001"}, FloatCase{0xc0200000u, "-2.5"},
                                         FloatCase{0x501502f9u, "1e+10"}, FloatCase{0x34210fb0u, "1.5e-07"},
                                         FloatCase{0x3727c5acu, "1e-05"},
                                         FloatCase{0x4c005d42u, "33649928"},  // not 33649930: its own digits
                                         FloatCase{0x4ceb79a3u, "123456792"},
                                         FloatCase{0x7f7fffffu, "3.4028235e+38"},
                                         FloatCase{0x00800000u, "1.1754944e-38"},
                                         FloatCase{0x00000001u, "1e-45"}, FloatCase{0x80000000u, "-0"},
                                         FloatCase{0x00000000u, "0"}, FloatCase{0x7f800000u, "inf"},
                                         FloatCase{0xff800000u, "-inf"}));

TEST(FloatText, DoublesAreShortestTooAtPowersOfTwo) {
    EXPECT_EQ(FloatText(0.3), "0.3");
    EXPECT_EQ(FloatText(std::numeric_limits<double>::denorm_min()), "5e-324");
    // A power of two reads back from less far below than above: the shortest is the next
    // decimal up, not the nearest.
    EXPECT_EQ(FloatText(platform::BitCast<double>(uint64_t{0x0420000000000000})), "8.209073602596753e-289");
    EXPECT_EQ(FloatText(1e23), "1e+23");
    EXPECT_EQ(FloatText(std::nan("")), "nan");
}

TEST(FloatText, FixedFormNeverWritesAnExponent) {
    EXPECT_EQ(FloatText(1e10f, FloatForm::Fixed), "10000000000");
    EXPECT_EQ(FloatText(1.5e-7f, FloatForm::Fixed), "0.00000015");
    EXPECT_EQ(FloatText(1.005f, FloatForm::Fixed), "1.005");
    EXPECT_EQ(platform::FixedText(1.005f, 2), "1.00");  // 1.00499999523... below the half
    EXPECT_EQ(platform::FixedText(2.5, 0), "2");        // halves to even, as printf does
    EXPECT_EQ(platform::FixedText(-0.125, 2), "-0.12");
    EXPECT_EQ(platform::FixedText(12.0, 0), "12");
}

// Every float of a stride through all bit patterns reads back bit for bit from its text.
TEST(FloatText, EveryFloatReadsBackExactly) {
    int checked = 0;
    for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521) {
        const float value = platform::BitCast<float>(static_cast<uint32_t>(bits));
        if (std::isnan(value)) continue;
        const std::string text = FloatText(value);
        float back = 1.0f;
        ASSERT_TRUE(ParseFloat(text, back)) << text;
        ASSERT_EQ(platform::BitCast<uint32_t>(back), static_cast<uint32_t>(bits)) << text;
        ASSERT_LE(text.size(), 15u) << text;
        ++checked;
    }
    EXPECT_GT(checked, 60000);
}

TEST(ParseFloat, ReadsDecimalsTheWholeTextAndNothingElse) {
    float value = 0.0f;
    EXPECT_TRUE(ParseFloat("-1.5", value));
    EXPECT_EQ(value, -1.5f);
    EXPECT_TRUE(ParseFloat(".5", value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(ParseFloat("2e3", value));
    EXPECT_EQ(value, 2000.0f);
    EXPECT_TRUE(ParseFloat("1e-40", value));  // below the normal range, still a float
    EXPECT_GT(value, 0.0f);
    EXPECT_TRUE(ParseFloat("-inf", value));
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
    double wide = 0.0;
    EXPECT_TRUE(ParseFloat("1e39", wide));
    EXPECT_EQ(wide, 1e39);

    for (const char* bad :
         {"", " 1", "+1", "1 ", "0x1p3", "1.5.2", "abc", "-", "1e39", "1e-50", "nan(1)", "1,5"}) {
        float kept = 7.0f;
        EXPECT_FALSE(ParseFloat(bad, kept)) << '"' << bad << '"';
        EXPECT_EQ(kept, 7.0f) << '"' << bad << '"';
    }
    // A view into a longer text reads only its own characters.
    const std::string_view line = "0.25 0.75";
    EXPECT_TRUE(ParseFloat(line.substr(0, 4), value));
    EXPECT_EQ(value, 0.25f);
}

}  // namespace
