// The shipped coffee plant drawn headless, looked at as a player would: where its pixels are,
// whether it has leaves and ripe cherries, and that an inactive plant is not drawn.

#include <gtest/gtest.h>

#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "app/tools/PlantRender.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Engine.h"

namespace {

// Grows and draws the plant without a window, then judges the picture by counting pixels rather
// than comparing it with a stored image. Two tests go through RenderPlantPicture with shared
// options; the last builds the scene by hand because it must switch the plant off between two
// frames. Count sorts the resulting pixels by their distance from the background colour, so a
// picture must be counted against the background it was drawn with.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

struct PixelCounts {
    int plantInMiddle = 0;  // non-background pixels in the middle half of the picture
    int middle = 0;         // pixels in the middle half
    int background = 0;
    int green = 0;  // leaf-coloured
    int red = 0;    // ripe-cherry-coloured
    bool cornersBackground = true;
};

PixelCounts Count(const platform::Image& picture, platform::Color background) {
    // The background is held as floats and the picture as bytes, so each channel may be two levels
    // off and still match.
    auto isBackground = [&](const uint8_t* p) {
        return std::abs(p[0] - background.r * 255.0f) <= 2.0f &&
               std::abs(p[1] - background.g * 255.0f) <= 2.0f &&
               std::abs(p[2] - background.b * 255.0f) <= 2.0f;
    };
    PixelCounts counts;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            const bool bg = isBackground(p);
            counts.background += bg;
            // Half of each side, so a quarter of the area: at 180 by 390 this is columns 45 to 134
            // and rows 97 to 291, or 17550 pixels.
            const bool middle = x >= picture.width / 4 && x < picture.width * 3 / 4 &&
                                y >= picture.height / 4 && y < picture.height * 3 / 4;
            counts.middle += middle;
            counts.plantInMiddle += middle && !bg;
            if (!bg && p[1] > p[0] * 1.15f && p[1] > p[2] * 1.15f) ++counts.green;
            // Red must be more than twice both other channels, which keeps browns out: (100, 60,
            // 40) fails because 100 is not above 120. The floor of 70 drops near-black pixels,
            // where a few levels would decide the ratio.
            if (!bg && p[0] > 70 && p[0] > 2 * p[1] && p[0] > 2 * p[2]) ++counts.red;
        }
    }
    // Bit 0 of the index picks the right column and bit 1 the last row, so 0 to 3 visit all four
    // corners.
    for (int corner = 0; corner < 4; ++corner) {
        const int x = (corner & 1) ? picture.width - 1 : 0;
        const int y = (corner & 2) ? picture.height - 1 : 0;
        counts.cornersBackground = counts.cornersBackground && isBackground(picture.Pixel(x, y));
    }
    return counts;
}

// The fixed seed keeps the plant the same from run to run. The ground is left out because its
// pixels would count as plant.
app::PlantRenderOptions Options(float plantTime) {
    app::PlantRenderOptions options;
    options.season.seed = 7;
    options.plantTime = plantTime;
    options.width = kWidth;
    options.height = kHeight;
    options.drawGround = false;
    return options;
}

TEST(PlantPicture, PlantFillsTheMiddleAndLeavesTheCornersEmpty) {
    for (const float time : {0.3f, 1.0f}) {
        SCOPED_TRACE(time);
        app::PlantRenderResult result;
        std::string error;
        ASSERT_TRUE(app::RenderPlantPicture(Options(time), result, error)) << error;
        ASSERT_EQ(result.picture.width, kWidth);
        ASSERT_EQ(result.picture.height, kHeight);
        const PixelCounts counts = Count(result.picture, backends::render::RendererSettings{}.background);
        EXPECT_GT(counts.plantInMiddle, counts.middle / 5);
        EXPECT_TRUE(counts.cornersBackground);
    }
}

TEST(PlantPicture, GrownPlantShowsGreenLeavesAndRedCherries) {
    app::PlantRenderOptions options = Options(1.0f);
    options.season.fruitFactor = 1.0f;
    app::PlantRenderResult result;
    std::string error;
    ASSERT_TRUE(app::RenderPlantPicture(options, result, error)) << error;
    const PixelCounts counts = Count(result.picture, backends::render::RendererSettings{}.background);
    EXPECT_GT(counts.green, kWidth * kHeight / 50);
    EXPECT_GT(counts.red, 20);
    // Many thousand renderers, drawn as a handful of instanced draws.
    EXPECT_GT(result.stats.instances, 1000);
    // No batch was split into several draws.
    EXPECT_EQ(result.stats.drawCalls, result.stats.batches);
}

TEST(PlantPicture, InactivePlantRootIsNotDrawn) {
    // Declared before the engine and the scene, so it is destroyed after them and GL outlives
    // their renderers.
    backends::HeadlessView view;
    ASSERT_TRUE(view.Init({.width = kWidth, .height = kHeight})) << view.Error();
    view.Renderer().Settings().drawGround = false;
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    app::SeasonOptions season;
    season.seed = 7;
    app::SeasonClock clock(season.seed);
    platform::Engine engine;
    app::PlantScene scene(loaded, season);
    app::Studio studio = app::MakeStudio();
    scene.RunUntil(0.3f, season.steps);
    // Framing follows the growing, since the bounds are those of the plant as it stands now. The
    // cast keeps the aspect at about 0.46; whole-number division would give 0.
    app::FrameBounds(*studio.camera, app::CalculateBounds(scene.Plant().Object()),
                     static_cast<float>(kWidth) / kHeight);

    // Shows that the plant was being drawn, so the zero below can only come from switching its
    // root off.
    EXPECT_GT(view.RenderNow().instances, 0);
    scene.Plant().Object().SetActive(false);
    EXPECT_EQ(view.RenderNow().instances, 0);
    platform::Image picture;
    view.ReadPicture(picture);
    EXPECT_EQ(Count(picture, view.Renderer().Settings().background).background, kWidth * kHeight);
}

}  // namespace
