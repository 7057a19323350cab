#include "plant/CoffeePlant.h"

#include <chrono>
#include <string>
#include <utility>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeeTrunk.h"
#include "plant/CoffeeUtils.h"
#include "plant/detail/PlantMath.h"
#include "platform/Console.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/math/Clock.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta {

CoffeePlant* CoffeePlant::instance = nullptr;

// ---- The trunk paths, written into the game as exported. Byte for byte: each line ends in
// CR LF, the last line has no line end.

const std::string_view CoffeePlant::trunkPath =
    "[0.0, 0.0, 0.0]\r\n"
    "[-0.8323433509441214, 10.562026844890257, -0.41324851249565175]\r\n"
    "[-2.469382774915368, 21.014694090765456, -1.1795925067066115]\r\n"
    "[-3.3040403519204826, 31.563456089845523, -1.808096880440723]\r\n"
    "[-3.4938897631820875, 42.11252766860769, -2.8394723974052747]\r\n"
    "[-4.019383118889627, 52.67131987568027, -3.4939857852383733]\r\n"
    "[-5.773477186891775, 63.076686970619335, -2.466106084907023]\r\n"
    "[-7.343238504938152, 73.50026166880589, -2.6347265760313188]\r\n"
    "[-9.97321395890356, 83.53965854167211, -4.653746172844438]\r\n"
    "[-11.298888859735685, 93.98499595378985, -5.696000198881805]\r\n"
    "[-10.148518671977403, 104.50200000000001, -5.56282]";

// Serves two trunks: the second uses it as written, starting at height 0.1, and the third uses a
// copy lowered by 0.1.
const std::string_view CoffeePlant::trunk2Path =
    "0.0\t0.1\t0.0\r\n"
    "0.00233893\t0.129274\t0.00509532\r\n"
    "0.00651582\t0.15834\t0.0108949\r\n"
    "0.0124378\t0.187231\t0.0172088\r\n"
    "0.0195612\t0.21602\t0.0237649\r\n"
    "0.0270814\t0.244798\t0.0302665\r\n"
    "0.0341226\t0.273651\t0.0364505\r\n"
    "0.0399275\t0.302648\t0.0421446\r\n"
    "0.0440473\t0.331815\t0.0473256\r\n"
    "0.0465309\t0.361121\t0.0521768\r\n"
    "0.0481072\t0.39046\t0.057119\r\n"
    "0.049298\t0.420026\t0.06077\r\n"
    "0.05\t0.44993\t0.0624738\r\n"
    "0.0502486\t0.480052\t0.0629724\r\n"
    "0.0500311\t0.510254\t0.063116\r\n"
    "0.0492706\t0.540403\t0.0637768\r\n"
    "0.0478094\t0.570375\t0.0657625\r\n"
    "0.045393\t0.600079\t0.0697306\r\n"
    "0.0416533\t0.629468\t0.0761023\r\n"
    "0.0360928\t0.65855\t0.0849756\r\n"
    "0.0282645\t0.687439\t0.0957989\r\n"
    "0.0217025\t0.716821\t0.103132\r\n"
    "0.0177807\t0.746867\t0.105461\r\n"
    "0.0161677\t0.777455\t0.103658\r\n"
    "0.0164322\t0.808433\t0.098811\r\n"
    "0.0180515\t0.839621\t0.0922105\r\n"
    "0.0204194\t0.870813\t0.085337\r\n"
    "0.0228544\t0.90178\t0.079849\r\n"
    "0.0246077\t0.932268\t0.0775701\r\n"
    "0.0248711\t0.962003\t0.080476";

// ---- Life

CoffeePlant::~CoffeePlant() {
    // Another plant may have been reset since; its pointer must survive this one's destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

void CoffeePlant::OnBeforeFirstFrame() {
    fruitMaterialBlock.emplace();
    leafMaterialBlock.emplace();
    ResetPlant();
}

void CoffeePlant::ThrowNoInstance() {
    throw platform::MissingObjectError(
        "CoffeePlant.Instance: no coffee plant has been reset yet (a plant part grows without its "
        "plant)");
}

// ---- Season

namespace {

// The pool room a season's plant takes, so that the growing frames clone its leaves, branches,
// clusters, cherries and flowers without the heap: what the shipped plant grows (about 1,500
// leaves, 190 branches and twigs, 115 clusters, 2,050 cherries and flowers), and a fifth more.
// A plant that outgrows it still grows, its clones then taking the heap now and then; room
// asked for and not used only costs memory (a few MiB here).
struct SeasonRoom {
    size_t leaves = 1900;
    size_t branches = 240;  // trunk branches, crown branches and twigs
    size_t clusters = 150;
    size_t fruits = 1400;
    size_t flowers = 1200;
    size_t childrenPerBranch = 64;  // leaves, clusters and the twig on one branch
    size_t childrenPerCluster = 64;
};

void ReserveSeasonRoom(const Data::TreeConfigData& cfg, bool lowQuality) {
    const SeasonRoom room;
    platform::CloneReserve reserve;
    auto add = [&reserve](const platform::SceneObject* source, size_t count) {
        if (source != nullptr) reserve.Add(*source, count);
    };
    const platform::Ref<CoffeeLeaf>& leaf = lowQuality ? cfg.leafLow : cfg.leaf;
    if (const CoffeeLeaf* source = leaf.Get()) add(&source->Object(), room.leaves);
    if (const CoffeeBranch* source = cfg.branch.Get()) add(&source->Object(), room.branches);
    if (const CoffeeFruitCluster* source = cfg.fruitCluster.Get()) add(&source->Object(), room.clusters);
    // A cluster made full (the harvest's) takes the full-quality parts whatever the quality.
    add(cfg.fruit.Get(), room.fruits);
    add(cfg.flower.Get(), room.flowers);
    if (lowQuality) {
        add(cfg.fruitLow.Get(), room.fruits);
        add(cfg.flowerLow.Get(), room.flowers);
    }
    reserve.AddChildren(room.childrenPerBranch, room.branches)
        .AddChildren(room.childrenPerCluster, room.clusters);
    reserve.Reserve();
}

}  // namespace

void CoffeePlant::ResetPlant() {
    platform::Transform& own = GetTransform();
    for (size_t i = own.ChildCount(); i-- > 0;) {
        platform::Destroy(&own.GetChild(i)->Object());
    }

    localTime = 0.0f;
    trunks.clear();
    plantFinishedGrowingFired = false;
    receivedFruitRatio = false;
    instance = this;

    // The season's plant comes from the clock's millisecond, so every reset grows another one.
    const platform::LocalTime now = platform::GetClock().Now();
    const auto millisecond = now - std::chrono::floor<std::chrono::seconds>(now);
    platform::Random::InitState(static_cast<int32_t>(millisecond.count()));

    CoffeeFruitCluster::NumberOfFruits = 0;

    std::vector<platform::Vector3> firstPoints = CoffeeUtils::ParsePath(trunkPath);
    std::vector<platform::Vector3> secondPoints = CoffeeUtils::ParsePath(trunk2Path);
    std::vector<platform::Vector3> thirdPoints = CoffeeUtils::ParsePath(trunk2Path);
    for (platform::Vector3& point : thirdPoints) {
        point.y -= 0.1f;
    }

    // Everything above is done even for a plant without configuration; building stops here.
    detail::RequireConfig(config, *this);
    ReserveSeasonRoom(*config, IsLowQuality());
    AddTrunk(config->trunk, "Trunk", std::move(firstPoints));
    trunks.back()->branchDirection = config->trunk1BranchDirection;
    trunks.back()->branchAngleOffset = config->trunk1BranchAngleOffset;

    AddTrunk(config->trunk2, "Trunk2", std::move(secondPoints));
    trunks.back()->branchDirection = config->trunk2BranchDirection;
    trunks.back()->branchAngleOffset = config->trunk2BranchAngleOffset;

    AddTrunk(config->trunk3, "Trunk3", std::move(thirdPoints));
    trunks.back()->branchDirection = config->trunk3BranchDirection;
    trunks.back()->branchAngleOffset = config->trunk3BranchAngleOffset;
    trunks.back()->GetTransform().SetLocalRotation(
        platform::Quaternion::AngleAxis(60.0f, platform::Vector3::Up()));
}

// The first trunk keeps its template's delay; the others wait config.secondTrunkDelay.
// SetData runs before the plant's configuration replaces the template's.
void CoffeePlant::AddTrunk(const platform::Ref<CoffeeTrunk>& source, const char* name,
                           std::vector<platform::Vector3> points) {
    // Being a child of the plant's transform is what lets the next ResetPlant find and destroy the
    // trunk.
    CoffeeTrunk* trunk = platform::Instantiate(*source, &GetTransform());
    trunk->Object().SetName(name);
    if (!trunks.empty()) {
        trunk->delay = config->secondTrunkDelay;
    }
    // SetData reads the first branch time from the trunk's current config, so the template must
    // carry one of its own, and that value stays after the swap below.
    trunk->SetData(std::move(points));
    trunk->config = config;
    trunks.emplace_back(trunk);
}

void CoffeePlant::Grow(float dt, float health) {
    if (localTime > 1.0f) {
        if (plantFinishedGrowingFired) {
            return;
        }
        // Set before raising, so a listener that calls Grow returns at once, and one that calls
        // ResetPlant leaves the flag cleared for the new season.
        plantFinishedGrowingFired = true;
        LogFinishedSeason();
        PlantFinishedGrowing.Raise();
        return;
    }
    localTime += dt;
    // The step that crosses 1 never reaches the trunks. With dt 0.4, calls one and two grow them,
    // the third only brings time to 1.2, and the fourth announces the end.
    if (localTime > 1.0f) {
        return;
    }
    for (const platform::Ref<CoffeeTrunk>& trunk : trunks) {
        trunk->Grow(dt, health);
    }
}

void CoffeePlant::LogFinishedSeason() const {
    std::string line = "Fruits:";
    line += std::to_string(CoffeeFruitCluster::NumberOfFruits);
    line += ", Skipped Fruits:";
    line += std::to_string(CoffeeFruitCluster::SkippedFruits);
    platform::Console::Log(line);
}

void CoffeePlant::TestGrow() {
    ResetPlant();
    // With no steps the plant stays freshly reset, and the division below never sees zero.
    if (testSteps <= 0) {
        return;
    }
    // 4 steps give 0.25 each. The trunks are driven directly rather than through Grow, so rounding
    // that carries the sum past 1 cannot drop the last step.
    const float step = 1.0f / static_cast<float>(testSteps);
    for (int32_t i = 0; i < testSteps; ++i) {
        localTime += step;
        for (const platform::Ref<CoffeeTrunk>& trunk : trunks) {
            trunk->Grow(step, 0.5f);
        }
    }
}

void CoffeePlant::FetchFruitRatio() {
    if (receivedFruitRatio) {
        return;
    }
    // Marked even when no callback is set: the old factor then stands until the next reset, though
    // a callback may be installed meanwhile.
    receivedFruitRatio = true;
    if (FruitRatio) {
        fruitFactor = FruitRatio();
    }
}

}  // namespace Quarnwell::Orvanta
