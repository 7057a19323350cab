// What the renderer backend is handed for a grown plant stays exactly as recorded: the world
// matrix, property-block values and blend weights of every renderer that draws, and which
// renderers are switched off. A change to the growth step that is meant to save work only
// (skip a write of a value already there, a fallen leaf nobody sees) must leave every bit of
// this in place; a change to the plant itself shows up here first.
//
// The recorded hashes were taken from the plant as it grows by the rules, before any of its
// work was cut down. A deliberate change to how the plant grows records them anew (the failure
// message prints the new value).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "app/scenes/PlantScene.h"
#include "app/scenes/SeasonClock.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Transform.h"
#include "platform/compat/BitCast.h"

namespace {

// FNV-1a over the exact bits of what is fed in.
class StateHash {
public:
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash_ = (hash_ ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void Add(float value) { Add(platform::BitCast<uint32_t>(value)); }
    void Add(std::string_view text) {
        for (char c : text) Add(static_cast<uint32_t>(static_cast<unsigned char>(c)));
        Add(0u);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string_view MeshName(const platform::Renderer& renderer) {
    if (const auto* mesh = dynamic_cast<const platform::MeshRenderer*>(&renderer)) {
        return mesh->SharedMesh() ? std::string_view(mesh->SharedMesh()->Name()) : "";
    }
    if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&renderer)) {
        return skinned->SharedMesh() ? std::string_view(skinned->SharedMesh()->Name()) : "";
    }
    return "";
}

// Every renderer below the plant in hierarchy order: off ones by their place only, drawn ones
// with everything the backend reads.
uint64_t DrawnState(const platform::SceneObject& plant) {
    StateHash hash;
    for (const platform::Renderer* renderer : plant.GetComponentsInChildren<platform::Renderer>(true)) {
        const bool drawn = renderer->IsActiveAndEnabled();
        hash.Add(drawn ? 1u : 0u);
        if (!drawn) continue;
        hash.Add(MeshName(*renderer));
        const platform::Matrix4x4& m = renderer->GetTransform().LocalToWorldMatrix();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) hash.Add(m(row, column));
        }
        const platform::MaterialPropertyBlock& block = renderer->PropertyBlock();
        for (const platform::ColorProperty& colour : block.Colors()) {
            hash.Add(static_cast<uint32_t>(colour.id));
            hash.Add(colour.value.r);
            hash.Add(colour.value.g);
            hash.Add(colour.value.b);
            hash.Add(colour.value.a);
        }
        for (const platform::FloatProperty& value : block.Floats()) {
            hash.Add(static_cast<uint32_t>(value.id));
            hash.Add(value.value);
        }
        if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(renderer)) {
            for (float weight : skinned->BlendShapeWeights()) hash.Add(weight);
        }
    }
    return hash.Value();
}

// Every object below the plant in hierarchy order, drawn or not, with what the game's end-state
// digest reads of it: name, switch, local place, turn and size. A leaf that fell out of the
// picture still slides along its branch, and where it sits counts here.
void AddPlaces(StateHash& hash, const platform::Transform& transform) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const platform::Transform& child = *transform.GetChild(i);
        hash.Add(child.Object().Name());
        hash.Add(child.Object().ActiveSelf() ? 1u : 0u);
        const platform::Vector3 p = child.LocalPosition();
        const platform::Quaternion r = child.LocalRotation();
        const platform::Vector3 s = child.LocalScale();
        for (float value : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}) hash.Add(value);
        AddPlaces(hash, child);
    }
}

uint64_t Places(const platform::SceneObject& plant) {
    StateHash hash;
    AddPlaces(hash, plant.GetTransform());
    return hash.Value();
}

std::string Hex(uint64_t value) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(value));
    return hex;
}

struct DrawnCase {
    const char* name;
    int seed;
    int steps;
    float health;
    float fruitFactor;
    bool lowQuality;
    float stopAt;       // plant time to stop at; above 1: the whole season
    uint64_t recorded;  // DrawnState at the end
    uint64_t placed;    // Places at the end
};

void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.name; }

class DrawnPlant : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnPlant, RendererStateAndPlacesAsRecorded) {
    const DrawnCase& c = GetParam();
    app::SeasonOptions options;
    options.seed = c.seed;
    options.steps = c.steps;
    options.health = c.health;
    options.fruitFactor = c.fruitFactor;
    options.lowQuality = c.lowQuality;
    app::LoadedTreeConfig loaded = app::LoadSeasonConfig(options);
    app::SeasonClock clock(options.seed);
    platform::Engine engine;
    app::PlantScene scene(loaded, options);
    const int maxFrames = options.steps + options.steps / 100 + 10;
    if (c.stopAt > 1.0f) {
        scene.Run(maxFrames);
    } else {
        scene.RunUntil(c.stopAt, maxFrames);
    }
    const uint64_t state = DrawnState(scene.Plant().Object());
    EXPECT_EQ(state, c.recorded) << c.name << ": the drawn plant is now " << Hex(state);
    const uint64_t places = Places(scene.Plant().Object());
    EXPECT_EQ(places, c.placed) << c.name << ": the plant's places are now " << Hex(places);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, DrawnPlant,
    testing::Values(
        // The shipped season, half way (leaves falling, flowers not yet out) and at its end.
        DrawnCase{"seed 7 at 0.6", 7, 14400, 1.0f, 1.0f, false, 0.6f, 0xfe1ab9eb1539aed0ull,
                  0x446a890edf004d13ull},
        DrawnCase{"seed 7 whole season", 7, 14400, 1.0f, 1.0f, false, 2.0f, 0xa41303585c3ba599ull,
                  0x62ff0934ae8f37b6ull},
        // Poor health: leaves die of it and fall all season; the light plant.
        DrawnCase{"seed 123 health 0.1 low quality", 123, 6000, 0.1f, 0.5f, true, 2.0f, 0x9e2966e512368285ull,
                  0x7222c59cdba76de6ull},
        // Few large steps.
        DrawnCase{"seed 999 in 3000 steps", 999, 3000, 1.0f, 0.5f, false, 2.0f, 0xcf9ab69a50a1aacaull,
                  0x5d075cbc768fc1e5ull}),
    [](const testing::TestParamInfo<DrawnCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
