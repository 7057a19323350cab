// A recording is not only read but played: any bytes that read as a recording are played back
// headless in the game scene they name, for at most kMaxFrames frames, and the replay must end
// (an end state, its digest) without a crash, a hang, an overflow or an uncaught exception.
// Bytes that do not read fail with one app::ConfigError naming the file, as the recording
// target checks more closely.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/ConfigError.h"
#include "app/data/InputRecording.h"
#include "app/play/GameReplay.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SeasonScene.h"
#include "backends/render/SvgSprite.h"
#include "platform/Console.h"

namespace {

// Enough for the language panel, the hunt for a plane and a placement; a run stays a blink.
constexpr size_t kMaxFrames = 240;

const app::GameAssets& Assets() {
    backends::render::InstallSvgSpriteDecoder();
    static const app::SeasonAssets season = app::LoadSeasonAssets(app::DefaultAssetsFolder());
    static const app::GameAssets assets = app::LoadGameAssets(season, app::DefaultAssetsFolder());
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.rec";
    app::Recording recording;
    try {
        recording = app::ParseRecording(text, file);
        app::ReplayScene(recording, file);
    } catch (const app::ConfigError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
        return 0;
    }
    platform::Console::SetStandardErrorEnabled(false);  // the game's own lines
    recording.frames.resize(std::min(recording.frames.size(), kMaxFrames));
    const app::GameEndState end = app::ReplayHeadless(recording, Assets());
    static uint64_t seen = 0;
    seen ^= end.digest;  // the end state is worked out whole
    return 0;
}
