/*
 * Runs the plant in a small studio with a test panel and a config editor, and rebuilds the scene
 * when the config or the seed changes. Frame drives it: the engine's step starts the GUI frame in
 * the Input stage and draws scene and GUI in the Render stage. The editor leaves its wishes in
 * requestedSeed_ and fileToLoad_, and Frame acts on them once the step is over, because Regrow
 * destroys the scene's objects and steps the engine itself. Regrow carries the state across: read
 * it, Teardown, Build, write it back.
 */
#include "app/tools/PlantLab.h"

#include <imgui.h>

#include <algorithm>

#include "app/scenes/PlantStudio.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/ImGuiRenderer.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace app {

using namespace Quarnwell::Orvanta;
using Debug::DebugGui;
using Debug::DebugPanel;
using Debug::DebugSlider;
using Debug::DebugText;
using Debug::PanelControl;

namespace {

constexpr float kLabFieldOfView = 55.0f;        // degrees, vertical
// Regrowing to a plant time of 0.5 takes about 7200 steps, each with an engine frame of its own.
constexpr float kRegrowStep = 1.0f / 14400.0f;  // plant time per step when regrowing: the season's own

// Seeds differ in the last field of an otherwise fixed time, so the same seed gives the same clock
// reading on any day.
platform::LocalTime SeedTime(int seed) { return platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, seed); }

// The operation is given by name and belongs to `target`, so a misspelt name still compiles.
PanelControl Button(const char* caption, platform::Component* target, const char* operation,
                    platform::OperationArg argument = {}, bool sameLine = false) {
    PanelControl control;
    control.kind = PanelControl::Kind::Button;
    control.caption = caption;
    control.target = target;
    control.operation = operation;
    control.argument = std::move(argument);
    control.sameLine = sameLine;
    return control;
}

PanelControl Label(const char* caption, DebugText* text) {
    PanelControl control;
    control.kind = PanelControl::Kind::Label;
    control.caption = caption;
    control.text = text;
    return control;
}

constexpr const char* kGrowHint =
    "The plant has not grown yet: press Grow x1 (or x5 .. x30 for faster)\nto grow it through the season, "
    "Bad to grow it unhealthy.";

PanelControl Separator() {
    PanelControl control;
    control.kind = PanelControl::Kind::Separator;
    return control;
}

}  // namespace

PlantLab::PlantLab(const LabOptions& options)
    : seed_(options.seed),
      width_(options.width),
      height_(options.height),
      fruitValue_(options.fruitValue),
      lowQuality_(options.lowQuality),
      requestedSeed_(options.seed) {
    // Comes before the clock and the hooks are installed: if the file is refused with an
    // exception, the destructor does not run, and neither is left pointing at this object.
    editor_.Load(options.configFile.empty() ? DefaultTreeConfigPath() : options.configFile);
    clock_.Set(SeedTime(seed_));
    platform::SetClock(&clock_);

    platform::Engine& engine = *platform::Engine::Current();
    // The hooks capture `this`, so the lab must stay at its address until the destructor has
    // removed them.
    hooks_.push_back(engine.AddStageHook(platform::Stage::Input, [this] {
        backends::render::BeginGuiFrame(input_, width_, height_, frameSeconds_);
    }));
    hooks_.push_back(engine.AddStageHook(platform::Stage::Render, [this] { OnRender(); }));
    Build(0.0f, 1.0f);
}

PlantLab::~PlantLab() {
    // The engine may be gone before the lab; then there are no hooks left to remove.
    if (platform::Engine* engine = platform::Engine::Current()) {
        for (int hook : hooks_) engine->RemoveStageHook(hook);
    }
    backends::render::EndGuiFrame();
    // clock_ is a member, so the platform must let go of it before it dies.
    platform::SetClock(nullptr);
}

void PlantLab::SetRenderers(backends::render::GlesRenderer* scene, backends::render::ImGuiRenderer* gui) {
    sceneRenderer_ = scene;
    guiRenderer_ = gui;
}

void PlantLab::OnRender() {
    // The scene is drawn first, so the windows lie over the plant.
    if (sceneRenderer_ != nullptr) sceneRenderer_->Render(width_, height_);
    if (!backends::render::GuiReady()) return;
    // The editor's windows have to be made before EndGuiFrame closes the frame. That call is made
    // without a GUI renderer too, since the Input hook opened the frame.
    editor_.Draw(requestedSeed_, fileToLoad_);
    ImDrawData* data = backends::render::EndGuiFrame();
    if (guiRenderer_ != nullptr) guiRenderer_->Render(data, width_, height_);
}

void PlantLab::Frame(const backends::render::GuiInput& input, float seconds) {
    input_ = input;
    frameSeconds_ = seconds;
    platform::Engine::Current()->Step(seconds);

    if (!fileToLoad_.empty()) {
        // Emptied before the load, so a file that fails is reported once and not tried again at
        // every frame.
        const std::string file = std::exchange(fileToLoad_, {});
        try {
            editor_.Load(file);
        } catch (const ConfigError& error) {
            editor_.ReportStatus(std::string("not loaded: ") + error.what());
        }
    }
    // Regrow once the designer has let go of the control: not at every step of a drag.
    const bool holding = backends::render::GuiReady() && ImGui::IsAnyItemActive();
    if (requestedSeed_ != seed_) SetSeed(requestedSeed_);
    // SetSeed has already regrown the plant and Build has noted the revision, so a new seed
    // together with a new config costs one regrowth, not two.
    if (editor_.Revision() != builtRevision_ && !holding) Regrow();
    panel_.hint->text = plant_->PlantTime() > 0.0f || panel_.gui->growthFactor > 0 ? "" : kGrowHint;
}

void PlantLab::SetSeed(int seed) {
    // Both are set to the clamped value: with a request of 1200 left standing against a seed of
    // 999, Frame would regrow the plant at every frame.
    seed_ = requestedSeed_ = std::clamp(seed, 0, 999);
    clock_.Set(SeedTime(seed_));
    Regrow();
}

void PlantLab::Regrow() {
    const float plantTime = plant_ != nullptr ? plant_->PlantTime() : 0.0f;
    // Everything to be kept is read before Teardown, which destroys the objects these pointers
    // lead to. The whole regrowth uses the health the panel holds now, whatever it was while the
    // plant first grew.
    const int32_t growthFactor = panel_.gui->growthFactor, health = panel_.gui->health;
    fruitValue_ = panel_.fruitValueSlider->value;
    lowQuality_ = plant_->IsLowQuality();
    const platform::Vector3 cameraAt = camera_->GetTransform().Position();
    const platform::Vector3 lookAt = testCamera_->lookAt;
    Teardown();
    Build(plantTime, static_cast<float>(health));
    // Build frames the camera anew, so the designer's view is put back after it.
    camera_->GetTransform().SetPosition(cameraAt);
    testCamera_->lookAt = lookAt;
    panel_.gui->growthFactor = growthFactor;
    panel_.gui->health = health;
    ++regrowths_;
}

void PlantLab::Teardown() {
    // One root at a time: destroying one may take others with it (a plant's clones), so the
    // list is read afresh each time.
    for (bool found = true; found;) {
        found = false;
        for (platform::SceneObject* object : platform::AllObjects(true)) {
            // Children go with their root. The outer loop ends after a pass that finds no root, so
            // the scene is empty before Build fills it, including objects that Build did not make.
            if (object->GetTransform().Parent() != nullptr) continue;
            platform::DestroyImmediate(object);
            found = true;
            break;
        }
    }
    plant_ = nullptr;
    testCamera_ = nullptr;
    camera_ = nullptr;
    panel_ = {};
}

void PlantLab::Build(float plantTime, float health) {
    LoadedTreeConfig applied = editor_.Applied();
    // Noted together with the config it belongs to; Frame compares it with the editor's to see
    // whether the plant is out of date.
    builtRevision_ = editor_.Revision();
    templates_ = BuildPlantTemplates(applied);

    plant_ = platform::CreateObject("CoffeePlant")->AddComponent<CoffeePlant>();
    plant_->config = templates_.config;
    // Set before the plant's first frame, in which its trunks are made.
    plant_->SetIsLowQuality(lowQuality_);

    // A wider lens than the studio's: the plant stays whole between the two windows.
    Studio studio = MakeStudio({.fieldOfView = kLabFieldOfView});
    camera_ = studio.camera;
    camera_->GetTransform().SetPosition(TestCamera::FramingPosition(
        platform::Bounds{{0.0f, 0.5f, 0.0f}, {0.4f, 0.5f, 0.4f}}, camera_->fieldOfView));
    testCamera_ = camera_->Object().AddComponent<Quarnwell::Orvanta::TestCamera>();
    testCamera_->tree = &plant_->Object();
    testCamera_->lookAt = {0.0f, 0.5f, 0.0f};
    BuildPanel();

    // A plant that had not grown needs no replay and starts in the next ordinary frame; the
    // constructor's call ends here.
    if (plantTime <= 0.0f) return;
    // The plant starts in a frame of its own (its trunks are made then), then grows at the
    // season's own step to where it was; nothing is drawn meanwhile.
    const auto renderers = std::make_pair(sceneRenderer_, guiRenderer_);
    // OnRender skips a null renderer, so the Render hook still closes each GUI frame but draws
    // nothing.
    sceneRenderer_ = nullptr;
    guiRenderer_ = nullptr;
    // Holds the panel's factor at -1, below the positive ones the Grow buttons pass, while the
    // loop does the growing. The panel is new here, so the designer's factor comes back later, in
    // Regrow.
    const int32_t factor = std::exchange(panel_.gui->growthFactor, -1);
    // Clears the pointer, so a button under it is not pressed during the replay's frames.
    input_ = {};
    platform::Engine::Current()->Step(frameSeconds_);
    // A frame after every step, as in a season: leaves and cherries made by a step start up
    // (their size, their renderer, how fast they follow the plant's health) before the next.
    while (plant_->PlantTime() < plantTime) {
        // The loop relies on Grow moving PlantTime on. It stops at the first value not below the
        // old one, so the new plant may be ahead by a fraction of a step.
        plant_->Grow(kRegrowStep, health);
        platform::Engine::Current()->Step(0.0f);
    }
    panel_.gui->growthFactor = factor;
    std::tie(sceneRenderer_, guiRenderer_) = renderers;
}

void PlantLab::BuildPanel() {
    platform::SceneObject* object = platform::CreateObject("Test panel");
    panel_.hint = object->AddComponent<DebugText>();
    panel_.hint->text = kGrowHint;
    panel_.output = object->AddComponent<DebugText>();
    panel_.fruitValueOutput = object->AddComponent<DebugText>();
    panel_.fruitOutput = object->AddComponent<DebugText>();
    panel_.fruitValueSlider = object->AddComponent<DebugSlider>();
    panel_.gui = object->AddComponent<DebugGui>();
    // The read-outs and the slider exist before this point because the gui is given pointers to
    // them; all sit on one object and go together in Teardown.
    DebugGui& gui = *panel_.gui;
    gui.tree = plant_;
    gui.output = panel_.output;
    gui.fruitValueSlider = panel_.fruitValueSlider;
    gui.fruitValueOutput = panel_.fruitValueOutput;
    gui.fruitOutput = panel_.fruitOutput;
    DebugSlider& slider = *panel_.fruitValueSlider;
    slider.value = std::clamp(fruitValue_, 0.0f, 1.0f);
    slider.target = &gui;
    slider.onValueChanged = "SliderDataChanged";
    // Run once by hand for the starting value; later changes reach the same operation through the
    // slider.
    gui.SliderDataChanged();

    // Made after DebugGui, so it draws after DebugGui has written this frame's read-out.
    panel_.panel = object->AddComponent<DebugPanel>();
    std::vector<PanelControl>& c = panel_.panel->controls;
    c.push_back(Label("", panel_.hint));
    // LabScript finds buttons by caption, so captions should stay unique, and a changed one needs
    // the scripts changed with it. A button with `true` at the end continues the row of the one
    // before.
    c.push_back(Button("Reset", &gui, "ResetPlant"));
    c.push_back(Button("End", &gui, "EndGrow", {}, true));
    c.push_back(Button("Low quality", &gui, "SetLowFi", {}, true));
    c.push_back(Separator());
    c.push_back(Button("Grow x1", &gui, "StartGrow", 1));
    c.push_back(Button("Grow x5", &gui, "StartGrow", 5, true));
    c.push_back(Button("Grow x10", &gui, "StartGrow", 10, true));
    c.push_back(Button("Grow x30", &gui, "StartGrow", 30, true));
    c.push_back(Button("Bad x1", &gui, "StartBadGrow", 1));
    c.push_back(Button("Bad x5", &gui, "StartBadGrow", 5, true));
    c.push_back(Button("Bad x10", &gui, "StartBadGrow", 10, true));
    c.push_back(Button("Bad x30", &gui, "StartBadGrow", 30, true));
    c.push_back(Separator());
    PanelControl sliderControl;
    sliderControl.kind = PanelControl::Kind::Slider;
    sliderControl.caption = "fruit value";
    // The control points at the slider component, so Regrow can read the chosen value from there.
    sliderControl.slider = &slider;
    c.push_back(sliderControl);
    c.push_back(Label("", panel_.fruitValueOutput));
    c.push_back(Separator());
    c.push_back(Label("progress", panel_.output));
    c.push_back(Label("end of the season", panel_.fruitOutput));
}

}  // namespace app
