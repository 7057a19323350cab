/*
 * Compares scalar, integer and list helpers of MathUtils with values worked out by hand. Float
 * results are gathered in tables that ExpectScalars walks, while integers, strings and lists are
 * compared exactly. Much of the weight lies on the edges: degenerate ranges, 32-bit wrapping,
 * negative and empty input, and the exception type that invalid input ends in. The permutation
 * helpers change the lists they are given, so those tests build new lists for a call and check
 * what is left in them afterwards.
 */
#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Quarnwell::Utils::MathUtils;

namespace {

// The result is computed while the table is built, so the calls have run before the first
// comparison. An exception from one row would therefore end the test with no row compared.
struct ScalarCase {
    const char* call;
    float actual;
    float expected;
    float tolerance;
};

void ExpectScalars(const std::vector<ScalarCase>& cases) {
    for (const ScalarCase& c : cases) {
        // A tolerance of 0 demands the exact float. A failed row is reported with its call text
        // and the loop goes on to the next.
        EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.call;
    }
}

constexpr float kPi = 3.14159265f;

}  // namespace

TEST(MathUtilsScalarTest, MappingAndShaping) {
    // Some expected values traced: SoftLimit above its range is 1 + 0.5 * atan((2 - 1) / 0.5) =
    // 1.5535744, so the limit is passed by a bounded amount. The Perlin step at 0.25 is 6t^5 -
    // 15t^4 + 10t^3 = 0.103515625. DeadZone returns a value beyond the edge unchanged, -0.2 and
    // not -0.1, and the edge itself still gives 0. SmoothStep takes the sample first and its zero
    // point last, so (1, 2, 0) is tanh(2) * 0.5 + 0.5.
    ExpectScalars({
        {"Map(0, 10, 100, 200, 5)", MathUtils::Map(0, 10, 100, 200, 5), 150.0f, 0.0f},
        {"Map(0, 10, 100, 200, 20) is not clamped", MathUtils::Map(0, 10, 100, 200, 20), 300.0f, 0.0f},
        {"MapAndClamp(0, 10, 100, 200, 20)", MathUtils::MapAndClamp(0, 10, 100, 200, 20), 200.0f, 0.0f},
        {"MapAndClamp(0, 10, 200, 100, -5) falling range", MathUtils::MapAndClamp(0, 10, 200, 100, -5),
         200.0f, 0.0f},
        {"MapAndClamp(0, 10, 200, 100, 15)", MathUtils::MapAndClamp(0, 10, 200, 100, 15), 100.0f, 0.0f},
        {"Map(3, 3, 1, 2, 3) degenerate, at a", MathUtils::Map(3, 3, 1, 2, 3), 1.0f, 0.0f},
        {"Map(3, 3, 1, 2, 4) degenerate, beyond a", MathUtils::Map(3, 3, 1, 2, 4), 2.0f, 0.0f},
        {"DeadZone(0.1, 0.05)", MathUtils::DeadZone(0.1f, 0.05f), 0.0f, 0.0f},
        {"DeadZone(0.1, -0.2)", MathUtils::DeadZone(0.1f, -0.2f), -0.2f, 0.0f},
        {"DeadZone(0.1, 0.1) at the edge", MathUtils::DeadZone(0.1f, 0.1f), 0.0f, 0.0f},
        {"DeadZone(0.1, -0.1) at the edge", MathUtils::DeadZone(0.1f, -0.1f), 0.0f, 0.0f},
        {"SoftLimit(0, 1, 0.5, 0.7) inside", MathUtils::SoftLimit(0, 1, 0.5f, 0.7f), 0.7f, 0.0f},
        {"SoftLimit(0, 1, 0.5, 2) above", MathUtils::SoftLimit(0, 1, 0.5f, 2), 1.5535744f, 1e-6f},
        {"SoftLimit far below overshoots at most width * pi / 2", MathUtils::SoftLimit(0, 1, 0.5f, -1e9f),
         -0.5f * kPi / 2.0f, 1e-5f},
        {"smoothstepAMD midpoint", MathUtils::smoothstepAMD(0, 1, 0.5f), 0.5f, 1e-7f},
        {"smoothstepAMD clamps", MathUtils::smoothstepAMD(0, 1, 2), 1.0f, 0.0f},
        {"smoothstepPerlin(0, 1, 0.25)", MathUtils::smoothstepPerlin(0, 1, 0.25f), 0.103515625f, 1e-7f},
        {"SmoothStep at its zero point", MathUtils::SmoothStep(0.5f, 4, 0.5f), 0.5f, 1e-7f},
        {"SmoothStep(1, 2, 0)", MathUtils::SmoothStep(1, 2, 0),
         static_cast<float>(std::tanh(2.0) * 0.5 + 0.5), 1e-7f},
        {"SmoothSign(0, 2)", MathUtils::SmoothSign(0, 2), 0.0f, 0.0f},
        {"SmoothSign(-2, 2)", MathUtils::SmoothSign(-2, 2), static_cast<float>(std::tanh(-4.0)), 1e-7f},
        {"InvertedBox(1, 1.5)", MathUtils::InvertedBox(1, 1.5f), 1.0f, 0.0f},
        {"dBToAmplitude(-6)", MathUtils::dBToAmplitude(-6), 0.501187f, 1e-6f},
        {"AmplitudeToDB(1)", MathUtils::AmplitudeToDB(1), 0.0f, 0.0f},
        {"GammaToLinear(LinearToGamma(0.5))", MathUtils::GammaToLinear(MathUtils::LinearToGamma(0.5f)), 0.5f,
         1e-5f},
    });
}

TEST(MathUtilsScalarTest, ModKeepsTheSignOfTheModulus) {
    // The C++ remainder follows the dividend, so a result of the wrong sign needs the modulus
    // added: -1 % 3 = -1, then -1 + 3 = 2. Likewise 4 % -3 = 1, then 1 - 3 = -2.
    EXPECT_EQ(MathUtils::Mod(-1, 3), 2);
    EXPECT_EQ(MathUtils::Mod(4, -3), -2);
    EXPECT_EQ(MathUtils::Mod(7, 7), 0);
    // x rem m + m would overflow 32 bits here.
    EXPECT_EQ(MathUtils::Mod(2147483646, 2147483647), 2147483646);
    // The quotient of this division does not fit in 32 bits, which makes the plain C++ remainder
    // undefined, so the case cannot be left to the % operator.
    EXPECT_EQ(MathUtils::Mod(std::numeric_limits<int32_t>::min(), -1), 0);
    EXPECT_THROW(MathUtils::Mod(5, 0), std::invalid_argument);
    // A decimal literal on either side picks the float form.
    EXPECT_FLOAT_EQ(MathUtils::Mod(-0.5, 2), 1.5f);
    EXPECT_FLOAT_EQ(MathUtils::Mod(5, 2.5), 0.0f);
    // The float form follows the same rule: the remainder of -7.5 by 2 is -1.5, and adding 2 gives
    // 0.5.
    EXPECT_FLOAT_EQ(MathUtils::Mod(-7.5f, 2.0f), 0.5f);
}

TEST(MathUtilsScalarTest, AnglesWrapIntoPlusMinus180) {
    // The result is the first angle minus the second, brought into range by whole turns: 10 - 350
    // = -340 becomes 20, and 725 becomes 5 after two turns. Both ends of the range are kept, so
    // half a turn has the sign of the subtraction.
    ExpectScalars({
        {"(10, 350)", MathUtils::signedAngleBetweenAngles(10, 350), 20.0f, 1e-5f},
        {"(350, 10)", MathUtils::signedAngleBetweenAngles(350, 10), -20.0f, 1e-5f},
        {"(190, 10) exactly 180 stays", MathUtils::signedAngleBetweenAngles(190, 10), 180.0f, 0.0f},
        {"(10, 190) exactly -180 stays", MathUtils::signedAngleBetweenAngles(10, 190), -180.0f, 0.0f},
        {"(725, 0)", MathUtils::signedAngleBetweenAngles(725, 0), 5.0f, 1e-4f},
        {"GetYRotFromVec((1, 1))", MathUtils::GetYRotFromVec(platform::Vector2{1.0f, 1.0f}), 45.0f, 1e-4f},
    });
    // Huge and infinite angles end instead of looping for ever.
    const float huge = MathUtils::signedAngleBetweenAngles(1e30f, 0);
    // Neighbouring floats near 1e30 lie much further apart than 360, so taking off one turn at a
    // time would not change the value. Only the range is checked, since the exact angle has no
    // useful meaning at this size.
    EXPECT_TRUE(huge >= -180.0f && huge <= 180.0f) << huge;
    EXPECT_TRUE(std::isnan(MathUtils::signedAngleBetweenAngles(std::numeric_limits<float>::infinity(), 0)));
}

TEST(MathUtilsScalarTest, CrossingIsStrict) {
    using D = MathUtils::CrossDirection;
    struct Case {
        float last, current, point;
        bool any, upwards, downwards;
    };
    // The two samples must lie strictly on opposite sides of the point. A sample exactly on it
    // counts neither on arrival nor on departure, so the sequence 0, 1, 2 over 1 reports no
    // crossing in either step.
    const Case cases[] = {
        {0, 2, 1, true, true, false},    {2, 0, 1, true, false, true},
        {0, 1, 1, false, false, false},                                   // touching is no crossing
        {1, 2, 1, false, false, false},  {1, 1, 1, false, false, false},  // equal samples never cross
        {-1, -3, -2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.current << " over " << c.point);
        EXPECT_EQ(MathUtils::IsCrossing(c.last, c.current, c.point), c.any);
        EXPECT_EQ(MathUtils::IsCrossing(c.last, c.current, c.point, D::Upwards), c.upwards);
        EXPECT_EQ(MathUtils::IsCrossing(c.last, c.current, c.point, D::Downwards), c.downwards);
    }
    // A value outside the named directions matches none of them, even though 0 to 2 does cross 1.
    EXPECT_FALSE(MathUtils::IsCrossing(0, 2, 1, static_cast<D>(7)));
}

TEST(MathUtilsScalarTest, GroupRanges) {
    // Group 3 of size 4 covers 12 up to but not including 16, where group 4 starts. The wrapping
    // case below is (65535 + 1) * 65536 = 2^32, which leaves 0.
    EXPECT_EQ(MathUtils::rangeStart(3, 4), 12);
    EXPECT_EQ(MathUtils::rangeEnd(3, 4), 16);
    EXPECT_EQ(MathUtils::rangeStart(0, 4), 0);
    // 32-bit wrapping, not undefined overflow.
    EXPECT_EQ(MathUtils::rangeEnd(65535, 65536), 0);
}

TEST(MathUtilsScalarTest, OrdinalsAndPrettyTime) {
    struct Case {
        int32_t num;
        const char* expected;
    };
    // The last two digits decide first: 112 ends in 12 and gets th, while 21 gets st. Zero and the
    // negative rows take th whatever their last digit.
    const Case ordinals[] = {{1, "1st"},     {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                             {11, "11th"},   {12, "12th"}, {13, "13th"}, {21, "21st"},
                             {112, "112th"}, {0, "0th"},   {-1, "-1th"}, {-22, "-22th"}};
    for (const Case& c : ordinals) EXPECT_EQ(MathUtils::ToOrdinal(c.num), c.expected) << c.num;

    // 83450 ms is 1 minute, 23 seconds and 450 ms, shown as 45 hundredths. Further digits are cut,
    // so 59999 ms stays at 59.99 and does not round up to a full minute.
    EXPECT_EQ(MathUtils::ToPrettyTime(83450), "01:23.45");
    EXPECT_EQ(MathUtils::ToPrettyTime(3723000), "02:03.00");  // the hour is dropped
    EXPECT_EQ(MathUtils::ToPrettyTime(0), "00:00.00");
    EXPECT_EQ(MathUtils::ToPrettyTime(59999), "00:59.99");
    EXPECT_THROW(MathUtils::ToPrettyTime(-1), std::invalid_argument);
}

TEST(MathUtilsScalarTest, CombinatoricsWrapIn32Bits) {
    EXPECT_EQ(MathUtils::Factorial(0), 1);
    // A negative argument gives the empty product, as 0 does.
    EXPECT_EQ(MathUtils::Factorial(-3), 1);
    EXPECT_EQ(MathUtils::Factorial(5), 120);
    EXPECT_EQ(MathUtils::Factorial(12), 479001600);
    EXPECT_EQ(MathUtils::Factorial(13), 1932053504);  // 6227020800 mod 2^32
    EXPECT_EQ(MathUtils::Binomial(5, 2), 10);
    // 12! is the largest factorial that fits in 32 bits, so this quotient is still exact:
    // 479001600 / (720 * 720) = 924.
    EXPECT_EQ(MathUtils::Binomial(12, 6), 924);
    // From 34! on the wrapped factorials are 0: a clear error instead of a division by zero.
    EXPECT_THROW(MathUtils::Binomial(40, 35), std::domain_error);
}

TEST(MathUtilsScalarTest, LehmerCodesAndPermutationsConsumeTheirInputs) {
    // The digits are those of the factorial number system, highest first: 5 = 2 * 2! + 1 * 1! + 0
    // * 0!. An index too large for the length loses its upper part, as 7 with one digit does, and
    // length 0 still yields one digit.
    EXPECT_EQ(MathUtils::IntegerToLehmerCode(5, 3), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(MathUtils::IntegerToLehmerCode(0, 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(MathUtils::IntegerToLehmerCode(23, 4), (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(MathUtils::IntegerToLehmerCode(7, 1), (std::vector<int32_t>{0}));
    EXPECT_EQ(MathUtils::IntegerToLehmerCode(0, 0), (std::vector<int32_t>{0}));

    struct Case {
        int32_t index;
        std::vector<std::string> permutation;
        std::vector<std::string> dataAfter;
    };
    // Index 3 has the code 1, 1, 0: take b from a, b, c, then c from a, c, then a. The last item
    // is copied without being removed, which is why one entry remains in the data.
    const Case cases[] = {
        {5, {"c", "b", "a"}, {"a"}},
        {0, {"a", "b", "c"}, {"c"}},
        {3, {"b", "c", "a"}, {"a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> data{"a", "b", "c"};
        EXPECT_EQ(MathUtils::IndexToPermutation(c.index, data), c.permutation) << c.index;
        EXPECT_EQ(data, c.dataAfter) << "data is consumed, index " << c.index;
    }

    // Both lists must be variables, because the call removes the entries it uses from each. Digit
    // 1 takes out 20, and the final digit and item stay behind.
    std::vector<int32_t> lehmer{1, 0};
    std::vector<int> data{10, 20};
    EXPECT_EQ(MathUtils::LehmerToPermutation(lehmer, data), (std::vector<int>{20, 10}));
    EXPECT_EQ(lehmer, (std::vector<int32_t>{0}));
    EXPECT_EQ(data, (std::vector<int>{10}));

    // The first digit indexes the items still left, so with two items it can be at most 1.
    std::vector<int32_t> tooLarge{2, 0};
    std::vector<int> two{1, 2};
    EXPECT_THROW(MathUtils::LehmerToPermutation(tooLarge, two), std::out_of_range);
}

TEST(MathUtilsScalarTest, ArraysAsTuples) {
    // Both ends are included, so five values are 1 / (5 - 1) = 0.25 apart.
    EXPECT_EQ(MathUtils::LinSpace(0, 1, 5), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    // The result is as long as the longer list, but only positions present in both are summed. The
    // rest are 0: the 2 and 3 are not carried over.
    EXPECT_EQ(MathUtils::AddNTuple({1, 2, 3}, {10}), (std::vector<float>{11, 0, 0}));
    EXPECT_EQ(MathUtils::AddNTuple({1}, {10, 20}), (std::vector<float>{11, 0}));
    EXPECT_FLOAT_EQ(MathUtils::NormNTuple({3, 4}, 2), 5.0f);
    const std::vector<float> unit = MathUtils::NormalizeNTuple({3, 4}, 2);
    ASSERT_EQ(unit.size(), 2u);
    EXPECT_FLOAT_EQ(unit[0], 0.6f);
    EXPECT_FLOAT_EQ(unit[1], 0.8f);
    // The parameter is not clamped, so 2 extrapolates: 0 + 2 * 10 = 20 and 10 + 2 * 10 = 30. The
    // first list sets the length and the surplus 99 is ignored, whereas a second list that is too
    // short throws.
    EXPECT_EQ(MathUtils::Lerp(std::vector<float>{0, 10}, std::vector<float>{10, 20, 99}, 2),
              (std::vector<float>{20, 30}));
    EXPECT_THROW(MathUtils::Lerp(std::vector<float>{0, 10}, std::vector<float>{10}, 0.5f), std::out_of_range);

    EXPECT_EQ(MathUtils::findMax(std::vector<int32_t>{3, -1, 7}), 7);
    // An empty list gives the lowest value of the type, so a caller cannot tell it from a list
    // that holds just that value.
    EXPECT_EQ(MathUtils::findMax(std::vector<int32_t>{}), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MathUtils::findMax(std::vector<float>{}), -3.4028235e38f);
    // With duplicates the first index is returned, and a value that is not found gives -1.
    EXPECT_EQ(MathUtils::find(7, std::vector<int32_t>{3, 7, 7}), 1);
    EXPECT_EQ(MathUtils::find(0.5f, std::vector<float>{0.25f, 0.5f}), 1);
    EXPECT_EQ(MathUtils::find(2, std::vector<int32_t>{}), -1);
}
