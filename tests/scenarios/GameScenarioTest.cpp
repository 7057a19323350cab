// The onboarding played headless as a player plays it, in the simulated room: at home the
// language, the move-device hint, the phone over the table until it is tracked, tap to place
// (not in the top of the screen), the season UI; in-house the scan-marker panel and the
// plant on the printed marker, placed from its first update, not when it is first seen.

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/data/InputRecording.h"
#include "app/play/Autopilot.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/services/Browser.h"
#include "platform/ui/UiImage.h"

namespace scenario {
namespace {

constexpr int kShowFrames = 30;  // a panel's show clip, with frames to spare

TEST(GameScenario, AtHomeTheLanguageTheHintsAndATapPutThePlantOnTheTable) {
    GameHarness game(app::kHomeGameScene);
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    EXPECT_FALSE(o.season.growButton->ActiveSelf()) << "the season UI waits for the plant";
    EXPECT_FALSE(o.season.season->timeline->ActiveSelf());
    EXPECT_FALSE(o.season.season->tutorialStart->ActiveSelf())
        << "the start tutorial waits for the plant too";
    EXPECT_FALSE(o.season.plant->Object().ActiveSelf());

    game.Tap(*o.languageButtons[1]);
    EXPECT_TRUE(o.planes->Enabled()) << "choosing a language starts plane detection";
    EXPECT_EQ(game.Text(o.languages->MoveDevice), game.Texts("MoveDeviceText")[1]);
    EXPECT_EQ(game.Text(o.languages->Teaser3), game.Texts("Teaser3Text")[1]) << "also on panels not shown";
    EXPECT_EQ(game.Text(o.languages->Month), "Monat");
    // The two onboarding buttons carry our icon and a caption in the chosen language.
    EXPECT_EQ(game.Text(o.languages->ScanMarkerButton), "Marker scannen");
    EXPECT_EQ(game.Text(o.languages->ReturnButton), game.Texts("ReturnButtonText")[1]);
    for (const platform::SceneObject* button : {o.scanMarkerButton, o.returnButton}) {
        const platform::UiImage* icon = nullptr;
        for (const platform::Transform* child : button->GetTransform().Children()) {
            if (child->Object().Name() == "Icon") icon = child->Object().GetComponent<platform::UiImage>();
        }
        ASSERT_NE(icon, nullptr) << button->Name() << " has no icon";
        EXPECT_NE(icon->sprite, nullptr) << button->Name();
    }
    EXPECT_TRUE(o.moveDevice->ActiveSelf());
    EXPECT_TRUE(o.scanMarkerButton->ActiveSelf());
    game.Frames(kShowFrames);
    EXPECT_FALSE(o.languagePanel->Object().ActiveSelf());

    // Over the table, looking down at it, until the table is tracked and the hint switches.
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
    ASSERT_TRUE(game.RunUntil([&] { return o.tapToPlaceText->ActiveSelf(); }, 600));
    EXPECT_FALSE(o.moveDeviceText->ActiveSelf());
    game.Frames(2);
    EXPECT_TRUE(o.season.plant->Object().ActiveSelf()) << "the preview shows the plant";

    game.TapAt({540.0f, 2250.0f});  // the top 20 %: a panel's place, not a placing tap
    EXPECT_FALSE(o.season.growButton->ActiveSelf());
    EXPECT_FALSE(o.placeOnPlane->IsPlaced());
    game.TapAt({540.0f, 1200.0f});
    game.Frames(2);
    EXPECT_TRUE(o.placeOnPlane->IsPlaced());
    EXPECT_TRUE(ScenarioHarness::Visible(*o.season.growButton));
    EXPECT_TRUE(o.season.season->timeline->ActiveSelf());
    EXPECT_TRUE(o.season.season->tutorialStart->ActiveSelf());
    EXPECT_FALSE(o.scanMarkerButton->ActiveSelf());
    EXPECT_FALSE(o.planes->Enabled()) << "placed: detection off";

    const platform::Vector3 p = o.season.plant->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.75f, 1e-3f) << "on the table";
    EXPECT_GT(p.z, 0.6f);
    EXPECT_LT(p.z, 1.4f);

    // The season grows; the rain and clouds keep above the plant.
    game.finger.Press(ScenarioHarness::CentreOf(*o.season.growButton));
    game.Frames(300);
    game.finger.Release();
    game.Frames(2);
    const float g = o.season.plant->Trunks().at(0)->Growth();
    EXPECT_GT(g, 0.0f);
    EXPECT_NEAR(o.rain->GetTransform().Position().y, p.y + g + 0.7f, 1e-3f);
    EXPECT_NEAR(o.season.plant->GetTransform().Position().y, p.y, 1e-5f) << "the plant stays put";
}

// The button under the languages goes through the build's scenes: at home, in-house, the tap
// scene and round to at home again, each built anew with its language panel open and its own layout
// of the month marker.
// Three hundred languages do not fit on the panel: it shows eight at a time, and its arrows
// reach every one, the last included, which then is the language of the game.
TEST(GameScenario, ALongListOfLanguagesIsPagedAndItsLastCanBeChosen) {
    app::GameAssets assets = scenario::GameAssetsOnce();
    constexpr size_t kLanguages = 300;
    assets.texts.languages.clear();
    for (size_t i = 0; i < kLanguages; ++i) assets.texts.languages.push_back("Language " + std::to_string(i));
    for (auto& texts : assets.texts.texts) {
        const std::string first = texts.at(0);
        texts.clear();
        for (size_t i = 0; i < kLanguages; ++i) texts.push_back(first + " #" + std::to_string(i));
    }
    scenario::GameHarness game(app::kHomeGameScene, assets);
    game.Frames(30);  // the panel's show clip
    const auto& buttons = game.objects.languageButtons;
    ASSERT_EQ(buttons.size(), kLanguages);
    auto shown = [&] {
        std::vector<size_t> active;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->ActiveInHierarchy()) active.push_back(i);
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    auto arrow = [&](const std::string& name) -> const platform::SceneObject& {
        for (const platform::Button* button :
             game.objects.languagePanel->Object().GetComponentsInChildren<platform::Button>(true))
            if (button->Object().Name() == name) return button->Object();
        throw std::invalid_argument(name);
    };
    game.Tap(arrow("NextLanguages"));
    EXPECT_EQ(shown(), (std::vector<size_t>{8, 9, 10, 11, 12, 13, 14, 15}));
    game.Tap(arrow("PreviousLanguages"));
    game.Tap(arrow("PreviousLanguages"));  // from the first page round to the last
    EXPECT_EQ(shown(), (std::vector<size_t>{296, 297, 298, 299}));
    ASSERT_NE(game.objects.languagePages, nullptr);
    EXPECT_EQ(game.objects.languagePages->pageLabel->Text(), "38 / 38");
    game.Tap(*buttons[299]);
    EXPECT_TRUE(game.RunUntil([&] { return !game.objects.languagePanel->Object().ActiveSelf(); }, 120))
        << "choosing a language closes the panel";
    ASSERT_EQ(std::string(LanguageController::LabelFields()[0].texts), "MoveDeviceText");
    EXPECT_EQ(game.Text(game.objects.languages->MoveDevice), assets.texts.texts[0].at(299));
}

TEST(GameScenario, TheNextSceneButtonGoesRoundTheBuild) {
    GameHarness game(app::kHomeGameScene);
    game.Frames(kShowFrames);
    for (const char* expected : {app::kInhouseGameScene, app::kTapGameScene, app::kHomeGameScene}) {
        ASSERT_TRUE(ScenarioHarness::Visible(*game.objects.nextSceneButton));
        game.Tap(*game.objects.nextSceneButton);
        game.Frames(kShowFrames);
        EXPECT_EQ(platform::Scenes::ActiveName(), expected);
        EXPECT_TRUE(game.objects.languagePanel->Object().ActiveSelf())
            << expected << " starts at the languages";
        const bool inhouse = std::string(expected) == app::kInhouseGameScene;
        EXPECT_EQ(game.objects.languages->isInhouse, inhouse);
        EXPECT_EQ(game.objects.season.season->timeline->GetComponentInChildren<currentMonthController>(true)
                      ->isInhouse,
                  inhouse)
            << "the month marker's layout is the scene's";
    }
}

TEST(GameScenario, InHouseThePlantGoesOnTheMarkerFromItsFirstUpdate) {
    GameHarness game(app::kInhouseGameScene);
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    game.Tap(*o.languageButtons[0]);
    EXPECT_TRUE(o.scanMarker->Object().ActiveSelf());
    EXPECT_FALSE(o.returnButton->ActiveSelf()) << "in-house there is no way back to the planes";
    EXPECT_TRUE(o.images->Enabled());
    EXPECT_FALSE(o.planes->Enabled());
    EXPECT_FALSE(o.moveDevice->ActiveSelf());

    int addedFrames = 0;
    bool plantShownWhenAdded = false;
    o.images->trackedImagesChanged.Subscribe([&](const platform::ARTrackedImagesChangedEventArgs& args) {
        if (!args.added.empty()) {
            ++addedFrames;
            plantShownWhenAdded = o.season.plant->Object().ActiveSelf();
        }
    });
    // Over the marker (it lies on the table at (0.15, 0.95)).
    game.world.SetPhonePose({0.15f, 1.25f, 0.55f}, 0.0f, 55.0f);
    ASSERT_TRUE(game.RunUntil([&] { return o.season.plant->Object().ActiveSelf(); }, 600));
    EXPECT_EQ(addedFrames, 1);
    EXPECT_FALSE(plantShownWhenAdded) << "the frame it is first recognised moves nothing";
    const platform::Vector3 p = o.season.plant->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.15f, 0.01f);
    EXPECT_NEAR(p.y, 0.75f, 0.01f);
    EXPECT_NEAR(p.z, 0.95f, 0.01f);
    EXPECT_TRUE(game.console.Contains("Tree placed "));
    EXPECT_TRUE(o.season.growButton->ActiveSelf());
    EXPECT_TRUE(o.season.season->timeline->ActiveSelf());
    game.Frames(kShowFrames);
    EXPECT_FALSE(o.scanMarker->Object().ActiveSelf()) << "the scan-marker panel closes";
}

TEST(GameScenario, TheMarkerDownloadOpensTheShippedPdf) {
    GameHarness game(app::kHomeGameScene);
    platform::RecordingUrlOpener opener;
    platform::UrlOpener* previous = platform::Browser::SetOpener(&opener);
    game.Frames(kShowFrames);
    game.Tap(*game.objects.languageButtons[0]);
    game.Tap(*game.objects.scanMarkerButton);
    game.Frames(kShowFrames);
    game.Tap(*game.objects.downloadButton);
    platform::Browser::SetOpener(previous);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opener.opened[0].find("/assets/marker.pdf"), std::string::npos) << opener.opened[0];

    // The return button leads back to the planes: detection on, image tracking off, and the
    // scene binding brings the placement and the hint back.
    game.Tap(*game.objects.returnButton);
    EXPECT_TRUE(game.objects.planes->Enabled());
    EXPECT_FALSE(game.objects.images->Enabled());
    EXPECT_TRUE(game.objects.placeOnPlane->Enabled());
    EXPECT_TRUE(game.objects.moveDevice->ActiveSelf());
}

// The info button under the languages opens the imprint (name, version, licences, address) over
// the language panel; its close button hides it with the hide clip, and a tap on it never
// reaches a language button beneath.
TEST(GameScenario, TheImprintOpensFromTheLanguagesAndClosesWithItsButton) {
    GameHarness game(app::kHomeGameScene);
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    ASSERT_FALSE(o.imprint->Object().ActiveSelf());
    game.Tap(*o.infoButton);
    game.Frames(kShowFrames);
    const platform::SceneObject& imprint = o.imprint->Object();
    ASSERT_TRUE(imprint.ActiveSelf());
    std::string text;
    for (const auto* label : imprint.GetComponentsInChildren<platform::TextLabel>()) text += label->Text();
    for (const std::string& part :
         {std::string("<b>Coffee season</b>"), "version " + std::string(app::GameVersion()),
          std::string("SDL2: zlib"), std::string("DejaVu Sans"), GameAssetsOnce().about.address}) {
        EXPECT_NE(text.find(part), std::string::npos) << "the imprint lacks " << part;
    }
    game.Tap(*o.languageButtons[1]);  // covered by the imprint
    EXPECT_TRUE(o.languagePanel->Object().ActiveSelf());
    EXPECT_FALSE(o.planes->Enabled()) << "the tap went through the imprint to a language";

    const platform::SceneObject* close = nullptr;
    for (const auto* child : imprint.GetTransform().Children())
        if (child->Object().Name() == "CloseButton") close = &child->Object();
    ASSERT_NE(close, nullptr);
    game.Tap(*close);
    game.Frames(kShowFrames);
    EXPECT_FALSE(imprint.ActiveSelf()) << "the hide clip ends the imprint";
    game.Tap(*o.languageButtons[1]);
    EXPECT_TRUE(o.planes->Enabled());
}

// The tap scene: after the language, the plant goes where the player taps on the table, the
// season's timeline and grow button come, the tutorial opens with the first placement and goes
// a few seconds later; a second tap moves the plant; the preview's ring is not used.
TEST(GameScenario, InTheTapSceneThePlantGoesWhereThePlayerTaps) {
    GameHarness game(app::kTapGameScene);
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    ASSERT_NE(o.hitTest, nullptr);
    EXPECT_FALSE(o.hitTest->movingEnabled) << "the language's tap must not place the plant";
    game.Tap(*o.languageButtons[0]);
    const platform::SceneObject& plant = o.season.plant->Object();
    EXPECT_FALSE(o.season.growButton->ActiveSelf());
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
    ASSERT_TRUE(
        game.RunUntil([&] { return o.tapToPlaceText->ActiveSelf() && o.hitTest->movingEnabled; }, 1200))
        << "tap hint " << o.tapToPlaceText->ActiveSelf() << ", moving " << o.hitTest->movingEnabled
        << ", panel " << o.languagePanel->Object().ActiveSelf() << ", planes "
        << o.planes->Trackables().size() << " " << o.planes->Enabled();
    EXPECT_FALSE(o.scanMarkerButton->ActiveSelf()) << "the tap scene has no marker path";
    game.Frames(40);
    game.TapAt({540.0f, 1200.0f});
    EXPECT_EQ(app::SurfaceUnder(game.world, plant.GetTransform().Position()), "table");
    EXPECT_TRUE(o.season.growButton->ActiveSelf());
    EXPECT_TRUE(o.season.season->timeline->ActiveSelf());
    EXPECT_TRUE(o.tapTutorial->ActiveSelf()) << "the first touch opens the tutorial";
    // Each frame with a finger down flips detection; the tutorial's line follows the switch.
    const auto planesLine = [&] {
        return std::string(o.planes->Enabled() ? "Disable Plane Detection and Hide Existing"
                                               : "Enable Plane Detection and Show Existing");
    };
    ASSERT_NE(o.planeSwitchLabel, nullptr);
    EXPECT_EQ(o.planeSwitchLabel->Text(), planesLine());
    game.Frames(2);
    EXPECT_FALSE(o.moveDevice->ActiveSelf()) << "the hint goes once the plant stands";
    const platform::Vector3 first = plant.GetTransform().Position();
    game.TapAt({700.0f, 1300.0f});
    EXPECT_GT((plant.GetTransform().Position() - first).Magnitude(), 0.02f) << "a second tap moves it";
    EXPECT_EQ(o.planeSwitchLabel->Text(), planesLine());
    EXPECT_EQ(app::SurfaceUnder(game.world, plant.GetTransform().Position()), "table");
    game.Frames(320);
    EXPECT_FALSE(o.tapTutorial->ActiveSelf()) << "the tutorial goes after a few seconds";
    // The tag stands at the plant's foot on screen while the plant is in sight; turned away, the
    // out-of-sight line shows instead, and turned back it goes again.
    const platform::Vector3 foot = platform::Camera::Main()->WorldToScreenPoint(
        o.hitTest->particleForceField->GetTransform().Position());
    EXPECT_NEAR(foot.x, 700.0f, 2.0f) << "the plant's foot is where the player tapped";
    EXPECT_NEAR(foot.y, 1300.0f, 2.0f);
    EXPECT_NEAR(o.plantTag->GetTransform().Position().x, foot.x, 1.0f);
    EXPECT_NEAR(o.plantTag->GetTransform().Position().y, foot.y, 1.0f);
    EXPECT_FALSE(o.plantOutOfSight->ActiveSelf()) << "the plant is in sight";
    // Growing stops while the plant is out of sight, and goes on with a new press of grow.
    TimeController& season = *o.season.season;
    ASSERT_TRUE(game.RunUntil(
        [&] { return o.season.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); }, 200));
    game.finger.Press(ScenarioHarness::CentreOf(*o.season.growButton));
    game.Frames(10);
    EXPECT_GE(season.growthFactor, 1);
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 180.0f, 0.0f);
    game.Frames(3);
    EXPECT_TRUE(o.plantOutOfSight->ActiveSelf()) << "turned away from the plant";
    const float unseen = season.lastFillAmount;
    game.Frames(60);
    EXPECT_EQ(season.growthFactor, -1) << "the plant does not grow unseen";
    EXPECT_EQ(season.lastFillAmount, unseen);
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
    game.Frames(3);
    EXPECT_FALSE(o.plantOutOfSight->ActiveSelf()) << "turned back to it";
    game.finger.Release();
    game.Frames(1);
    game.finger.Press(ScenarioHarness::CentreOf(*o.season.growButton));
    game.Frames(10);
    EXPECT_GT(season.lastFillAmount, unseen) << "a new press grows it again";
    game.finger.Release();
    game.Frames(1);
    EXPECT_EQ(o.season.reward->tapAddsObject.Get(), &o.hitTest->Object())
        << "the reward screen stops the taps while it is shown";
}

// The tap scene's sun game scores the weather switch and the water bar together, each best at
// half: the sun button pours water (its hold no longer fills the ring), the switch eases the
// ring. Played to the end from the placement, rain game included, one way per row.
std::string FirstLabelText(const platform::SceneObject& root) {
    const auto* label = root.GetComponentInChildren<platform::TextLabel>(true);
    return label ? label->Text() : std::string();
}

// The tap scene's own labels switch with the language like the rest: each row names where the
// player sees the label and its texts; before the choice the scene shows the first language's.
struct TapLabelCase {
    const char* texts;
    platform::Ref<platform::TextLabel> LanguageController::*field;
    platform::SceneObject* (*where)(const app::GameObjects&);
};

TEST(GameScenario, TheTapScenesOwnLabelsSwitchWithTheLanguage) {
    GameHarness game(app::kTapGameScene);
    app::GameObjects& o = game.objects;
    using LC = LanguageController;
    const TapLabelCase rows[] = {
        {"TapTutorialText", &LC::TapTutorial, [](const app::GameObjects& g) { return g.tapTutorial; }},
        {"TutorialSunTapText", &LC::TutorialSunTap,
         [](const app::GameObjects& g) { return g.season.season->gameplayUIHintSun.Get(); }},
        {"SunSwitchSunText", &LC::SunSwitchSun, [](const app::GameObjects& g) { return g.sunSwitch[0]; }},
        {"SunSwitchSunCloudText", &LC::SunSwitchSunCloud,
         [](const app::GameObjects& g) { return g.sunSwitch[1]; }},
        {"SunSwitchCloudText", &LC::SunSwitchCloud, [](const app::GameObjects& g) { return g.sunSwitch[2]; }},
        {"PlantTagText", &LC::PlantTag, [](const app::GameObjects& g) { return g.plantTag; }},
        {"PlantOutOfSightText", &LC::PlantOutOfSight,
         [](const app::GameObjects& g) { return g.plantOutOfSight; }},
    };
    // The label the player sees under `root` that the row's field names.
    const auto shown = [&](const TapLabelCase& row) -> const platform::TextLabel* {
        const platform::TextLabel* bound = (o.languages->*row.field).Get();
        for (const platform::TextLabel* label :
             row.where(o)->GetComponentsInChildren<platform::TextLabel>(true)) {
            if (label == bound) return label;
        }
        return nullptr;
    };
    game.Frames(kShowFrames);
    for (const TapLabelCase& row : rows) {
        const platform::TextLabel* label = shown(row);
        ASSERT_NE(label, nullptr) << row.texts << " is not bound to the label the player sees";
        EXPECT_EQ(label->Text(), game.Texts(row.texts)[0]) << row.texts << " before a language is chosen";
    }
    game.Tap(*o.languageButtons[2]);
    for (const TapLabelCase& row : rows) {
        EXPECT_EQ(shown(row)->Text(), game.Texts(row.texts)[2]) << row.texts;
        EXPECT_NE(game.Texts(row.texts)[2], game.Texts(row.texts)[0]) << row.texts << " is not translated";
    }
    EXPECT_EQ(FirstLabelText(*o.season.season->gameplayUIHintSun), game.Texts("TutorialSunTapText")[2])
        << "the hold game's hint does not come back over this game's";
}

struct TapSunCase {
    const char* play;
    int position;  // the switch position tapped as the game opens: 0 sun, 1 sun and cloud, 2 cloud; -1 none
    float water;   // the water bar kept at this level (0: only the pours that start the game)
    float resultAtLeast;  // the sun game's result
    float resultBelow;
};

class TapSunGame : public ::testing::TestWithParam<TapSunCase> {};

void PlaceInTheTapScene(GameHarness& game) {
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    game.Tap(*o.languageButtons[0]);
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
    ASSERT_TRUE(
        game.RunUntil([&] { return o.tapToPlaceText->ActiveSelf() && o.hitTest->movingEnabled; }, 1200));
    game.Frames(40);
    game.TapAt({540.0f, 1200.0f});
    ASSERT_TRUE(o.season.growButton->ActiveSelf());
}

// In the tap scene a finger on the screen holds a water drop 0.4 m in front of the phone while
// the sun game is shown, and adds a ripe cherry there in every touched frame while the reward
// screen is; neither does anything on the other screens.
TEST(GameScenario, InTheTapSceneTouchesHoldADropInTheSunGameAndAddCherriesOnTheRewardScreen) {
    GameHarness game(app::kTapGameScene);
    app::GameObjects& o = game.objects;
    app::SeasonObjects& s = o.season;
    PlaceInTheTapScene(game);
    ASSERT_NE(o.heldDrop, nullptr);
    const platform::Transform& camera = o.origin->camera->GetTransform();
    const auto inFront = [&] { return camera.Position() + camera.Forward() * 0.4f; };
    const auto expectAt = [](const platform::SceneObject& object, platform::Vector3 at, const char* what) {
        EXPECT_LT((object.GetTransform().Position() - at).Magnitude(), 1e-4f) << what;
    };
    const platform::Vector2 away{540.0f, 1600.0f};  // on no control
    game.finger.Press(away);
    game.Frames(5);
    game.finger.Release();
    game.Frames(1);
    EXPECT_FALSE(o.heldDrop->ActiveSelf()) << "no drop before the sun game";
    EXPECT_EQ(o.harvestCherries->GetTransform().Children().size(), 0u) << "no cherries before the reward";

    platform::Animator& sunUI = *s.season->gameplayUISun->GetComponent<platform::Animator>();
    sunUI.SetBool("show", true);  // as the sun game's intro does
    game.Frames(1);
    ASSERT_TRUE(o.heldDrop->ActiveSelf()) << "the sun game brings the drop";
    game.world.SetPhonePose({0.1f, 1.3f, 0.4f}, 20.0f, 45.0f);
    game.Frames(5);
    game.finger.Press(away);
    game.Frames(3);
    expectAt(*o.heldDrop, inFront(), "held in front of the phone");
    EXPECT_EQ(o.heldDrop->GetTransform().Rotation(), camera.Rotation());
    game.finger.Release();
    game.Frames(1);
    const platform::Vector3 left = o.heldDrop->GetTransform().Position();
    game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
    game.Frames(5);
    expectAt(*o.heldDrop, left, "without a finger it stays where it was left");
    sunUI.SetBool("show", false);
    game.Frames(1);
    EXPECT_FALSE(o.heldDrop->ActiveSelf()) << "it goes with the sun game";

    s.reward->Object().SetActive(true);
    game.Frames(2);
    ASSERT_TRUE(o.harvestCherries->ActiveSelf()) << "the reward screen brings the cherries";
    game.finger.Press(away);
    game.Frames(10);
    game.finger.Release();
    game.Frames(3);
    const auto& cherries = o.harvestCherries->GetTransform().Children();
    ASSERT_EQ(cherries.size(), 11u) << "one cherry per touched frame, the release's frame included";
    for (const platform::Transform* cherry : cherries) {
        expectAt(cherry->Object(), inFront(), "a cherry in front of the still phone");
        EXPECT_TRUE(cherry->Object().ActiveInHierarchy());
        EXPECT_NE(cherry->Object().GetComponent<platform::MeshRenderer>(), nullptr);
    }
    s.reward->Object().SetActive(false);
    game.Frames(1);
    game.finger.Press(away);
    game.Frames(3);
    game.finger.Release();
    game.Frames(1);
    EXPECT_EQ(o.harvestCherries->GetTransform().Children().size(), 11u)
        << "no cherries off the reward screen";
}

// Holds grow (once it takes presses) until the season stops for the game at `mark`.
void GrowInTheTapScene(GameHarness& game, float mark) {
    app::SeasonObjects& s = game.objects.season;
    ASSERT_TRUE(game.RunUntil(
        [&] { return s.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); }, 200));
    game.finger.Press(ScenarioHarness::CentreOf(*s.growButton));
    ASSERT_TRUE(game.RunUntil([&] { return s.season->lastFillAmount > mark; }, 40000));
    game.finger.Release();
    game.Frames(65);  // the game's button takes presses one second after it came
}

TEST_P(TapSunGame, TheSwitchAndTheWaterBarMakeTheScore) {
    const TapSunCase& row = GetParam();
    GameHarness game(app::kTapGameScene);
    app::GameObjects& o = game.objects;
    app::SeasonObjects& s = o.season;
    PlaceInTheTapScene(game);
    GrowInTheTapScene(game, 0.54f);
    // The rain game as before: hold the rain button while its gauge is below half.
    bool held = false;
    auto keepRain = [&] {
        const bool low = s.season->WaterImage->FillAmount() < 0.5f;
        if (low && !held) game.finger.Press(ScenarioHarness::CentreOf(*s.rainButton));
        if (!low && held) game.finger.Release();
        held = low;
    };
    ASSERT_TRUE(game.RunUntil(
        [&] {
            keepRain();
            return TimeController::rainTimerRunning;
        },
        600));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            keepRain();
            return !TimeController::rainTimerRunning;
        },
        40000));
    if (held) game.finger.Release();
    game.Frames(40);

    GrowInTheTapScene(game, 0.85f);
    ASSERT_NE(o.water, nullptr);
    const platform::UiImage& ring = *s.sunGame->temperatureFillImage;
    const platform::UiImage& bar = *o.water->waterFill;
    EXPECT_EQ(&*s.season->SunImage, &bar) << "the water bar starts the sun game";
    EXPECT_GT(ring.FillAmount(), 0.95f) << "the switch starts on sun";
    EXPECT_EQ(FirstLabelText(*s.season->gameplayUIHintSun).rfind("Set the switch to sun & cloud", 0), 0u)
        << "the hint is this game's, not the hold game's, after the language was chosen";
    // Holding the sun button pours once and does not fill the ring any more.
    const float ringBefore = ring.FillAmount();
    game.finger.Press(ScenarioHarness::CentreOf(*s.sunButton));
    game.Frames(30);
    // While held, drops fly from just in front of the camera over the button, pushed towards the
    // plant wherever it stands.
    const platform::ParticleSystem& drops = *o.waterDrops;
    EXPECT_TRUE(drops.IsPlaying());
    const platform::Vector3 overButton =
        platform::Camera::Main()->WorldToScreenPoint(drops.GetTransform().Position());
    const platform::Vector2 button = ScenarioHarness::CentreOf(*s.sunButton);
    EXPECT_NEAR(overButton.x, button.x, 1.0f);
    EXPECT_NEAR(overButton.y, button.y, 1.0f);
    EXPECT_NEAR(overButton.z, platform::Camera::Main()->nearClipPlane, 1e-3f);
    const platform::Vector3 plantAt = s.plant->Object().GetTransform().Position();
    EXPECT_TRUE(drops.forceOverLifetime.enabled);
    EXPECT_EQ(drops.forceOverLifetime.force.x, plantAt.x);
    EXPECT_EQ(drops.forceOverLifetime.force.z, plantAt.z);
    game.finger.Release();
    game.Frames(1);
    EXPECT_NEAR(bar.FillAmount(), 0.1f - 0.031f, 0.002f) << "one pour, drained every frame";
    EXPECT_FALSE(drops.IsPlaying()) << "the drops stop with the finger";
    EXPECT_LE(ring.FillAmount(), ringBefore + 1e-6f);
    if (row.position >= 0) game.Tap(*o.sunSwitch[row.position]);
    game.Frames(20 * 60);  // the ring eases over several seconds; the game waits for the water
    EXPECT_FALSE(TimeController::sunTimerRunning) << "a drained bar does not start the game";

    const float keep = row.water > 0.0f ? row.water : 0.5f;
    auto pour = [&] {
        if (bar.FillAmount() < keep - 0.05f) game.Tap(*s.sunButton);
    };
    ASSERT_TRUE(game.RunUntil(
        [&] {
            pour();
            return TimeController::sunTimerRunning;
        },
        600))
        << "the pours start the sun game, not a second rain game (rain timer "
        << TimeController::rainTimerRunning << ")";
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (row.water > 0.0f) pour();
            return !TimeController::sunTimerRunning;
        },
        40000));
    const float result = s.sunGame->GetResult();
    EXPECT_GE(result, row.resultAtLeast) << row.play;
    EXPECT_LT(result, row.resultBelow) << row.play;
    EXPECT_GT(s.rainGame->GetResult(), 0.95f) << "the rain game keeps its own score";
    game.Frames(2);
    EXPECT_TRUE(s.sunReward->Object().ActiveSelf()) << "the sun game's own reward follows it";
}

INSTANTIATE_TEST_SUITE_P(GameScenario, TapSunGame,
                         ::testing::Values(TapSunCase{"sun and cloud, water at half", 1, 0.5f, 0.9f, 1.01f},
                                           TapSunCase{"left on sun, water at half", -1, 0.5f, 0.35f, 0.6f},
                                           TapSunCase{"cloud, water at half", 2, 0.5f, 0.35f, 0.6f},
                                           TapSunCase{"sun and cloud, water left to drain", 1, 0.0f, 0.45f,
                                                      0.8f}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// Moderate tracking noise: a few millimetres of jitter, a slow drift of the session space and
// drop-outs of the planes and the marker, from a table of the noise's seeds. A table plane that
// drops out lets the preview's ray through to the floor (seeds 2 and 5 do so near the tap): the
// player taps when the preview stands on the table, and the plant then ends on it, wherever the
// drifted session space has put it.
struct NoisyCase {
    const char* scene;
    uint32_t seed;
    bool tableLostAtTheAutopilotsTap = false;  // the drop-out begins in the very frame of the tap
};

class NoisyGameScenario : public ::testing::TestWithParam<NoisyCase> {};

backends::arsim::Room NoisyRoom(uint32_t seed) {
    backends::arsim::Room room = GameAssetsOnce().room;
    room.noise = {.seed = seed,
                  .jitterMetres = 0.004f,
                  .jitterDegrees = 1.0f,
                  .driftMetresPerSecond = 0.01f,
                  .driftMaxMetres = 0.05f,
                  .planeLossesPerMinute = 4.0f,
                  .markerLossesPerMinute = 4.0f,
                  .lossSeconds = 0.5f};
    return room;
}

TEST_P(NoisyGameScenario, ThePlantEndsOnTheTable) {
    const backends::arsim::Room room = NoisyRoom(GetParam().seed);
    const bool inhouse = std::string(GetParam().scene) == app::kInhouseGameScene;
    GameHarness game(GetParam().scene, room);
    app::GameObjects& o = game.objects;
    game.Frames(kShowFrames);
    game.Tap(*o.languageButtons[2]);
    const platform::SceneObject& plant = o.season.plant->Object();
    auto standsOn = [&] { return app::SurfaceUnder(game.world, plant.GetTransform().Position()); };
    if (inhouse) {
        game.world.SetPhonePose({0.15f, 1.25f, 0.55f}, 0.0f, 55.0f);
        ASSERT_TRUE(game.RunUntil([&] { return plant.ActiveSelf(); }, 1200));
    } else {
        game.world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);
        ASSERT_TRUE(game.RunUntil([&] { return o.tapToPlaceText->ActiveSelf(); }, 1200));
        game.Frames(2);
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (standsOn() == "table") game.TapAt({540.0f, 1200.0f});
                return o.placeOnPlane->IsPlaced();
            },
            600));
    }
    game.Frames(60);
    const platform::Vector3 p = plant.GetTransform().Position();
    const platform::Vector3 offset = game.world.SessionOffset();
    EXPECT_EQ(standsOn(), "table") << "at " << p.x - offset.x << " " << p.y - offset.y << " "
                                   << p.z - offset.z;
    EXPECT_NEAR(p.y - offset.y, 0.75f, 0.02f) << "on the table top";
    EXPECT_TRUE(o.season.growButton->ActiveSelf());
}

// The autopilot plays the placement as a player would: it taps only when the preview stands on
// the table, and fails (saying where the plant stands) rather than grow it on the floor.
TEST_P(NoisyGameScenario, TheAutopilotPlacesThePlantOnTheTable) {
    GameHarness game(GetParam().scene, NoisyRoom(GetParam().seed));
    app::Autopilot pilot(game.engine, game.world, game.objects,
                         {.inhouse = std::string(GetParam().scene) == app::kInhouseGameScene,
                          .onlyPlace = true,
                          .progress = {}});
    const bool ran = pilot.Run();
    const platform::Vector3 p = game.objects.season.plant->Object().GetTransform().Position();
    if (GetParam().tableLostAtTheAutopilotsTap) {
        EXPECT_FALSE(ran);
        EXPECT_EQ(pilot.Failure(),
                  "the plant was placed on the floor, not on the table (its plane dropped out at the tap)");
        EXPECT_EQ(app::SurfaceUnder(game.world, p), "floor");
        return;
    }
    ASSERT_TRUE(ran) << pilot.Failure();
    EXPECT_EQ(app::SurfaceUnder(game.world, p), "table") << p.x << " " << p.y << " " << p.z;
}

std::vector<NoisyCase> NoisyCases() {
    std::vector<NoisyCase> cases;
    for (const char* scene : {app::kHomeGameScene, app::kInhouseGameScene}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 11u}) {
            cases.push_back({scene, seed, scene == app::kHomeGameScene && seed == 7});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoisyGameScenario, ::testing::ValuesIn(NoisyCases()), [](const auto& info) {
    return std::string(info.param.scene) + "Seed" + std::to_string(info.param.seed);
});

}  // namespace
}  // namespace scenario
