#include "app/scenes/GameScene.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/data/JsonField.h"
#include "app/scenes/GameBindings.h"
#include "backends/arsim/RoomLoader.h"
#include "placement/DownloadMarkerController.h"
#include "placement/MoveDeviceController.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Ui.h"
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
        const float c = std::cos(a), s = std::sin(a);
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

void BuildGame(const GameAssets& assets, GameObjects& objects, bool inhouse) {
    objects = {};
    BuildSeasonScene(*assets.season, objects.season, inhouse);
    SeasonObjects& season = objects.season;
    TimeController& timeController = *season.season;
    objects.rain = &season.rainControl->rain->Object();
    objects.clouds = timeController.Clouds.Get();

    Builder b{assets, objects};
    ARLayer ar = BuildAR(b);
    SceneObject* root = platform::CreateObject("OnboardingCanvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    b.canvas = &root->GetTransform();
    SceneObject* plant = &season.plant->Object();
    plant->AddComponent<platform::PlaneShadow>();  // so it sits on the table rather than floats
    SceneObject* ground = platform::CreateObject("Ground");
    SceneObject* forceField = platform::CreateObject("ParticleForceField");

    // ---- Placement on the session origin.
    auto* place = ar.origin->AddComponent<PlaceOnPlane>();
    place->SetPlacedTemplate(plant);
    place->arPlanePointer = ar.indicator;
    place->Rain = objects.rain;
    place->Clouds = objects.clouds;
    place->Ground = ground;
    place->ParticleForceField = forceField;
    place->UniformScale = plant->GetTransform().LocalScale().x;
    objects.placeOnPlane = place;

    // ---- Hints: move the device, then tap to place; the scan-marker button beside them.
    platform::TextLabel* scanMarkerCaption = nullptr;
    objects.scanMarkerButton = &IconButton(b, *b.canvas, "ScanMarkerButton", "button-scan-marker", {540, 420},
                                           {620, 130}, &scanMarkerCaption)
                                    ->Object();
    objects.scanMarkerButton->SetActive(false);
    SceneObject* moveDevice = Element("MoveDevice", *b.canvas, {540, 1900}, {960, 220});
    moveDevice->SetActive(false);
    moveDevice->AddComponent<MoveDeviceController>()->scan_marker_button = objects.scanMarkerButton;
    objects.moveDevice = moveDevice;
    objects.moveDeviceText = Element("MoveDeviceText", moveDevice->GetTransform(), {480, 110}, {920, 200});
    platform::TextLabel* moveDeviceLabel = Label(b, objects.moveDeviceText, 48);
    SceneObject* tapToPlace = Element("TapToPlace", moveDevice->GetTransform(), {480, 110}, {920, 200});
    objects.tapToPlaceText = Element("TapToPlaceText", tapToPlace->GetTransform(), {460, 100}, {920, 200});
    platform::TextLabel* tapToPlaceLabel = Label(b, objects.tapToPlaceText, 48);
    objects.tapToPlaceText->SetActive(false);

    // ---- The scan-marker panel: text, tutorial line, no-marker line, download, return button.
    SceneObject* scanPanel = PanelObject(b, "ScanMarker", {540, 1500}, {960, 900});
    Transform& sp = scanPanel->GetTransform();
    platform::TextLabel* scanText = Label(b, Element("Text", sp, {480, 760}, {900, 160}), 52);
    platform::TextLabel* scanTutorial = Label(b, Element("Tutorial", sp, {480, 580}, {900, 160}), 40);
    platform::TextLabel* noMarker = Label(b, Element("NoMarker", sp, {480, 420}, {900, 120}), 40);
    platform::TextLabel* downloadCaption = nullptr;
    platform::Button* download =
        TextButton(b, sp, "DownloadMarker", {480, 260}, {620, 130}, &downloadCaption);
    auto* downloader = download->Object().AddComponent<DownloadMarkerController>();
    downloader->markerAddress = assets.markerAddress;
    download->onClick.push_back(platform::Bind(*downloader, "DownloadMarker"));
    objects.downloadButton = &download->Object();
    platform::TextLabel* returnCaption = nullptr;
    objects.returnButton =
        &IconButton(b, sp, "ReturnButton", "button-return", {480, 90}, {620, 110}, &returnCaption)->Object();
    objects.returnButton->SetActive(false);
    auto* scan = scanPanel->AddComponent<ScanMarkerController>();
    scan->trackedImageManager = objects.images;
    scan->planeManager = objects.planes;
    scan->planeDetectionController = ar.planeSwitch;
    scan->placeOnPlane = place;
    scan->MoveDevice = moveDevice;
    scan->timeline = timeController.timeline.Get();
    scan->growButton = season.growButton;
    scan->placeIndicator = ar.indicator;
    scan->placeObjectButton = objects.returnButton;
    scan->isInhouse = inhouse;
    objects.scanMarker = scan;
    auto* back = objects.returnButton->AddComponent<ReturnToPlanes>();
    back->placeOnPlane = place;
    back->moveDevice = moveDevice;
    auto& returnClick = objects.returnButton->GetComponent<platform::Button>()->onClick;
    returnClick.push_back(platform::Bind(*scan, "onPlaceObjectButton"));
    returnClick.push_back(platform::Bind(*back, "Return"));
    auto* open = objects.scanMarkerButton->AddComponent<OpenOnClick>();
    open->target = scanPanel;
    objects.scanMarkerButton->GetComponent<platform::Button>()->onClick.push_back(
        platform::Bind(*open, "Open"));

    // ---- Marker placement, beside the plane placement.
    auto* marker = ar.origin->AddComponent<ARImageTrackerController>();
    marker->tree = plant;
    marker->ScanMarker = scanPanel;
    marker->Rain = objects.rain;
    marker->Clouds = objects.clouds;
    marker->Ground = ground;
    marker->ParticleForceField = forceField;
    marker->tutorialStart = timeController.tutorialStart.Get();
    marker->timeline = timeController.timeline.Get();
    marker->growButton = season.growButton;
    objects.markerPlacement = marker;

    // ---- The hints' manager.
    SceneObject* uiObject = platform::CreateObject("UIManager");
    uiObject->SetActive(false);
    UIManager* ui = uiObject->AddComponent<UIManager>();
    ui->cameraManager = ar.cameraManager;
    ui->Timeline = timeController.timeline.Get();
    ui->GrowButton = season.growButton;
    ui->tutorialStart = timeController.tutorialStart.Get();
    ui->scan_marker_btn = objects.scanMarkerButton;
    ui->tapToPlace = tapToPlace;
    ui->moveDeviceText = objects.moveDeviceText;
    ui->tapToPlaceText = objects.tapToPlaceText;
    ui->planeManager = objects.planes;
    objects.hints = ui;

    // ---- The languages: the onboarding's labels and the season's own.
    // While the harvest is shown, image tracking is off for good (the plant stays where it is).
    season.reward->imageTracker = objects.images;
    SceneObject* reward = &season.reward->Object();
    SceneObject* verdict = Element("Verdict", reward->GetTransform(), {480, 210}, {900, 60});
    SceneObject* verdicts[3] = {};
    for (int i = 0; i < 3; ++i) {
        verdicts[i] = Element("Verdict", verdict->GetTransform(), {450, 30}, {900, 60});
        verdicts[i]->SetActive(false);  // which verdict a harvest earns is not shown yet
        Label(b, verdicts[i], 36);
    }
    auto* languages = platform::CreateObject("Languages")->AddComponent<LanguageController>();
    ApplyLanguageTexts(assets.texts, *languages);
    languages->isInhouse = inhouse;
    languages->planeManager = objects.planes;
    languages->resultText = verdict;
    languages->MoveDevice = moveDeviceLabel;
    languages->TapToPlace = tapToPlaceLabel;
    languages->ScanMarker1 = scanText;
    languages->ScanMarkerTutorial = scanTutorial;
    languages->DownloadMarker = downloadCaption;
    languages->NoMarker = noMarker;
    languages->Tutorial = FirstLabel(*timeController.tutorialStart);
    languages->Teaser1 = FirstLabel(*timeController.teaser1);
    languages->TutorialRain = FirstLabel(*timeController.gameplayUIHintRain);
    languages->Teaser2 = FirstLabel(*timeController.teaser2);
    languages->RewardGame1 = SeasonLabel(season.rainReward->Object(), "Title");
    languages->Teaser3 = FirstLabel(*timeController.teaser3);
    languages->Teaser4 = FirstLabel(*timeController.teaser4);
    languages->TutorialSun = FirstLabel(*timeController.gameplayUIHintSun);
    languages->RewardGame2 = SeasonLabel(season.sunReward->Object(), "Title");
    languages->Teaser5 = FirstLabel(*timeController.teaser5);
    languages->Reward1 = SeasonLabel(*reward, "Title");
    languages->Reward2 = SeasonLabel(*reward, "GramsUnit");
    languages->Reward3 = SeasonLabel(*reward, "CupsUnit");
    languages->Reward4 = verdicts[0]->GetComponent<platform::TextLabel>();
    languages->Reward5 = verdicts[1]->GetComponent<platform::TextLabel>();
    languages->Reward6 = verdicts[2]->GetComponent<platform::TextLabel>();
    auto caption = [&](SceneObject* button, const char* name) {
        return Label(b, Element(name, button->GetTransform(), {85, -30}, {300, 50}), 32);
    };
    languages->ButtonRestart = caption(season.restartButton, "RestartCaption");
    languages->ButtonExplore = caption(season.exploreButton, "ExploreCaption");
    languages->ScanMarkerButton = scanMarkerCaption;
    languages->ReturnButton = returnCaption;
    languages->Month =
        Label(b, Element("MonthCaption", timeController.timeline->GetTransform(), {120, 180}, {220, 50}), 34);
    // The scene's own texts until a language is chosen: the first language's.
    for (const auto& field : LanguageController::LabelFields()) {
        if (platform::TextLabel* label = (languages->*field.labelField).Get()) {
            label->SetText((languages->*field.textsField).at(0));
        }
    }
    objects.languages = languages;

    // ---- The language panel, open at the start; each button chooses and closes.
    const size_t count = assets.texts.languages.size();
    const float height = 260.0f + 170.0f * static_cast<float>(count);
    SceneObject* languagePanel = PanelObject(b, "LanguagePanel", {540, 1250}, {800, height});
    auto* selector = languagePanel->AddComponent<LanguageSelectorController>();
    selector->growButton = season.growButton;
    selector->timeline = timeController.timeline.Get();
    selector->placeOnPlane = place;
    selector->MoveDevice = moveDevice;
    selector->ScanMarker = scanPanel;
    objects.languagePanel = selector;
    for (size_t i = 0; i < count; ++i) {
        platform::TextLabel* name = nullptr;
        platform::Button* button =
            TextButton(b, languagePanel->GetTransform(), "LanguageButton",
                       {400, height - 150.0f - 170.0f * static_cast<float>(i)}, {600, 140}, &name);
        name->SetText(assets.texts.languages[i]);
        button->onClick.push_back(platform::Bind(*languages, "setLanguage", static_cast<int>(i)));
        button->onClick.push_back(platform::Bind(*selector, inhouse ? "hideAndStartInhouse" : "hide", true));
        objects.languageButtons.push_back(&button->Object());
    }

    // Under the languages, the way to the build's next scene (at home, in-house, at home ...).
    SceneObject* next = Element("NextSceneButton", languagePanel->GetTransform(), {400, -110}, {150, 150});
    auto* nextPicture = next->AddComponent<platform::UiImage>();
    nextPicture->sprite = b.assets.season->sprites.at("button-scene");
    nextPicture->raycastTarget = true;
    auto* switcher = next->AddComponent<SceneSwitcher>();
    next->AddComponent<platform::Button>()->onClick.push_back(platform::Bind(*switcher, "NextScene"));
    objects.nextSceneButton = next;

    languagePanel->AddComponent<HiddenUntilPlaced>()->target = season.growButton;
    // The start tutorial opens when the plant is placed (never activated before, so its
    // wasShown is still false then).
    timeController.tutorialStart->SetActive(false);

    // Creation order of the call-ins: the placement hides the plant first, then the hints
    // subscribe, then the language panel hides the season UI.
    ar.origin->SetActive(true);
    uiObject->SetActive(true);
    languagePanel->SetActive(true);
}

}  // namespace

GameAssets LoadGameAssets(const SeasonAssets& season, const std::string& assetsFolder) {
    GameAssets assets;
    assets.season = &season;
    assets.texts = LoadLanguageTexts(assetsFolder + "/texts.json");
    try {
        assets.room = backends::arsim::LoadRoom(assetsFolder + "/room.json");
    } catch (const backends::arsim::RoomError& error) {
        throw ConfigError(error.what());
    }
    std::error_code ec;
    const std::filesystem::path pdf = std::filesystem::absolute(assetsFolder + "/marker.pdf", ec);
    assets.markerAddress = "file://" + pdf.lexically_normal().string();
    return assets;
}

void RegisterGameScenes(const GameAssets& assets, GameObjects& objects) {
    platform::Scenes::Register(kHomeGameScene, [&assets, &objects] { BuildGame(assets, objects, false); });
    platform::Scenes::Register(kInhouseGameScene, [&assets, &objects] { BuildGame(assets, objects, true); });
}

}  // namespace app
