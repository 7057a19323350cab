// Whole seasons played headless through the screen: grow held, the rain and sun games played
// at their gauges, the rewards, explore mode, restart; a season played badly; the console's
// lines; the rain heard while its button is held; a bad season file refused before any frame.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "plant/CoffeeLeaf.h"
#include "platform/Scene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/SpriteDecoder.h"
#include "season/SeasonMath.h"

namespace {

using scenario::ScenarioHarness;

constexpr int kMaxFrames = 40000;

// After a mini-game the grow button takes presses again one second after it came back.
void WaitForGrow(ScenarioHarness& game) {
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.objects.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); },
        120));
}

// Holds grow until the season stops for the game at `mark` (its intro), then lets go.
void GrowUntilIntro(ScenarioHarness& game, float mark) {
    WaitForGrow(game);
    game.Hold(*game.objects.growButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.objects.season->lastFillAmount > mark; }, kMaxFrames));
    EXPECT_EQ(game.objects.season->growthFactor, -1) << "the intro stops growth within the frame";
    EXPECT_LT(game.objects.season->lastFillAmount, mark + 2.5f / (60.0f * 240.0f))
        << "no step after the one that crossed the mark";
    game.Release();
}

// Plays a weather game: waits for its button to take presses, then keeps the gauge at
// `target` (0 = leaves it alone after starting it) until the game has ended.
void PlayGame(ScenarioHarness& game, platform::SceneObject& button, const platform::UiImage& gauge,
              float target, bool& timerRunning) {
    game.Frames(65);  // the button's relay is enabled one second after it appears
    ASSERT_TRUE(button.ActiveSelf());
    // Start the game's timer: fill past 0.467.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            game.KeepGaugeAt(button, gauge, 0.5f);
            return timerRunning;
        },
        600));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            game.KeepGaugeAt(button, gauge, target);
            return !timerRunning;
        },
        kMaxFrames));
    if (game.held) game.Release();
    game.Frame();
}

const platform::Color kGold = platform::Color32{215, 175, 98, 255}.ToColor();

TEST(SeasonScenario, AWholeSeasonPlayedWell) {
    platform::SilentAudioMixer mixer;
    platform::ScopedAudioMixer sound(mixer);
    ScenarioHarness game;
    app::SeasonObjects& o = game.objects;
    game.Frames(2);
    EXPECT_TRUE(ScenarioHarness::Visible(*o.growButton));
    EXPECT_TRUE(o.season->tutorialStart->ActiveSelf());

    GrowUntilIntro(game, 0.54f);
    EXPECT_FALSE(o.growButton->ActiveSelf());
    EXPECT_TRUE(o.rainButton->ActiveSelf());
    EXPECT_TRUE(o.rainGame->tutorialActive);
    EXPECT_FALSE(o.season->tutorialStart->ActiveSelf()) << "the start tutorial went at 0.07";

    EXPECT_TRUE(mixer.Log().empty()) << "nothing is heard before the rain";
    PlayGame(game, *o.rainButton, *o.season->WaterImage, 0.5f, TimeController::rainTimerRunning);
    EXPECT_GT(o.rainGame->GetResult(), 0.98f);
    // The rain is heard while the button is held: each press starts the loop, each release
    // stops that voice, and none is left sounding.
    using Sound = platform::SilentAudioMixer::Entry;
    const std::vector<Sound> rainSounds = mixer.Log();
    ASSERT_GE(rainSounds.size(), 2u);
    ASSERT_EQ(rainSounds.size() % 2, 0u);
    for (size_t i = 0; i < rainSounds.size(); i += 2) {
        EXPECT_EQ(rainSounds[i].kind, Sound::Kind::Play);
        EXPECT_EQ(rainSounds[i].clip, "rain_loop");
        EXPECT_TRUE(rainSounds[i].loop);
        EXPECT_EQ(rainSounds[i + 1].kind, Sound::Kind::Stop);
        EXPECT_EQ(rainSounds[i + 1].voice, rainSounds[i].voice);
    }
    game.Frames(40);
    EXPECT_TRUE(ScenarioHarness::Visible(o.rainReward->Object()));
    const platform::Ref<platform::SceneObject>* rainStars[3] = {&o.rainReward->star1, &o.rainReward->star2,
                                                                &o.rainReward->star3};
    EXPECT_EQ(ScenarioHarness::GoldStars(rainStars, kGold), 3);
    EXPECT_TRUE(o.growButton->ActiveSelf());

    GrowUntilIntro(game, 0.85f);
    EXPECT_FALSE(ScenarioHarness::Visible(o.rainReward->Object())) << "growing on hid the mini reward";
    PlayGame(game, *o.sunButton, *o.season->SunImage, 0.5f, TimeController::sunTimerRunning);
    EXPECT_GT(o.sunGame->GetResult(), 0.98f);
    EXPECT_EQ(mixer.Log(), rainSounds) << "the sun button makes no rain sound";
    game.Frames(40);
    const platform::Ref<platform::SceneObject>* sunStars[3] = {&o.sunReward->star1, &o.sunReward->star2,
                                                               &o.sunReward->star3};
    EXPECT_EQ(ScenarioHarness::GoldStars(sunStars, kGold), 3);

    WaitForGrow(game);
    game.Hold(*o.growButton);
    ASSERT_TRUE(game.RunUntil([&] { return o.reward->Object().ActiveSelf(); }, kMaxFrames));
    game.Release();
    game.Frames(60);
    EXPECT_TRUE(ScenarioHarness::Visible(o.reward->Object()));
    const float r = (o.rainGame->GetResult() + o.sunGame->GetResult()) * 0.5f;
    EXPECT_EQ(o.reward->resultGramm->Text(), season::WholeText(r * 500.0f));
    EXPECT_EQ(o.reward->resultCoffeeCups->Text(), season::WholeText(r * 500.0f / 10.0f));
    const platform::Ref<platform::SceneObject>* stars[3] = {&o.reward->star1, &o.reward->star2,
                                                            &o.reward->star3};
    EXPECT_EQ(ScenarioHarness::GoldStars(stars, kGold), 3);
    EXPECT_FALSE(ScenarioHarness::Visible(*o.growButton)) << "the reward screen hides the grow button";
    // The rain scoring starts last, so the plant asked it (once, when its fruit began) for the
    // fruit ratio: the rain game's result; the sun scoring was never asked.
    EXPECT_FLOAT_EQ(o.plant->FruitFactor(), o.rainGame->GetResult());
    EXPECT_FLOAT_EQ(o.rainGame->fruitPercentage, o.rainGame->GetResult());
    EXPECT_EQ(o.sunGame->fruitPercentage, 0.0f);
    EXPECT_EQ(o.season->month_number->Text(), "36.");

    for (const char* line : {"lets start the timer ... play play play", "The Second Game just started!",
                             "timer over!", "Finished Growing", "All stars are here"}) {
        EXPECT_TRUE(game.console.Contains(line)) << line;
    }
    EXPECT_TRUE(game.console.Contains("RESULT (%): " + season::FloatText(r)));

    // Explore the plant and come back.
    game.Tap(*o.exploreButton);
    game.Frames(30);
    EXPECT_FALSE(o.reward->Object().ActiveSelf());
    EXPECT_TRUE(ScenarioHarness::Visible(*o.backButton));
    game.Tap(*o.backButton);
    game.Frames(30);
    EXPECT_TRUE(ScenarioHarness::Visible(o.reward->Object()));
    EXPECT_EQ(ScenarioHarness::GoldStars(stars, kGold), 3) << "explore mode does not re-tint the stars";

    // Restart: the event, then a fresh season.
    game.Tap(*o.restartButton);
    ASSERT_EQ(game.analytics.events.size(), 1u);
    EXPECT_EQ(game.analytics.events[0].name, "app_reset_btn");
    EXPECT_EQ(std::get<int32_t>(game.analytics.events[0].values[0].second), 13);
    game.Frames(2);
    EXPECT_EQ(game.Timeline(), 0.0f);
    EXPECT_EQ(o.plant->PlantTime(), 0.0f);
    EXPECT_TRUE(o.growButton->ActiveSelf());
}

// The good zones and the arrows show where a designer put the sweet spots: the water band at
// its height up the gauge, the sun arc and arrows at its angle clockwise from the ring's top.
TEST(SeasonScenario, TheGoodZonesAndArrowsStandAtTheSweetSpots) {
    for (const float sweetSpot : {0.5f, 0.3f, 0.75f}) {
        SCOPED_TRACE(sweetSpot);
        app::SeasonAssets assets = scenario::Assets();
        assets.season.rain.sweetSpot = sweetSpot;
        assets.season.sun.sweetSpot = sweetSpot;
        ScenarioHarness season(assets);
        season.Frame();
        const auto rect = [](const platform::SceneObject& object) {
            return object.GetComponent<platform::RectTransform>()->ScreenRect();
        };
        const auto centreOf = [&](const platform::SceneObject& object) { return rect(object).Center(); };

        const GameLogicController& rain = *season.objects.rainGame;
        const platform::Rect water = rect(rain.rainFillImage->Object());
        const float sweetY = water.y + sweetSpot * water.height;
        EXPECT_NEAR(centreOf(rain.indicatorImage->Object()).y, sweetY, 1.0f);
        EXPECT_NEAR(centreOf(*rain.SweetspotArrowLeft).y, sweetY, 1.0f);
        EXPECT_NEAR(centreOf(*rain.SweetspotArrowRight).y, sweetY, 1.0f);

        const GameLogicController& sun = *season.objects.sunGame;
        const platform::Vector2 ring = centreOf(sun.rainFillImage->Object());
        const platform::Vector2 arrows =
            (centreOf(*sun.SweetspotArrowLeft) + centreOf(*sun.SweetspotArrowRight)) * 0.5f - ring;
        const float angle = sweetSpot * 2.0f * 3.14159265f;  // clockwise from the top
        const float radius = arrows.Magnitude();
        EXPECT_GT(radius, 100.0f);
        EXPECT_NEAR(arrows.x, radius * std::sin(angle), 2.0f);
        EXPECT_NEAR(arrows.y, radius * std::cos(angle), 2.0f);
    }
}

TEST(SeasonScenario, ASeasonPlayedBadlyEarnsNoStarAndItsLeavesDie) {
    ScenarioHarness game;
    app::SeasonObjects& o = game.objects;
    game.Frames(2);
    GrowUntilIntro(game, 0.54f);
    PlayGame(game, *o.rainButton, *o.season->WaterImage, 0.0f, TimeController::rainTimerRunning);
    EXPECT_LT(o.rainGame->GetResult(), 0.625f);
    game.Frames(40);
    const platform::Ref<platform::SceneObject>* rainStars[3] = {&o.rainReward->star1, &o.rainReward->star2,
                                                                &o.rainReward->star3};
    EXPECT_EQ(ScenarioHarness::GoldStars(rainStars, kGold), 0);
    int dead = 0;
    for (auto* leaf : o.plant->Object().GetComponentsInChildren<Quarnwell::Orvanta::CoffeeLeaf>(true)) {
        dead += leaf->isDead ? 1 : 0;
    }
    EXPECT_GT(dead, 0) << "the leaves die of poor health";

    GrowUntilIntro(game, 0.85f);
    PlayGame(game, *o.sunButton, *o.season->SunImage, 0.0f, TimeController::sunTimerRunning);
    WaitForGrow(game);
    game.Hold(*o.growButton);
    ASSERT_TRUE(game.RunUntil([&] { return o.reward->Object().ActiveSelf(); }, kMaxFrames));
    game.Release();
    game.Frames(60);
    const platform::Ref<platform::SceneObject>* stars[3] = {&o.reward->star1, &o.reward->star2,
                                                            &o.reward->star3};
    EXPECT_EQ(ScenarioHarness::GoldStars(stars, kGold), 0);
}

TEST(SeasonScenario, ARestartInTheMiddleOfTheRainGameStartsAFreshSeason) {
    ScenarioHarness game;
    app::SeasonObjects& o = game.objects;
    game.Frames(2);
    GrowUntilIntro(game, 0.54f);
    game.Frames(65);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            game.KeepGaugeAt(*o.rainButton, *o.season->WaterImage, 0.5f);
            return TimeController::rainTimerRunning;
        },
        600));
    game.Frames(60);
    o.season->ResetApp();  // as the idle restart would, mid-game
    game.Frames(10);
    EXPECT_FALSE(TimeController::rainTimerRunning);
    EXPECT_EQ(game.Timeline(), 0.0f) << "the new season waits for grow";
    EXPECT_TRUE(o.growButton->ActiveSelf());
}

// A headless program that installed no sprite decoder is refused at the first sprite, with
// the file named, before any scene is built.
TEST(SeasonScenario, WithoutASpriteDecoderTheSeasonIsRefusedNamingTheFirstSprite) {
    const platform::SpriteDecoder* before = platform::Sprites::SetDecoder(nullptr);
    const std::string folder = app::DefaultAssetsFolder();
    try {
        app::LoadSeasonAssets(folder);
        ADD_FAILURE() << "the season loaded without a sprite decoder";
    } catch (const app::ConfigError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "sprite file '" + folder +
                      "/ui/season/panel.svg' not read: this program has no sprite decoder installed "
                      "(the renderer backend's, InstallSvgSpriteDecoder)");
    }
    platform::Sprites::SetDecoder(before);
}

TEST(SeasonScenario, ABadSeasonFileIsRefusedBeforeAnyFrame) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "coffee-season-bad";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "season.json") << R"({"Timeline": {"gameDurationTotal": "long"}})";
    try {
        app::LoadSeasonAssets(folder.string());
        FAIL() << "a bad season file loaded";
    } catch (const app::ConfigError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (folder / "season.json").string() +
                      ": /Timeline/gameDurationTotal: expected a number, found the "
                      "string \"long\"");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
