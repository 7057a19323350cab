/*
 * Evaluates one three-colour gradient at many times in both modes, then checks missing keys and
 * the limit on key counts. Colour and alpha live in separate key lists with their own times, and
 * each result combines the two lookups. The table cases build a fresh gradient through SetKeys,
 * which sorts the keys; one later test assigns colorKeys directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Near.h"
#include "platform/math/Gradient.h"

namespace {

using mathtest::Near;
using platform::Color;
using platform::Gradient;
using platform::GradientAlphaKey;
using platform::GradientColorKey;
using platform::GradientMode;

// Red at 0.25, green at 0.5, blue at 1; alpha 1 at 0, 0 at 0.5.
Gradient ThreeColours(GradientMode mode) {
    Gradient gradient;
    // Alpha keys are written as value then time, so {0, 0.5} means transparent at 0.5. That list
    // is out of order as well.
    gradient.SetKeys(
        {{Color::Blue(), 1.0f}, {Color::Red(), 0.25f}, {Color::Green(), 0.5f}},  // unsorted on purpose
        {{0.0f, 0.5f}, {1.0f, 0.0f}});
    gradient.mode = mode;
    return gradient;
}

struct GradientCase {
    GradientMode mode;
    float time;
    Color expected;  // within 1e-5
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, ColourAndAlphaAtTime) {
    const GradientCase& c = GetParam();
    // Blend at 0.375 lies halfway from red (0.25) to green (0.5), giving half of each, while alpha
    // falls from 1 at 0 to 0 at 0.5 and so reads 0.25. Fixed at 0.25 still finds red, but the next
    // alpha key is the one at 0.5, so alpha is already 0.
    EXPECT_TRUE(Near(ThreeColours(c.mode).Evaluate(c.time), c.expected, 1e-5f)) << c.time;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GradientEvaluate,
    ::testing::Values(
        // Blend: linear between neighbouring keys, end keys held, t clamped.
        GradientCase{GradientMode::Blend, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        GradientCase{GradientMode::Blend, 0.25f, {1.0f, 0.0f, 0.0f, 0.5f}},
        GradientCase{GradientMode::Blend, 0.375f, {0.5f, 0.5f, 0.0f, 0.25f}},
        GradientCase{GradientMode::Blend, 0.75f, {0.0f, 0.5f, 0.5f, 0.0f}},
        GradientCase{GradientMode::Blend, 1.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        GradientCase{GradientMode::Blend, -2.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        GradientCase{GradientMode::Blend, 7.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        // Fixed: the first key at or after t, so each key's colour reaches back to the key
        // before it.
        GradientCase{GradientMode::Fixed, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        GradientCase{GradientMode::Fixed, 0.25f, {1.0f, 0.0f, 0.0f, 0.0f}},
        GradientCase{GradientMode::Fixed, 0.3f, {0.0f, 1.0f, 0.0f, 0.0f}},
        GradientCase{GradientMode::Fixed, 0.5f, {0.0f, 1.0f, 0.0f, 0.0f}},
        GradientCase{GradientMode::Fixed, 0.75f, {0.0f, 0.0f, 1.0f, 0.0f}},
        GradientCase{GradientMode::Fixed, -1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        GradientCase{GradientMode::Fixed, 2.0f, {0.0f, 0.0f, 1.0f, 0.0f}}));

TEST(GradientKeys, NoKeysIsOpaqueWhiteAndAlphaComesOnlyFromAlphaKeys) {
    EXPECT_TRUE(Near(Gradient{}.Evaluate(0.4f), Color::White(), 0.0f));
    Gradient gradient;
    // There are no alpha keys here, so alpha must come out as 1 even though the colour itself
    // carries 0.
    gradient.colorKeys = {{Color{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f}};  // colour alpha is ignored
    EXPECT_TRUE(Near(gradient.Evaluate(0.6f), Color::Red(), 0.0f));
}

TEST(GradientKeys, MoreThanEightKeysAreRejected) {
    Gradient gradient;
    std::vector<GradientColorKey> colours(9, GradientColorKey{Color::Red(), 0.5f});
    std::vector<GradientAlphaKey> alphas(8, GradientAlphaKey{1.0f, 0.5f});
    // Eight of each is the accepted limit, even with repeated times. This call also stores the
    // eight colour keys that the last check expects to find.
    EXPECT_NO_THROW(gradient.SetKeys(std::vector<GradientColorKey>(8, GradientColorKey{}), alphas));
    try {
        // A try block is used because the message is checked too, which EXPECT_THROW cannot do.
        gradient.SetKeys(colours, alphas);
        FAIL() << "nine colour keys accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Gradient::SetKeys: 9 colour keys given, at most 8 allowed");
    }
    alphas.push_back(GradientAlphaKey{});
    // The colour list is valid but empty. Storing it before checking the alphas would leave no
    // colour keys behind.
    EXPECT_THROW(gradient.SetKeys({}, alphas), std::invalid_argument);
    EXPECT_EQ(gradient.colorKeys.size(), 8u);  // a rejected call changes nothing
}

}  // namespace
