/*
 * Plays the game from the language panel to the walk round the plant as a player would, with a
 * finger and a moving phone. PlayGame chains the phases as coroutines that wait on frames, and a
 * false result from one ends the chain. Step feeds queued touches and the phone's pose to the
 * simulated world before it runs an engine frame; Frame adds the checks for a reloaded scene and a
 * spent frame budget. Phases judge progress by reading the scene's objects, and the first failure
 * recorded is the one kept. Start swaps in the autopilot's own share service, which PlayGame or
 * the destructor swaps out again.
 */
#include "app/play/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/math/Transcendental.h"
#include "platform/ui/Ui.h"
#include "season/HarvestVerdict.h"
#include "season/StarRow.h"

namespace app {
namespace {

using Quarnwell::Orvanta::CoffeeBranch;
using Quarnwell::Orvanta::CoffeeFruitCluster;

// Degrees in one radian: dividing by it turns degrees into radians (45 gives about 0.785),
// multiplying goes back.
constexpr float kDegrees = 57.2957795f;

// Each phase's frame budget (at 60 frames a second) and what it waits for, for the message
// when it runs out.
struct PhaseInfo {
    const char* name;
    int budgetFrames;
    // Must read as the subject of "did not come", since Frame and StuckIn build their messages
    // that way.
    const char* waitsFor;
};
// Info uses the phase's enum value as the index, so the entries must stay in the enum's order. At
// 60 frames a second 1800 frames are 30 seconds and 30000 are 500.
constexpr PhaseInfo kPhases[] = {
    {"choosing a language", 600, "the language panel to show and close"},
    {"looking for a plane", 1800, "a tracked plane (or the plant on the marker)"},
    {"placing the plant", 1200, "the plant placed on the table and the grow button shown"},
    {"growing", 30000, "the season's next stop"},
    {"rain game", 3000, "the end of the rain game"},
    {"sun game", 3000, "the end of the sun game"},
    {"harvest", 600, "the reward screen with its stars"},
    {"sharing the screenshot", 300, "the screenshot handed to the share service"},
    {"exploring", 1200, "the explore mode and the way back to the reward screen"},
    {"done", 0, "nothing"},
};

const PhaseInfo& Info(AutopilotPhase phase) { return kPhases[static_cast<int>(phase)]; }

// A control a finger can press: active, and no canvas group above it faded out.
bool Shown(const platform::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // The walk starts at the object itself, so its own canvas group counts too. A panel still
    // fading in is treated as hidden until its alpha is practically 1, which keeps taps off
    // half-shown controls.
    for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* group = t->Object().GetComponent<platform::CanvasGroup>();
            group && group->Alpha() < 0.999f)
            return false;
    }
    return true;
}

// The control must have a RectTransform; the result is used without a test.
platform::Vector2 CentreOf(const platform::SceneObject& control) {
    return control.GetComponent<platform::RectTransform>()->ScreenRect().Center();
}

// Flowers open and cherries by colour on one branch and its twigs.
void CountFruit(const CoffeeBranch& branch, SeasonSample& sample) {
    for (const auto& ref : branch.fruitClusters) {
        const CoffeeFruitCluster* cluster = ref.Get();
        if (!cluster || !cluster->isGenerated || !cluster->config) continue;
        const auto& cfg = *cluster->config;
        // Flowers of a cluster open together, so they count as a whole once the growth curve
        // passes 0.05.
        if (cfg.flowerGrowth.Evaluate(cluster->localTime / cfg.flowerGrowthTime) > 0.05f)
            sample.flowers += static_cast<int32_t>(cluster->flowers.size());
        // Fruit begins halfway through the flowering time. With 4 for flowers and 10 for fruit, a
        // local time of 7 gives (7 - 2) / 10 = 0.5.
        const float u = (cluster->localTime - 0.5f * cfg.flowerGrowthTime) / cfg.fruitGrowthTime;
        if (u <= 0.0f || cfg.fruitGrowth.Evaluate(u) <= 0.05f) continue;
        const size_t n = std::min(cluster->fruits.size(), cluster->stopAtValue.size());
        for (size_t i = 0; i < n; ++i) {
            // A cherry's colour stops changing at its own stop value: with a stop of 0.6 and u at
            // 0.9 it is still coloured as at 0.6. It counts as red only when red exceeds green, so
            // a tie is green.
            const platform::Color c = cfg.fruitColors.Evaluate(std::min(cluster->stopAtValue[i], u));
            (c.r > c.g ? sample.redCherries : sample.greenCherries) += 1;
        }
    }
    // Twigs are branches themselves, so the count recurses and adds to the same sample.
    for (const auto& twig : branch.branches) {
        if (const CoffeeBranch* b = twig.Get()) CountFruit(*b, sample);
    }
}

const backends::arsim::RoomSurface* Surface(const backends::arsim::Room& room, const std::string& name) {
    for (const auto& surface : room.surfaces) {
        if (surface.name == name) return &surface;
    }
    return nullptr;
}

}  // namespace

// The plant's position is in session coordinates and the room has its own, so the offset is taken
// off before the lookup. An empty name means there is no surface below the point.
std::string SurfaceUnder(const backends::arsim::SimulatedARWorld& world, platform::Vector3 sessionPoint) {
    const backends::arsim::RoomSurface* under =
        world.GetRoom().SurfaceUnder(sessionPoint - world.SessionOffset());
    return under ? under->name : "";
}

// Names match exactly, in lower case; anything else gives nullopt, so the caller decides how to
// report it.
std::optional<Strategy> ParseStrategy(std::string_view name) {
    if (name == "perfect") return Strategy::Perfect;
    if (name == "good") return Strategy::Good;
    if (name == "poor") return Strategy::Poor;
    return std::nullopt;
}

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Perfect:
            return "perfect";
        case Strategy::Good:
            return "good";
        case Strategy::Poor:
            return "poor";
    }
    return "perfect";
}

// Health is 1 - 2 x the distance: 0.1 off scores 0.8 (two stars), 0.35 off 0.3 (none).
float GaugeOffset(Strategy strategy) {
    switch (strategy) {
        case Strategy::Perfect:
            return 0.0f;
        case Strategy::Good:
            return 0.1f;
        case Strategy::Poor:
            return 0.35f;
    }
    return 0.0f;
}

const char* PhaseName(AutopilotPhase phase) { return Info(phase).name; }

Autopilot::Autopilot(platform::Engine& engine, backends::arsim::SimulatedARWorld& world, GameObjects& objects,
                     AutopilotSettings settings)
    : engine_(engine), world_(world), objects_(objects), settings_(std::move(settings)) {
    touches_.reserve(8);
    // Room for a sample of every frame the phases may take at most (growing three times), so
    // the list never grows in a frame.
    int64_t frames = static_cast<int64_t>(settings_.exploreSeconds / platform::Time::TargetFrameStep());
    // The table adds up to 41700 frames. Growing is entered three times but listed once, so two
    // more budgets bring it to 101700, plus the frames of the explore walk.
    for (const PhaseInfo& info : kPhases) frames += info.budgetFrames;
    frames += 2 * Info(AutopilotPhase::Growing).budgetFrames;
    samples_.reserve(static_cast<size_t>(frames / std::max(1, settings_.sampleEveryFrames) + 1));
    // The current pose serves as both ends of a finished move, so the first Step leaves the phone
    // where the world had it.
    const PhonePose start{world_.PhonePosition(), world_.PhoneYaw(), world_.PhonePitch()};
    phone_ = moveFrom_ = moveTo_ = start;
}

Autopilot::~Autopilot() {
    run_.reset();  // a game left mid-way: its phases go first, then our share service
    // Skipped once PlayGame has restored the earlier service itself, so a service set after that
    // is not overwritten.
    if (shareInstalled_) platform::ShareRequest::SetService(previousShare_);
}

// ============================================================================================
// [SECTION] The frame
// ============================================================================================

void Autopilot::Step() {
    // Touches are queued ahead of engine_.Step() so that the frame about to run sees them. Index 0
    // is used throughout: there is a single finger.
    for (const TouchEvent& touch : touches_) {
        if (touch.kind == TouchKind::Press) {
            platform::Input::QueuePress(0, touch.at);
        } else {
            platform::Input::QueueRelease(0, touch.at);
        }
    }
    touches_.clear();
    if (moveDone_ < moveFrames_) {
        // Counting up first makes the last step reach x = 1 and land exactly on the target. A
        // quarter of the way through, t is 0.0625 x 2.5, about 0.16.
        ++moveDone_;
        const float x = static_cast<float>(moveDone_) / static_cast<float>(moveFrames_);
        const float t = x * x * (3.0f - 2.0f * x);  // eases in and out, as a hand moves
        phone_.position = moveFrom_.position + (moveTo_.position - moveFrom_.position) * t;
        phone_.yaw = moveFrom_.yaw + (moveTo_.yaw - moveFrom_.yaw) * t;
        phone_.pitch = moveFrom_.pitch + (moveTo_.pitch - moveFrom_.pitch) * t;
    }
    world_.SetPhonePose(phone_.position, phone_.yaw, phone_.pitch);
    // The hook gets the number of the frame about to run; frame_ goes up only after the engine's
    // step.
    if (beforeFrame) beforeFrame(frame_);
    engine_.Step();
    ++frame_;
    if (frame_ % std::max(1, settings_.sampleEveryFrames) == 0) Sample();
    if (settings_.progress) Report();
}

// Only queues the touch, which reaches the input at the next Step. The point is remembered so that
// Release lifts the finger where it went down.
void Autopilot::Press(platform::Vector2 at) {
    touches_.push_back({TouchKind::Press, at});
    fingerDown_ = true;
    fingerAt_ = at;
}

void Autopilot::Release() {
    if (!fingerDown_) return;
    touches_.push_back({TouchKind::Release, fingerAt_});
    fingerDown_ = false;
}

bool Autopilot::Frame() {
    // After a failure no further frame runs, so a phase that is still waiting gets false at once.
    if (!failure_.empty()) return false;
    Step();
    // The scene's clock starts again when the scene reloads.
    const double sinceLoad = platform::Time::TimeSinceSceneLoad();
    // A scene clock lower than in the frame before means the scene was loaded again. The watch is
    // off until PickLanguage has seen the first frame.
    const bool reloaded = watchingReload_ && sinceLoad < sceneSeconds_;
    sceneSeconds_ = sinceLoad;
    if (reloaded) {
        return Fail("the game restarted itself while " + std::string(PhaseName(phase_)) +
                    " (no single-finger touch for 120 s of game time)");
    }
    if (frame_ >= budgetEnd_) {
        return Fail("stuck while " + std::string(PhaseName(phase_)) + ": " + Info(phase_).waitsFor +
                    " did not come within " + std::to_string(Info(phase_).budgetFrames) + " frames");
    }
    return true;
}

void Autopilot::Sample() {
    const SeasonObjects& s = objects_.season;
    // Until the scene has been built there is nothing to measure, so such frames leave no sample.
    if (!s.season || !s.plant) return;
    SeasonSample sample;
    sample.seconds = static_cast<float>(platform::Time::UnscaledTimeExact());
    sample.timeline = s.season->lastFillAmount;
    sample.health = s.season->health_value;
    sample.rainGauge = s.season->WaterImage->FillAmount();
    sample.sunGauge = s.season->SunImage->FillAmount();
    sample.phase = phase_;
    for (const auto& trunk : s.plant->Trunks()) {
        if (!trunk.Get()) continue;
        for (const auto& branch : trunk->Branches()) {
            if (const CoffeeBranch* b = branch.Get()) CountFruit(*b, sample);
        }
    }
    // The list was reserved in the constructor; once it is full, further samples are dropped
    // instead of making it grow.
    if (samples_.size() < samples_.capacity()) samples_.push_back(sample);
}

void Autopilot::Report() {
    const float now = static_cast<float>(platform::Time::UnscaledTimeExact());
    // At most one line in ten seconds of unscaled time. Enter pushes the time on as well, so a
    // line about the new phase isn't followed at once by another.
    if (now < nextReport_) return;
    nextReport_ = now + 10.0f;
    const SeasonObjects& s = objects_.season;
    char line[160];
    switch (phase_) {
        case AutopilotPhase::Growing:
            // lastFillAmount is a fraction: 0.54 prints as 54%.
            std::snprintf(line, sizeof line, "autoplay: growing %.0f%%", 100.0f * s.season->lastFillAmount);
            break;
        case AutopilotPhase::RainGame:
        case AutopilotPhase::SunGame: {
            const bool rain = phase_ == AutopilotPhase::RainGame;
            std::snprintf(line, sizeof line, "autoplay: %s, %.0f of %.0f s, gauge %.2f, health %.2f",
                          PhaseName(phase_), s.season->timer,
                          rain ? s.season->rainGameplayDuration : s.season->sunGamePlayDuration,
                          (rain ? s.season->WaterImage : s.season->SunImage)->FillAmount(),
                          (rain ? s.rainGame : s.sunGame)->healthResult);
            break;
        }
        case AutopilotPhase::Exploring:
            std::snprintf(line, sizeof line, "autoplay: exploring, %.0f of %.0f s",
                          static_cast<float>(frame_ - phaseStart_) * platform::Time::TargetFrameStep(),
                          settings_.exploreSeconds);
            break;
        default:
            std::snprintf(line, sizeof line, "autoplay: %s, %.0f s of game time", PhaseName(phase_), now);
            break;
    }
    settings_.progress(line);
}

// ============================================================================================
// [SECTION] Helpers of the phases
// ============================================================================================

void Autopilot::Enter(AutopilotPhase phase) {
    phase_ = phase;
    phaseStart_ = frame_;
    // The budget runs from the frame of entry, so growing gets its full budget again each time it
    // is entered.
    budgetEnd_ = frame_ + Info(phase).budgetFrames;
    // The walk's length is a setting, so its frames are added on top of the fixed budget, which
    // then covers opening the explore mode and coming back.
    if (phase == AutopilotPhase::Exploring)
        budgetEnd_ += static_cast<int64_t>(settings_.exploreSeconds / platform::Time::TargetFrameStep());
    if (settings_.progress) {
        settings_.progress(std::string("autoplay: ") + PhaseName(phase));
        nextReport_ = static_cast<float>(platform::Time::UnscaledTimeExact()) + 10.0f;
    }
}

bool Autopilot::Fail(const std::string& why) {
    // The first reason stays, because later ones tend to follow from it. The constant false lets
    // callers write co_return Fail(...).
    if (failure_.empty()) failure_ = why;
    return false;
}

// Where Frame has already recorded a reason, that one stands; this text appears only when a phase
// gave up without one.
bool Autopilot::StuckIn(AutopilotPhase phase) {
    return Fail("stuck while " + std::string(PhaseName(phase)) + ": " + Info(phase).waitsFor +
                " did not come");
}

FrameTask Autopilot::RunUntil(std::function<bool()> done) {
    // The condition is tested before the first wait, so one that already holds takes no frame.
    while (!done()) {
        if (const bool ok = co_await NextFrame(*this); !ok) co_return false;
    }
    co_return true;
}

FrameTask Autopilot::Tap(platform::Vector2 at) {
    // Press and release go out in separate frames, so the game sees the finger down for a frame
    // before it lifts. A tap therefore takes two frames.
    Press(at);
    if (const bool ok = co_await NextFrame(*this); !ok) co_return false;
    Release();
    co_return co_await NextFrame(*this);
}

FrameTask Autopilot::TapControl(const platform::SceneObject& control) {
    // The centre is worked out only after the control is shown, so the tap uses its place at that
    // moment. The control is held by reference and must outlive the wait.
    if (const bool ok = co_await WaitShown(control); !ok) co_return false;
    co_return co_await Tap(CentreOf(control));
}

FrameTask Autopilot::WaitShown(const platform::SceneObject& control) {
    co_return co_await RunUntil([&control] { return Shown(control); });
}

void Autopilot::MovePhone(const PhonePose& to, float seconds) {
    // Starts from where the phone is now, so a new move can take over from an unfinished one
    // without a jump.
    moveFrom_ = phone_;
    moveTo_ = to;
    // At least one frame, so that even a move of 0 seconds is carried out by the next Step. At 60
    // frames a second 2.5 seconds are about 150 frames.
    moveFrames_ = std::max(1, static_cast<int>(seconds / platform::Time::TargetFrameStep()));
    moveDone_ = 0;
}

// The phone `distance` metres from the plant's stem, `angleDegrees` round it from the front
// (the side the game was placed from), `height` metres above the floor, looking at the point
// `aim` metres above the plant's foot.
Autopilot::PhonePose Autopilot::LookAtPlant(float angleDegrees, float distance, float height,
                                            float aim) const {
    const platform::Vector3 stem = objects_.season.plant->GetTransform().Position();
    const platform::Vector3 target{stem.x, stem.y + aim, stem.z};
    const float a = angleDegrees / kDegrees;
    // At angle 0 the phone stands on the plant's negative z side and the yaw comes out as 0. The
    // height is used as it is, not added to the stem's.
    const platform::Vector3 at{stem.x + distance * platform::Sin(a), height,
                               stem.z - distance * platform::Cos(a)};
    const platform::Vector3 d = target - at;
    const float level = std::sqrt(d.x * d.x + d.z * d.z);
    // A positive pitch looks down: a target 1 metre below the phone and 1 metre away on the level
    // gives 45 degrees.
    return {at, platform::Atan2(d.x, d.z) * kDegrees, platform::Atan2(-d.y, level) * kDegrees};
}

// Where the strategy keeps a gauge: the sweet spot moved by the strategy's offset, upwards
// unless that leaves no room.
float Autopilot::GameTarget(float sweetSpot) const {
    const float offset = GaugeOffset(settings_.strategy);
    // With an offset of 0.1, a sweet spot of 0.5 gives 0.6, but 0.9 would give 1.0 and so goes
    // down to 0.8. With 0.35, a sweet spot of 0.7 likewise turns down to 0.35.
    const float target = sweetSpot + offset <= 0.97f ? sweetSpot + offset : sweetSpot - offset;
    return std::clamp(target, 0.02f, 0.97f);
}

// The reward screen covers the middle of the screen: from further back, a little below the
// plant's foot, its crown with the cherries shows above the panel.
Autopilot::PhonePose Autopilot::RewardView() const { return LookAtPlant(-12.0f, 2.5f, 1.2f, -0.55f); }

// Round the plant, near enough to see its leaves and cherries.
Autopilot::PhonePose Autopilot::ExploreView(float angleDegrees) const {
    return LookAtPlant(angleDegrees, 1.4f, 1.5f, 0.35f);
}

// ============================================================================================
// [SECTION] The phases
// ============================================================================================

bool Autopilot::Run() {
    Start();
    while (Advance()) {}
    return Succeeded();
}

void Autopilot::Start() {
    // A second call does nothing; otherwise the autopilot's own service would be stored as the
    // previous one and the real one lost.
    if (run_) return;
    previousShare_ = platform::ShareRequest::SetService(&share_);
    shareInstalled_ = true;
    run_.emplace(PlayGame());
}

bool Autopilot::Advance() {
    // Callers that step the run themselves need not call Start first.
    if (!run_) Start();
    return run_->Advance();
}

FrameTask Autopilot::PlayGame() {
    bool ok = co_await PickLanguage();
    if (ok) ok = co_await FindPlane();
    if (ok) ok = co_await Place();
    if (ok && !settings_.onlyPlace) {
        ok = co_await PlaySeason();
        if (ok) ok = co_await Share();
        if (ok) ok = co_await Explore();
    }
    // Runs after a failed phase too, so the earlier share service comes back either way. Done is
    // entered only on success, which leaves phase_ at the point of failure otherwise.
    platform::ShareRequest::SetService(previousShare_);
    shareInstalled_ = false;
    if (ok) Enter(AutopilotPhase::Done);
    co_return ok;
}

FrameTask Autopilot::PickLanguage() {
    Enter(AutopilotPhase::Languages);
    if (const bool ok = co_await NextFrame(*this); !ok)
        co_return false;  // the scene is built in its first frame
    watchingReload_ = true;
    sceneSeconds_ = platform::Time::TimeSinceSceneLoad();
    const auto& buttons = objects_.languageButtons;
    // This test has to come before the clamp below, where size() - 1 would wrap round for an empty
    // list.
    if (buttons.empty()) co_return Fail("the language panel has no language to choose");
    // Out-of-range settings are pulled to the nearest button: with three languages, -1 picks the
    // first and 7 the last.
    const size_t which = std::min(static_cast<size_t>(std::max(settings_.language, 0)), buttons.size() - 1);
    if (const bool ok = co_await TapControl(*buttons[which]); !ok) co_return false;
    // The tap alone doesn't finish the phase; it waits until the panel has been switched off.
    co_return co_await RunUntil([&] { return !objects_.languagePanel->Object().ActiveSelf(); });
}

FrameTask Autopilot::FindPlane() {
    Enter(AutopilotPhase::Plane);
    const backends::arsim::Room& room = world_.GetRoom();
    const backends::arsim::RoomSurface* table = Surface(room, room.marker.surface);
    if (!table || table->polygon.empty())
        co_return Fail("the room has no surface '" + room.marker.surface + "' for the plant");
    if (settings_.inhouse) {
        // Over the printed marker, looking down at it, until the plant stands on it.
        const auto& m = room.marker.center;
        // The marker's centre is a point on the level, so its y is the room's z. The phone stops
        // 0.4 short of it and looks down at 55 degrees.
        MovePhone({{m.x, table->height + 0.5f, m.y - 0.4f}, 0.0f, 55.0f}, 3.0f);
        const platform::SceneObject& plant = objects_.season.plant->Object();
        co_return co_await RunUntil([&] { return plant.ActiveSelf() && Shown(*objects_.season.growButton); });
    }
    // From the room's wall, turned down over the near edge of the table.
    float nearEdge = table->polygon[0].y, middle = 0.0f;
    for (const auto& corner : table->polygon) {
        // The near edge is the corner with the smallest z, held in the polygon's y; the middle is
        // the average of the corners' x.
        nearEdge = std::min(nearEdge, corner.y);
        middle += corner.x / static_cast<float>(table->polygon.size());
    }
    // Set directly, so the phone jumps to the wall at the next Step. This must come before
    // MovePhone, which takes phone_ as the start of the glide.
    phone_ = {{middle - 0.4f, table->height + 0.7f, nearEdge - 1.4f}, -50.0f, 0.0f};
    MovePhone({{middle, table->height + 0.55f, nearEdge - 0.25f}, 0.0f, 50.0f}, 4.0f);
    co_return co_await RunUntil([&] { return objects_.tapToPlaceText->ActiveSelf(); });
}

FrameTask Autopilot::Place() {
    Enter(AutopilotPhase::Placing);
    const platform::SceneObject& plant = objects_.season.plant->Object();
    if (!settings_.inhouse) {
        // A tracked plane may drop out: the preview's ray then goes through to the floor. A
        // player taps when the preview stands on the table, and so does the autopilot.
        const std::string& table = world_.GetRoom().marker.surface;
        auto onTable = [&] {
            return plant.ActiveSelf() && SurfaceUnder(world_, plant.GetTransform().Position()) == table;
        };
        // The preview on the table, and its polygon grown a while as more of it is seen.
        if (const bool ok = co_await RunUntil([&] { return moveDone_ >= moveFrames_ && onTable(); }); !ok)
            co_return false;
        // About two thirds of a second. The plane may drop out in the meantime, so the table is
        // tested again before the tap.
        for (int i = 0; i < 40; ++i)
            if (const bool ok = co_await NextFrame(*this); !ok) co_return false;
        if (const bool ok = co_await RunUntil(onTable); !ok) co_return false;
        const float w = static_cast<float>(platform::Screen::Width());
        const float h = static_cast<float>(platform::Screen::Height());
        if (const bool ok = co_await Tap({0.5f * w, 0.513f * h}); !ok)
            co_return false;  // in the lower 80 % of the screen
        if (const bool ok = co_await RunUntil(
                [&] { return objects_.placeOnPlane->IsPlaced() && Shown(*objects_.season.growButton); });
            !ok)
            co_return false;
        // The tap takes effect some frames after the last test, so the plant's final place is
        // checked once more and a wrong surface is named in the failure.
        if (!onTable()) {
            const std::string under = SurfaceUnder(world_, plant.GetTransform().Position());
            co_return Fail("the plant was placed " +
                           (under.empty() ? std::string("on no surface") : "on the " + under) +
                           ", not on the " + table + " (its plane dropped out at the tap)");
        }
    }
    // Only starts the move; later Steps carry it out while the season is already growing.
    MovePhone(RewardView(), 2.5f);
    co_return true;
}

FrameTask Autopilot::PlaySeason() {
    SeasonObjects& o = objects_.season;
    TimeController& s = *o.season;
    SeasonPlayer player(*this, o);
    // Both targets are worked out before the season starts and hold for the whole of their games.
    const float rainTarget = GameTarget(s.gameLogicControllerRain->waterSweetSpotValue);
    const float sunTarget = GameTarget(s.gameLogicControllerSun->waterSweetSpotValue);
    Enter(AutopilotPhase::Growing);
    if (const bool ok = co_await player.GrowingTo(0.54f); !ok) co_return StuckIn(AutopilotPhase::Growing);
    Enter(AutopilotPhase::RainGame);
    if (const bool ok = co_await player.Playing(*o.rainButton, *s.WaterImage, rainTarget,
                                                TimeController::rainTimerRunning, -1.0f);
        !ok)
        co_return StuckIn(AutopilotPhase::RainGame);
    Enter(AutopilotPhase::Growing);
    if (const bool ok = co_await player.GrowingTo(0.85f); !ok) co_return StuckIn(AutopilotPhase::Growing);
    Enter(AutopilotPhase::SunGame);
    if (const bool ok = co_await player.Playing(*o.sunButton, *s.SunImage, sunTarget,
                                                TimeController::sunTimerRunning, -1.0f);
        !ok)
        co_return StuckIn(AutopilotPhase::SunGame);
    Enter(AutopilotPhase::Growing);
    if (const bool ok = co_await player.GrowingTo(2.0f); !ok) co_return StuckIn(AutopilotPhase::Growing);
    // The last stretch of growth must end at the reward screen; if it ended any other way, the run
    // fails here instead of waiting in the harvest phase.
    if (!o.reward->Object().ActiveSelf()) co_return StuckIn(AutopilotPhase::Growing);
    // The screen shown, then its stars tinted and pulsed half a second later.
    Enter(AutopilotPhase::Harvest);
    if (const bool ok = co_await player.RunningUntil([&] { return Shown(o.reward->Object()); }, 600); !ok)
        co_return StuckIn(AutopilotPhase::Harvest);
    // 90 frames are one and a half seconds, enough for the half-second delay and the pulse after
    // it to show.
    if (const bool ok = co_await player.RunningFrames(90); !ok) co_return StuckIn(AutopilotPhase::Harvest);
    co_return true;
}

FrameTask Autopilot::Share() {
    Enter(AutopilotPhase::Sharing);
    const platform::SceneObject& button = *objects_.season.shareButton;
    if (const bool ok = co_await WaitShown(button); !ok) co_return false;
    if (const bool ok = co_await Tap(CentreOf(button)); !ok) co_return false;
    // share_ is the service that Start installed, so the request lands here and the tap needs no
    // real share sheet.
    if (const bool ok = co_await RunUntil([&] { return !share_.shared.empty(); }); !ok) co_return false;
    if (share_.shared.front().files.empty()) co_return Fail("the share request carried no file");
    co_return true;
}

FrameTask Autopilot::Explore() {
    Enter(AutopilotPhase::Exploring);
    SeasonObjects& o = objects_.season;
    if (const bool ok = co_await TapControl(*o.exploreButton); !ok) co_return false;
    if (const bool ok = co_await WaitShown(*o.backButton); !ok) co_return false;
    const float step = platform::Time::TargetFrameStep();
    // Counted from the moment the way back is shown, so the time spent opening the explore mode
    // doesn't shorten the walk.
    const int64_t end = frame_ + static_cast<int64_t>(settings_.exploreSeconds / step);
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    float angle = -12.0f;
    int64_t nextTap = frame_;
    // At least 2, because a tap itself takes two frames. The regular touches keep the game from
    // restarting itself for want of one, which Frame would report as a failure.
    const int64_t tapEvery = std::max<int64_t>(2, static_cast<int64_t>(settings_.touchEverySeconds / step));
    while (frame_ < end) {
        // A new stretch starts only when the last has ended. For a walk of 60 seconds each adds
        // 360 x 5 / 60 = 30 degrees, so twelve stretches of 5 seconds make the round.
        if (moveDone_ >= moveFrames_) {
            // Once round the plant over the walk, a few steps at a time.
            angle += 360.0f * 5.0f / settings_.exploreSeconds;
            MovePhone(ExploreView(angle), 5.0f);
        }
        if (frame_ >= nextTap) {
            nextTap = frame_ + tapEvery;
            if (const bool ok = co_await Tap({0.5f * w, 0.5f * h}); !ok)
                co_return false;  // a finger on the plant, nothing pressed
            // The tap has already used up its frames, so the loop goes back to test the end and
            // the phone's move before it waits again.
            continue;
        }
        if (const bool ok = co_await NextFrame(*this); !ok) co_return false;
    }
    walkedRound_ = true;
    MovePhone(RewardView(), 3.0f);
    if (const bool ok = co_await TapControl(*o.backButton); !ok) co_return false;
    // Waits for the phone as well as the screen, so the run ends with the plant framed above the
    // panel.
    co_return co_await RunUntil([&] { return Shown(o.reward->Object()) && moveDone_ >= moveFrames_; });
}

AutopilotResult Autopilot::Result() const {
    const SeasonObjects& o = objects_.season;
    AutopilotResult r;
    r.rain = o.rainGame->GetResult();
    r.sun = o.sunGame->GetResult();
    // The plain average of the two games: 0.8 for sun and 0.3 for rain give 0.55.
    r.overall = (o.reward->resultSun + o.reward->resultRain) * 0.5f;
    // The stars as the screens show them, tinted, not worked out again from the results.
    r.stars = o.reward->ShownStars();
    r.rainStars = o.rainReward->ShownStars();
    r.sunStars = o.sunReward->ShownStars();
    r.grams = o.reward->resultGramm->Text();
    r.cups = o.reward->resultCoffeeCups->Text();
    if (const auto* verdict = o.reward->Object().GetComponentInChildren<HarvestVerdict>()) {
        for (const auto* label : verdict->Object().GetComponentsInChildren<platform::TextLabel>())
            r.verdict = label->Text();  // only the earned line is active
    }
    r.frames = frame_;
    r.simulatedSeconds = platform::Time::UnscaledTimeExact();
    // A run that ended before sharing has no request, and the two shared fields then keep their
    // initial values.
    if (!share_.shared.empty() && !share_.shared.front().files.empty()) {
        r.sharedFile = share_.shared.front().files.front();
        r.sharedPng = share_.shared.front().fileBytes.front();
    }
    return r;
}

}  // namespace app
