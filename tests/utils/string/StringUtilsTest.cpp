/*
 * Checks the text that StringUtils produces for durations, sizes, percentages, ordinals,
 * fixed-point numbers and lists. Most cases are table rows holding a deferred call, which
 * ExpectTexts runs and compares. Operations that write into a caller's string go through Appended,
 * which also checks that the earlier text survives and the same string comes back. Since some
 * formats follow the global locale and others do not, one test swaps that locale for its own
 * duration.
 */
#include "utils/StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

using Quarnwell::Utils::StringUtils;

namespace {

// The call is stored and not yet run, so it executes inside ExpectTexts, where a failure can be
// traced to its row.
struct TextCase {
    const char* call;
    std::function<std::string()> run;
    std::string expected;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.run(), c.expected);
    }
}

// Runs an appending operation on a builder that already holds text, and returns what it
// appended: the earlier text must stay untouched.
std::string Appended(const std::function<std::string&(std::string&)>& append) {
    // The text is 7 characters long, and both substr calls below rely on that number. An operation
    // that inserts at a position counted from the start of the string would disturb this text and
    // be caught.
    std::string strb = "score: ";
    std::string& returned = append(strb);
    EXPECT_EQ(&returned, &strb) << "an appending operation returns the builder it was given";
    EXPECT_EQ(strb.substr(0, 7), "score: ");
    return strb.substr(7);
}

}  // namespace

TEST(StringUtilsTest, DurationsAndDeltas) {
    // Times show minutes, seconds and milliseconds without hours: 4500000 ms is 4500 s, or 75
    // minutes. Deltas leave out the minutes when there are none, and otherwise write them without
    // padding after a single sign: -125.5 s is 2 minutes and 5.5 s, so -2:05.500.
    ExpectTexts({
        {"ToPrettyTimeString(83.25)", [] { return StringUtils::ToPrettyTimeString(83.25); }, "01:23:250"},
        {"ToPrettyTimeString(4500000) ms", [] { return StringUtils::ToPrettyTimeString(4500000); },
         "75:00:000"},
        {"ToPrettyTimeString(0)", [] { return StringUtils::ToPrettyTimeString(0); }, "00:00:000"},
        // An integer literal means milliseconds, a decimal one seconds.
        {"ToPrettyTimeString(83) ms", [] { return StringUtils::ToPrettyTimeString(83); }, "00:00:083"},
        {"ToPrettyTimeString(83.0) s", [] { return StringUtils::ToPrettyTimeString(83.0); }, "01:23:000"},
        {"100 minutes are not wrapped", [] { return StringUtils::ToPrettyTimeString(6000.5f); },
         "100:00:500"},
        {"ToPrettyDelta(5.25)", [] { return StringUtils::ToPrettyDelta(5.25); }, "05.250"},
        {"ToPrettyDelta(-125.5)", [] { return StringUtils::ToPrettyDelta(-125.5); }, "-2:05.500"},
        {"ToPrettyDelta(0)", [] { return StringUtils::ToPrettyDelta(0); }, "00.000"},
        {"ToPrettyDelta(125) ms", [] { return StringUtils::ToPrettyDelta(125); }, "00.125"},
        // Whole milliseconds are shown exactly (through float seconds 1400 ms read 1.399 s).
        {"ToPrettyTimeString(1400) ms", [] { return StringUtils::ToPrettyTimeString(1400); }, "00:01:400"},
        {"ToPrettyDelta(1400) ms", [] { return StringUtils::ToPrettyDelta(1400); }, "01.400"},
        {"ToPrettyDelta(-125500) ms", [] { return StringUtils::ToPrettyDelta(-125500); }, "-2:05.500"},
        {"ToPrettyDelta(int64 -61000) ms", [] { return StringUtils::ToPrettyDelta(int64_t{-61000}); },
         "-1:01.000"},
    });
}

// The ends of the ranges: minutes past 32 bits stay whole, the most negative delta has a size.
TEST(StringUtilsTest, DurationsAndDeltasAtTheEndsOfTheirRanges) {
    // As constexpr values these can be read inside the lambdas below without being captured.
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    // The two forms treat negative values differently. The time form floors, so the lowest value
    // becomes one minute further down plus 4.192 s, since 60 - 55.808 = 4.192. The delta form
    // splits the size and puts the sign in front, and that size is 2^63, one more than int64_t can
    // hold, so plain negation would overflow.
    ExpectTexts({
        {"2^31 minutes in ms", [] { return StringUtils::ToPrettyTimeString(int64_t{2147483648} * 60000); },
         "2147483648:00:000"},
        {"ToPrettyTimeString(int64 max)", [] { return StringUtils::ToPrettyTimeString(most); },
         "153722867280912:55:807"},
        // Negative minutes get their padding zero before the sign, as AppendPositivePadded does.
        {"ToPrettyTimeString(int64 min) floors", [] { return StringUtils::ToPrettyTimeString(least); },
         "0-153722867280913:04:192"},
        {"ToPrettyDelta(int64 max)", [] { return StringUtils::ToPrettyDelta(most); },
         "153722867280912:55.807"},
        {"ToPrettyDelta(int64 min)", [] { return StringUtils::ToPrettyDelta(least); },
         "-153722867280912:55.808"},
        {"1e10 s past 32-bit seconds", [] { return StringUtils::ToPrettyTimeString(1e10f); },
         "166666666:40:000"},
        {"ToPrettyDelta(-1e10 s)", [] { return StringUtils::ToPrettyDelta(-1e10f); }, "-166666666:40.000"},
        {"not-a-number seconds", [] { return StringUtils::ToPrettyTimeString(std::nanf("")); }, "00:00:000"},
    });
}

TEST(StringUtilsTest, SizesPercentagesAndUnitPrefixes) {
    // Sizes step by 1024 and show two decimals from one byte up: 9 bits are 9 / 8 = 1.125 bytes,
    // shown as 1.13. Bytes are counted in bits, so the largest int32 needs 64 bits once multiplied
    // by 8. At 2^40 bytes the units have run out and the text is empty. A percentage that rounds
    // to zero shows no minus sign, and unit prefixes start at one million, with the negative row
    // left as plain digits.
    ExpectTexts({
        {"ToPrettyBits(7)", [] { return StringUtils::ToPrettyBits(7); }, "7b"},
        {"ToPrettyBits(-5)", [] { return StringUtils::ToPrettyBits(-5); }, "-5b"},
        {"ToPrettyBits(8)", [] { return StringUtils::ToPrettyBits(8); }, "1.00B"},
        {"ToPrettyBits(9) rounds half up", [] { return StringUtils::ToPrettyBits(9); }, "1.13B"},
        {"ToPrettyBytes(1536)", [] { return StringUtils::ToPrettyBytes(1536); }, "1.50KB"},
        {"ToPrettyBytes(1048576)", [] { return StringUtils::ToPrettyBytes(1048576); }, "1.00MB"},
        {"ToPrettyBytes(int32 max) in 64 bits",
         [] { return StringUtils::ToPrettyBytes(std::numeric_limits<int32_t>::max()); }, "2.00GB"},
        {"2^40 bytes", [] { return StringUtils::ToPrettyBits(int64_t{8} << 40); }, ""},
        {"ToPrettyPercent(0.256)", [] { return StringUtils::ToPrettyPercent(0.256f); }, "26%"},
        {"ToPrettyPercent(0.125)", [] { return StringUtils::ToPrettyPercent(0.125f); }, "13%"},
        {"ToPrettyPercent(-0.001)", [] { return StringUtils::ToPrettyPercent(-0.001f); }, "0%"},
        {"AddUnitPrefixString(999999)", [] { return StringUtils::AddUnitPrefixString(999999); }, "999999"},
        {"AddUnitPrefixString(-5000000)", [] { return StringUtils::AddUnitPrefixString(-5000000); },
         "-5000000"},
        {"AddUnitPrefixString(1500000)", [] { return StringUtils::AddUnitPrefixString(1500000); }, "1.50M"},
        {"AddUnitPrefixString(2000000000)", [] { return StringUtils::AddUnitPrefixString(2000000000); },
         "2.00G"},
    });
}

// A locale whose decimal separator is a comma, as on a phone set to German or French.
struct CommaDecimals : std::numpunct<char> {
    // Only the decimal point is overridden, so the other number settings stay those of the base
    // facet.
    char do_decimal_point() const override { return ','; }
};

// Makes `locale` the game's current locale for the scope, then puts the old one back.
class ScopedGlobalLocale {
public:
    // std::locale::global installs the new locale and returns the old one, so this single
    // initializer both switches and remembers.
    explicit ScopedGlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    // Without the restore, tests that run later in the same process would print commas and fail.
    ~ScopedGlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(StringUtilsTest, SizesUseTheCurrentLocalesDecimalSeparator) {
    // The guard needs a name, since an unnamed temporary would restore the old locale at the end
    // of this statement. The new locale takes ownership of the facet and deletes it when the last
    // locale using it is gone.
    const ScopedGlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimals));
    ExpectTexts({
        {"ToPrettyBits(8)", [] { return StringUtils::ToPrettyBits(8); }, "1,00B"},
        {"ToPrettyBits(9)", [] { return StringUtils::ToPrettyBits(9); }, "1,13B"},
        {"ToPrettyBytes(1536)", [] { return StringUtils::ToPrettyBytes(1536); }, "1,50KB"},
        {"ToPrettyBytes(1048576)", [] { return StringUtils::ToPrettyBytes(1048576); }, "1,00MB"},
        {"ToPrettyBits(7) has no decimals", [] { return StringUtils::ToPrettyBits(7); }, "7b"},
        // ToFixed writes its point itself, whatever the locale.
        {"AddUnitPrefixString(1500000)", [] { return StringUtils::AddUnitPrefixString(1500000); }, "1.50M"},
    });
}

TEST(StringUtilsTest, OrdinalSuffixes) {
    // Only the suffix is returned, without the number. The last two digits come first, so 113 gets
    // th while 103 gets rd, and zero or negative numbers give an empty string.
    ExpectTexts({
        {"1", [] { return StringUtils::GetOrdinalString(1); }, "st"},
        {"11", [] { return StringUtils::GetOrdinalString(11); }, "th"},
        {"22", [] { return StringUtils::GetOrdinalString(22); }, "nd"},
        {"103", [] { return StringUtils::GetOrdinalString(103); }, "rd"},
        {"113", [] { return StringUtils::GetOrdinalString(113); }, "th"},
        {"0", [] { return StringUtils::GetOrdinalString(0); }, ""},
        {"-1", [] { return StringUtils::GetOrdinalString(-1); }, ""},
        {"unsigned 2", [] { return StringUtils::GetOrdinalString(2u); }, "nd"},
        // The unsigned form reads the bits as a signed number: this one is -1.
        {"unsigned max", [] { return StringUtils::GetOrdinalString(4294967295u); }, ""},
        {"AppendOrdinal(strb, 3)",
         [] {
             // The explicit reference return type matters: without it the lambda would return a
             // copy, and Appended could not check that its own string came back.
             return Appended([](std::string& s) -> std::string& { return StringUtils::AppendOrdinal(s, 3); });
         },
         "rd"},
    });
}

TEST(StringUtilsTest, AppendingKeepsWhatTheBuilderHeld) {
    using S = StringUtils;
    ExpectTexts({
        {"AppendInt(int min)",
         [] {
             return Appended([](std::string& s) -> std::string& {
                 // The negated value does not fit in 32 bits, so the digits cannot be produced by
                 // flipping the sign in int32_t first.
                 return S::AppendInt(s, std::numeric_limits<int32_t>::min());
             });
         },
         "-2147483648"},
        {"AppendInt(int max)",
         [] { return Appended([](std::string& s) -> std::string& { return S::AppendInt(s, 2147483647); }); },
         "2147483647"},
        {"AppendInt(0)",
         [] { return Appended([](std::string& s) -> std::string& { return S::AppendInt(s, 0); }); }, "0"},
        {"AppendPositivePadded(7, 3)",
         [] {
             // The width is a minimum number of digits: 7 has one, so two zeros go in front.
             return Appended([](std::string& s) -> std::string& { return S::AppendPositivePadded(s, 7, 3); });
         },
         "007"},
        {"AppendPositivePadded(1234, 2)",
         [] {
             // A number with more digits than the width is written in full and not cut.
             return Appended(
                 [](std::string& s) -> std::string& { return S::AppendPositivePadded(s, 1234, 2); });
         },
         "1234"},
        {"AppendPositivePadded(0, 3)",
         [] {
             // Zero counts as one digit, which leaves two zeros of padding before it.
             return Appended([](std::string& s) -> std::string& { return S::AppendPositivePadded(s, 0, 3); });
         },
         "000"},
        {"AppendPositivePadded(-5, 3)",
         [] {
             // The sign is not counted in the width and the padding goes before it: one digit
             // needs two zeros, which makes four characters in all.
             return Appended(
                 [](std::string& s) -> std::string& { return S::AppendPositivePadded(s, -5, 3); });
         },
         "00-5"},
        {"ToPrettyTime(83.25)",
         [] { return Appended([](std::string& s) -> std::string& { return S::ToPrettyTime(83.25, s); }); },
         "01:23:250"},
        {"AppendPrettyTime(4500000)",
         [] {
             // The string comes first here, whereas ToPrettyTime, ToFixed and AddUnitPrefix take
             // it after the value.
             return Appended([](std::string& s) -> std::string& { return S::AppendPrettyTime(s, 4500000); });
         },
         "75:00:000"},
        {"ToFixed(12.345, 2)",
         [] { return Appended([](std::string& s) -> std::string& { return S::ToFixed(12.345f, s, 2); }); },
         "12.34"},
        {"ToFixed(-12.345, 2)",
         [] { return Appended([](std::string& s) -> std::string& { return S::ToFixed(-12.345f, s, 2); }); },
         "-12.34"},
        // Below 1 the point still lands inside the number, never in the earlier text.
        {"ToFixed(0.05, 2)",
         [] { return Appended([](std::string& s) -> std::string& { return S::ToFixed(0.05f, s, 2); }); },
         "0.05"},
        {"ToFixed(-0.5, 2)",
         [] { return Appended([](std::string& s) -> std::string& { return S::ToFixed(-0.5f, s, 2); }); },
         "-0.50"},
        {"AddUnitPrefix(1234567)",
         [] { return Appended([](std::string& s) -> std::string& { return S::AddUnitPrefix(1234567, s); }); },
         "1.23M"},
    });
}

TEST(StringUtilsTest, ToFixedOnAnEmptyBuilderTruncates) {
    std::string strb;
    // With nothing in front, the place of the point depends on the new digits alone. The value is
    // cut toward zero, so the third decimal is dropped and not rounded.
    StringUtils::ToFixed(12.345f, strb, 2);
    EXPECT_EQ(strb, "12.34");
}

TEST(StringUtilsTest, ToFixedRejectsNegativeDecimalPlaces) {
    std::string strb;
    // The check covers the exception only, not what the string holds after it.
    EXPECT_THROW(StringUtils::ToFixed(1.0f, strb, -1), std::invalid_argument);
}

TEST(StringUtilsTest, ReturnedStringsStayValidAfterLaterCalls) {
    // Both calls come before the first comparison, so a later call that disturbed the earlier
    // result would show up.
    const std::string first = StringUtils::AddUnitPrefixString(1500000);
    const std::string second = StringUtils::GetOrdinalString(2);
    EXPECT_EQ(first, "1.50M");
    EXPECT_EQ(second, "nd");
}

TEST(StringUtilsTest, ToPrettyStringKeepsTheTrailingSeparator) {
    // The separator follows every element, the last one included, so an empty list gives an empty
    // string. Floats use a short form: 0.1 and not the longer digits of its nearest float.
    EXPECT_EQ(StringUtils::ToPrettyString(std::vector<int>{1, 2}), "1, 2, ");
    EXPECT_EQ(StringUtils::ToPrettyString(std::vector<int>{}), "");
    EXPECT_EQ(StringUtils::ToPrettyString(std::vector<std::string>{"leaf", "cherry"}), "leaf, cherry, ");
    EXPECT_EQ(StringUtils::ToPrettyString(std::vector<float>{0.5f, 0.1f}), "0.5, 0.1, ");
}

TEST(StringUtilsTest, ToPrettyStringRejectsNoneElements) {
    const int one = 1;
    // The elements are pointers, and a null one makes the whole call throw even though a valid
    // element comes before it.
    EXPECT_THROW(StringUtils::ToPrettyString(std::vector<const int*>{&one, nullptr}), std::invalid_argument);
}
