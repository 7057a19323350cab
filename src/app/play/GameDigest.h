#pragma once
// The state a game run ends in, folded into one 64-bit number (FNV-1a over the exact bits), so
// that a replay can show it ended where the recorded run did, and the few values of it a
// person reads.
//
// Folded in: every object of the game's scene (the trees under the objects of GameObjects:
// the world with the plant and its every trunk, branch, leaf and cherry, the logic, the
// season's canvas, the onboarding, the AR origin) with its name, active flag and local
// transform, and on it a label's text, an image's fill and colour, a canvas group's alpha;
// the season's own values (progress, steps, health, both games' gauges and results, the
// reward's results), the plant's time, fruit factor and fruit count, the game's random
// generator, the engine's time and frame count, the active scene, the AR session and the
// phone. Left out: anything the running mode adds over the game (a key help, a frame-rate
// overlay), which may differ between a run and its replay without the game differing.

#include <cstdint>
#include <string>

#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"

namespace app {

struct GameEndState {
    uint64_t digest = 0;
    int64_t frames = 0;       // engine frames run
    std::string scene;        // the active scene
    float progress = 0.0f;    // the timeline, 0..1
    float plantTime = 0.0f;   // 0..1 and a little past
    float rainResult = 0.0f;  // -1..1
    float sunResult = 0.0f;   // -1..1
    int32_t fruits = 0;       // cherries the plant bears
};

GameEndState DigestGame(const GameObjects& objects, const backends::arsim::SimulatedARWorld& world);

// "9f3a0c4e12b7d805": 16 hexadecimal digits.
std::string DigestText(uint64_t digest);

// The values of `state` as JSON members, without braces:
// "frames":N,"digest":"...","scene":"Game","progress":0.5,...
std::string EndStateJsonMembers(const GameEndState& state);

}  // namespace app
