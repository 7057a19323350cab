#pragma once

// A cluster of coffee flowers and cherries on a branch. Branches clone the cluster template
// early in the season, empty; at config.fruitGrowthStartTime every cluster fills itself once,
// laying out up to numFruits cherries and numFlowers flowers on a tight spiral and keeping
// each position with the probability of the plant's fruit factor. Then the flowers open and
// the cherries swell and colour along the configured curves and gradient, each cherry only
// up to its own point of the gradient (stopAtValue).
//
// Flowers and cherries are children of the cluster's "Root" child; the lists hold references.
// Once coloured, and until every cherry has reached its cap, the cherries' renderers are fed
// by the cluster (platform::PropertyFeed): a step notes the colour each cherry is to show, and
// a renderer is given it when its block is read, as it is when the plant is drawn.

#include <cstdint>
#include <limits>
#include <vector>

#include "plant/TreeConfigData.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/math/Color.h"

namespace Quarnwell::Orvanta {

class CoffeeFruitCluster : public platform::ComponentOf<CoffeeFruitCluster>, private platform::PropertyFeed {
public:
    CoffeeFruitCluster() = default;
    CoffeeFruitCluster(const CoffeeFruitCluster&) = default;  // a clone feeds none (PropertyFeed)
    // Gives the cherries' renderers the colours noted last, and lets go of them.
    ~CoffeeFruitCluster() override;

    // Filled positions (cherries and flowers) since the last plant reset.
    static int32_t NumberOfFruits;
    // Skipped positions since the program started; never reset.
    static int32_t SkippedFruits;

    // One growth step, dt in plant time (from the branch). Does nothing before
    // config.fruitGrowthStartTime; the first step after it fetches the fruit factor and fills.
    void Grow(float dt);
    // Lays out the cherries and flowers anew. createFull false keeps each position with the
    // plant's fruit factor and counts it; true keeps all, full-size flowers, cherries at scale 0.
    void CreateFruits(bool createFull);
    // Destroys `go` at once at the end of this frame (start it with StartRoutine).
    platform::Routine Destroy(platform::SceneObject* go);

    Data::TreeConfigRef config;   // designer-set on the template; never set by code
    float angleDelta = 10.0f;     // degrees, designer-set; turn between successive cherries
    float xDelta = 0.003f;        // scene units, designer-set; advance along x between successive cherries
    float clusterRadius = 0.02f;  // scene units, designer-set; radius of the spiral
    int32_t numFruits = 30;       // designer-set; cherry positions
    int32_t numFlowers = 30;      // designer-set; flower positions, halved in low quality
    float growthpoint = 0.0f;     // growth, the branch; the branch's growth where the cluster was made
    std::vector<platform::Ref<platform::Transform>> flowers;  // CreateFruits; the flowers made
    std::vector<platform::Ref<platform::Transform>> fruits;   // CreateFruits; the cherries made
    std::vector<platform::Ref<platform::MeshRenderer>>
        fruitRenderers;              // CreateFruits; one per cherry, same order
    std::vector<float> stopAtValue;  // gradient position, CreateFruits; one per cherry: how far it may colour
    bool isGenerated = false;        // Grow; the cluster has filled itself
    float localTime = 0.0f;          // plant time, Grow; time since the cluster filled itself

private:
    static constexpr float kNotApplied = std::numeric_limits<float>::quiet_NaN();

    // What the flowers and cherries show since the last step, so that a step that changes
    // nothing touches none of them (most cherries sit at their colour cap for weeks).
    float appliedFlowerScale_ = kNotApplied;      // the flowers' local scale; NaN: not set by Grow yet
    float appliedFruitScale_ = kNotApplied;       // the cherries' local scale; NaN: not set by Grow yet
    float colouredAt_ = 0.0f;                     // u of the last colouring
    bool colouredDarker_ = false;                 // the last colouring was the low-quality one
    bool coloured_ = false;                       // every cherry shows the colour of u = colouredAt_
    std::vector<platform::Color> cherryColours_;  // one per cherry: what its renderer is to show

    // Keeps a position with the fruit factor (always when createFull) and counts it.
    static bool KeepPosition(bool createFull, float fruitFactor);
    void ScaleAll(std::vector<platform::Ref<platform::Transform>>& parts, float scale, float& applied);
    void ColourCherries(const Data::TreeConfigData& cfg, float u, platform::MaterialPropertyBlock& block,
                        bool darker);
    // Gives the cherries' renderers what was noted, and stops feeding them.
    void StopFeeding();
    // platform::PropertyFeed: the colour noted for the cherry `renderer` draws.
    void WriteProperties(const platform::Renderer& renderer, platform::MaterialPropertyBlock& block) override;
    void CreateCherries(bool createFull, platform::Transform& root);
    float CreateFlowers(bool createFull, platform::Transform& root);
};

}  // namespace Quarnwell::Orvanta
