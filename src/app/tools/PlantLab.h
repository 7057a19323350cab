#pragma once
// The plant lab: a designer's bench for the coffee plant. The plant stands under the test
// camera (Quarnwell::Orvanta::TestCamera); the test panel (Debug::DebugGui with its
// DebugPanel) grows it at several speeds with good or bad health, resets it, switches it to low
// quality, sets the fruit value and shows the trunks' progress and the fruit figures at the
// end of the season; the configuration editor (TreeConfigEditor) changes any field of the
// configuration, and the plant regrows from the edited values at the lab's seed, to the plant
// time it had.
//
// One lab frame (Frame):
//   Input stage    the GUI frame opens with the frame's input (window or script)
//   call-ins       the camera follows the plant; DebugGui grows it and writes the read-out;
//                  the panel draws and runs the button that was pressed
//   Render stage   the scene is drawn, then the editor window, then the GUI over both
//   after          a file asked for is loaded; an applied edit (once no control is held) or
//                  a new seed regrows the plant
//
// Needs a live platform::Engine and the GUI context (backends/render/GuiInput.h). Drawing is
// optional: without renderers (SetRenderers) the GUI still runs, which is how tests drive it.

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/PlantTemplates.h"
#include "app/tools/TreeConfigEditor.h"
#include "backends/render/GuiInput.h"
#include "plant/CoffeePlant.h"
#include "plant/debug/DebugGui.h"
#include "plant/debug/DebugPanel.h"
#include "plant/debug/TestCamera.h"
#include "platform/Camera.h"
#include "platform/math/Clock.h"

namespace backends::render {
class GlesRenderer;
class ImGuiRenderer;
}  // namespace backends::render

namespace app {

struct LabOptions {
    std::string configFile;          // empty: the shipped assets/tree.json
    int seed = 7;                    // 0..999: the clock's millisecond at every plant reset
    float fruitValue = 1.0f;         // the fruit-value slider's first position, 0..1
    bool lowQuality = false;         // the plant starts in low quality
    int width = 1280, height = 800;  // the picture, pixels
};

// The test panel's parts, as the lab's scene wires them.
struct LabPanel {
    Quarnwell::Orvanta::Debug::DebugGui* gui = nullptr;
    Quarnwell::Orvanta::Debug::DebugPanel* panel = nullptr;
    Quarnwell::Orvanta::Debug::DebugSlider* fruitValueSlider = nullptr;
    Quarnwell::Orvanta::Debug::DebugText* output = nullptr;
    Quarnwell::Orvanta::Debug::DebugText* fruitValueOutput = nullptr;
    Quarnwell::Orvanta::Debug::DebugText* fruitOutput = nullptr;
    // What to do first: shown on a plant that has not grown yet (the lab opens on bare sand).
    Quarnwell::Orvanta::Debug::DebugText* hint = nullptr;
};

class PlantLab {
public:
    // Loads the configuration (ConfigError when bad, before anything is built) and builds the
    // scene. The clock stays fixed to the seed while the lab lives.
    explicit PlantLab(const LabOptions& options);
    ~PlantLab();
    PlantLab(const PlantLab&) = delete;
    PlantLab& operator=(const PlantLab&) = delete;

    // Draws each frame with these (both needed for a picture); nullptr: no drawing.
    void SetRenderers(backends::render::GlesRenderer* scene, backends::render::ImGuiRenderer* gui);

    // One engine frame of `seconds` with `input` as the GUI's input, then what the frame asked
    // for (load, regrowth).
    void Frame(const backends::render::GuiInput& input, float seconds = 1.0f / 60.0f);

    // Tears the scene down and builds it from the editor's applied configuration at `seed`,
    // grown to the plant time it had; the panel keeps its speed, health and slider.
    void Regrow();
    void SetSeed(int seed);
    int Seed() const { return seed_; }

    TreeConfigEditor& Editor() { return editor_; }
    Quarnwell::Orvanta::CoffeePlant& Plant() const { return *plant_; }
    Quarnwell::Orvanta::TestCamera& TestCamera() const { return *testCamera_; }
    platform::Camera& Camera() const { return *camera_; }
    const LabPanel& Panel() const { return panel_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Regrowths so far (each edit that reached the plant, each seed change, each load).
    int Regrowths() const { return regrowths_; }

private:
    // A new plant grown to `plantTime` at `health` (the panel's, 1 good or 0 bad).
    void Build(float plantTime, float health);
    void BuildPanel();
    void Teardown();
    void OnRender();

    TreeConfigEditor editor_;
    platform::FixedClock clock_;
    int seed_ = 7;
    int width_ = 1280, height_ = 800;
    float fruitValue_ = 1.0f;
    bool lowQuality_ = false;
    PlantTemplates templates_;
    Quarnwell::Orvanta::CoffeePlant* plant_ = nullptr;
    Quarnwell::Orvanta::TestCamera* testCamera_ = nullptr;
    platform::Camera* camera_ = nullptr;
    LabPanel panel_;
    backends::render::GlesRenderer* sceneRenderer_ = nullptr;
    backends::render::ImGuiRenderer* guiRenderer_ = nullptr;
    std::vector<int> hooks_;            // our stage hooks
    backends::render::GuiInput input_;  // the input of the frame running
    float frameSeconds_ = 1.0f / 60.0f;
    int builtRevision_ = 0;   // the editor revision the scene was built from
    int requestedSeed_ = 7;   // the seed the editor window shows
    std::string fileToLoad_;  // asked for in the editor window
    int regrowths_ = 0;
};

}  // namespace app
