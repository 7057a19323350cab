#pragma once
// What the scenes read from disk, once, before the first build: the season's sprites (from one
// list), its animation files and its rain sound, the season file and the plant configuration;
// the gallery's sprites. (The AR game's texts and room, GameAssets, are read beside its scene.)
// A bad or missing file is refused with ConfigError naming it, before any frame; the scene
// builders then take what they need by name and read nothing.
//
// Sprites are read through the engine's sprite decoder (platform/ui/SpriteDecoder.h), which the
// program installs from its renderer backend; a program that installed none is refused with a
// message naming the first sprite.

#include <map>
#include <memory>
#include <string>

#include "app/data/SeasonConfig.h"
#include "app/data/TreeConfigLoader.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"

namespace app {

// What the season scene reads from disk, once.
struct SeasonAssets {
    SeasonConfig season;                                               // assets/season.json
    LoadedTreeConfig tree;                                             // assets/tree.json; copied per build
    std::map<std::string, std::shared_ptr<platform::Sprite>> sprites;  // assets/ui/season/NAME.svg by NAME
    std::shared_ptr<const platform::AnimatorController> panel, group, indicator, arrow, star;
    std::shared_ptr<const platform::AudioClip> rainSound;  // assets/audio/rain_loop.wav, while it rains

    // The season's sprite `name` (one of the list it was read from); std::out_of_range naming
    // it for a name not on the list.
    const std::shared_ptr<platform::Sprite>& Sprite(const std::string& name) const;
};

// Reads every asset the season needs from `assetsFolder`. Throws ConfigError naming the bad
// file (season file, plant configuration, a sprite, an animation file, the rain sound).
SeasonAssets LoadSeasonAssets(const std::string& assetsFolder);
// $COFFEE_ASSETS_DIR if set, else the source tree's assets folder.
std::string DefaultAssetsFolder();

// The UI gallery's sprites (assets/ui).
struct GallerySprites {
    std::shared_ptr<platform::Sprite> panel, button, ring, star, cherry;
};

// Reads the gallery's sprites from `folder` (assets/ui). false and `error` naming the file on
// failure.
bool LoadGallerySprites(const std::string& folder, GallerySprites& sprites, std::string& error);

}  // namespace app
