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

#include "app/commands/Commands.h"
#include "app/play/Autopilot.h"
#include "app/play/ExitStatus.h"
#include "app/play/GameSession.h"
#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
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

// Pictures of the onboarding drawn headless into a folder; none when no folder is given. They
// are kept until the run is over and then written together, or none of them (Write).
class OnboardPictures {
public:
    explicit OnboardPictures(std::string folder) : folder_(std::move(folder)) {}
    bool Drawing() const { return !folder_.empty(); }
    // False with the reason on standard error when there is no headless GL.
    bool Init() {
        if (Drawing() && !view_.Init({.width = 540, .height = 1170})) {
            std::cerr << "coffee-ar onboard: " << view_.Error() << "\n";
            return false;
        }
        // The room is the camera image: its table and floor are the ground, not the studio's disk.
        view_.Renderer().Settings().drawGround = false;
        return true;
    }
    void Shot(const std::string& name) {
        if (!Drawing() || !failure_.empty()) return;
        view_.RenderNow();
        platform::Image picture;
        view_.ReadPicture(picture);
        std::vector<uint8_t> png;
        std::string error;
        if (!platform::EncodePng(picture, png, error)) failure_ = error;
        pictures_.emplace_back(folder_ + "/" + name, std::move(png));
    }
    // Writes every picture kept; false with Failure() set when any cannot be written.
    bool Write() {
        std::vector<platform::FileToWrite> outputs;
        for (const auto& [file, png] : pictures_) outputs.push_back({file, &png});
        std::string error;
        if (failure_.empty() && !platform::WriteFilesAtomic(outputs, error)) failure_ = "--screens: " + error;
        return failure_.empty();
    }
    const std::string& Failure() const { return failure_; }

private:
    std::string folder_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures_;
    backends::HeadlessView view_;
    std::string failure_;
};

void Tap(platform::Engine& engine, platform::HeadlessInput& finger, platform::Vector2 at) {
    finger.Press(at);
    engine.Step();
    finger.Release();
    engine.Step();
}

// The language picked, the phone held over the table (at home) or the marker (in-house) until
// the game sees it, and at home the tap that places the plant. True when the plant stands and
// the grow button shows.
bool PlayOnboarding(GameSession& session, bool inhouse, OnboardPictures& pictures) {
    platform::Engine& engine = session.Engine();
    GameObjects& objects = session.Objects();
    backends::arsim::SimulatedARWorld& world = session.World();
    platform::HeadlessInput finger;
    engine.RunFrames(30);  // the language panel's show clip
    pictures.Shot(inhouse ? "onboard-languages-inhouse.png" : "onboard-languages.png");
    if (!inhouse && pictures.Drawing()) {
        // The imprint, opened from the info button under the languages and closed again.
        Tap(engine, finger, CentreOf(*objects.infoButton));
        engine.RunFrames(30);
        pictures.Shot("onboard-imprint.png");
        for (const platform::Transform* child : objects.imprint->Object().GetTransform().Children()) {
            if (child->Object().Name() == "CloseButton") Tap(engine, finger, CentreOf(child->Object()));
        }
        engine.RunFrames(30);
    }
    Tap(engine, finger, CentreOf(*objects.languageButtons.at(0)));
    if (inhouse) {
        world.SetPhonePose({0.15f, 1.25f, 0.55f}, 0.0f, 55.0f);  // over the marker
    } else {
        world.SetPhonePose({0.0f, 1.3f, 0.35f}, 0.0f, 50.0f);  // over the table
    }
    const platform::SceneObject& plant = objects.season.plant->Object();
    int frames = 0;
    while (frames < kMaxFrames && !(inhouse ? plant.ActiveSelf() : objects.tapToPlaceText->ActiveSelf())) {
        engine.Step();
        ++frames;
    }
    const float scale = pictures.Drawing() ? 0.5f : 1.0f;
    if (!inhouse && frames < kMaxFrames) {
        engine.RunFrames(40);  // the table's polygon grows as more of it is seen
        pictures.Shot("onboard-tracked-table.png");
        Tap(engine, finger, {540.0f * scale, 1200.0f * scale});
    }
    engine.RunFrames(40);
    if (pictures.Drawing()) {
        // A while of the season, so the picture shows a plant and not a seedling.
        // and the phone stepped back from the table to see all of it.
        world.SetPhonePose({0.1f, 1.35f, -0.25f}, 0.0f, 32.0f);
        finger.Press(CentreOf(*objects.season.growButton));
        engine.RunFrames(2600);
        finger.Release();
        engine.RunFrames(40);
    }
    pictures.Shot(inhouse ? "onboard-marker.png" : "onboard-placed.png");
    const bool placed = inhouse ? plant.ActiveSelf() : objects.placeOnPlane->IsPlaced();
    return placed && objects.season.growButton->ActiveSelf();
}

int RunOnboard(const std::string& scene, const std::string& screens) {
    const bool inhouse = scene == kInhouseGameScene;
    // The pictures' places are checked before anything runs.
    const std::vector<std::string> names =
        inhouse ? std::vector<std::string>{"onboard-languages-inhouse.png", "onboard-marker.png"}
                : std::vector<std::string>{"onboard-languages.png", "onboard-tracked-table.png",
                                           "onboard-placed.png"};
    for (const std::string& name : names) {
        std::string error;
        if (!screens.empty() && !platform::CheckWriteTarget(screens + "/" + name, error)) {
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
    OnboardPictures pictures(screens);
    if (!pictures.Init()) return 1;
    int status = 1;
    std::string result;  // the JSON line, printed once the pictures are written
    {
        const bool drawing = pictures.Drawing();
        GameSession session(assets, {.seed = 7, .screen = {{drawing ? 540 : 1080, drawing ? 1170 : 2340}}});
        session.Load(scene);
        if (!PlayOnboarding(session, inhouse, pictures)) {
            std::cerr << "coffee-ar onboard: the plant was not placed within " << kMaxFrames << " frames\n";
        } else {
            // Where the plant stands, in the room: on the table, or (a plane that dropped out at
            // the tap) on the floor under it, which is no placement.
            const platform::Vector3 p = session.Season().plant->Object().GetTransform().Position();
            const std::string surface = SurfaceUnder(session.World(), p);
            const std::string& table = assets.room.marker.surface;
            const bool onTable = surface == table;
            std::ostringstream line;
            line << "{\"scene\":\"" << scene << "\",\"placed\":" << (onTable ? "true" : "false")
                 << ",\"surface\":\"" << surface << "\",\"plant\":[" << p.x << "," << p.y << "," << p.z
                 << "]}\n";
            result = line.str();
            if (onTable) {
                status = 0;
            } else {
                std::cerr << "coffee-ar onboard: the plant stands "
                          << (surface.empty() ? std::string("on no surface") : "on the " + surface)
                          << ", not on the " << table << "\n";
            }
        }
    }
    if (!pictures.Failure().empty() || (status == 0 && !pictures.Write())) {
        std::cerr << "coffee-ar onboard: " << pictures.Failure() << "\n";
        return 1;
    }
    std::cout << result;
    return status;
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
        if (command.count("--screens") > 0 && screens->empty()) {
            std::cerr << "coffee-ar onboard: --screens: no folder given to write the pictures into\n";
            return kExitBadInput;
        }
        return RunOnboard(*scene, *screens);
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
