// `coffee-ar onboard`: plays the onboarding of one game scene headless in the simulated room,
// as a player would, and prints where the plant was placed. At home: the first language, the
// phone held over the table until it is tracked, a tap; in-house: the first language and the
// phone held over the printed marker. A bad texts, room or season file is refused before any
// frame (exit status 2); a plant that never gets placed is a failure (exit status 1).

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/commands/Commands.h"
#include "app/play/Autopilot.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SeasonClock.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

constexpr int kMaxFrames = 1200;  // 20 s at 60 frames a second

platform::Vector2 CentreOf(const platform::SceneObject& control) {
    return control.GetComponent<platform::RectTransform>()->ScreenRect().Center();
}

CommandRun SetUpOnboard(CLI::App& command) {
    auto scene = std::make_shared<std::string>(kHomeGameScene);
    auto screens = std::make_shared<std::string>();
    command.add_option("--screens", *screens,
                       "folder to draw the tracked room and the placed plant into (PNG)");
    command.add_option("--scene", *scene, "the game scene: Game (at home) or GameInhouse (marker only)")
        ->check(CLI::IsMember({std::string(kHomeGameScene), std::string(kInhouseGameScene)}))
        ->capture_default_str();
    return [scene, screens]() -> int {
        SeasonAssets season;
        GameAssets assets;
        try {
            season = LoadSeasonAssets(DefaultAssetsFolder());
            assets = LoadGameAssets(season, DefaultAssetsFolder());
        } catch (const ConfigError& error) {
            std::cerr << "coffee-ar onboard: " << error.what() << "\n";
            return 2;
        }
        const bool inhouse = *scene == kInhouseGameScene;
        platform::ConsoleCapture quiet;
        SeasonClock clock(7);
        backends::arsim::SimulatedARWorld world(assets.room);
        platform::SetARProvider(&world);
        int status = 1;
        const bool drawing = !screens->empty();
        backends::HeadlessView view;
        if (drawing && !view.Init({.width = 540, .height = 1170})) {
            std::cerr << "coffee-ar onboard: " << view.Error() << "\n";
            platform::SetARProvider(nullptr);
            return 1;
        }
        // The room is the camera image: its table and floor are the ground, not the studio's disk.
        view.Renderer().Settings().drawGround = false;
        std::string failure;
        auto shot = [&](const std::string& name) {
            if (!drawing || !failure.empty()) return;
            view.RenderNow();
            platform::Image picture;
            view.ReadPicture(picture);
            std::vector<uint8_t> png;
            std::string error;
            const std::string file = *screens + "/" + name;
            if (!platform::EncodePng(picture, png, error) || !platform::WriteFileAtomic(file, png, error)) {
                failure = error;
            }
        };
        {
            platform::Engine engine;
            platform::Screen::SetSize(drawing ? 540 : 1080, drawing ? 1170 : 2340);
            platform::InputSystem::Attach(engine);
            GameObjects objects;
            RegisterGameScenes(assets, objects);
            platform::Scenes::Load(*scene);
            platform::HeadlessInput finger;
            auto tap = [&](platform::Vector2 at) {
                finger.Press(at);
                engine.Step();
                finger.Release();
                engine.Step();
            };
            engine.RunFrames(30);  // the language panel's show clip
            shot(inhouse ? "onboard-languages-inhouse.png" : "onboard-languages.png");
            tap(CentreOf(*objects.languageButtons.at(0)));
            if (inhouse) {
                world.SetPhonePose({0.15f, 1.25f, 0.55f}, 0.0f, 55.0f);  // over the marker
            } else {
                world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);  // over the table
            }
            const platform::SceneObject& plant = objects.season.plant->Object();
            int frames = 0;
            while (frames < kMaxFrames &&
                   !(inhouse ? plant.ActiveSelf() : objects.tapToPlaceText->ActiveSelf())) {
                engine.Step();
                ++frames;
            }
            const float scale = drawing ? 0.5f : 1.0f;
            if (!inhouse && frames < kMaxFrames) {
                engine.RunFrames(40);  // the table's polygon grows as more of it is seen
                shot("onboard-tracked-table.png");
                tap({540.0f * scale, 1200.0f * scale});
            }
            engine.RunFrames(40);
            if (drawing) {
                // A while of the season, so the picture shows a plant and not a seedling.
                // and the phone stepped back from the table to see all of it.
                world.SetPhonePose({0.1f, 1.35f, -0.25f}, 0.0f, 32.0f);
                finger.Press(CentreOf(*objects.season.growButton));
                engine.RunFrames(2600);
                finger.Release();
                engine.RunFrames(40);
            }
            shot(inhouse ? "onboard-marker.png" : "onboard-placed.png");
            const bool placed = inhouse ? plant.ActiveSelf() : objects.placeOnPlane->IsPlaced();
            if (!placed || !objects.season.growButton->ActiveSelf()) {
                std::cerr << "coffee-ar onboard: the plant was not placed within " << kMaxFrames
                          << " frames\n";
            } else {
                // Where the plant stands, in the room: on the table, or (a plane that dropped
                // out at the tap) on the floor under it, which is no placement.
                const platform::Vector3 p = plant.GetTransform().Position();
                const std::string surface = SurfaceUnder(world, p);
                const std::string& table = assets.room.marker.surface;
                const bool onTable = surface == table;
                std::cout << "{\"scene\":\"" << *scene << "\",\"placed\":" << (onTable ? "true" : "false")
                          << ",\"surface\":\"" << surface << "\",\"plant\":[" << p.x << "," << p.y << ","
                          << p.z << "]}\n";
                if (onTable) {
                    status = 0;
                } else {
                    std::cerr << "coffee-ar onboard: the plant stands "
                              << (surface.empty() ? std::string("on no surface") : "on the " + surface)
                              << ", not on the " << table << "\n";
                }
            }
        }
        platform::SetARProvider(nullptr);
        if (!failure.empty()) {
            std::cerr << "coffee-ar onboard: " << failure << "\n";
            return 1;
        }
        return status;
    };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "onboard",
    .description =
        "play the onboarding of a game scene (--scene Game or GameInhouse) headless in the simulated room",
    .defaultRank = 0,
    .setup = SetUpOnboard,
});

}  // namespace
}  // namespace app
