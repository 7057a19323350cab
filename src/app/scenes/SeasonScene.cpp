#include "app/scenes/SeasonScene.h"

#include <cstdlib>
#include <filesystem>

#include "app/scenes/PlantStudio.h"
#include "app/scenes/PlantTemplates.h"
#include "backends/render/SvgSprite.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationLoader.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/ui/Ui.h"
#include "shell/Shell.h"

namespace app {
namespace {

// ============================================================================================
// [SECTION] Building blocks
// ============================================================================================

using platform::SceneObject;
using platform::Transform;
using platform::Vector2;

// The plant's size on the table (the scene's uniform scale).
constexpr float kPlantScale = 0.6f;

// Everything one build needs at hand.
struct Builder {
    const SeasonAssets& assets;
    SeasonObjects& objects;
    Transform* canvas = nullptr;

    std::shared_ptr<platform::Sprite> Sprite(const char* stem) const { return assets.sprites.at(stem); }
    platform::Color Colour(platform::Color32 c) const { return c.ToColor(); }
};

// An element placed by its centre in reference pixels from its parent's bottom-left corner.
SceneObject* Element(const char* name, Transform& parent, Vector2 centre, Vector2 size) {
    SceneObject* object = platform::CreateObject(name, &parent);
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

platform::UiImage* Picture(SceneObject* object, const std::shared_ptr<platform::Sprite>& sprite,
                           bool touchable = false) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = touchable;
    return image;
}

platform::UiImage* Fill(SceneObject* object, const std::shared_ptr<platform::Sprite>& sprite,
                        platform::FillMethod method, int origin, float amount) {
    platform::UiImage* image = Picture(object, sprite);
    image->preserveAspect = false;
    image->type = platform::ImageType::Filled;
    image->fillMethod = method;
    image->fillOrigin = origin;
    image->SetFillAmount(amount);
    return image;
}

platform::TextLabel* Label(const Builder& b, SceneObject* object, std::string text, float size,
                           platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    auto* label = object->AddComponent<platform::TextLabel>();
    label->SetText(std::move(text));
    label->fontSize = size;
    label->alignment = alignment;
    label->SetColor(b.Colour(b.assets.season.text));
    label->raycastTarget = false;
    return label;
}

// A panel: canvas group (alpha 0 until its show clip), the panel animator, its background.
// Its components are added while it is inactive, so the animator binds its clips' events to
// all of them when it first becomes active.
SceneObject* PanelObject(const Builder& b, const char* name, Vector2 centre, Vector2 size,
                         const std::shared_ptr<const platform::AnimatorController>& controller) {
    SceneObject* panel = Element(name, *b.canvas, centre, size);
    panel->SetActive(false);
    panel->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
    panel->AddComponent<platform::Animator>(controller);
    return panel;
}

void Background(const Builder& b, SceneObject* panel, Vector2 size) {
    SceneObject* back = Element("Background", panel->GetTransform(), size * 0.5f, size);
    platform::UiImage* image = Picture(back, b.Sprite("panel"));
    image->preserveAspect = false;
    image->SetColor(b.Colour(b.assets.season.panel));
}

template <class T>
T* Panel(const Builder& b, const char* name, Vector2 centre, Vector2 size, const char* text, bool active) {
    SceneObject* panel = PanelObject(b, name, centre, size, b.assets.panel);
    Background(b, panel, size);
    if (text != nullptr) {
        Label(b, Element("Text", panel->GetTransform(), size * 0.5f, size - Vector2{80, 60}), text, 46);
    }
    T* component = panel->AddComponent<T>();
    panel->SetActive(active);
    return component;
}

// A group that fades in and out and stays active (the mini-game UI and hints).
SceneObject* Group(const Builder& b, const char* name) {
    SceneObject* group = Element(name, *b.canvas, {540, 1170}, {1080, 2340});
    group->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
    group->AddComponent<platform::Animator>(b.assets.group);
    return group;
}

std::shared_ptr<platform::Material> Look(const char* name, platform::Color colour) {
    auto material = std::make_shared<platform::Material>("Particles", name);
    material->SetColor("_Color", colour);
    return material;
}

platform::ParticleSystem* Particles(const char* name, Transform* parent, platform::Vector3 position,
                                    const std::shared_ptr<platform::Material>& material, bool playOnAwake) {
    SceneObject* object = platform::CreateObject(name, parent);
    object->GetTransform().SetPosition(position);
    auto* system = object->AddComponent<platform::ParticleSystem>();
    system->main.playOnAwake = playOnAwake;
    object->AddComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(material);
    return system;
}

// Three stars in a row, pale and tintable, each with the star animator.
void Stars(const Builder& b, Transform& parent, Vector2 centre, float size,
           platform::Ref<SceneObject>* refs[3]) {
    for (int i = 0; i < 3; ++i) {
        SceneObject* star =
            Element("Star", parent, centre + Vector2{(i - 1) * size * 1.15f, i == 1 ? size * 0.15f : 0.0f},
                    {size, size});
        Picture(star, b.Sprite("star-tintable"))->SetColor(b.Colour(b.assets.season.starUnearned));
        star->AddComponent<platform::Animator>(b.assets.star);
        *refs[i] = star;
    }
}

platform::Button* SmallButton(const Builder& b, Transform& parent, const char* name, const char* sprite,
                              Vector2 centre, platform::Component& target, const char* operation) {
    SceneObject* object = Element(name, parent, centre, {170, 170});
    Picture(object, b.Sprite(sprite), true);
    auto* button = object->AddComponent<platform::Button>();
    button->onClick.push_back(platform::Bind(target, operation));
    return button;
}

// ============================================================================================
// [SECTION] The scene
// ============================================================================================

struct World {
    platform::Light* sun = nullptr;
    platform::ParticleSystem* clouds = nullptr;
    platform::ParticleSystem* rain = nullptr;
    SceneObject* cloudsObject = nullptr;
};

World BuildWorld(Builder& b) {
    World world;
    Studio studio = MakeStudio();
    // The phone held over the table, looking down at the plant.
    studio.camera->fieldOfView = 60.0f;
    studio.camera->GetTransform().SetPosition({0.0f, 0.15f, 0.0f});
    studio.camera->GetTransform().LookAt({0.0f, -0.2f, 1.5f});
    studio.camera->nearClipPlane = 0.05f;
    world.sun = studio.sun;

    // The plant where the game puts it without AR: 1.5 m ahead, half a metre down.
    LoadedTreeConfig tree = b.assets.tree;
    tree.config = std::make_shared<Quarnwell::Orvanta::Data::TreeConfigData>(*b.assets.tree.config);
    PlantTemplates templates = BuildPlantTemplates(tree);
    SceneObject* plantObject = platform::CreateObject("CoffeePlant");
    plantObject->GetTransform().SetPosition(kSeasonTablePosition);
    plantObject->GetTransform().SetLocalScale({kPlantScale, kPlantScale, kPlantScale});
    b.objects.plant = plantObject->AddComponent<Quarnwell::Orvanta::CoffeePlant>();
    b.objects.plant->config = templates.config;

    // Clouds come with the rain game; the rain falls from them while the player waters.
    world.cloudsObject = platform::CreateObject("Clouds");
    world.clouds = Particles("CloudParticles", &world.cloudsObject->GetTransform(), {0.0f, 0.9f, 1.6f},
                             Look("cloud", {1.0f, 1.0f, 1.0f, 1.0f}), true);
    world.clouds->main.startSize = 0.5f;
    world.clouds->main.startSpeed = 0.02f;
    world.clouds->main.startLifetime = 8.0f;
    world.clouds->emission.rateOverTime = 3.0f;
    world.clouds->shape.shapeType = platform::ParticleShapeType::Box;
    world.clouds->shape.boxSize = {1.4f, 0.2f, 0.6f};
    world.rain =
        Particles("Rain", nullptr, {0.0f, 0.8f, 1.5f}, Look("rain", b.Colour(b.assets.season.gauge)), true);
    world.rain->main.startSize = 0.015f;
    world.rain->main.startSpeed = 0.0f;
    world.rain->main.gravityModifier = 0.2f;
    world.rain->main.startLifetime = 1.5f;
    world.rain->emission.rateOverTime = 120.0f;
    world.rain->shape.shapeType = platform::ParticleShapeType::Box;
    world.rain->shape.boxSize = {0.8f, 0.05f, 0.5f};
    world.cloudsObject->SetActive(false);
    return world;
}

void WireScoring(Builder& b, GameLogicController* game, bool rainOnly, const WeatherGameTuning& tuning,
                 platform::UiImage* gauge, platform::UiImage* indicator, SceneObject* arrows[2],
                 platform::TextLabel* grams, platform::TextLabel* cups) {
    SceneObject* object = &game->Object();
    game->isCounting = true;
    game->tree = b.objects.plant;
    game->rainOnly = rainOnly;
    game->sunOnly = !rainOnly;
    game->rainFillImage = gauge;
    game->temperatureFillImage = gauge;
    game->waterSweetSpotValue = tuning.sweetSpot;
    game->indicatorImage = indicator;
    platform::ParticleSystem* sparkles =
        Particles("GoodZoneSparkles", &object->GetTransform(), {0.0f, 0.0f, 1.4f},
                  Look("good zone", b.Colour(b.assets.season.leafGreen)), false);
    sparkles->main.startSize = 0.025f;
    sparkles->main.startSpeed = 0.15f;
    sparkles->main.startLifetime = 0.8f;
    sparkles->emission.rateOverTime = 25.0f;
    sparkles->shape.radius = 0.2f;
    game->indicatorParticles = sparkles;
    game->SweetspotArrowLeft = arrows[0];
    game->SweetspotArrowRight = arrows[1];
    game->resultGramm = grams;
    game->resultCoffeeCups = cups;
}

void BuildSeason(const SeasonAssets& assets, SeasonObjects& objects, bool inhouse) {
    objects = {};
    platform::Time::SetTargetFrameRate(assets.season.targetFrameRate);
    Builder b{assets, objects};
    const SeasonConfig& tuning = assets.season;
    World world = BuildWorld(b);

    // The app's services: the frame-rate target, the restart of an abandoned device after two
    // minutes without a single-finger touch, and the screenshot the share button takes.
    SceneObject* app = platform::CreateObject("App");
    app->AddComponent<SetTargetFramerate>()->m_TargetFrameRate = tuning.targetFrameRate;
    objects.idleWatcher = app->AddComponent<ActivityWatcher>();
    objects.screenshot = app->AddComponent<ScreenshotController>();

    SceneObject* root = platform::CreateObject("Canvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    b.canvas = &root->GetTransform();
    Transform& canvas = *b.canvas;

    // ---- The logic, in the order it runs each frame: the weather controls move the gauges,
    // the scoring reads them (the sun's before the rain's, so the rain-only one starts last and
    // is the plant's fruit-ratio provider), then the timeline grows with that frame's health.
    // Their references are filled as the scene grows.
    auto* rainControl = platform::CreateObject("RainControl")->AddComponent<weatherController>();
    auto* sunControl = platform::CreateObject("SunControl")->AddComponent<weatherController>();
    objects.sunGame = platform::CreateObject("SunScoring")->AddComponent<GameLogicController>();
    objects.rainGame = platform::CreateObject("RainScoring")->AddComponent<GameLogicController>();
    SceneObject* seasonObject = platform::CreateObject("Season");
    seasonObject->AddComponent<platform::Animator>(assets.indicator);
    TimeController& season = *seasonObject->AddComponent<TimeController>();
    objects.season = &season;
    season.tree = objects.plant;
    season.treeIsLowQuality = tuning.treeIsLowQuality;
    season.gameDurationTotal = tuning.gameDurationTotal;
    season.rainGameplayDuration = tuning.rain.duration;
    season.sunGamePlayDuration = tuning.sun.duration;
    season.Clouds = world.cloudsObject;

    // ---- Timeline: track, progress, month marker.
    {
        SceneObject* timeline = PanelObject(b, "Timeline", {540, 2170}, {1000, 220}, assets.panel);
        Picture(Element("Track", timeline->GetTransform(), {500, 60}, {1000, 60}), b.Sprite("timeline-track"))
            ->preserveAspect = false;
        SceneObject* progressObject = Element("Progress", timeline->GetTransform(), {500, 60}, {1000, 60});
        platform::UiImage* progress =
            Fill(progressObject, b.Sprite("timeline-fill"), platform::FillMethod::Horizontal, 0, 0.0f);
        SceneObject* marker = platform::CreateObject("MonthMarker", &progressObject->GetTransform());
        marker->AddComponent<platform::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.0f}, {0, 0},
                                                             {120, 120});
        Picture(marker, b.Sprite("timeline-month-marker"));
        // The pin's round face is 60 wide: "36." at 26 fits inside it, at 34 it ran over the rim.
        SceneObject* monthObject = Element("Month", marker->GetTransform(), {60, 66}, {60, 40});
        season.month_number = Label(b, monthObject, "1.", 26);
        auto* monthController = progressObject->AddComponent<currentMonthController>();
        monthController->elementToPlace = marker;
        monthController->isInhouse = inhouse;
        timeline->AddComponent<TimelineCanvasController>();
        timeline->SetActive(true);
        season.timeline = timeline;
        season.timelineProgressLine = progress;
    }

    // ---- The grow button with its indicator and particles.
    SceneObject* growButton = Element("GrowButton", canvas, {540, 300}, {300, 300});
    {
        growButton->AddComponent<platform::CanvasGroup>();
        SceneObject* halo = Element("GrowIndicator", growButton->GetTransform(), {150, 150}, {340, 340});
        Picture(halo, b.Sprite("countdown-ring-track"))->SetColor({1, 1, 1, 0.6f});
        halo->AddComponent<platform::Animator>(assets.indicator);
        Picture(growButton, b.Sprite("grow-button"), true);
        season.growButtonIndicator = halo;
        growButton->AddComponent<platform::Button>();
        auto* relay = growButton->AddComponent<platform::PointerEventRelay>();
        relay->onPointerDown.push_back(platform::Bind(season, "OnGrowButton", 2));
        relay->onPointerUp.push_back(platform::Bind(season, "EndGrow"));
        season.growButtonObj = growButton;
        season.FlowerImage = b.Sprite("grow-button-flower");
        season.CherryImageGreen = b.Sprite("grow-button-cherries-green");
        season.CherryImageRed = b.Sprite("grow-button-cherries-red");
        season.growButtonMaterial = Look("grow", b.Colour(tuning.leafGreen));
        season.rainButtonMaterial = Look("rain", b.Colour(tuning.gauge));
        season.sunButtonMaterial = Look("sun", b.Colour(tuning.sunGauge));
        season.flowerMaterial = Look("flower", {1.0f, 0.98f, 0.92f, 1.0f});
        season.cherryGreenMaterial = Look("cherry green", {0.45f, 0.65f, 0.25f, 1.0f});
        season.cherryRedMaterial = Look("cherry red", b.Colour(tuning.cherryRed));
        platform::ParticleSystem* sparkles =
            Particles("GrowParticles", nullptr, {0, 0, 0}, season.growButtonMaterial, false);
        sparkles->main.startSize = 0.002f;
        sparkles->main.startSpeed = 0.004f;
        sparkles->main.startLifetime = 0.8f;
        sparkles->emission.rateOverTime = 30.0f;
        sparkles->shape.radius = 0.004f;
        sparkles->Object().AddComponent<GamePlayParticleController>()->growButton = growButton;
        season.growParticleSystem = sparkles;
    }

    // ---- The rain game: button, water gauge with good zone and arrows, countdown, hint.
    SceneObject* rainUI = Group(b, "RainUI");
    SceneObject* rainHint = Group(b, "RainHint");
    SceneObject* sunUI = Group(b, "SunUI");
    SceneObject* sunHint = Group(b, "SunHint");
    platform::TextLabel* grams = nullptr;
    platform::TextLabel* cups = nullptr;
    struct GameParts {
        SceneObject* button = nullptr;
        weatherController* control = nullptr;
        platform::UiImage* gauge = nullptr;
        platform::UiImage* goodZone = nullptr;
        SceneObject* arrows[2] = {};
        CountdownController* countdown = nullptr;
    };
    auto buildButton = [&](const char* name, const char* sprite, GameParts& parts) {
        parts.button = Element(name, canvas, {540, 300}, {300, 300});
        SceneObject* halo = Element("ButtonIndicator", parts.button->GetTransform(), {150, 150}, {340, 340});
        Picture(halo, b.Sprite("countdown-ring-track"))->SetColor({1, 1, 1, 0.6f});
        halo->AddComponent<platform::Animator>(assets.indicator);
        Picture(parts.button, b.Sprite(sprite), true);
        parts.button->AddComponent<platform::PointerEventRelay>();
        return halo;
    };
    auto buildCountdown = [&](SceneObject* group, const char* name, Vector2 centre) {
        SceneObject* object = Element(name, group->GetTransform(), centre, {200, 200});
        Picture(Element("Track", object->GetTransform(), {100, 100}, {200, 200}),
                b.Sprite("countdown-ring-track"));
        auto* countdown = object->AddComponent<CountdownController>();
        countdown->mTimeIndicator =
            Fill(Element("Ring", object->GetTransform(), {100, 100}, {200, 200}),
                 b.Sprite("countdown-ring-fill"), platform::FillMethod::Radial360, 2, 1.0f);
        countdown->mTimeText =
            Label(b, Element("Seconds", object->GetTransform(), {100, 100}, {120, 80}), "", 60);
        return countdown;
    };
    auto buildArrows = [&](SceneObject* group, Vector2 left, Vector2 right, SceneObject* arrows[2]) {
        arrows[0] = Element("SweetspotArrowLeft", group->GetTransform(), left, {80, 80});
        Picture(arrows[0], b.Sprite("sweetspot-arrow-left"));
        arrows[0]->AddComponent<platform::Animator>(assets.arrow);
        arrows[1] = Element("SweetspotArrowRight", group->GetTransform(), right, {80, 80});
        Picture(arrows[1], b.Sprite("sweetspot-arrow-right"));
        arrows[1]->AddComponent<platform::Animator>(assets.arrow);
    };
    auto buildHint = [&](SceneObject* hint, const char* text) {
        SceneObject* card = Element("Card", hint->GetTransform(), {540, 760}, {900, 240});
        platform::UiImage* back = Picture(card, b.Sprite("panel"));
        back->preserveAspect = false;
        back->SetColor(b.Colour(tuning.panel));
        Label(b, Element("Text", card->GetTransform(), {520, 120}, {760, 200}), text, 44);
        Picture(Element("Hand", hint->GetTransform(), {600, 430}, {180, 180}), b.Sprite("hint-hand-hold"));
    };

    GameParts rain, sun;
    SceneObject* rainHalo = buildButton("RainButton", "rain-button", rain);
    SceneObject* sunHalo = buildButton("SunButton", "sun-button", sun);
    {
        Picture(Element("WaterTrack", rainUI->GetTransform(), {900, 700}, {120, 480}),
                b.Sprite("water-gauge-track"))
            ->preserveAspect = false;
        rain.gauge = Fill(Element("WaterFill", rainUI->GetTransform(), {900, 700}, {120, 480}),
                          b.Sprite("water-gauge-fill"), platform::FillMethod::Vertical, 0, 0.0f);
        // The good-zone picture is drawn with its band half way up: it moves to the sweet spot.
        const float sweetY = 700 - 240 + tuning.rain.sweetSpot * 480;
        rain.goodZone = Picture(Element("WaterGoodZone", rainUI->GetTransform(), {900, sweetY}, {120, 480}),
                                b.Sprite("water-gauge-good-zone"));
        rain.goodZone->preserveAspect = false;
        buildArrows(rainUI, {800, sweetY}, {1000, sweetY}, rain.arrows);
        rain.countdown = buildCountdown(rainUI, "RainCountdown", {160, 1900});
        buildHint(rainHint, "Hold the rain button until the water reaches the green band.");
    }
    {
        Picture(Element("SunTrack", sunUI->GetTransform(), {540, 300}, {470, 470}),
                b.Sprite("sun-gauge-track"));
        sun.gauge = Fill(Element("SunFill", sunUI->GetTransform(), {540, 300}, {470, 470}),
                         b.Sprite("sun-gauge-fill"), platform::FillMethod::Radial360, 2, 0.0f);
        // The ring fills clockwise from the top; its good-zone arc and the arrows are drawn for a
        // sweet spot at the bottom (0.5) and turn with the ring to where the sweet spot is.
        SceneObject* sweetSpot = Element("SunSweetSpot", sunUI->GetTransform(), {540, 300}, {470, 470});
        sweetSpot->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, (0.5f - tuning.sun.sweetSpot) * 360.0f});
        sun.goodZone = Picture(Element("SunGoodZone", sweetSpot->GetTransform(), {235, 235}, {470, 470}),
                               b.Sprite("sun-gauge-good-zone"));
        buildArrows(sweetSpot, {135, -25}, {335, -25}, sun.arrows);
        sun.countdown = buildCountdown(sunUI, "SunCountdown", {160, 1900});
        buildHint(sunHint, "Hold the sun button until the sunlight fills the ring to the green arc.");
    }

    // ---- Teasers and the start tutorial.
    const char* teaserTexts[5] = {
        "The sky is getting darker. Soon your plant will need <b>rain</b>.",
        "The first buds are forming along the branches.",
        "<b>Flowers!</b> White coffee blossoms smell of jasmine.",
        "The flowers turn into <b>green cherries</b>.",
        "The cherries are turning <color=#b2222aff><b>red</b></color>: harvest is near.",
    };
    platform::Ref<SceneObject>* teaserRefs[5] = {&season.teaser1, &season.teaser2, &season.teaser3,
                                                 &season.teaser4, &season.teaser5};
    const char* teaserNames[5] = {"Teaser1", "Teaser2", "Teaser3", "Teaser4", "Teaser5"};
    for (int i = 0; i < 5; ++i) {
        *teaserRefs[i] =
            &Panel<TeaserController>(b, teaserNames[i], {540, 1750}, {920, 300}, teaserTexts[i], false)
                 ->Object();
    }
    season.tutorialStart =
        &Panel<TutorialStartController>(b, "TutorialStart", {540, 700}, {920, 260},
                                        "Press and hold the button to grow your coffee plant.", true)
             ->Object();

    // ---- Mini rewards.
    auto buildMini = [&](const char* name, const char* title) {
        SceneObject* panel = PanelObject(b, name, {540, 1300}, {820, 460}, assets.panel);
        Background(b, panel, {820, 460});
        Label(b, Element("Title", panel->GetTransform(), {410, 380}, {700, 80}), title, 54);
        auto* mini = panel->AddComponent<MiniRewardController>();
        panel->AddComponent<AppearDisappearController>();
        platform::Ref<SceneObject>* refs[3] = {&mini->star1, &mini->star2, &mini->star3};
        Stars(b, panel->GetTransform(), {410, 190}, 170, refs);
        mini->SuccessColor = b.Colour(tuning.success);
        return mini;
    };
    objects.rainReward = buildMini("MiniRewardRain", "<b>Well watered!</b>");
    objects.sunReward = buildMini("MiniRewardSun", "<b>Sunshine!</b>");
    season.miniReward = &objects.rainReward->Object();
    season.miniReward2 = &objects.sunReward->Object();

    // ---- The final reward screen and the explore back button.
    {
        SceneObject* panel = PanelObject(b, "RewardScreen", {540, 1250}, {960, 1200}, assets.panel);
        Background(b, panel, {960, 1200});
        Transform& p = panel->GetTransform();
        Picture(Element("Badge", p, {480, 1030}, {230, 230}), b.Sprite("reward-badge"));
        Label(b, Element("Title", p, {480, 860}, {860, 90}), "<b>Your harvest</b>", 64);
        auto* reward = panel->AddComponent<RewardController>();
        platform::Ref<SceneObject>* refs[3] = {&reward->star1, &reward->star2, &reward->star3};
        Stars(b, p, {480, 680}, 190, refs);
        Picture(Element("Bag", p, {250, 470}, {150, 150}), b.Sprite("coffee-bag"));
        grams = Label(b, Element("Grams", p, {250, 340}, {300, 90}), "0", 72);
        Label(b, Element("GramsUnit", p, {250, 270}, {300, 60}), "grams", 40);
        Picture(Element("Cup", p, {710, 470}, {150, 150}), b.Sprite("coffee-cup"));
        cups = Label(b, Element("Cups", p, {710, 340}, {300, 90}), "0", 72);
        Label(b, Element("CupsUnit", p, {710, 270}, {300, 60}), "cups", 40);
        objects.exploreButton =
            &SmallButton(b, p, "ExploreButton", "button-explore", {250, 120}, season, "enableExploreMode")
                 ->Object();
        objects.shareButton = &SmallButton(b, p, "ShareButton", "button-share", {480, 120},
                                           *objects.screenshot, "TakeScreenshot")
                                   ->Object();
        objects.restartButton =
            &SmallButton(b, p, "RestartButton", "button-restart", {710, 120}, season, "ResetApp")->Object();
        reward->resultGramm = grams;
        reward->resultCoffeeCups = cups;
        reward->growButton = growButton;
        reward->timeline = season.timeline.Get();
        reward->SuccessColor = b.Colour(tuning.success);
        objects.reward = reward;
        season.rewardScreen = panel;

        SceneObject* back = PanelObject(b, "ExploreBack", {130, 2000}, {200, 200}, assets.panel);
        objects.backButton = &SmallButton(b, back->GetTransform(), "BackButton", "button-back", {100, 100},
                                          season, "disableExploreMode")
                                  ->Object();
        back->AddComponent<AppearDisappearController>();
        season.exploreBackButton = back;
    }

    // ---- The weather controls and the scoring, wired to the UI.
    auto buildControl = [&](weatherController* control, const char* type, GameParts& parts, SceneObject* halo,
                            const WeatherGameTuning& game, platform::ParticleSystem* held) {
        control->type = type;
        control->indicatorFill2D = parts.gauge;
        control->mainLight = world.sun;
        control->clouds = world.clouds;
        control->rain = world.rain;
        control->rainButton = parts.button;
        control->rainButtonIndicator = halo;
        control->rainParticleSystem = held;
        control->rainIncreaseValue = game.increasePerFrame;
        control->rainDecreaseValue = game.decreasePerFrame;
        auto* relay = parts.button->GetComponent<platform::PointerEventRelay>();
        relay->onPointerDown.push_back(platform::Bind(*control, "onRainPressed"));
        relay->onPointerUp.push_back(platform::Bind(*control, "onRainReleased"));
        parts.control = control;
    };
    // The rain is heard while the rain button is held: the looping sound starts and stops with it.
    auto* rainSound = rain.button->AddComponent<ClickSound>();
    rainSound->sound = assets.rainSound;
    {
        auto* relay = rain.button->GetComponent<platform::PointerEventRelay>();
        relay->onPointerDown.push_back(platform::Bind(*rainSound, "PlaySound"));
        relay->onPointerUp.push_back(platform::Bind(*rainSound, "StopSound"));
    }
    platform::ParticleSystem* drops =
        Particles("RainDrops", nullptr, {0.0f, 0.7f, 1.5f}, Look("drops", b.Colour(tuning.gauge)), false);
    drops->main.startSize = 0.015f;
    drops->main.gravityModifier = 0.3f;
    drops->main.startSpeed = 0.0f;
    drops->main.startLifetime = 1.2f;
    drops->emission.rateOverTime = 80.0f;
    drops->shape.shapeType = platform::ParticleShapeType::Box;
    drops->shape.boxSize = {0.7f, 0.05f, 0.4f};
    platform::ParticleSystem* rays =
        Particles("SunRays", nullptr, {0.0f, 0.8f, 1.7f}, Look("rays", b.Colour(tuning.sunGauge)), false);
    rays->main.startSize = 0.03f;
    rays->main.startSpeed = 0.1f;
    rays->main.startLifetime = 1.5f;
    rays->shape.radius = 0.3f;
    buildControl(rainControl, "rain", rain, rainHalo, tuning.rain, drops);
    buildControl(sunControl, "sun", sun, sunHalo, tuning.sun, rays);
    objects.rainControl = rain.control;
    objects.sunControl = sun.control;

    WireScoring(b, objects.sunGame, false, tuning.sun, sun.gauge, sun.goodZone, sun.arrows, nullptr, nullptr);
    WireScoring(b, objects.rainGame, true, tuning.rain, rain.gauge, rain.goodZone, rain.arrows, grams, cups);
    rain.control->gameLogicController = objects.rainGame;
    sun.control->gameLogicController = objects.sunGame;
    objects.reward->Rain = objects.rainGame;
    objects.reward->Sun = objects.sunGame;
    objects.rainReward->RainSunResult = objects.rainGame;
    objects.sunReward->RainSunResult = objects.sunGame;

    season.gameLogicControllerRain = objects.rainGame;
    season.gameLogicControllerSun = objects.sunGame;
    season.countDownControllerRain = rain.countdown;
    season.countDownControllerSun = sun.countdown;
    season.gameplayUIRain = rainUI;
    season.gameplayUISun = sunUI;
    season.gameplayUIHintRain = rainHint;
    season.gameplayUIHintSun = sunHint;
    season.rainButton = rain.button;
    season.sunButton = sun.button;
    season.WaterImage = rain.gauge;
    season.SunImage = sun.gauge;
    objects.growButton = growButton;
    objects.rainButton = rain.button;
    objects.sunButton = sun.button;
}

}  // namespace

std::string DefaultAssetsFolder() {
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR);
}

SeasonAssets LoadSeasonAssets(const std::string& assetsFolder) {
    SeasonAssets assets;
    assets.season = LoadSeasonFile(assetsFolder + "/season.json");
    assets.tree = LoadTreeConfig(assetsFolder + "/tree.json");
    const std::string sprites = assetsFolder + "/ui/season";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sprites, ec)) {
        if (entry.path().extension() != ".svg") continue;
        std::string error;
        auto sprite = backends::render::LoadSvgSprite(entry.path().string(), error);
        if (!sprite) throw ConfigError(error);
        assets.sprites[entry.path().stem().string()] = sprite;
    }
    if (ec) throw ConfigError(sprites + ": cannot read the season's sprites (" + ec.message() + ")");
    // Every sprite the scene puts on screen: a missing one is named here, before any frame.
    static constexpr const char* kNeeded[] = {"panel",
                                              "star-tintable",
                                              "timeline-track",
                                              "timeline-fill",
                                              "timeline-month-marker",
                                              "countdown-ring-track",
                                              "countdown-ring-fill",
                                              "grow-button",
                                              "grow-button-flower",
                                              "grow-button-cherries-green",
                                              "grow-button-cherries-red",
                                              "rain-button",
                                              "sun-button",
                                              "sweetspot-arrow-left",
                                              "sweetspot-arrow-right",
                                              "hint-hand-hold",
                                              "water-gauge-track",
                                              "water-gauge-fill",
                                              "water-gauge-good-zone",
                                              "sun-gauge-track",
                                              "sun-gauge-fill",
                                              "sun-gauge-good-zone",
                                              "reward-badge",
                                              "coffee-bag",
                                              "coffee-cup",
                                              "button-explore",
                                              "button-share",
                                              "button-restart",
                                              "button-back",
                                              "button-scene",
                                              "button-scan-marker",
                                              "button-return"};
    for (const char* needed : kNeeded) {
        if (!assets.sprites.count(needed)) {
            throw ConfigError(sprites + "/" + needed + ".svg: missing; expected the season's sprite \"" +
                              needed + "\"");
        }
    }
    const std::string anim = assetsFolder + "/anim/";
    try {
        assets.panel = platform::LoadAnimatorController(anim + "season_panel.controller.json");
        assets.group = platform::LoadAnimatorController(anim + "season_group.controller.json");
        assets.indicator = platform::LoadAnimatorController(anim + "indicator.controller.json");
        assets.arrow = platform::LoadAnimatorController(anim + "arrow.controller.json");
        assets.star = platform::LoadAnimatorController(anim + "star.controller.json");
    } catch (const platform::AnimationDataError& error) {
        throw ConfigError(error.what());
    }
    std::string error;
    assets.rainSound = platform::LoadWavFile(assetsFolder + "/audio/rain_loop.wav", error);
    if (!assets.rainSound) throw ConfigError(error);
    return assets;
}

void BuildSeasonScene(const SeasonAssets& assets, SeasonObjects& objects, bool inhouse) {
    BuildSeason(assets, objects, inhouse);
}

void RegisterSeasonScene(const SeasonAssets& assets, SeasonObjects& objects) {
    platform::Scenes::Register(
        "Season", [&assets, &objects] { BuildSeason(assets, objects, assets.season.isInhouse); });
}

}  // namespace app
