// The season's small sums: whole numbers shown to the player (halves to even), the range map,
// and the average of a game that never ran.

#include <gtest/gtest.h>

#include <string>

#include "season/SeasonMath.h"

namespace {

struct WholeCase {
    float value;
    const char* text;
};

class WholeTextTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeTextTest, NearestIntegerWithHalvesToEven) {
    EXPECT_EQ(season::WholeText(GetParam().value), GetParam().text);
}

// 27.5 and 26.5 lie halfway and go to their even neighbours, 28 and 26; rounding halves up would
// turn 26.5 into 27. The value -0.3 must give "0" without a minus sign.
INSTANTIATE_TEST_SUITE_P(Values, WholeTextTest,
                         ::testing::Values(WholeCase{27.5f, "28"}, WholeCase{26.5f, "26"},
                                           WholeCase{2.5f, "2"}, WholeCase{0.5f, "0"}, WholeCase{0.49f, "0"},
                                           WholeCase{14.51f, "15"}, WholeCase{500.0f, "500"},
                                           WholeCase{-0.3f, "0"}));

// The value to map comes last: 0.25 of the way through 0..1 is 10 + 0.25 * 10 = 12.5. In the
// second case 0 is the middle of -1..1, so it gives 50.
TEST(SeasonMathTest, ScaleMapsOneRangeOntoAnother) {
    EXPECT_FLOAT_EQ(season::Scale(0.0f, 1.0f, 10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(season::Scale(-1.0f, 1.0f, 0.0f, 100.0f, 0.0f), 50.0f);
}

// Dividing here would give NaN for 0/0 and infinity for 3/0.
TEST(SeasonMathTest, AnAverageOverNoTimeIsZero) {
    EXPECT_EQ(season::AverageOver(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(season::AverageOver(3.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(season::AverageOver(3.0f, 4.0f), 0.75f);
}

// 0.55 has no exact float form, yet its extra digits must not show.
TEST(SeasonMathTest, FloatTextIsTheShortestForm) {
    EXPECT_EQ(season::FloatText(15.0f), "15");
    EXPECT_EQ(season::FloatText(0.55f), "0.55");
}

}  // namespace
