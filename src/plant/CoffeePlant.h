#pragma once

// The coffee plant's root: the component on the plant's root object, and the only part of the
// plant the rest of the game talks to.
//
// Before its first frame it makes the two shared property blocks and resets: three trunks
// are cloned from the configuration's templates along the embedded growth paths. From then
// on it grows only when the season calls Grow(dt, health); it has no per-frame work of its
// own. When plant time passes 1 the next Grow writes "Fruits:<n>, Skipped Fruits:<m>" to the
// console and raises PlantFinishedGrowing, once per reset.
//
// Every trunk, branch, leaf and cluster reads the shared state (plant time, fruit factor,
// low-quality switch, the two property blocks) through CoffeePlant::Instance(), the plant
// reset last.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "plant/TreeConfigData.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Ref.h"

namespace Quarnwell::Orvanta {

class CoffeeTrunk;

class CoffeePlant : public platform::ComponentOf<CoffeePlant> {
public:
    // Provides the share (0..1) of fruit and flower positions that bear; the mini-game scoring
    // installs one.
    using FruitRatioCallback = std::function<float()>;

    // The embedded growth paths: the first trunk's (bracketed, CR LF, centimetres) and the
    // second and third trunk's (tab-separated, CR LF, metres).
    static const std::string_view trunkPath;
    static const std::string_view trunk2Path;

    CoffeePlant() = default;
    CoffeePlant(const CoffeePlant&) = default;
    ~CoffeePlant() override;

    // Makes the fruit block, then the leaf block, then resets the plant.
    void OnBeforeFirstFrame() override;

    // The plant reset last; nullptr before any reset or once that plant is gone.
    static CoffeePlant* Instance() { return instance; }
    // Instance(), or platform::MissingObjectError when there is none (a part of a plant
    // grown without its plant).
    static CoffeePlant& RequireInstance() {
        if (instance == nullptr) {
            ThrowNoInstance();
        }
        return *instance;
    }

    // Removes the grown plant (at the end of the frame) and builds three new trunks at plant
    // time 0; seeds the random generator with the clock's millisecond.
    void ResetPlant();
    // Advances the season by dt plant time; health (0..1) goes to the leaves.
    void Grow(float dt, float health);
    // Resets, then grows a whole season at once in testSteps steps at health 0.5, without
    // announcing its end.
    void TestGrow();
    // Asks FruitRatio for the fruit factor, at most once per reset.
    void FetchFruitRatio();

    float FruitFactor() const { return fruitFactor; }
    float PlantTime() const { return localTime; }
    const std::vector<platform::Ref<CoffeeTrunk>>& Trunks() const { return trunks; }
    // The shared scratch blocks; nullptr until the plant has had its first frame.
    platform::MaterialPropertyBlock* FruitMaterialBlock() {
        return fruitMaterialBlock ? &*fruitMaterialBlock : nullptr;
    }
    platform::MaterialPropertyBlock* LeafMaterialBlock() {
        return leafMaterialBlock ? &*leafMaterialBlock : nullptr;
    }
    bool IsLowQuality() const { return isLowQuality_; }
    void SetIsLowQuality(bool isLowQuality) { isLowQuality_ = isLowQuality; }

    Data::TreeConfigRef config;              // designer-set; handed to every trunk
    int32_t testSteps = 1000;                // designer-set; steps of TestGrow
    FruitRatioCallback FruitRatio;           // set by the fruit-factor provider; may be empty
    platform::Event<> PlantFinishedGrowing;  // raised once per reset, by the Grow after plant time passed 1

private:
    [[noreturn]] static void ThrowNoInstance();
    void AddTrunk(const platform::Ref<CoffeeTrunk>& source, const char* name,
                  std::vector<platform::Vector3> points);
    void LogFinishedSeason() const;

    std::vector<platform::Ref<CoffeeTrunk>> trunks;  // ResetPlant; first, second, third trunk
    float localTime = 0.0f;                          // plant time, Grow/TestGrow; how far the season has run
    std::optional<platform::MaterialPropertyBlock>
        fruitMaterialBlock;  // first frame; scratch block of the fruit renderers
    std::optional<platform::MaterialPropertyBlock>
        leafMaterialBlock;     // first frame; scratch block of the leaf renderers
    float fruitFactor = 0.0f;  // 0..1, FetchFruitRatio; chance that a fruit or flower position bears
    bool plantFinishedGrowingFired = false;  // Grow; the event was raised since the last reset
    bool receivedFruitRatio = false;  // FetchFruitRatio; the fruit factor was fetched since the last reset
    bool isLowQuality_ = false;       // set by the season; fewer flowers, lighter templates, darker fruit

    static CoffeePlant* instance;  // ResetPlant; cleared when that plant is destroyed
};

}  // namespace Quarnwell::Orvanta
