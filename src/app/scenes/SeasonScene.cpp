/*
 * Builds the season scene in code: the plant in its studio, the weather particles, the canvas with
 * its buttons, gauges and reward panels, and the controllers that run them. BuildSeason runs the
 * build steps in a fixed order, and they hand results on through SeasonParts, which lasts only for
 * the build, and SeasonObjects, which the caller keeps. The controllers are made early, and the
 * wiring steps at the end connect them to parts that did not exist yet. A step moved forward can
 * therefore meet a null pointer, and moving object creation also changes the order in which the
 * controllers run.
 */
#include "app/scenes/SeasonScene.h"

#include "app/scenes/PlantStudio.h"
#include "app/scenes/PlantTemplates.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/anim/AnimatedProperty.h"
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
    // Both members are references, so the assets and the objects must outlive the build. A const
    // Builder can still write through `objects`, because constness does not reach past the
    // reference.
    const SeasonAssets& assets;
    SeasonObjects& objects;
    // Null until BuildCanvas runs. Group, PanelObject and the button builders dereference it
    // unchecked, so they have to come after that step.
    Transform* canvas = nullptr;

    std::shared_ptr<platform::Sprite> Sprite(const char* stem) const { return assets.Sprite(stem); }
    platform::Color Colour(platform::Color32 c) const { return c.ToColor(); }
};

// An element placed by its centre in reference pixels from its parent's bottom-left corner.
SceneObject* Element(const char* name, Transform& parent, Vector2 centre, Vector2 size) {
    // Both anchors sit on the parent's bottom-left corner, so coordinates start at the direct
    // parent and not at the canvas. A ring at {150, 150} inside a 300 by 300 button is centred on
    // it wherever the button stands.
    SceneObject* object = platform::CreateObject(name, &parent);
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

// Pictures ignore touches unless asked, so rings, tracks and hint art do not take presses meant
// for a button. The aspect ratio is kept by default; callers that stretch art to their rectangle
// switch it off on the returned image.
platform::UiImage* Picture(SceneObject* object, const std::shared_ptr<platform::Sprite>& sprite,
                           bool touchable = false) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = touchable;
    return image;
}

// A gauge picture whose visible share is the fill amount, from 0 to 1. It undoes Picture's aspect
// setting so that the fill spans the whole rectangle. The meaning of `origin` depends on the
// method: the vertical water gauge uses 0 to fill from the bottom, the rings use 2 to start at the
// top.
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

// Labels take the season's text colour and ignore touches, so text lying over a button does not
// block it.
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
    // Returned inactive and without a background. The caller adds its components first and then
    // either activates the panel, as BuildTimeline does, or leaves that to the running season, as
    // with the rewards.
    return panel;
}

// `size` must be the panel's own size: the picture is centred at half of it, which makes it cover
// the panel exactly.
void Background(const Builder& b, SceneObject* panel, Vector2 size) {
    SceneObject* back = Element("Background", panel->GetTransform(), size * 0.5f, size);
    platform::UiImage* image = Picture(back, b.Sprite("panel"));
    image->preserveAspect = false;
    image->SetColor(b.Colour(b.assets.season.panel));
}

// Builds a complete text panel around a controller of type T: panel object, background, optional
// text, then the controller. A null `text` leaves the label out.
template <class T>
T* Panel(const Builder& b, const char* name, Vector2 centre, Vector2 size, const char* text, bool active) {
    SceneObject* panel = PanelObject(b, name, centre, size, b.assets.panel);
    Background(b, panel, size);
    if (text != nullptr) {
        // Leaves a margin of 40 at the left and right and 30 at the top and bottom: a 920 by 300
        // teaser gets an 840 by 240 text box.
        Label(b, Element("Text", panel->GetTransform(), size * 0.5f, size - Vector2{80, 60}), text, 46);
    }
    T* component = panel->AddComponent<T>();
    // Has to follow AddComponent<T>, since the animator binds its clip events on first activation
    // and would miss a controller added later.
    panel->SetActive(active);
    return component;
}

// A group that fades in and out and stays active (the mini-game UI and hints).
SceneObject* Group(const Builder& b, const char* name) {
    // The group covers the full 1080 by 2340 reference area with its corner at the canvas corner,
    // so its children use the same coordinates as elements placed directly on the canvas. Alpha 0
    // hides it until its animator fades it in.
    SceneObject* group = Element(name, *b.canvas, {540, 1170}, {1080, 2340});
    group->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
    group->AddComponent<platform::Animator>(b.assets.group);
    return group;
}

// Makes a new material on each call, so recolouring one particle look leaves the others alone.
std::shared_ptr<platform::Material> Look(const char* name, platform::Color colour) {
    auto material = std::make_shared<platform::Material>("Particles", name);
    material->SetColor("_Color", colour);
    return material;
}

// A null parent puts the system at the root of the scene, where switching another object off does
// not affect it. With `playOnAwake` false the system waits until a controller plays it.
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
    // `refs` points at the reward controller's own star fields, which are filled in place from
    // left to right. Neighbours stand 1.15 sizes apart and the middle star is raised by 0.15: at
    // size 170 around x 410 the centres are 214.5, 410 and 605.5, with the middle one 25.5 higher.
    for (int i = 0; i < 3; ++i) {
        SceneObject* star =
            Element("Star", parent, centre + Vector2{(i - 1) * size * 1.15f, i == 1 ? size * 0.15f : 0.0f},
                    {size, size});
        Picture(star, b.Sprite("star-tintable"))->SetColor(b.Colour(b.assets.season.starUnearned));
        star->AddComponent<platform::Animator>(b.assets.star);
        *refs[i] = star;
    }
}

// The operation is bound by its name as a string, so renaming the method on the target class means
// changing the string at the call as well.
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
    // These pointers only refer to objects in the scene and do not own them. The clouds appear
    // twice because the season gets the whole object, while the weather controls get the particle
    // system inside it.
    platform::Light* sun = nullptr;
    platform::ParticleSystem* clouds = nullptr;
    platform::ParticleSystem* rain = nullptr;
    SceneObject* cloudsObject = nullptr;
};

// Must run first: it stores the plant in `b.objects`, from where BuildLogic and WireScoring hand
// it to the controllers, and it returns the light and particles that WireControl needs.
World BuildWorld(Builder& b) {
    World world;
    Studio studio = MakeStudio();
    // The phone held over the table, looking down at the plant.
    studio.camera->fieldOfView = 60.0f;
    // From 0.15 up, the camera aims at a point 0.2 below zero and 1.5 ahead. That is a drop of
    // 0.35 over 1.5, so it looks down by about 13 degrees.
    studio.camera->GetTransform().SetPosition({0.0f, 0.15f, 0.0f});
    studio.camera->GetTransform().LookAt({0.0f, -0.2f, 1.5f});
    studio.camera->nearClipPlane = 0.05f;
    world.sun = studio.sun;

    // The plant where the game puts it without AR: 1.5 m ahead, half a metre down.
    LoadedTreeConfig tree = b.assets.tree;
    // Copying LoadedTreeConfig alone would still share the config behind its pointer. This gives
    // the scene its own TreeConfigData, so that a change to its fields does not reach the loaded
    // assets, which are used again when the scene is rebuilt.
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
    // Three particles a second, each living eight seconds, settle at about 24 in the air.
    world.clouds->emission.rateOverTime = 3.0f;
    world.clouds->shape.shapeType = platform::ParticleShapeType::Box;
    world.clouds->shape.boxSize = {1.4f, 0.2f, 0.6f};
    // The rain is not a child of the clouds object, so deactivating that object below leaves this
    // system active. Its box is centred at 0.8, the lower edge of the cloud box (0.9 minus half of
    // 0.2), and is narrower, 0.8 against 1.4, so drops start under the cloud and not beside it.
    world.rain =
        Particles("Rain", nullptr, {0.0f, 0.8f, 1.5f}, Look("rain", b.Colour(b.assets.season.gauge)), true);
    world.rain->main.startSize = 0.015f;
    // With no start speed, gravity alone moves the drops. At 120 a second and 1.5 seconds of life
    // about 180 are alive at once.
    world.rain->main.startSpeed = 0.0f;
    world.rain->main.gravityModifier = 0.2f;
    world.rain->main.startLifetime = 1.5f;
    world.rain->emission.rateOverTime = 120.0f;
    world.rain->shape.shapeType = platform::ParticleShapeType::Box;
    world.rain->shape.boxSize = {0.8f, 0.05f, 0.5f};
    // Switched off only once everything is set up. The cloud system plays on awake, so it starts
    // when the season activates this object.
    world.cloudsObject->SetActive(false);
    return world;
}

// Sets up one scoring controller for either game. The same class serves both, so the sun game also
// fills fields that are named after water or rain. The label pointers may be null.
void WireScoring(Builder& b, GameLogicController* game, bool rainOnly, const WeatherGameTuning& tuning,
                 platform::UiImage* gauge, platform::UiImage* indicator, SceneObject* arrows[2],
                 platform::TextLabel* grams, platform::TextLabel* cups) {
    SceneObject* object = &game->Object();
    game->isCounting = true;
    game->tree = b.objects.plant;
    // Exactly one of the two flags is set, which is what makes this controller score the rain or
    // the sun.
    game->rainOnly = rainOnly;
    game->sunOnly = !rainOnly;
    // Both fill fields get this game's own gauge. It is also the image that the weather control
    // moves, so the fill amount is the value the control and the scoring share.
    game->rainFillImage = gauge;
    game->temperatureFillImage = gauge;
    // The same fraction places the good-zone picture in BuildRainGauge and BuildSunGauge. Taking
    // both from the tuning keeps the band the player sees in step with the one that is scored.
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
    // Only the rain game is given the harvest labels; the sun game gets null for both.
    game->resultGramm = grams;
    game->resultCoffeeCups = cups;
}

// What the season's parts hand on to the parts built after them.
struct GameParts {
    // One mini-game's parts, filled in stages: BuildGameButton sets the button and halo, the gauge
    // builder sets the gauge, good zone, arrows and countdown, and WireControl sets the control
    // last.
    SceneObject* button = nullptr;
    SceneObject* halo = nullptr;
    weatherController* control = nullptr;
    platform::UiImage* gauge = nullptr;
    platform::UiImage* goodZone = nullptr;
    SceneObject* arrows[2] = {};
    CountdownController* countdown = nullptr;
};

// Lives on BuildSeason's stack, so nothing in the running scene may keep a pointer to it. The
// objects it points at belong to the scene and stay.
struct SeasonParts {
    World world;
    TimeController* season = nullptr;
    // Made by BuildLogic, long before there is a button or gauge to connect. WireControl later
    // copies the same pointers into `rain.control` and `sun.control`.
    weatherController* rainControl = nullptr;
    weatherController* sunControl = nullptr;
    SceneObject* growButton = nullptr;
    SceneObject* rainUI = nullptr;
    SceneObject* rainHint = nullptr;
    SceneObject* sunUI = nullptr;
    SceneObject* sunHint = nullptr;
    platform::TextLabel* grams = nullptr;
    platform::TextLabel* cups = nullptr;
    GameParts rain, sun;
};

// The app's services: the frame-rate target, the restart of an abandoned device after two
// minutes without a single-finger touch, and the screenshot the share button takes.
void BuildAppServices(Builder& b) {
    SceneObject* app = platform::CreateObject("App");
    app->AddComponent<SetTargetFramerate>()->m_TargetFrameRate = b.assets.season.targetFrameRate;
    b.objects.idleWatcher = app->AddComponent<ActivityWatcher>();
    // Has to exist before BuildRewardButtons, which dereferences it to bind the share button.
    b.objects.screenshot = app->AddComponent<ScreenshotController>();
}

// Sets `b.canvas`, the parent of the panels, groups and large buttons that follow.
void BuildCanvas(Builder& b) {
    SceneObject* root = platform::CreateObject("Canvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    b.canvas = &root->GetTransform();
}

// The logic, in the order it runs each frame: the weather controls move the gauges, the
// scoring reads them (the sun's before the rain's, so the rain-only one starts last and is the
// plant's fruit-ratio provider), then the timeline grows with that frame's health. Their
// references are filled as the scene grows.
void BuildLogic(Builder& b, SeasonParts& parts) {
    const SeasonConfig& tuning = b.assets.season;
    // Creation order matters from here to the Season object: swapping two of these lines changes
    // which controller sees the current frame's gauge values and which still sees the last
    // frame's.
    parts.rainControl = platform::CreateObject("RainControl")->AddComponent<weatherController>();
    parts.sunControl = platform::CreateObject("SunControl")->AddComponent<weatherController>();
    b.objects.sunGame = platform::CreateObject("SunScoring")->AddComponent<GameLogicController>();
    b.objects.rainGame = platform::CreateObject("RainScoring")->AddComponent<GameLogicController>();
    SceneObject* seasonObject = platform::CreateObject("Season");
    seasonObject->AddComponent<platform::Animator>(b.assets.indicator);
    TimeController& season = *seasonObject->AddComponent<TimeController>();
    b.objects.season = &season;
    // The plant was made by BuildWorld. The season and both scoring controllers point at this one
    // plant.
    season.tree = b.objects.plant;
    season.treeIsLowQuality = tuning.treeIsLowQuality;
    season.gameDurationTotal = tuning.gameDurationTotal;
    season.rainGameplayDuration = tuning.rain.duration;
    season.sunGamePlayDuration = tuning.sun.duration;
    // The whole object and not its particle system, so the season can switch the clouds on when
    // the rain game comes.
    season.Clouds = parts.world.cloudsObject;
    parts.season = &season;
}

// The timeline: track, progress, month marker.
void BuildTimeline(Builder& b, TimeController& season, bool inhouse) {
    // The timeline gets no Background, so only its track, progress bar and marker are drawn.
    SceneObject* timeline = PanelObject(b, "Timeline", {540, 2170}, {1000, 220}, b.assets.panel);
    Picture(Element("Track", timeline->GetTransform(), {500, 60}, {1000, 60}), b.Sprite("timeline-track"))
        ->preserveAspect = false;
    SceneObject* progressObject = Element("Progress", timeline->GetTransform(), {500, 60}, {1000, 60});
    platform::UiImage* progress =
        Fill(progressObject, b.Sprite("timeline-fill"), platform::FillMethod::Horizontal, 0, 0.0f);
    SceneObject* marker = platform::CreateObject("MonthMarker", &progressObject->GetTransform());
    // Anchored to the progress bar's top-left corner with the pivot at the marker's own bottom
    // centre, so the pin stands on the bar. The bar spans 30 to 90 in height and the marker is 120
    // high, so its top is at 210, inside the panel's 220.
    marker->AddComponent<platform::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.0f}, {0, 0}, {120, 120});
    Picture(marker, b.Sprite("timeline-month-marker"));
    // The pin's round face is 60 wide: "36." at 26 fits inside it, at 34 it ran over the rim.
    SceneObject* monthObject = Element("Month", marker->GetTransform(), {60, 66}, {60, 40});
    season.month_number = Label(b, monthObject, "1.", 26);
    auto* monthController = progressObject->AddComponent<currentMonthController>();
    monthController->elementToPlace = marker;
    monthController->isInhouse = inhouse;
    timeline->AddComponent<TimelineCanvasController>();
    // Activated after its controller and children are in place, as PanelObject requires. Unlike
    // the reward panels, the timeline is active from the start.
    timeline->SetActive(true);
    season.timeline = timeline;
    season.timelineProgressLine = progress;
}

// The grow button's looks for each stage of the plant, and the particles of its press.
void GrowButtonLooks(Builder& b, TimeController& season, SceneObject* growButton) {
    // The sprites and materials are stored on the season so that it can change the button's look
    // and its particles while running. The system below begins with the grow material.
    const SeasonConfig& tuning = b.assets.season;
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
    // The system sits at the scene root and not under the button, so its controller needs the
    // button passed in.
    sparkles->Object().AddComponent<GamePlayParticleController>()->growButton = growButton;
    season.growParticleSystem = sparkles;
}

// The grow button with its indicator and particles.
SceneObject* BuildGrowButton(Builder& b, TimeController& season) {
    // The rain and sun buttons use the same centre and size, so the three take turns in one place
    // on the screen.
    SceneObject* growButton = Element("GrowButton", *b.canvas, {540, 300}, {300, 300});
    growButton->AddComponent<platform::CanvasGroup>();
    SceneObject* halo = Element("GrowIndicator", growButton->GetTransform(), {150, 150}, {340, 340});
    // The ring is 340 wide around a 300 button, so it shows 20 beyond each edge. It is not
    // touchable, so its rim does not count as a press.
    Picture(halo, b.Sprite("countdown-ring-track"))->SetColor({1, 1, 1, 0.6f});
    halo->AddComponent<platform::Animator>(b.assets.indicator);
    Picture(growButton, b.Sprite("grow-button"), true);
    season.growButtonIndicator = halo;
    growButton->AddComponent<platform::Button>();
    auto* relay = growButton->AddComponent<platform::PointerEventRelay>();
    // Growing depends on holding, so press and release are bound separately through the relay
    // instead of the button's click. Both handlers are found by name, and the 2 is passed to
    // OnGrowButton as its argument.
    relay->onPointerDown.push_back(platform::Bind(season, "OnGrowButton", 2));
    relay->onPointerUp.push_back(platform::Bind(season, "EndGrow"));
    season.growButtonObj = growButton;
    GrowButtonLooks(b, season, growButton);
    return growButton;
}

// A mini-game's button (where the grow button is) with its indicator ring.
void BuildGameButton(Builder& b, const char* name, const char* sprite, GameParts& parts) {
    parts.button = Element(name, *b.canvas, {540, 300}, {300, 300});
    SceneObject* halo = Element("ButtonIndicator", parts.button->GetTransform(), {150, 150}, {340, 340});
    Picture(halo, b.Sprite("countdown-ring-track"))->SetColor({1, 1, 1, 0.6f});
    halo->AddComponent<platform::Animator>(b.assets.indicator);
    Picture(parts.button, b.Sprite(sprite), true);
    // Added without handlers. WireControl and AddRainSound fetch this relay later and append
    // theirs, so it must exist before BuildWeatherControls runs.
    parts.button->AddComponent<platform::PointerEventRelay>();
    parts.halo = halo;
}

// Builds a track, a ring that starts full at 1.0 and an empty seconds label. The controller gets
// the ring and the label to update; WireSeason passes it on to the season.
CountdownController* BuildCountdown(Builder& b, SceneObject* group, const char* name, Vector2 centre) {
    SceneObject* object = Element(name, group->GetTransform(), centre, {200, 200});
    Picture(Element("Track", object->GetTransform(), {100, 100}, {200, 200}),
            b.Sprite("countdown-ring-track"));
    auto* countdown = object->AddComponent<CountdownController>();
    countdown->mTimeIndicator =
        Fill(Element("Ring", object->GetTransform(), {100, 100}, {200, 200}), b.Sprite("countdown-ring-fill"),
             platform::FillMethod::Radial360, 2, 1.0f);
    countdown->mTimeText =
        Label(b, Element("Seconds", object->GetTransform(), {100, 100}, {120, 80}), "", 60);
    return countdown;
}

// Writes into the caller's array, left arrow first. WireScoring relies on that order when it
// assigns index 0 to the left and index 1 to the right.
void BuildArrows(Builder& b, SceneObject* group, Vector2 left, Vector2 right, SceneObject* arrows[2]) {
    arrows[0] = Element("SweetspotArrowLeft", group->GetTransform(), left, {80, 80});
    Picture(arrows[0], b.Sprite("sweetspot-arrow-left"));
    arrows[0]->AddComponent<platform::Animator>(b.assets.arrow);
    arrows[1] = Element("SweetspotArrowRight", group->GetTransform(), right, {80, 80});
    Picture(arrows[1], b.Sprite("sweetspot-arrow-right"));
    arrows[1]->AddComponent<platform::Animator>(b.assets.arrow);
}

void BuildHint(Builder& b, SceneObject* hint, const char* text) {
    // The hand covers 510 to 690 across and 340 to 520 up, so it overlaps the upper right of the
    // button at {540, 300}. Neither the pictures nor the text take touches, so the press the hint
    // asks for is not caught by them.
    SceneObject* card = Element("Card", hint->GetTransform(), {540, 760}, {900, 240});
    platform::UiImage* back = Picture(card, b.Sprite("panel"));
    back->preserveAspect = false;
    back->SetColor(b.Colour(b.assets.season.panel));
    Label(b, Element("Text", card->GetTransform(), {520, 120}, {760, 200}), text, 44);
    Picture(Element("Hand", hint->GetTransform(), {600, 430}, {180, 180}), b.Sprite("hint-hand-hold"));
}

// The rain game's UI: water gauge with good zone and arrows, countdown, hint.
void BuildRainGauge(Builder& b, SeasonParts& parts) {
    SceneObject* rainUI = parts.rainUI;
    GameParts& rain = parts.rain;
    Picture(Element("WaterTrack", rainUI->GetTransform(), {900, 700}, {120, 480}),
            b.Sprite("water-gauge-track"))
        ->preserveAspect = false;
    rain.gauge = Fill(Element("WaterFill", rainUI->GetTransform(), {900, 700}, {120, 480}),
                      b.Sprite("water-gauge-fill"), platform::FillMethod::Vertical, 0, 0.0f);
    // The good-zone picture is drawn with its band half way up: it moves to the sweet spot.
    const float sweetY = 700 - 240 + b.assets.season.rain.sweetSpot * 480;
    // The gauge runs from 460 (700 minus half of 480) to 940. A sweet spot of 0.75 gives 460 + 360
    // = 820, and the picture's centre moves there; at 0.5 it lies exactly over the track. It is
    // stretched like the track so that its band keeps the gauge's scale.
    rain.goodZone = Picture(Element("WaterGoodZone", rainUI->GetTransform(), {900, sweetY}, {120, 480}),
                            b.Sprite("water-gauge-good-zone"));
    rain.goodZone->preserveAspect = false;
    // The arrows sit 100 to each side of the gauge's centre at 900. With half widths of 40 and 60
    // they just touch its edges.
    BuildArrows(b, rainUI, {800, sweetY}, {1000, sweetY}, rain.arrows);
    rain.countdown = BuildCountdown(b, rainUI, "RainCountdown", {160, 1900});
    BuildHint(b, parts.rainHint, "Hold the rain button until the water reaches the green band.");
}

// The sun game's UI: the ring gauge with its good-zone arc and arrows, countdown, hint.
void BuildSunGauge(Builder& b, SeasonParts& parts) {
    SceneObject* sunUI = parts.sunUI;
    GameParts& sun = parts.sun;
    Picture(Element("SunTrack", sunUI->GetTransform(), {540, 300}, {470, 470}), b.Sprite("sun-gauge-track"));
    // The ring is 470 wide on the centre of the 300 sun button, so it runs around the button and
    // fills while that is held.
    sun.gauge = Fill(Element("SunFill", sunUI->GetTransform(), {540, 300}, {470, 470}),
                     b.Sprite("sun-gauge-fill"), platform::FillMethod::Radial360, 2, 0.0f);
    // The ring fills clockwise from the top; its good-zone arc and the arrows are drawn for a
    // sweet spot at the bottom (0.5) and turn with the ring to where the sweet spot is.
    SceneObject* sweetSpot = Element("SunSweetSpot", sunUI->GetTransform(), {540, 300}, {470, 470});
    // A positive angle turns counterclockwise, so a later sweet spot needs a negative one. For
    // 0.75 this is (0.5 - 0.75) * 360 = -90 degrees, which carries the arc from the bottom a
    // quarter turn clockwise to the left, where a ring three quarters full ends.
    sweetSpot->GetTransform().SetLocalEulerAngles(
        {0.0f, 0.0f, (0.5f - b.assets.season.sun.sweetSpot) * 360.0f});
    sun.goodZone = Picture(Element("SunGoodZone", sweetSpot->GetTransform(), {235, 235}, {470, 470}),
                           b.Sprite("sun-gauge-good-zone"));
    // These are children of the turned element, so they rotate with the arc. Its centre is {235,
    // 235}: the arrows lie 100 to each side of it and 260 below, just outside the ring's radius of
    // 235.
    BuildArrows(b, sweetSpot, {135, -25}, {335, -25}, sun.arrows);
    sun.countdown = BuildCountdown(b, sunUI, "SunCountdown", {160, 1900});
    BuildHint(b, parts.sunHint, "Hold the sun button until the sunlight fills the ring to the green arc.");
}

// The two mini-games: their groups, buttons, gauges, countdowns and hints.
void BuildWeatherGames(Builder& b, SeasonParts& parts) {
    // The groups come first because the gauge, countdown and hint builders attach their elements
    // to them. The buttons are placed on the canvas itself, so fading a group does not fade its
    // button.
    parts.rainUI = Group(b, "RainUI");
    parts.rainHint = Group(b, "RainHint");
    parts.sunUI = Group(b, "SunUI");
    parts.sunHint = Group(b, "SunHint");
    BuildGameButton(b, "RainButton", "rain-button", parts.rain);
    BuildGameButton(b, "SunButton", "sun-button", parts.sun);
    BuildRainGauge(b, parts);
    BuildSunGauge(b, parts);
}

// Teasers 1 to 5 and the start tutorial.
void BuildTeasers(Builder& b, TimeController& season) {
    const char* teaserTexts[5] = {
        "The sky is getting darker. Soon your plant will need <b>rain</b>.",
        "The first buds are forming along the branches.",
        "<b>Flowers!</b> White coffee blossoms smell of jasmine.",
        "The flowers turn into <b>green cherries</b>.",
        "The cherries are turning <color=#b2222aff><b>red</b></color>: harvest is near.",
    };
    // Pointers to the season's five separate fields, so that one loop can fill them. The texts,
    // names and fields are matched by index and have to stay in the same order.
    platform::Ref<SceneObject>* teaserRefs[5] = {&season.teaser1, &season.teaser2, &season.teaser3,
                                                 &season.teaser4, &season.teaser5};
    const char* teaserNames[5] = {"Teaser1", "Teaser2", "Teaser3", "Teaser4", "Teaser5"};
    for (int i = 0; i < 5; ++i) {
        *teaserRefs[i] =
            &Panel<TeaserController>(b, teaserNames[i], {540, 1750}, {920, 300}, teaserTexts[i], false)
                 ->Object();
    }
    // The only text panel that is built active, so the tutorial is there when the season begins.
    season.tutorialStart =
        &Panel<TutorialStartController>(b, "TutorialStart", {540, 700}, {920, 260},
                                        "Press and hold the button to grow your coffee plant.", true)
             ->Object();
}

// Builds one game's small reward panel and leaves it inactive. The result it shows is connected
// later, in WireGames, since its `RainSunResult` is not set here.
MiniRewardController* BuildMiniReward(Builder& b, const char* name, const char* title) {
    SceneObject* panel = PanelObject(b, name, {540, 1300}, {820, 460}, b.assets.panel);
    Background(b, panel, {820, 460});
    Label(b, Element("Title", panel->GetTransform(), {410, 380}, {700, 80}), title, 54);
    auto* mini = panel->AddComponent<MiniRewardController>();
    panel->AddComponent<AppearDisappearController>();
    platform::Ref<SceneObject>* refs[3] = {&mini->star1, &mini->star2, &mini->star3};
    Stars(b, panel->GetTransform(), {410, 190}, 170, refs);
    mini->SuccessColor = b.Colour(b.assets.season.success);
    return mini;
}

void BuildMiniRewards(Builder& b, TimeController& season) {
    b.objects.rainReward = BuildMiniReward(b, "MiniRewardRain", "<b>Well watered!</b>");
    b.objects.sunReward = BuildMiniReward(b, "MiniRewardSun", "<b>Sunshine!</b>");
    // The season gets the panel objects to show, while `b.objects` keeps the controllers, which
    // WireGames needs.
    season.miniReward = &b.objects.rainReward->Object();
    season.miniReward2 = &b.objects.sunReward->Object();
}

// The reward screen's buttons: explore, share, restart.
void BuildRewardButtons(Builder& b, Transform& p, TimeController& season) {
    // Centres 230 apart with buttons 170 wide leave gaps of 60, and the middle one lies on the 960
    // wide panel's centre line at 480.
    b.objects.exploreButton =
        &SmallButton(b, p, "ExploreButton", "button-explore", {250, 120}, season, "enableExploreMode")
             ->Object();
    b.objects.shareButton =
        &SmallButton(b, p, "ShareButton", "button-share", {480, 120}, *b.objects.screenshot, "TakeScreenshot")
             ->Object();
    b.objects.restartButton =
        &SmallButton(b, p, "RestartButton", "button-restart", {710, 120}, season, "ResetApp")->Object();
}

// The final reward screen: badge, stars, grams and cups, its buttons.
void BuildRewardScreen(Builder& b, SeasonParts& parts) {
    // Runs after BuildTimeline and BuildGrowButton, because it copies the season's timeline and
    // the grow button into the reward controller. Earlier, both would still be null.
    TimeController& season = *parts.season;
    SceneObject* panel = PanelObject(b, "RewardScreen", {540, 1250}, {960, 1200}, b.assets.panel);
    Background(b, panel, {960, 1200});
    Transform& p = panel->GetTransform();
    Picture(Element("Badge", p, {480, 1030}, {230, 230}), b.Sprite("reward-badge"));
    Label(b, Element("Title", p, {480, 860}, {860, 90}), "<b>Your harvest</b>", 64);
    auto* reward = panel->AddComponent<RewardController>();
    platform::Ref<SceneObject>* refs[3] = {&reward->star1, &reward->star2, &reward->star3};
    // The figures stand a little lower than the stars, leaving a band at 520..600 for the
    // verdict on the harvest that the game scenes put there.
    Stars(b, p, {480, 700}, 190, refs);
    Picture(Element("Bag", p, {250, 435}, {140, 140}), b.Sprite("coffee-bag"));
    // Kept in `parts` as well, because the rain scoring gets the same two labels as this screen's
    // controller.
    parts.grams = Label(b, Element("Grams", p, {250, 310}, {300, 90}), "0", 72);
    Label(b, Element("GramsUnit", p, {250, 245}, {300, 60}), "grams", 40);
    Picture(Element("Cup", p, {710, 435}, {140, 140}), b.Sprite("coffee-cup"));
    parts.cups = Label(b, Element("Cups", p, {710, 310}, {300, 90}), "0", 72);
    Label(b, Element("CupsUnit", p, {710, 245}, {300, 60}), "cups", 40);
    BuildRewardButtons(b, p, season);
    reward->resultGramm = parts.grams;
    reward->resultCoffeeCups = parts.cups;
    reward->growButton = parts.growButton;
    reward->timeline = season.timeline.Get();
    reward->SuccessColor = b.Colour(b.assets.season.success);
    b.objects.reward = reward;
    season.rewardScreen = panel;
}

// The explore mode's back button.
void BuildExploreBack(Builder& b, TimeController& season) {
    // A panel without a background that holds just the button. It stays inactive here, and the
    // season gets it as its way out of explore mode.
    SceneObject* back = PanelObject(b, "ExploreBack", {130, 2000}, {200, 200}, b.assets.panel);
    b.objects.backButton = &SmallButton(b, back->GetTransform(), "BackButton", "button-back", {100, 100},
                                        season, "disableExploreMode")
                                ->Object();
    back->AddComponent<AppearDisappearController>();
    season.exploreBackButton = back;
}

// A weather control wired to its game's UI, the world's sun, clouds and rain, and the
// particles shown while its button is held.
void WireControl(const World& world, weatherController* control, const char* type, GameParts& parts,
                 const WeatherGameTuning& game, platform::ParticleSystem* held) {
    // The control's fields are named after rain, but each control gets its own game's button, halo
    // and held particles. The light, clouds and falling rain are shared by both controls.
    control->type = type;
    control->indicatorFill2D = parts.gauge;
    control->mainLight = world.sun;
    control->clouds = world.clouds;
    control->rain = world.rain;
    control->rainButton = parts.button;
    control->rainButtonIndicator = parts.halo;
    control->rainParticleSystem = held;
    // The tuning gives these steps per frame, not per second, so how fast the gauge moves depends
    // on the frame rate.
    control->rainIncreaseValue = game.increasePerFrame;
    control->rainDecreaseValue = game.decreasePerFrame;
    // The handlers are appended, so those already on the relay stay. GetComponent's result is used
    // unchecked: the button must come from BuildGameButton.
    auto* relay = parts.button->GetComponent<platform::PointerEventRelay>();
    relay->onPointerDown.push_back(platform::Bind(*control, "onRainPressed"));
    relay->onPointerUp.push_back(platform::Bind(*control, "onRainReleased"));
    parts.control = control;
}

// The rain is heard while the rain button is held: the looping sound starts and stops with it.
void AddRainSound(Builder& b, SceneObject* rainButton) {
    // Uses the relay that the rain control also listens to. Releasing the button must reach
    // StopSound, or the looping sound would go on.
    auto* rainSound = rainButton->AddComponent<ClickSound>();
    rainSound->sound = b.assets.rainSound;
    auto* relay = rainButton->GetComponent<platform::PointerEventRelay>();
    relay->onPointerDown.push_back(platform::Bind(*rainSound, "PlaySound"));
    relay->onPointerUp.push_back(platform::Bind(*rainSound, "StopSound"));
}

// The weather controls wired to the UI, with the drops and rays shown while a button is held.
void BuildWeatherControls(Builder& b, SeasonParts& parts) {
    const SeasonConfig& tuning = b.assets.season;
    // Called before WireControl, so on the rain button the sound handlers stand in the relay's
    // lists ahead of the control's.
    AddRainSound(b, parts.rain.button);
    platform::ParticleSystem* drops =
        Particles("RainDrops", nullptr, {0.0f, 0.7f, 1.5f}, Look("drops", b.Colour(tuning.gauge)), false);
    drops->main.startSize = 0.015f;
    drops->main.gravityModifier = 0.3f;
    drops->main.startSpeed = 0.0f;
    drops->main.startLifetime = 1.2f;
    // 80 drops a second for 1.2 seconds make about 96 at once. They come on top of the world's own
    // rain and are handed over as the particles of the held button.
    drops->emission.rateOverTime = 80.0f;
    drops->shape.shapeType = platform::ParticleShapeType::Box;
    drops->shape.boxSize = {0.7f, 0.05f, 0.4f};
    platform::ParticleSystem* rays =
        Particles("SunRays", nullptr, {0.0f, 0.8f, 1.7f}, Look("rays", b.Colour(tuning.sunGauge)), false);
    rays->main.startSize = 0.03f;
    rays->main.startSpeed = 0.1f;
    rays->main.startLifetime = 1.5f;
    rays->shape.radius = 0.3f;
    WireControl(parts.world, parts.rainControl, "rain", parts.rain, tuning.rain, drops);
    WireControl(parts.world, parts.sunControl, "sun", parts.sun, tuning.sun, rays);
    // `parts.rain.control` is null until WireControl has run, so these copies must follow the two
    // calls above.
    b.objects.rainControl = parts.rain.control;
    b.objects.sunControl = parts.sun.control;
}

// The scoring wired to the gauges, the controls and the rewards.
void WireGames(Builder& b, SeasonParts& parts) {
    // Needs the gauges, the reward labels and the wired controls, so it can only run after all of
    // those steps. `objects.reward` and both mini rewards are dereferenced here as well.
    SeasonObjects& objects = b.objects;
    const SeasonConfig& tuning = b.assets.season;
    GameParts& rain = parts.rain;
    GameParts& sun = parts.sun;
    WireScoring(b, objects.sunGame, false, tuning.sun, sun.gauge, sun.goodZone, sun.arrows, nullptr, nullptr);
    WireScoring(b, objects.rainGame, true, tuning.rain, rain.gauge, rain.goodZone, rain.arrows, parts.grams,
                parts.cups);
    // Connects the other direction: each control learns which scoring belongs to it. Crossing the
    // two would tie a button to the other game's result.
    rain.control->gameLogicController = objects.rainGame;
    sun.control->gameLogicController = objects.sunGame;
    // The final reward gets both games, while each mini reward gets only the one it reports on.
    objects.reward->Rain = objects.rainGame;
    objects.reward->Sun = objects.sunGame;
    objects.rainReward->RainSunResult = objects.rainGame;
    objects.sunReward->RainSunResult = objects.sunGame;
}

// The season's timeline told what each part of the games is.
void WireSeason(Builder& b, SeasonParts& parts) {
    // The last step, since it reads what the earlier ones left in `parts` and `b.objects`. Until
    // it has run, the season has no mini-games to start.
    TimeController& season = *parts.season;
    season.gameLogicControllerRain = b.objects.rainGame;
    season.gameLogicControllerSun = b.objects.sunGame;
    season.countDownControllerRain = parts.rain.countdown;
    season.countDownControllerSun = parts.sun.countdown;
    season.gameplayUIRain = parts.rainUI;
    season.gameplayUISun = parts.sunUI;
    season.gameplayUIHintRain = parts.rainHint;
    season.gameplayUIHintSun = parts.sunHint;
    season.rainButton = parts.rain.button;
    season.sunButton = parts.sun.button;
    // The same images that the weather controls fill and the scoring reads, so a change the season
    // makes to them is seen by both.
    season.WaterImage = parts.rain.gauge;
    season.SunImage = parts.sun.gauge;
    b.objects.growButton = parts.growButton;
    b.objects.rainButton = parts.rain.button;
    b.objects.sunButton = parts.sun.button;
}

// The whole season, part by part in the order the objects are made (which is the order their
// call-ins run in).
void BuildSeason(const SeasonAssets& assets, SeasonObjects& objects, bool inhouse) {
    // Clears the pointers left from an earlier build, so that none to that scene's objects remain.
    // Anything the caller stored in `objects` beforehand is lost too.
    objects = {};
    // Applied at once; the component made in BuildAppServices gets the same value from the config.
    platform::Time::SetTargetFrameRate(assets.season.targetFrameRate);
    Builder b{assets, objects};
    SeasonParts parts;
    parts.world = BuildWorld(b);
    BuildAppServices(b);
    BuildCanvas(b);
    BuildLogic(b, parts);
    BuildTimeline(b, *parts.season, inhouse);
    parts.growButton = BuildGrowButton(b, *parts.season);
    BuildWeatherGames(b, parts);
    BuildTeasers(b, *parts.season);
    BuildMiniRewards(b, *parts.season);
    BuildRewardScreen(b, parts);
    BuildExploreBack(b, *parts.season);
    BuildWeatherControls(b, parts);
    WireGames(b, parts);
    WireSeason(b, parts);
}

}  // namespace

// Builds the scene right away, with the caller choosing `inhouse` instead of the config. It does
// not go through the scene registry.
void BuildSeasonScene(const SeasonAssets& assets, SeasonObjects& objects, bool inhouse) {
    BuildSeason(assets, objects, inhouse);
}

// The lambda holds both arguments by reference and runs when the registry builds the scene, so
// they must live as long as the registration. It reads `isInhouse` at that time, and each build
// refills the same `objects`.
void RegisterSeasonScene(const SeasonAssets& assets, SeasonObjects& objects) {
    platform::Scenes::Register(
        kSeasonScene, [&assets, &objects] { BuildSeason(assets, objects, assets.season.isInhouse); });
}

}  // namespace app
