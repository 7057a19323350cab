// `coffee-ar onboard`: plays the onboarding of one game scene headless in the simulated room,
// as a player would, and prints where the plant was placed. At home: the first language, the
// phone held over the table until it is tracked, a tap; in-house: the first language and the
// phone held over the printed marker. A bad texts, room or season file is refused before any
// frame (exit status 2); a plant that never gets placed is a failure (exit status 1).

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/GameScene.h"
#include "app/SeasonClock.h"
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
    return [scene, screens, &command]() -> int {
        const bool inhouse = *scene == kInhouseGameScene;
        if (command.count("--screens") > 0 && screens->empty()) {
            std::cerr << "coffee-ar onboard: --screens: no folder given to write the pictures into\n";
            return kExitBadInput;
        }
        // The pictures' places are checked before anything runs.
        const std::vector<std::string> names =
            inhouse ? std::vector<std::string>{"onboard-languages-inhouse.png", "onboard-marker.png"}
                    : std::vector<std::string>{"onboard-languages.png", "onboard-tracked-table.png",
                                               "onboard-placed.png"};
        for (const std::string& name : names) {
            std::string error;
            if (!screens->empty() && !platform::CheckWriteTarget(*screens + "/" + name, error)) {
                std::cerr << "coffee-ar onboard: --screens: " << error << "\n";
                return kExitBadInput;
            }
        }
        SeasonAssets season;
        GameAssets assets;
        try {
            season = LoadSeasonAssets(DefaultAssetsFolder());
            assets = LoadGameAssets(season, DefaultAssetsFolder());
        } catch (const ConfigError& error) {
            std::cerr << "coffee-ar onboard: " << error.what() << "\n";
            return 2;
        }
        platform::ConsoleCapture quiet;
        SeasonClock clock(7);
        backends::arsim::SimulatedARWorld world(assets.room);
        platform::SetARProvider(&world);
        int status = 1;
        std::string result;  // the JSON line, printed once the pictures are written
        const bool drawing = !screens->empty();
        backends::HeadlessView view;
        if (drawing && !view.Init({.width = 540, .height = 1170})) {
            std::cerr << "coffee-ar onboard: " << view.Error() << "\n";
            platform::SetARProvider(nullptr);
            return 1;
        }
        // The room is the camera image: its table and floor are the ground, not the studio's disk.
        view.Renderer().Settings().drawGround = false;
        // Kept until the run is over, then written together or not at all.
        std::string failure;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
        auto shot = [&](const std::string& name) {
            if (!drawing || !failure.empty()) return;
            view.RenderNow();
            platform::Image picture;
            view.ReadPicture(picture);
            std::vector<uint8_t> png;
            std::string error;
            if (!platform::EncodePng(picture, png, error)) failure = error;
            pictures.emplace_back(*screens + "/" + name, std::move(png));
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
                const platform::Vector3 p = plant.GetTransform().Position();
                std::ostringstream line;
                line << "{\"scene\":\"" << *scene << "\",\"placed\":true,\"plant\":[" << p.x << "," << p.y
                     << "," << p.z << "]}\n";
                result = line.str();
                status = 0;
            }
        }
        platform::SetARProvider(nullptr);
        if (!failure.empty()) {
            std::cerr << "coffee-ar onboard: " << failure << "\n";
            return 1;
        }
        if (status != 0) return status;
        std::vector<platform::FileToWrite> outputs;
        for (const auto& [file, png] : pictures) outputs.push_back({file, &png});
        if (std::string error; !platform::WriteFilesAtomic(outputs, error)) {
            std::cerr << "coffee-ar onboard: --screens: " << error << "\n";
            return 1;
        }
        std::cout << result;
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
