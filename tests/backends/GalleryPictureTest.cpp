// The UI gallery drawn headless: dark text on its light panel, the radial gauge filled over
// the right sector, the half-alpha panel blending, the pressed button darker than the normal
// one, the whole UI in one draw call, and a particle burst under it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/tools/GalleryPicture.h"
#include "backends/headless/HeadlessView.h"
#include "backends/render/SvgSprite.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Ui.h"

namespace {

// Screen points in these tests are picture pixels, so the sizes and offsets below count pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

class GalleryPictureTest : public ::testing::Test {
protected:
    // The gallery is drawn once for the suite and the tests only read it. A failure is kept in
    // `drawn` and `drawError`, and SetUp reports it in each test before any pixel is read.
    static void SetUpTestSuite() {
        std::string error;
        bool badInput = false;
        drawn = app::DrawGallery(kWidth, kHeight, gallery, error, badInput);
        drawError = error;
    }
    void SetUp() override { ASSERT_TRUE(drawn) << drawError; }

    // The colour at screen point (x, y), origin bottom-left, 0..1 per channel.
    static platform::Color At(float x, float y) {
        const int px = static_cast<int>(x);
        // Rows count from the top, so y is flipped: y = 0 reads row 1169 and y = 1169 reads row 0.
        // The point must lie inside the picture, as nothing here clamps it.
        const int py = kHeight - 1 - static_cast<int>(y);
        const uint8_t* p = gallery.picture.Pixel(px, py);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }

    static inline app::GalleryPicture gallery;
    static inline bool drawn = false;
    static inline std::string drawError;
};

TEST_F(GalleryPictureTest, TheUiIsOneDrawCall) {
    EXPECT_EQ(gallery.stats.ui.drawCalls, 1);
    EXPECT_GT(gallery.stats.ui.glyphs, 150) << "the texts in six languages";
}

TEST_F(GalleryPictureTest, TitleIsDarkTextOnTheLightPanel) {
    const platform::Rect title = gallery.layout.title;
    // Pixels between the two limits, such as the smoothed edges of letters, count as neither.
    int dark = 0, light = 0;
    for (float x = title.XMin(); x < title.XMax(); x += 1.0f) {
        for (float y = title.YMin(); y < title.YMax(); y += 1.0f) {
            const float g = At(x, y).Grayscale();
            if (g < 0.3f) ++dark;
            if (g > 0.85f) ++light;
        }
    }
    // Limits relative to the title's area: a title of 400 by 50 has 20000 pixels and needs more
    // than 400 dark and more than 10000 light ones.
    const int total = static_cast<int>(title.width * title.height);
    EXPECT_GT(dark, total / 50) << "glyph strokes";
    EXPECT_GT(light, total / 2) << "the panel around them";
}

TEST_F(GalleryPictureTest, TheRadialFillCoversThePartFromTheBottomClockwise) {
    const platform::Rect ring = gallery.layout.radialGauge;
    const platform::Vector2 c = ring.Center();
    // For a ring 200 wide this is 78 from the centre, where the outer edge of its rectangle is at
    // 100.
    const float r = ring.width * (78.0f / 200.0f);  // the middle of the ring's band
    auto blueAt = [&](float degreesClockwiseFromBottom) {
        // y grows upwards here, so -90 degrees points straight down and subtracting turns
        // clockwise: 90 gives -180, the left side, and 180 gives -270, the top.
        const float a = (-90.0f - degreesClockwiseFromBottom) * 3.14159265f / 180.0f;
        const platform::Color p = At(c.x + r * std::cos(a), c.y + r * std::sin(a));
        return p.b > 0.75f && p.r < 0.35f;  // the ring's full blue, not its faint backdrop
    };
    // The fill must end between 100 and 120 degrees. No sample sits on the end itself, where
    // smoothing would make the colour uncertain.
    for (float degrees : {10.0f, 45.0f, 90.0f, 100.0f}) EXPECT_TRUE(blueAt(degrees)) << degrees;
    for (float degrees : {120.0f, 180.0f, 270.0f, 350.0f}) EXPECT_FALSE(blueAt(degrees)) << degrees;
}

TEST_F(GalleryPictureTest, TheHalfAlphaPanelBlendsWithWhatLiesUnder) {
    // The swatch's blue at half alpha over the panel (also at half alpha) over the background:
    // neither the swatch's own colour nor the background.
    const platform::Rect swatch = gallery.layout.halfAlphaSwatch;
    const platform::Color seen = At(swatch.Center().x, swatch.YMax() - 8.0f);
    // The swatch's own colour, for comparison. Half of it over pure white would be (0.5, 0.6, 0.9)
    // and pass all three checks; drawn opaque, its red would stay 0 and fail the first.
    const platform::Color blue{0.0f, 0.2f, 0.8f, 1.0f};
    EXPECT_GT(seen.r, blue.r + 0.2f);
    EXPECT_LT(seen.b, 0.95f);
    EXPECT_GT(seen.b, seen.r + 0.15f) << "still bluish";
}

TEST_F(GalleryPictureTest, ThePressedButtonShowsItsPressedTint) {
    auto face = [](platform::Vector2 centre) {
        return At(centre.x + 30.0f, centre.y + 30.0f).Grayscale();  // the green face, off the cross
    };
    // Checked first, because the comparison below means nothing unless the button was held while
    // the gallery was drawn.
    EXPECT_TRUE(gallery.layout.pressedButtonHeld);
    // Both faces are sampled at the same offset, and the pressed one must be more than a tenth
    // darker: with a normal face of 0.6 it has to be below 0.54.
    EXPECT_LT(face(gallery.layout.pressedButton), face(gallery.layout.normalButton) * 0.9f);
}

TEST_F(GalleryPictureTest, TheParticleBurstIsDrawnUnderTheUiInItsBand) {
    EXPECT_EQ(gallery.stats.particles, 300);
    // Golden sparkles around the burst's centre over the pale background: count warm pixels
    // (red well above blue) in a box around it, and none on the background beside it.
    auto warmIn = [](platform::Vector2 centre, float half) {
        // Samples a square of side 2 * half, one point per pixel. The square must lie inside the
        // picture, since At doesn't check.
        int warm = 0;
        for (float x = centre.x - half; x < centre.x + half; x += 1.0f) {
            for (float y = centre.y - half; y < centre.y + half; y += 1.0f) {
                const platform::Color c = At(x, y);
                // Grey has equal channels and fails. (0.9, 0.7, 0.3) passes, while a pure red
                // fails on its green, so only golden tones count.
                if (c.r > c.b + 0.25f && c.g > c.b + 0.1f) ++warm;
            }
        }
        return warm;
    };
    const platform::Vector2 centre = gallery.layout.burstCentre;
    // The box is 80 by 80, 6400 samples, so more than an eighth of them must be warm.
    EXPECT_GT(warmIn(centre, 40.0f), 800) << "the sparkles around the centre";
    // This box covers 200 to 240 pixels left of the centre, and not one of its 1600 samples may be
    // warm.
    EXPECT_EQ(warmIn({centre.x - 220.0f, centre.y}, 20.0f), 0)
        << "the background beside the burst stays clear";
}

}  // namespace

namespace {

TEST(UiFontTest, AMissingFontIsOneClearMessageAndLabelsAreSkippedNotACrash) {
    backends::HeadlessView view;
    ASSERT_TRUE(view.Init({.width = 64, .height = 64})) << view.Error();
    std::vector<std::string> errors;
    // The error is expected, so it is kept off standard error. The subscriber below must still
    // receive it.
    platform::Console::SetStandardErrorEnabled(false);
    // Subscribed before Init, where the font's error is reported. The lambda refers to the local
    // `errors`, so it has to be unsubscribed before the test ends.
    const int token = platform::Console::Subscribe([&](platform::LogKind kind, std::string_view text) {
        if (kind == platform::LogKind::Error) errors.emplace_back(text);
    });
    std::string error;
    // Init succeeds without the font: the failure is reported by FontError and one console error,
    // and the rest of the UI stays usable.
    ASSERT_TRUE(view.Renderer().Ui().Init(error, {.fontFile = "/no/such/font.ttf"})) << error;
    EXPECT_THAT(view.Renderer().Ui().FontError(), ::testing::HasSubstr("'/no/such/font.ttf' not found"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("/no/such/font.ttf"));

    platform::Engine engine;
    platform::SceneObject* root = platform::CreateObject("Canvas");
    root->AddComponent<platform::Canvas>();
    platform::SceneObject* text = platform::CreateObject("Label", &root->GetTransform());
    text->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text->AddComponent<platform::TextLabel>()->SetText("Größe");
    // Three frames with a label that has text: each must draw no glyphs. An error repeated per
    // frame would bring the count below to 4.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(view.RenderNow().ui.glyphs, 0);
    EXPECT_EQ(errors.size(), 1u) << "said once, at load, not every frame";
    platform::Console::Unsubscribe(token);
    platform::Console::SetStandardErrorEnabled(true);
}

TEST(UiSpriteTest, AMissingOrBrokenSpriteFileIsNamedAtLoad) {
    std::string error;
    // `error` is compared in full here, so the wording, the path and the expected format are all
    // fixed by this test.
    EXPECT_EQ(backends::render::LoadSvgSprite("/no/such/star.svg", error), nullptr);
    EXPECT_EQ(error, "sprite file '/no/such/star.svg' not found: expected an SVG document");
    const std::string broken = ::testing::TempDir() + "broken.svg";
    std::FILE* f = std::fopen(broken.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The document breaks off inside a tag. The file exists, so loading gets past the "not found"
    // case and fails on the content instead.
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", f);
    // Closing flushes the text to disk; before that the loader could see an empty file.
    std::fclose(f);
    EXPECT_EQ(backends::render::LoadSvgSprite(broken, error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("'" + broken + "' is not a readable SVG document"));
    // A good file loads after two failures, using the same `error` string. COFFEE_ASSETS_DIR must
    // be a string literal defined by the build.
    const auto star = backends::render::LoadSvgSprite(std::string(COFFEE_ASSETS_DIR) + "/ui/star.svg", error);
    ASSERT_NE(star, nullptr) << error;
    EXPECT_EQ(star->size, (platform::Vector2{200.0f, 200.0f}));
}

}  // namespace

namespace {

TEST(UiFontTest, TheInstalledFontGivesRealMetricsAndKerning) {
    backends::HeadlessView view;
    ASSERT_TRUE(view.Init({.width = 64, .height = 64})) << view.Error();
    // An empty error means the font was loaded. Without this check a missing font would only show
    // as puzzling numbers below.
    ASSERT_EQ(view.Renderer().Ui().FontError(), "");
    platform::FontMetrics& font = platform::CurrentFontMetrics();
    // Kerning is added to the distance between two letters, so a negative value moves them closer.
    // The pair H and H needs no correction and must give exactly 0.
    EXPECT_LT(font.Kerning(U'A', U'V', false, 40), -0.5f) << "A and V pull together";
    EXPECT_EQ(font.Kerning(U'H', U'H', false, 40), 0.0f);
    // Proportional: an i is narrower than an m, unlike the built-in fixed metric.
    EXPECT_LT(font.Glyph(U'i', false, 40).advance * 2.0f, font.Glyph(U'm', false, 40).advance);
    EXPECT_GT(font.Glyph(U'm', true, 40).advance, font.Glyph(U'm', false, 40).advance);
    EXPECT_GT(font.Glyph(U'ß', false, 40).width, 0.0f) << "German, Spanish, French letters are in the font";
    EXPECT_GT(font.Glyph(U'ñ', false, 40).width, 0.0f);
    EXPECT_GT(font.Glyph(U'ç', false, 40).width, 0.0f);
}

}  // namespace
