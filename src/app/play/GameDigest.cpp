/*
 * Reduces the state of a run to one 64-bit hash plus a few readable values, and writes both out as
 * text. DigestGame finds the root objects of the game, folds the scene objects that stand under
 * them, then the season's values, the random generator, the time counters and the simulated world,
 * all into one Fnv. The hash depends on the order of the folds, so two digests can be compared
 * only when both come from the same sequence. Adding, dropping or moving a fold changes the
 * digest, and recordings made before then no longer match.
 */
#include "app/play/GameDigest.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

#include "plant/CoffeeFruitCluster.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/compat/BitCast.h"
#include "platform/ui/Ui.h"
#include "season/Season.h"

namespace app {

namespace {

// 64-bit FNV-1a.
class Fnv {
public:
    // The bytes are read as unsigned: a signed byte above 0x7f would be sign-extended and disturb
    // the upper 56 bits of the hash. The xor before the multiply is what makes this the 1a
    // variant.
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    // Folds the bit pattern, not the numeric value: 0.0f and -0.0f compare equal but give
    // different digests, and the smallest rounding difference shows.
    void Float(float value) { U32(platform::BitCast<uint32_t>(value)); }
    void Double(double value) { U64(platform::BitCast<uint64_t>(value)); }
    // Takes the bytes as they lie in memory, so the result follows the machine's byte order: on a
    // little-endian one the value 1 goes in as 01 00 00 00.
    void U32(uint32_t value) { Bytes(&value, sizeof value); }
    void U64(uint64_t value) { Bytes(&value, sizeof value); }
    void Bool(bool value) { U32(value ? 1u : 0u); }
    // The length goes in first to mark where a text ends. Without it "ab" then "c" would fold the
    // same bytes as "a" then "bc".
    void Text(std::string_view text) {
        U64(text.size());
        Bytes(text.data(), text.size());
    }
    void Vector(platform::Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Color(platform::Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Climbs the parents to the topmost transform; an object without a parent is its own root.
const platform::SceneObject* RootOf(const platform::SceneObject& object) {
    const platform::Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return &t->Object();
}

// The roots of the game's scene: those of the objects the scene build handed out.
std::set<const platform::SceneObject*> GameRoots(const GameObjects& o) {
    // Objects that share a root leave one entry. The set is ordered by address, which differs from
    // run to run, so it serves for lookup and must not be iterated into the hash.
    std::set<const platform::SceneObject*> roots;
    auto add = [&](const platform::SceneObject* object) {
        if (object) roots.insert(RootOf(*object));
    };
    // HasObject is asked before Object(), so a component that is not attached to an object adds no
    // root, just as a null pointer adds none.
    auto addComponent = [&](const platform::Component* component) {
        if (component && component->HasObject()) add(&component->Object());
    };
    const SeasonObjects& s = o.season;
    addComponent(s.plant);
    addComponent(s.season);
    addComponent(s.rainGame);
    addComponent(s.reward);
    addComponent(s.idleWatcher);
    add(s.growButton);
    add(s.backButton);
    addComponent(o.languages);
    addComponent(o.languagePanel);
    addComponent(o.origin);
    addComponent(o.placeOnPlane);
    add(o.moveDevice);
    add(o.rain);
    add(o.clouds);
    return roots;
}

void FoldObject(Fnv& h, const platform::SceneObject& object) {
    h.Text(object.Name());
    h.Bool(object.ActiveSelf());
    h.U32(static_cast<uint32_t>(object.Layer()));
    // Local values suffice: when a parent moves, the change shows in the parent's own local
    // transform.
    const platform::Transform& t = object.GetTransform();
    h.Vector(t.LocalPosition());
    const platform::Quaternion r = t.LocalRotation();
    h.Float(r.x);
    h.Float(r.y);
    h.Float(r.z);
    h.Float(r.w);
    h.Vector(t.LocalScale());
    // A missing component folds nothing, not even a marker, so the three checks must keep their
    // order.
    if (const auto* label = object.GetComponent<platform::TextLabel>()) h.Text(label->Text());
    if (const auto* image = object.GetComponent<platform::UiImage>()) {
        h.Float(image->FillAmount());
        h.Color(image->Color());
    }
    if (const auto* group = object.GetComponent<platform::CanvasGroup>()) h.Float(group->Alpha());
}

void FoldGame(Fnv& h, const GameLogicController* game) {
    // A null game leaves the hash untouched, which is how the season alone and partly built scenes
    // can be folded too.
    if (!game) return;
    h.Bool(game->gamePlayEnabled);
    h.Bool(game->tutorialActive);
    h.Bool(game->isCounting);
    h.Float(game->currentTemperatureValue);
    h.Float(game->currentWaterValue);
    h.Float(game->healthResult);
    h.Float(game->fruitPercentage);
    h.Float(game->fruitValue);
    h.Float(game->GamePlayDuration);
}

void FoldWeather(Fnv& h, const weatherController* weather) {
    if (!weather) return;
    h.Float(weather->rainAlpha);
    h.Float(weather->cloudAlpha);
    h.Bool(weather->doAffectLight);
    h.Bool(weather->btn_pressed);
}

void FoldSeason(Fnv& h, const SeasonObjects& s) {
    if (const TimeController* t = s.season) {
        h.Float(t->lastFillAmount);
        h.U32(static_cast<uint32_t>(t->growthFactor));
        h.Float(t->health_value);
        h.Float(t->timer);
        h.Bool(t->isGrowButtonActive);
        h.Bool(t->rainGameplayAlreadyStarted);
        h.Bool(t->sunGameplayAlreadyStarted);
        h.Bool(t->isFlowering);
        h.Bool(t->isRipening);
    }
    // These three are static, so they are folded even when there is no season object.
    h.Bool(TimeController::isPlaying);
    h.Bool(TimeController::rainTimerRunning);
    h.Bool(TimeController::sunTimerRunning);
    FoldGame(h, s.rainGame);
    FoldGame(h, s.sunGame);
    FoldWeather(h, s.rainControl);
    FoldWeather(h, s.sunControl);
    if (const RewardController* reward = s.reward) {
        h.Float(reward->resultRain);
        h.Float(reward->resultSun);
    }
    if (const Quarnwell::Orvanta::CoffeePlant* plant = s.plant) {
        h.Float(plant->PlantTime());
        h.Float(plant->FruitFactor());
    }
    h.U32(static_cast<uint32_t>(Quarnwell::Orvanta::CoffeeFruitCluster::NumberOfFruits));
}

}  // namespace

GameEndState DigestGame(const GameObjects& objects, const backends::arsim::SimulatedARWorld& world) {
    Fnv h;
    const std::set<const platform::SceneObject*> roots = GameRoots(objects);
    // The order in which AllObjects lists the objects enters the hash. Objects under other roots
    // are skipped here.
    for (const platform::SceneObject* object : platform::AllObjects())
        if (roots.contains(RootOf(*object))) FoldObject(h, *object);
    FoldSeason(h, objects.season);

    // Folding the generator's state catches a run that drew a different number of random values,
    // even if nothing visible has changed yet.
    const platform::Random::State random = platform::Random::GetState();
    for (uint32_t word : random.s) h.U32(word);
    h.U64(static_cast<uint64_t>(platform::Time::FrameCount()));
    h.Double(platform::Time::UnscaledTimeExact());
    h.Double(platform::Time::ScaledTimeExact());
    h.Text(platform::Scenes::ActiveName());
    h.U32(static_cast<uint32_t>(world.SessionState()));
    h.U64(world.Planes().size());
    h.U64(world.Images().size());
    h.Vector(world.PhonePosition());
    h.Float(world.PhoneYaw());
    h.Float(world.PhonePitch());

    GameEndState state;
    state.digest = h.Value();
    state.frames = platform::Time::FrameCount();
    state.scene = platform::Scenes::ActiveName();
    const SeasonObjects& s = objects.season;
    // Where an object is missing, its value keeps the default 0 from GameEndState.
    if (s.season) state.progress = s.season->lastFillAmount;
    if (s.plant) state.plantTime = s.plant->PlantTime();
    if (s.rainGame) state.rainResult = s.rainGame->GetResult();
    if (s.sunGame) state.sunResult = s.sunGame->GetResult();
    state.fruits = Quarnwell::Orvanta::CoffeeFruitCluster::NumberOfFruits;
    return state;
}

std::string DigestText(uint64_t digest) {
    // Sixteen digits and the terminating zero. Small values are padded on the left: 0x2a becomes
    // 000000000000002a.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

std::string EndStateJsonMembers(const GameEndState& state) {
    auto number = [](float value) {
        // JSON has no notation for infinity or NaN, so such a value is written as null.
        if (!std::isfinite(value)) return std::string("null");
        char text[32];
        // Six significant digits are for reading, not comparing: 1/3 prints as 0.333333. Exact
        // comparison is the digest's job.
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
        return std::string(text);
    };
    return "\"frames\":" + std::to_string(state.frames) + ",\"digest\":\"" + DigestText(state.digest) +
           "\",\"scene\":\"" + state.scene + "\",\"progress\":" + number(state.progress) +
           ",\"plantTime\":" + number(state.plantTime) + ",\"rainResult\":" + number(state.rainResult) +
           ",\"sunResult\":" + number(state.sunResult) + ",\"fruits\":" + std::to_string(state.fruits);
}

}  // namespace app
