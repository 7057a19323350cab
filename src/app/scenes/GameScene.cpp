#include "app/scenes/GameScene.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/data/ConfigError.h"
#include "app/data/InputRecording.h"
#include "app/scenes/GameBindings.h"
#include "app/scenes/ProceduralMeshes.h"
#include "backends/arsim/RoomLoader.h"
#include "placement/DownloadMarkerController.h"
#include "placement/MoveDeviceController.h"
#include "placement/StickToObject.h"
#include "placement/TapAddsObject.h"
#include "placement/TapMovesObject.h"
#include "placement/Terrain.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/math/Transcendental.h"
#include "platform/ui/Ui.h"
#include "season/HarvestVerdict.h"
#include "season/Season.h"
#include "shell/Shell.h"

namespace app {
namespace {

using platform::SceneObject;
using platform::Transform;
using platform::Vector2;

// ============================================================================================
// [SECTION] Building blocks of the onboarding canvas
// ============================================================================================

struct Builder {
    const GameAssets& assets;
    GameObjects& objects;
    Transform* canvas = nullptr;
    platform::Color text() const { return assets.season->season.text.ToColor(); }
    platform::Color panel() const { return assets.season->season.panel.ToColor(); }
};

SceneObject* Element(const char* name, Transform& parent, Vector2 centre, Vector2 size) {
    SceneObject* object = platform::CreateObject(name, &parent);
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

platform::TextLabel* Label(const Builder& b, SceneObject* object, float size) {
    auto* label = object->AddComponent<platform::TextLabel>();
    label->fontSize = size;
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->SetColor(b.text());
    label->raycastTarget = false;
    return label;
}

platform::UiImage* Backing(const Builder& b, SceneObject* object, bool touchable) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->sprite = b.assets.season->sprites.at("panel");
    image->preserveAspect = false;
    image->raycastTarget = touchable;
    image->SetColor(b.panel());
    return image;
}

// A panel of the show/hide protocol, built inactive (see PanelObject in the season scene).
SceneObject* PanelObject(const Builder& b, const char* name, Vector2 centre, Vector2 size) {
    SceneObject* panel = Element(name, *b.canvas, centre, size);
    panel->SetActive(false);
    panel->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
    panel->AddComponent<platform::Animator>(b.assets.season->panel);
    Backing(b, Element("Background", panel->GetTransform(), size * 0.5f, size), false);
    return panel;
}

// A touchable button with a caption; its text comes from the languages.
platform::Button* TextButton(const Builder& b, Transform& parent, const char* name, Vector2 centre,
                             Vector2 size, platform::TextLabel** caption = nullptr) {
    SceneObject* object = Element(name, parent, centre, size);
    Backing(b, object, true)->SetColor(b.assets.season->season.success.ToColor());
    auto* button = object->AddComponent<platform::Button>();
    platform::TextLabel* label = Label(b, Element("Caption", object->GetTransform(), size * 0.5f, size), 44);
    if (caption) *caption = label;
    return button;
}

// A button with our own icon at its left and a localised caption beside it (the caption's text
// comes from the languages).
platform::Button* IconButton(const Builder& b, Transform& parent, const char* name, const char* icon,
                             Vector2 centre, Vector2 size, platform::TextLabel** caption) {
    platform::Button* button = TextButton(b, parent, name, centre, size, caption);
    const float side = size.y - 20.0f;
    SceneObject* picture =
        Element("Icon", button->GetTransform(), {10.0f + side * 0.5f, size.y * 0.5f}, {side, side});
    auto* image = picture->AddComponent<platform::UiImage>();
    image->sprite = b.assets.season->sprites.at(icon);
    image->raycastTarget = false;
    auto* rect = (*caption)->Object().GetComponent<platform::RectTransform>();
    rect->SetAnchoredPosition({(side + 20.0f + size.x) * 0.5f, size.y * 0.5f});
    rect->SetSizeDelta({size.x - side - 30.0f, size.y});
    (*caption)->fontSize = 40;
    return button;
}

// The label on the object named `name` below `root` (the season's own labels).
platform::TextLabel* SeasonLabel(const SceneObject& root, const std::string& name) {
    for (platform::TextLabel* label : root.GetComponentsInChildren<platform::TextLabel>(true)) {
        if (label->Object().Name() == name) return label;
    }
    throw std::logic_error("game scene: the season's " + root.Name() + " has no label \"" + name + "\"");
}
platform::TextLabel* FirstLabel(const SceneObject& root) {
    auto* label = root.GetComponentInChildren<platform::TextLabel>(true);
    if (!label) throw std::logic_error("game scene: the season's " + root.Name() + " has no label");
    return label;
}

// ============================================================================================
// [SECTION] The scene
// ============================================================================================

// The placement indicator: a flat ring on the plane, 12 cm across, its normal up.
std::shared_ptr<platform::Mesh> IndicatorRing() {
    constexpr int kSegments = 48;
    constexpr float kOuter = 0.06f, kInner = 0.048f, kLift = 0.002f;  // metres
    std::vector<platform::Vector3> vertices, normals;
    std::vector<uint32_t> triangles;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float c = platform::Cos(a), s = platform::Sin(a);
        vertices.push_back({kOuter * c, kLift, kOuter * s});
        vertices.push_back({kInner * c, kLift, kInner * s});
        normals.push_back({0.0f, 1.0f, 0.0f});
        normals.push_back({0.0f, 1.0f, 0.0f});
        const uint32_t o = static_cast<uint32_t>(2 * i), n = static_cast<uint32_t>(2 * ((i + 1) % kSegments));
        triangles.insert(triangles.end(), {o, n, o + 1, o + 1, n, n + 1});
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetName("placement-indicator");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

struct ARLayer {
    SceneObject* origin = nullptr;
    platform::PlaneDetectionSwitch* planeSwitch = nullptr;
    platform::ARCameraManager* cameraManager = nullptr;
    SceneObject* indicator = nullptr;
};

// The session and the origin with its services; the AR camera takes over as main camera.
ARLayer BuildAR(Builder& b) {
    GameObjects& o = b.objects;
    ARLayer ar;
    platform::CreateObject("AR Session")->AddComponent<platform::ARSession>();
    ar.origin = platform::CreateObject("AR Session Origin");
    ar.origin->SetActive(false);  // until the placement components are wired
    o.origin = ar.origin->AddComponent<platform::ARSessionOrigin>();
    o.planes = ar.origin->AddComponent<platform::ARPlaneManager>();
    ar.origin->AddComponent<platform::ARRaycastManager>();
    o.images = ar.origin->AddComponent<platform::ARTrackedImageManager>();
    const backends::arsim::RoomMarker& marker = b.assets.room.marker;
    o.images->SetReferenceLibrary({{.name = marker.name, .size = marker.size, .picture = marker.picture}});
    ar.planeSwitch = ar.origin->AddComponent<platform::PlaneDetectionSwitch>();
    // Both kinds of tracking start off: the language choice and the scan-marker panel start them.
    o.planes->SetEnabled(false);
    o.images->SetEnabled(false);

    for (platform::Camera* camera : platform::Cameras()) camera->isMainCamera = false;
    SceneObject* cameraObject = platform::CreateObject("AR Camera", &ar.origin->GetTransform());
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.05f;
    ar.cameraManager = cameraObject->AddComponent<platform::ARCameraManager>();
    o.origin->camera = camera;
    ar.indicator = platform::CreateObject("PlacementIndicator");
    auto* ring = ar.indicator->AddComponent<platform::MeshRenderer>();
    ring->SetSharedMesh(IndicatorRing());
    ring->SetSharedMaterial(std::make_shared<platform::Material>("flower", "placement-indicator"));
    return ar;
}

// What the game's parts hand on to the parts built after them.
struct OnboardingParts {
    ARLayer ar;
    bool inhouse = false;
    SceneObject* plant = nullptr;
    SceneObject* ground = nullptr;
    SceneObject* forceField = nullptr;
    PlaceOnPlane* place = nullptr;
    SceneObject* moveDevice = nullptr;
    SceneObject* tapToPlace = nullptr;
    platform::TextLabel* moveDeviceLabel = nullptr;
    platform::TextLabel* tapToPlaceLabel = nullptr;
    SceneObject* scanPanel = nullptr;
    platform::TextLabel* scanText = nullptr;
    platform::TextLabel* scanTutorial = nullptr;
    platform::TextLabel* noMarker = nullptr;
    platform::TextLabel* downloadCaption = nullptr;
    platform::TextLabel* scanMarkerCaption = nullptr;  // beside the scan-marker button's icon
    platform::TextLabel* returnCaption = nullptr;      // beside the return button's icon
    SceneObject* uiObject = nullptr;
    SceneObject* tapTutorial = nullptr;  // the tap scene's tutorial panel
    SceneObject* verdict = nullptr;
    SceneObject* verdicts[3] = {};
    LanguageController* languages = nullptr;
    SceneObject* languagePanel = nullptr;
};

void BuildOnboardingCanvas(Builder& b, OnboardingParts& parts) {
    SceneObject* root = platform::CreateObject("OnboardingCanvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    b.canvas = &root->GetTransform();
    parts.plant = &b.objects.season.plant->Object();
    parts.plant->AddComponent<platform::PlaneShadow>();  // so it sits on the table rather than floats
    parts.ground = platform::CreateObject("Ground");
    parts.forceField = platform::CreateObject("ParticleForceField");
}

// Placement on the session origin.
void BuildPlacement(Builder& b, OnboardingParts& parts) {
    auto* place = parts.ar.origin->AddComponent<PlaceOnPlane>();
    place->SetPlacedTemplate(parts.plant);
    place->arPlanePointer = parts.ar.indicator;
    place->Rain = b.objects.rain;
    place->Clouds = b.objects.clouds;
    place->Ground = parts.ground;
    place->ParticleForceField = parts.forceField;
    place->UniformScale = parts.plant->GetTransform().LocalScale().x;
    b.objects.placeOnPlane = place;
    parts.place = place;
}

// The hints: move the device, then tap to place; the scan-marker button beside them.
void BuildHints(Builder& b, OnboardingParts& parts) {
    GameObjects& objects = b.objects;
    objects.scanMarkerButton = &IconButton(b, *b.canvas, "ScanMarkerButton", "button-scan-marker", {540, 420},
                                           {620, 130}, &parts.scanMarkerCaption)
                                    ->Object();
    objects.scanMarkerButton->SetActive(false);
    SceneObject* moveDevice = Element("MoveDevice", *b.canvas, {540, 1900}, {960, 220});
    moveDevice->SetActive(false);
    moveDevice->AddComponent<MoveDeviceController>()->scan_marker_button = objects.scanMarkerButton;
    objects.moveDevice = moveDevice;
    objects.moveDeviceText = Element("MoveDeviceText", moveDevice->GetTransform(), {480, 110}, {920, 200});
    parts.moveDeviceLabel = Label(b, objects.moveDeviceText, 48);
    parts.tapToPlace = Element("TapToPlace", moveDevice->GetTransform(), {480, 110}, {920, 200});
    objects.tapToPlaceText =
        Element("TapToPlaceText", parts.tapToPlace->GetTransform(), {460, 100}, {920, 200});
    parts.tapToPlaceLabel = Label(b, objects.tapToPlaceText, 48);
    objects.tapToPlaceText->SetActive(false);
    parts.moveDevice = moveDevice;
}

// The scan-marker panel: text, tutorial line, no-marker line, download, return button.
void BuildScanMarkerPanel(Builder& b, OnboardingParts& parts) {
    GameObjects& objects = b.objects;
    parts.scanPanel = PanelObject(b, "ScanMarker", {540, 1500}, {960, 900});
    Transform& sp = parts.scanPanel->GetTransform();
    parts.scanText = Label(b, Element("Text", sp, {480, 760}, {900, 160}), 52);
    parts.scanTutorial = Label(b, Element("Tutorial", sp, {480, 580}, {900, 160}), 40);
    parts.noMarker = Label(b, Element("NoMarker", sp, {480, 420}, {900, 120}), 40);
    platform::Button* download =
        TextButton(b, sp, "DownloadMarker", {480, 260}, {620, 130}, &parts.downloadCaption);
    auto* downloader = download->Object().AddComponent<DownloadMarkerController>();
    downloader->markerAddress = b.assets.markerAddress;
    download->onClick.push_back(platform::Bind(*downloader, "DownloadMarker"));
    objects.downloadButton = &download->Object();
    objects.returnButton =
        &IconButton(b, sp, "ReturnButton", "button-return", {480, 90}, {620, 110}, &parts.returnCaption)
             ->Object();
    objects.returnButton->SetActive(false);
}

// The scan-marker panel's controller, its return button back to the planes, and the button
// that opens it.
void WireScanMarker(Builder& b, OnboardingParts& parts) {
    GameObjects& objects = b.objects;
    TimeController& timeController = *objects.season.season;
    auto* scan = parts.scanPanel->AddComponent<ScanMarkerController>();
    scan->trackedImageManager = objects.images;
    scan->planeManager = objects.planes;
    scan->planeDetectionController = parts.ar.planeSwitch;
    scan->placeOnPlane = parts.place;
    scan->MoveDevice = parts.moveDevice;
    scan->timeline = timeController.timeline.Get();
    scan->growButton = objects.season.growButton;
    scan->placeIndicator = parts.ar.indicator;
    scan->placeObjectButton = objects.returnButton;
    scan->isInhouse = parts.inhouse;
    objects.scanMarker = scan;
    auto* back = objects.returnButton->AddComponent<ReturnToPlanes>();
    back->placeOnPlane = parts.place;
    back->moveDevice = parts.moveDevice;
    auto& returnClick = objects.returnButton->GetComponent<platform::Button>()->onClick;
    returnClick.push_back(platform::Bind(*scan, "onPlaceObjectButton"));
    returnClick.push_back(platform::Bind(*back, "Return"));
    auto* open = objects.scanMarkerButton->AddComponent<OpenOnClick>();
    open->target = parts.scanPanel;
    objects.scanMarkerButton->GetComponent<platform::Button>()->onClick.push_back(
        platform::Bind(*open, "Open"));
}

// Marker placement, beside the plane placement.
void BuildMarkerPlacement(Builder& b, OnboardingParts& parts) {
    TimeController& timeController = *b.objects.season.season;
    auto* marker = parts.ar.origin->AddComponent<ARImageTrackerController>();
    marker->tree = parts.plant;
    marker->ScanMarker = parts.scanPanel;
    marker->Rain = b.objects.rain;
    marker->Clouds = b.objects.clouds;
    marker->Ground = parts.ground;
    marker->ParticleForceField = parts.forceField;
    marker->tutorialStart = timeController.tutorialStart.Get();
    marker->timeline = timeController.timeline.Get();
    marker->growButton = b.objects.season.growButton;
    b.objects.markerPlacement = marker;
}

// The hints' manager.
void BuildHintsManager(Builder& b, OnboardingParts& parts) {
    GameObjects& objects = b.objects;
    TimeController& timeController = *objects.season.season;
    parts.uiObject = platform::CreateObject("UIManager");
    parts.uiObject->SetActive(false);
    UIManager* ui = parts.uiObject->AddComponent<UIManager>();
    ui->cameraManager = parts.ar.cameraManager;
    ui->Timeline = timeController.timeline.Get();
    ui->GrowButton = objects.season.growButton;
    ui->tutorialStart = timeController.tutorialStart.Get();
    ui->scan_marker_btn = objects.scanMarkerButton;
    ui->tapToPlace = parts.tapToPlace;
    ui->moveDeviceText = objects.moveDeviceText;
    ui->tapToPlaceText = objects.tapToPlaceText;
    ui->planeManager = objects.planes;
    objects.hints = ui;
}

// The harvest's verdict lines on the reward screen. While the harvest is shown, image tracking
// is off for good (the plant stays where it is).
void BuildVerdicts(Builder& b, OnboardingParts& parts) {
    SeasonObjects& season = b.objects.season;
    season.reward->imageTracker = b.objects.images;
    SceneObject* reward = &season.reward->Object();
    // Between the stars and the figures; the harvest's average picks the line shown.
    parts.verdict = Element("Verdict", reward->GetTransform(), {480, 560}, {900, 84});
    for (int i = 0; i < 3; ++i) {
        parts.verdicts[i] = Element("Verdict", parts.verdict->GetTransform(), {450, 42}, {900, 84});
        parts.verdicts[i]->SetActive(false);
        Label(b, parts.verdicts[i], 34);
    }
    auto* judge = parts.verdict->AddComponent<HarvestVerdict>();
    judge->reward = season.reward;
    judge->small = parts.verdicts[0];
    judge->good = parts.verdicts[1];
    judge->excellent = parts.verdicts[2];
}

// The season's own labels that the languages fill.
void BindSeasonLabels(const SeasonObjects& season, LanguageController& languages, SceneObject* verdicts[3]) {
    const TimeController& timeController = *season.season;
    const SceneObject& reward = season.reward->Object();
    languages.Tutorial = FirstLabel(*timeController.tutorialStart);
    languages.Teaser1 = FirstLabel(*timeController.teaser1);
    languages.TutorialRain = FirstLabel(*timeController.gameplayUIHintRain);
    languages.Teaser2 = FirstLabel(*timeController.teaser2);
    languages.RewardGame1 = SeasonLabel(season.rainReward->Object(), "Title");
    languages.Teaser3 = FirstLabel(*timeController.teaser3);
    languages.Teaser4 = FirstLabel(*timeController.teaser4);
    languages.TutorialSun = FirstLabel(*timeController.gameplayUIHintSun);
    languages.RewardGame2 = SeasonLabel(season.sunReward->Object(), "Title");
    languages.Teaser5 = FirstLabel(*timeController.teaser5);
    languages.Reward1 = SeasonLabel(reward, "Title");
    languages.Reward2 = SeasonLabel(reward, "GramsUnit");
    languages.Reward3 = SeasonLabel(reward, "CupsUnit");
    languages.Reward4 = verdicts[0]->GetComponent<platform::TextLabel>();
    languages.Reward5 = verdicts[1]->GetComponent<platform::TextLabel>();
    languages.Reward6 = verdicts[2]->GetComponent<platform::TextLabel>();
}

// The languages: the onboarding's labels and the season's own, showing the first language's
// texts until a language is chosen.
void BuildLanguages(Builder& b, OnboardingParts& parts) {
    SeasonObjects& season = b.objects.season;
    auto* languages = platform::CreateObject("Languages")->AddComponent<LanguageController>();
    ApplyLanguageTexts(b.assets.texts, *languages);
    languages->isInhouse = parts.inhouse;
    languages->planeManager = b.objects.planes;
    languages->resultText = parts.verdict;
    languages->MoveDevice = parts.moveDeviceLabel;
    languages->TapToPlace = parts.tapToPlaceLabel;
    languages->ScanMarker1 = parts.scanText;
    languages->ScanMarkerTutorial = parts.scanTutorial;
    languages->DownloadMarker = parts.downloadCaption;
    languages->NoMarker = parts.noMarker;
    BindSeasonLabels(season, *languages, parts.verdicts);
    auto caption = [&](SceneObject* button, const char* name) {
        return Label(b, Element(name, button->GetTransform(), {85, -30}, {300, 50}), 32);
    };
    languages->ButtonRestart = caption(season.restartButton, "RestartCaption");
    languages->ButtonExplore = caption(season.exploreButton, "ExploreCaption");
    languages->ScanMarkerButton = parts.scanMarkerCaption;
    languages->ReturnButton = parts.returnCaption;
    languages->Month =
        Label(b, Element("MonthCaption", season.season->timeline->GetTransform(), {120, 180}, {220, 50}), 34);
    for (const auto& field : LanguageController::LabelFields()) {
        if (platform::TextLabel* label = (languages->*field.labelField).Get()) {
            label->SetText((languages->*field.textsField).at(0));
        }
    }
    b.objects.languages = languages;
    parts.languages = languages;
}

// The language panel, open at the start; each button chooses and closes. Up to
// kLanguagesPerPage languages stand on it at once (as many as fit above one another on the
// screen); more are paged through with two arrows and a page number under them.
void BuildLanguagePanel(Builder& b, OnboardingParts& parts) {
    constexpr size_t kLanguagesPerPage = 8;
    SeasonObjects& season = b.objects.season;
    const size_t count = b.assets.texts.languages.size();
    const bool paged = count > kLanguagesPerPage;
    const size_t rows = paged ? kLanguagesPerPage + 1 : count;
    const float height = 260.0f + 170.0f * static_cast<float>(rows);
    SceneObject* languagePanel = PanelObject(b, "LanguagePanel", {540, 1250}, {800, height});
    auto* selector = languagePanel->AddComponent<LanguageSelectorController>();
    selector->growButton = season.growButton;
    selector->timeline = season.season->timeline.Get();
    selector->placeOnPlane = parts.place;
    selector->MoveDevice = parts.moveDevice;
    selector->ScanMarker = parts.scanPanel;
    b.objects.languagePanel = selector;
    for (size_t i = 0; i < count; ++i) {
        platform::TextLabel* name = nullptr;
        const float row = static_cast<float>(i % kLanguagesPerPage);
        platform::Button* button = TextButton(b, languagePanel->GetTransform(), "LanguageButton",
                                              {400, height - 150.0f - 170.0f * row}, {600, 140}, &name);
        name->SetText(b.assets.texts.languages[i]);
        button->onClick.push_back(platform::Bind(*parts.languages, "setLanguage", static_cast<int>(i)));
        button->onClick.push_back(
            platform::Bind(*selector, parts.inhouse ? "hideAndStartInhouse" : "hide", true));
        b.objects.languageButtons.push_back(&button->Object());
    }
    if (paged) {
        auto* pages = languagePanel->AddComponent<ListPages>();
        pages->items = b.objects.languageButtons;
        pages->perPage = static_cast<int>(kLanguagesPerPage);
        const float row = height - 150.0f - 170.0f * static_cast<float>(kLanguagesPerPage);
        platform::TextLabel* caption = nullptr;
        TextButton(b, languagePanel->GetTransform(), "PreviousLanguages", {180, row}, {160, 140}, &caption)
            ->onClick.push_back(platform::Bind(*pages, "PreviousPage"));
        caption->SetText("<");
        TextButton(b, languagePanel->GetTransform(), "NextLanguages", {620, row}, {160, 140}, &caption)
            ->onClick.push_back(platform::Bind(*pages, "NextPage"));
        caption->SetText(">");
        pages->pageLabel =
            Label(b, Element("LanguagePage", languagePanel->GetTransform(), {400, row}, {260, 140}), 40);
        b.objects.languagePages = pages;
    }
    parts.languagePanel = languagePanel;
}

// Under the languages, the way to the build's next scene (at home, in-house, at home ...).
void BuildNextSceneButton(Builder& b, SceneObject* languagePanel) {
    SceneObject* next = Element("NextSceneButton", languagePanel->GetTransform(), {300, -110}, {150, 150});
    auto* nextPicture = next->AddComponent<platform::UiImage>();
    nextPicture->sprite = b.assets.season->sprites.at("button-scene");
    nextPicture->raycastTarget = true;
    auto* switcher = next->AddComponent<SceneSwitcher>();
    next->AddComponent<platform::Button>()->onClick.push_back(platform::Bind(*switcher, "NextScene"));
    b.objects.nextSceneButton = next;
}

// The imprint: the game's name and version, the licences of what it ships, the project's
// address; opened by the info button beside the next-scene button, closed by its own close
// button (the panel's hide clip). Built last, so it lies over everything it is opened from.
void BuildImprint(Builder& b, SceneObject* languagePanel) {
    SceneObject* info = Element("InfoButton", languagePanel->GetTransform(), {500, -110}, {150, 150});
    auto* infoPicture = info->AddComponent<platform::UiImage>();
    infoPicture->sprite = b.assets.season->sprites.at("button-info");
    infoPicture->raycastTarget = true;
    b.objects.infoButton = info;

    const Vector2 size{960, 1500};
    SceneObject* panel = PanelObject(b, "Imprint", {540, 1250}, size);
    // Touches on the imprint are the imprint's: nothing under it takes them.
    // It is read, not glanced at: opaque, so the language panel does not show through.
    for (platform::UiImage* image : panel->GetComponentsInChildren<platform::UiImage>(true)) {
        image->raycastTarget = true;
        platform::Color colour = image->Color();
        colour.a = 1.0f;
        image->SetColor(colour);
    }
    auto* imprint = panel->AddComponent<ImpressumController>();
    platform::TextLabel* text = Label(b, Element("Text", panel->GetTransform(), {480, 720}, {860, 1240}), 34);
    text->SetText(ImprintText(b.assets.about, GameVersion()));
    SceneObject* close = Element("CloseButton", panel->GetTransform(), {870, 1410}, {120, 120});
    auto* closePicture = close->AddComponent<platform::UiImage>();
    closePicture->sprite = b.assets.season->sprites.at("button-close");
    closePicture->raycastTarget = true;
    close->AddComponent<platform::Button>()->onClick.push_back(platform::Bind(*imprint, "hide"));
    auto* open = info->AddComponent<OpenOnClick>();
    open->target = panel;
    info->AddComponent<platform::Button>()->onClick.push_back(platform::Bind(*open, "Open"));
    b.objects.imprint = imprint;
}

// One of the tap scene's own labels, bound to the languages: it shows the first language's text
// until a language is chosen, and every choice after that writes it with the rest.
void Localise(platform::TextLabel* label, platform::Ref<platform::TextLabel>& field,
              const std::vector<std::string>& texts) {
    field = label;
    label->SetText(texts.at(0));
}

// The tap scene's placement: the plant jumps to the plane point the player taps (again with
// every tap in the upper 70 % of the screen), the ground and the weather laid out round it, a
// small ring kept above its top; the first touch opens a tutorial panel. While the reward is
// shown, taps do not move it (the reward screen's tapAddsObject).
void BuildTapPlacement(Builder& b, OnboardingParts& parts) {
    SeasonObjects& season = b.objects.season;
    parts.ground->AddComponent<Terrain>()->size = {0.4f, 0.0f, 0.4f};
    SceneObject* sticky = platform::CreateObject("PlantTopMarker");
    auto* ring = sticky->AddComponent<platform::MeshRenderer>();
    ring->SetSharedMesh(IndicatorRing());
    ring->SetSharedMaterial(std::make_shared<platform::Material>("flower", "placement-indicator"));
    parts.ar.indicator->SetActive(false);  // the preview's ring: this placement has no preview

    SceneObject* tutorial = PanelObject(b, "TapTutorial", {540, 1850}, {960, 300});
    tutorial->GetComponent<platform::CanvasGroup>()->SetAlpha(1.0f);
    platform::Destroy(tutorial->GetComponent<platform::Animator>());  // it only records that it was shown
    tutorial->AddComponent<TutorialController>();
    LanguageController& languages = *parts.languages;
    Localise(Label(b, Element("Text", tutorial->GetTransform(), {480, 170}, {900, 220}), 44),
             languages.TapTutorial, languages.TapTutorialText);

    // Every touch flips plane detection; the tutorial's last line says what the next one does.
    platform::TextLabel* planesLine =
        Label(b, Element("Planes", tutorial->GetTransform(), {480, 30}, {900, 50}), 30);
    parts.ar.planeSwitch->setLabelText = [planesLine](const std::string& text) { planesLine->SetText(text); };
    b.objects.planeSwitchLabel = planesLine;

    auto* hit = parts.ar.origin->AddComponent<HitTestAddsObject>();
    hit->aRSessionOrigin = parts.ar.origin->GetComponent<platform::ARSessionOrigin>();
    hit->aRSessionOrigin_object = parts.ar.origin;
    hit->virtualSceneObject = parts.plant;
    hit->rain = b.objects.rain;
    hit->cloud = b.objects.clouds;
    hit->ground = parts.ground;
    hit->particleForceField = parts.forceField;
    hit->Timeline = season.season->timeline.Get();
    hit->GrowButton = season.growButton;
    hit->tutorialStart = tutorial;
    hit->stickyItem = sticky;
    hit->uniformScale = parts.plant->GetTransform().LocalScale().x;
    hit->movingEnabled = false;  // until the language panel has gone
    season.reward->tapAddsObject = parts.ar.origin;

    // A name tag at the plant's foot while it is in sight; when the phone turns away from it, a
    // line at the top of the screen says where it went. Both sit in the timeline, so they come
    // with the first placement.
    Transform& timeline = season.season->timeline->GetTransform();
    SceneObject* tag = Element("PlantTag", timeline, {540, 1500}, {400, 80});
    Localise(Label(b, tag, 40), languages.PlantTag, languages.PlantTagText);
    SceneObject* away = Element("PlantOutOfSight", timeline, {540, 2000}, {960, 90});
    Backing(b, away, false);
    Localise(Label(b, Element("Text", away->GetTransform(), {480, 45}, {940, 80}), 38),
             languages.PlantOutOfSight, languages.PlantOutOfSightText);
    // The plant does not grow unseen: the line's clip stops the season's growth as it comes up
    // (AnimationEvents), and the player presses grow again once the plant is back in sight.
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "plant-out-of-sight";
    clip->length = 0.5f;
    clip->events.push_back({.time = 0.02f, .operation = "PauseGamePlay", .argument = {}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "plant-out-of-sight";
    controller->states.push_back({.name = "Shown", .clip = clip});
    away->AddComponent<AnimationEvents>()->timeline = &season.season->Object();
    away->AddComponent<platform::Animator>(controller);
    // What is followed is a small ring at the plant's foot (the weather's force field, which every
    // placement puts there): a tall plant's top may leave the screen while the plant is in sight.
    SceneObject* foot = parts.forceField;
    auto* footRing = foot->AddComponent<platform::MeshRenderer>();
    footRing->SetSharedMesh(IndicatorRing());
    footRing->SetSharedMaterial(ring->SharedMaterial());
    auto* stick = foot->AddComponent<StickToObject>();
    stick->stickyObject = tag;
    stick->fallbackObject = away;
    b.objects.plantTag = tag;
    b.objects.plantOutOfSight = away;
    b.objects.hitTest = hit;
    b.objects.tapTutorial = tutorial;
    parts.tapTutorial = tutorial;
}

// The tap scene's sun game: the weather switch (sun / sun and cloud / cloud) under the ring eases
// the ring, now the temperature gauge, towards full, half or empty; the sun button, in the rain's
// look, pours water, a bar beside the ring that drains all the time. The sun game scores both
// gauges at once, each best at half, so the player sets the switch to sun and cloud and keeps
// the water bar half full; the first pours past the start level begin the timed game. The sun
// button's hold control stands still (the ring is the switch's now).
void BuildTapSunGame(Builder& b, OnboardingParts& parts) {
    SeasonObjects& season = b.objects.season;
    TimeController& timeline = *season.season;
    Transform& sunUI = timeline.gameplayUISun->GetTransform();
    platform::UiImage* temperature = season.sunControl->indicatorFill2D.Get();
    season.sunControl->SetEnabled(false);

    SceneObject* switchObject = Element("SunSwitch", sunUI, {540, 590}, {780, 100});
    SceneObject* knob = Element("Knob", switchObject->GetTransform(), {130, 50}, {250, 100});
    auto* knobImage = knob->AddComponent<platform::UiImage>();
    knobImage->sprite = b.assets.season->sprites.at("panel");
    knobImage->preserveAspect = false;
    knobImage->raycastTarget = false;
    knobImage->SetColor(b.assets.season->season.sunGauge.ToColor());
    LanguageController& languages = *parts.languages;
    struct Position {
        const char* name;
        platform::Ref<platform::TextLabel>& caption;
        const std::vector<std::string>& texts;
        float x;
        const char* toggle;
        const char* temperature;
    };
    const Position positions[3] = {
        {"Sun", languages.SunSwitchSun, languages.SunSwitchSunText, 130, "MoveToSun", "raiseTemperature"},
        {"SunCloud", languages.SunSwitchSunCloud, languages.SunSwitchSunCloudText, 390, "MoveToSunCloud",
         "setMediumTemperature"},
        {"Cloud", languages.SunSwitchCloud, languages.SunSwitchCloudText, 650, "MoveToCloud",
         "lowerTemperature"}};
    auto* toggle = switchObject->AddComponent<MoveToggle>();
    auto* steady = switchObject->AddComponent<TemperatureController>();
    steady->tempFill = temperature;
    steady->mainLight = season.sunControl->mainLight.Get();
    steady->clouds = season.sunControl->clouds.Get();
    steady->rain = season.rainControl->rain.Get();
    platform::Ref<platform::Button>* targets[3] = {&toggle->sun, &toggle->sunCloud, &toggle->cloud};
    for (int i = 0; i < 3; ++i) {
        platform::TextLabel* caption = nullptr;
        platform::Button* button = TextButton(b, switchObject->GetTransform(), positions[i].name,
                                              {positions[i].x, 50}, {240, 90}, &caption);
        button->Object().GetComponent<platform::UiImage>()->SetColor(b.panel());
        Localise(caption, positions[i].caption, positions[i].texts);
        caption->fontSize = 36;
        button->onClick.push_back(platform::Bind(*toggle, positions[i].toggle));
        button->onClick.push_back(platform::Bind(*steady, positions[i].temperature));
        *targets[i] = button;
        b.objects.sunSwitch[i] = &button->Object();
    }
    toggle->knob = knobImage;
    toggle->temperatureFill = temperature;

    SceneObject* bar = Element("WaterBar", sunUI, {920, 300}, {70, 470});
    Backing(b, bar, false);
    SceneObject* fill = Element("WaterFill", bar->GetTransform(), {35, 235}, {50, 450});
    auto* water = fill->AddComponent<platform::UiImage>();
    water->sprite = b.assets.season->sprites.at("panel");
    water->preserveAspect = false;
    water->raycastTarget = false;
    water->type = platform::ImageType::Filled;
    water->fillMethod = platform::FillMethod::Vertical;
    water->fillOrigin = 0;
    water->SetFillAmount(0.0f);
    water->SetColor(b.assets.season->season.gauge.ToColor());
    auto* pour = bar->AddComponent<WaterController>();
    pour->waterFill = water;
    pour->mainLight = season.sunControl->mainLight.Get();
    pour->rain = season.rainControl->rain.Get();

    SceneObject& sunButton = *season.sunButton;
    sunButton.GetComponent<platform::UiImage>()->sprite = b.assets.season->sprites.at("rain-button");
    sunButton.GetComponent<platform::PointerEventRelay>()->onPointerDown.push_back(
        platform::Bind(*pour, "raiseWater"));

    // Drops fly from the button towards the plant while it is held: kept over the button just in
    // front of the camera, pushed by a force that follows the plant.
    SceneObject* dropsObject = platform::CreateObject("WaterDrops");
    auto* drops = dropsObject->AddComponent<platform::ParticleSystem>();
    drops->main.playOnAwake = false;
    drops->main.startSize = 0.004f;
    drops->main.startSpeed = 0.05f;
    drops->main.startLifetime = 0.8f;
    drops->emission.rateOverTime = 30.0f;
    auto dropsLook = std::make_shared<platform::Material>("Particles", "water-drops");
    dropsLook->SetColor("_Color", b.assets.season->season.gauge.ToColor());
    dropsObject->AddComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(dropsLook);
    auto* overButton = dropsObject->AddComponent<ParticlePositionController>();
    overButton->mButton = &sunButton;
    overButton->mCamera = b.objects.origin->camera.Get();
    dropsObject->AddComponent<ParticleDirectionController>()->target = parts.plant;
    season.sunControl->rainParticleSystem = drops;  // its press and release play and stop them
    b.objects.waterDrops = drops;

    GameLogicController& game = *season.sunGame;
    game.sunOnly = false;
    game.rainOnly = false;
    game.temperatureFillImage = temperature;
    game.rainFillImage = water;
    game.temperatureSweetSpotValue = 0.5f;
    game.waterSweetSpotValue = 0.5f;
    timeline.SunImage = water;

    // The hint says what this game wants, in the chosen language; the languages' sun hint is the
    // hold game's, so it goes to a label never shown.
    Localise(FirstLabel(*timeline.gameplayUIHintSun), languages.TutorialSunTap, languages.TutorialSunTapText);
    SceneObject* holdHint =
        platform::CreateObject("SunHoldHint");  // takes the hold game's texts, never shown
    languages.TutorialSun = holdHint->AddComponent<platform::TextLabel>();
    holdHint->SetActive(false);
    b.objects.sunSwitchToggle = toggle;
    b.objects.water = pour;
}

// The tap scene's touches in front of the phone. During the sun game a water drop stands 0.4 m
// in front of the phone while a finger is on the screen (where the next pour goes); on the reward
// screen every touch adds ripe cherries there, the harvest in the player's hands. Both are in the
// room, not on a canvas, so they come and go with their screen.
void BuildTapHelpers(Builder& b) {
    SeasonObjects& season = b.objects.season;
    SceneObject* drop = platform::CreateObject("HeldWaterDrop");
    auto* dropRenderer = drop->AddComponent<platform::MeshRenderer>();
    dropRenderer->SetSharedMesh(MakeCherry({.radius = 0.008f, .segments = 8}, "held water drop"));
    auto dropLook = std::make_shared<platform::Material>("fruit", "held-water-drop");
    dropLook->SetColor("_Color", b.assets.season->season.gauge.ToColor());
    dropRenderer->SetSharedMaterial(dropLook);
    auto* hold = drop->AddComponent<TapMovesObject>();
    hold->aRSessionOrigin = b.objects.origin;
    hold->virtualObjectTemplate = drop;
    drop->SetActive(false);

    SceneObject* cherry = platform::CreateTemplate("HarvestCherry");
    auto* cherryRenderer = cherry->AddComponent<platform::MeshRenderer>();
    cherryRenderer->SetSharedMesh(MakeCherry({.radius = 0.012f, .segments = 10}, "harvest cherry"));
    auto cherryLook = std::make_shared<platform::Material>("fruit", "harvest-cherry");
    cherryLook->SetColor("_Color", platform::Color{0.72f, 0.08f, 0.1f, 1.0f});
    cherryLook->SetFloat("_Gloss", 0.8f);
    cherryRenderer->SetSharedMaterial(cherryLook);
    SceneObject* cherries = platform::CreateObject("HarvestCherries");
    auto* add = cherries->AddComponent<TapAddsObject>();
    add->aRSessionOrigin = b.objects.origin;
    add->virtualObjectTemplate = cherry;
    cherries->SetActive(false);

    SceneObject* screens = platform::CreateObject("TapHelpersScreens");
    auto* withSun = screens->AddComponent<ActiveWhileShown>();
    withSun->shown = season.season->gameplayUISun.Get();
    withSun->showFlag = season.season->gameplayUISun->GetComponent<platform::Animator>();
    withSun->target = drop;
    auto* withReward = screens->AddComponent<ActiveWhileShown>();
    withReward->shown = &season.reward->Object();
    withReward->target = cherries;
    b.objects.heldDrop = drop;
    b.objects.harvestCherries = cherries;
    b.objects.cherryTemplate = cherry;
}

// The tap scene: the home scene's season, hints and languages, with the tap placement in place of
// the preview placement and no marker path (its button stays hidden).
void BuildTapGame(const GameAssets& assets, GameObjects& objects) {
    objects = {};
    BuildSeasonScene(*assets.season, objects.season, false);
    SeasonObjects& season = objects.season;
    objects.rain = &season.rainControl->rain->Object();
    objects.clouds = season.season->Clouds.Get();

    Builder b{assets, objects};
    OnboardingParts parts;
    parts.ar = BuildAR(b);
    BuildOnboardingCanvas(b, parts);
    BuildHints(b, parts);
    parts.moveDevice->GetComponent<MoveDeviceController>()->scan_marker_button =
        platform::CreateObject("NoMarkerPath");
    BuildScanMarkerPanel(b, parts);  // never opened here; its labels take the languages
    BuildHintsManager(b, parts);
    BuildVerdicts(b, parts);
    BuildLanguages(b, parts);
    BuildLanguagePanel(b, parts);
    BuildNextSceneButton(b, parts.languagePanel);
    BuildImprint(b, parts.languagePanel);
    BuildTapPlacement(b, parts);
    BuildTapSunGame(b, parts);
    BuildTapHelpers(b);
    auto* start = platform::CreateObject("TapPlacementStart")->AddComponent<TapPlacementStart>();
    start->hitTest = objects.hitTest;
    start->languagePanel = parts.languagePanel;
    start->hint = parts.moveDevice;
    start->tutorial = parts.tapTutorial;

    parts.languagePanel->AddComponent<HiddenUntilPlaced>()->target = season.growButton;
    season.season->tutorialStart->SetActive(false);
    parts.tapTutorial->SetActive(false);
    parts.ar.origin->SetActive(true);
    parts.uiObject->SetActive(true);
    parts.languagePanel->SetActive(true);
}

// The season with the AR layer and the onboarding in front of it, part by part in the order
// the objects are made (which is the order their call-ins run in).
void BuildGame(const GameAssets& assets, GameObjects& objects, bool inhouse) {
    objects = {};
    BuildSeasonScene(*assets.season, objects.season, inhouse);
    SeasonObjects& season = objects.season;
    objects.rain = &season.rainControl->rain->Object();
    objects.clouds = season.season->Clouds.Get();

    Builder b{assets, objects};
    OnboardingParts parts;
    parts.inhouse = inhouse;
    parts.ar = BuildAR(b);
    BuildOnboardingCanvas(b, parts);
    BuildPlacement(b, parts);
    BuildHints(b, parts);
    BuildScanMarkerPanel(b, parts);
    WireScanMarker(b, parts);
    BuildMarkerPlacement(b, parts);
    BuildHintsManager(b, parts);
    BuildVerdicts(b, parts);
    BuildLanguages(b, parts);
    BuildLanguagePanel(b, parts);
    BuildNextSceneButton(b, parts.languagePanel);
    BuildImprint(b, parts.languagePanel);

    parts.languagePanel->AddComponent<HiddenUntilPlaced>()->target = season.growButton;
    // The start tutorial opens when the plant is placed (never activated before, so its
    // wasShown is still false then).
    season.season->tutorialStart->SetActive(false);

    // Creation order of the call-ins: the placement hides the plant first, then the hints
    // subscribe, then the language panel hides the season UI.
    parts.ar.origin->SetActive(true);
    parts.uiObject->SetActive(true);
    parts.languagePanel->SetActive(true);
}

}  // namespace

GameAssets LoadGameAssets(const SeasonAssets& season, const std::string& assetsFolder) {
    GameAssets assets;
    assets.season = &season;
    assets.texts = LoadLanguageTexts(assetsFolder + "/texts.json");
    assets.about = LoadAboutGame(assetsFolder + "/about.json");
    assets.room = backends::arsim::LoadRoom(assetsFolder + "/room.json");  // its error is a ConfigError
    std::error_code ec;
    const std::filesystem::path pdf = std::filesystem::absolute(assetsFolder + "/marker.pdf", ec);
    assets.markerAddress = "file://" + pdf.lexically_normal().string();
    return assets;
}

void RegisterGameScenes(const GameAssets& assets, GameObjects& objects) {
    platform::Scenes::Register(kHomeGameScene, [&assets, &objects] { BuildGame(assets, objects, false); });
    platform::Scenes::Register(kInhouseGameScene, [&assets, &objects] { BuildGame(assets, objects, true); });
    platform::Scenes::Register(kTapGameScene, [&assets, &objects] { BuildTapGame(assets, objects); });
}

}  // namespace app
