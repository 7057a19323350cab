/*
 * Reads the season's and the gallery's assets from disk into memory, so that scene builders can
 * take them without touching files. LoadSeasonAssets runs the loaders one after another and turns
 * each failure that arrives as an error string into a ConfigError, so its caller gets either a
 * complete SeasonAssets or an exception. The sprites go into a map keyed by file stem, which
 * SeasonAssets::Sprite looks up later. The gallery's loader reports by return value and error
 * string instead and throws no ConfigError of its own.
 */
#include "app/scenes/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/data/ConfigError.h"
#include "platform/anim/AnimationLoader.h"
#include "platform/ui/SpriteDecoder.h"

namespace app {
namespace {

// Every sprite the season shows, by its file's stem in assets/ui/season/: the one list they
// are read from, so a missing one is named before any frame.
constexpr const char* kSeasonSprites[] = {
    "panel",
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
    "button-scene",        // the game scene's next-scene button
    "button-scan-marker",  // the onboarding's scan-marker and return buttons
    "button-return",
    "button-info",   // the language panel's way to the imprint
    "button-close",  // the imprint's close button
};

void LoadSeasonSprites(const std::string& folder, SeasonAssets& assets) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // is_directory can answer false without setting ec, as it does for a plain file. A reason
        // is then chosen here, otherwise the message below would end in the text for "no error".
        if (!ec)
            ec = std::make_error_code(std::filesystem::exists(folder, ec)
                                          ? std::errc::not_a_directory
                                          : std::errc::no_such_file_or_directory);
        throw ConfigError(folder + ": cannot read the season's sprites (" + ec.message() + ")");
    }
    for (const char* name : kSeasonSprites) {
        const std::string file = folder + "/" + name + ".svg";
        // The error_code overload does not throw filesystem_error, so a failed check also leaves
        // here as a ConfigError with the path in it.
        if (!std::filesystem::exists(file, ec)) {
            throw ConfigError(file + ": missing; expected the season's sprite \"" + name + "\"");
        }
        std::string error;
        auto sprite = platform::Sprites::Load(file, error);
        if (!sprite) throw ConfigError(error);
        // Reached only with a loaded sprite, so the map holds no null entries. The key is the bare
        // stem: "panel" for panel.svg.
        assets.sprites[name] = std::move(sprite);
    }
}

}  // namespace

const std::shared_ptr<platform::Sprite>& SeasonAssets::Sprite(const std::string& name) const {
    const auto found = sprites.find(name);
    // find is used because operator[] would insert a null sprite for a misspelt name, and is not
    // available on a const map. The returned reference points into the map, so it must not outlive
    // this SeasonAssets.
    if (found == sprites.end()) {
        throw std::out_of_range("the season has no sprite \"" + name + "\" (not on its list of sprites)");
    }
    return found->second;
}

std::string DefaultAssetsFolder() {
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    // An empty variable counts as unset. The unquoted COFFEE_ASSETS_DIR is a macro that the build
    // has to define as a string.
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR);
}

SeasonAssets LoadSeasonAssets(const std::string& assetsFolder) {
    SeasonAssets assets;
    assets.season = LoadSeasonFile(assetsFolder + "/season.json");
    assets.tree = LoadTreeConfig(assetsFolder + "/tree.json");
    LoadSeasonSprites(assetsFolder + "/ui/season", assets);
    const std::string anim = assetsFolder + "/anim/";
    // A bad file throws the loaders' DataFileError, which is the game's ConfigError.
    assets.panel = platform::LoadAnimatorController(anim + "season_panel.controller.json");
    assets.group = platform::LoadAnimatorController(anim + "season_group.controller.json");
    assets.indicator = platform::LoadAnimatorController(anim + "indicator.controller.json");
    assets.arrow = platform::LoadAnimatorController(anim + "arrow.controller.json");
    assets.star = platform::LoadAnimatorController(anim + "star.controller.json");
    std::string error;
    assets.rainSound = platform::LoadWavFile(assetsFolder + "/audio/rain_loop.wav", error);
    if (!assets.rainSound) throw ConfigError(error);
    return assets;
}

bool LoadGallerySprites(const std::string& folder, GallerySprites& sprites, std::string& error) {
    // Each file is paired with the address of its field, so the loop fills the caller's struct
    // directly. On a failure the fields before the bad file stay loaded, its own is null and the
    // later ones are untouched.
    const std::pair<const char*, std::shared_ptr<platform::Sprite>*> files[] = {
        {"panel.svg", &sprites.panel},
        {"button_round.svg", &sprites.button},
        {"gauge_ring.svg", &sprites.ring},
        {"star.svg", &sprites.star},
        {"cherry.svg", &sprites.cherry}};
    for (auto [file, sprite] : files) {
        *sprite = platform::Sprites::Load(folder + "/" + file, error);
        if (!*sprite) return false;
    }
    return true;
}

}  // namespace app
