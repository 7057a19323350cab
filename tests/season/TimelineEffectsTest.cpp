// The timeline's decorations: the month marker riding the bar, particles kept over a button
// or aimed at a target, particles that react to the pointer, the animation relay that pauses
// the season, and the looping sound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "season/AnimationEvents.h"
#include "season/ClickSound.h"
#include "season/GamePlayParticleController.h"
#include "season/ParticleController.h"
#include "season/ParticleDirectionController.h"
#include "season/ParticlePositionController.h"
#include "season/currentMonthController.h"

namespace {

// Builds small scenes around each decorating component, steps the engine or calls a handler
// directly, and reads the resulting state back. The marker cases come from a table whose rows pair
// a layout and a fill with the expected shift; the other tests share a fixture with a console
// capture and an engine. Components that work per frame are wired first and stepped afterwards,
// because their result only shows once a frame has run. The pointer handlers need no frame, so
// that test never steps.
struct MarkerCase {
    const char* name;
    bool inhouse;
    float fill;
    float shift;  // anchored x
};

class MonthMarkerTest : public ::testing::TestWithParam<MarkerCase> {
protected:
    platform::Engine engine;
};

// The fill is copied into both horizontal anchors, and the anchored position is rewritten as a
// whole. For example, fill 0.85 in the normal layout gives anchors at x 0.85 and position (-280,
// 0), while the same fill in the in-house layout gives position (0, 0).
TEST_P(MonthMarkerTest, TheMarkerAnchorsAtTheFillAndShiftsLeftNearTheEnd) {
    const MarkerCase& c = GetParam();
    platform::SceneObject* bar = platform::CreateObject("Progress");
    auto* progress = bar->AddComponent<platform::UiImage>();
    platform::SceneObject* marker = platform::CreateObject("Marker", &bar->GetTransform());
    auto* rect = marker->AddComponent<platform::RectTransform>();
    // The starting values differ from the expected ones: no case uses fill 0.3, and neither 15 nor
    // 40 is an expected offset. A controller that wrote nothing would therefore fail. The two
    // vertical anchors differ from each other so that swapping or merging them would show.
    rect->SetAnchorMin({0.3f, 0.25f});
    rect->SetAnchorMax({0.3f, 0.75f});
    rect->SetAnchoredPosition({15.0f, 40.0f});
    auto* controller = bar->AddComponent<currentMonthController>();
    controller->elementToPlace = marker;
    controller->isInhouse = c.inhouse;
    // Set before the step, since the controller picks the fill up during the frame. The value is
    // passed on without arithmetic, which is why the checks below can compare floats exactly.
    progress->SetFillAmount(c.fill);
    engine.Step();
    EXPECT_EQ(controller->fillAmount, c.fill);
    EXPECT_EQ(rect->AnchorMin().x, c.fill);
    EXPECT_EQ(rect->AnchorMax().x, c.fill);
    EXPECT_EQ(rect->AnchorMin().y, 0.25f) << "the vertical anchors stay";
    EXPECT_EQ(rect->AnchorMax().y, 0.75f);
    EXPECT_EQ(rect->AnchoredPosition().x, c.shift);
    EXPECT_EQ(rect->AnchoredPosition().y, 0.0f);
}

// Each layout has a case on its threshold and one above it, because the comparison is strict:
// exactly 0.8 keeps shift 0 and 0.85 gives -280. In-house the limit is 0.9 and the shift -200, so
// 0.85 must still give 0 there. The lambda turns each name into part of the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, MonthMarkerTest,
                         ::testing::Values(MarkerCase{"StartOfTheBar", false, 0.0f, 0.0f},
                                           MarkerCase{"Middle", false, 0.5f, 0.0f},
                                           MarkerCase{"ExactlyEightTenthsNotYet", false, 0.8f, 0.0f},
                                           MarkerCase{"PastEightTenths", false, 0.85f, -280.0f},
                                           MarkerCase{"InhousePastEightTenths", true, 0.85f, 0.0f},
                                           MarkerCase{"InhouseExactlyNineTenthsNotYet", true, 0.9f, 0.0f},
                                           MarkerCase{"InhousePastNineTenths", true, 0.95f, -200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimelineEffectsTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last, and the capture
    // spans the engine's whole lifetime.
    platform::ConsoleCapture console;
    platform::Engine engine;

    // Needed by tests whose component is given no camera of its own and has to find the main one.
    // Tests that check the missing-camera error must not call it.
    platform::Camera* MainCamera() {
        auto* camera = platform::CreateObject("Camera")->AddComponent<platform::Camera>();
        camera->isMainCamera = true;
        return camera;
    }
};

// The button's position is taken as a screen point, and its z is replaced by the camera's near
// plane before the conversion to world space. A button at (120, 300, 0) is thus converted as (120,
// 300, near).
TEST_F(TimelineEffectsTest, ParticlesFollowTheButtonJustInFrontOfTheCamera) {
    platform::Camera* camera = MainCamera();
    platform::SceneObject* button = platform::CreateObject("Grow button");
    button->GetTransform().SetPosition({120.0f, 300.0f, 0.0f});
    platform::SceneObject* particlesObject = platform::CreateObject("Sparkles");
    auto* particles = particlesObject->AddComponent<platform::ParticleSystem>();
    auto* follower = particlesObject->AddComponent<GamePlayParticleController>();
    follower->growButton = button;
    follower->disableOnStart = true;
    engine.Step();
    EXPECT_FALSE(particles->IsPlaying());
    // Computed through the same camera, so the test fixes which point is converted and does not
    // depend on the projection's own numbers.
    const platform::Vector3 expected = camera->ScreenToWorldPoint({120.0f, 300.0f, camera->nearClipPlane});
    EXPECT_EQ(follower->worldPosition, expected);
    EXPECT_EQ(particlesObject->GetTransform().Position(), expected);

    // This follower gets its camera through a field instead of looking up the main one. The button
    // moves before the next step, so the position has to be read in a frame after the move to
    // match.
    auto* second = platform::CreateObject("Other sparkles")->AddComponent<ParticlePositionController>();
    second->mButton = button;
    second->mCamera = camera;
    button->GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
    engine.Step();
    EXPECT_EQ(second->GetTransform().Position(),
              camera->ScreenToWorldPoint({10.0f, 20.0f, camera->nearClipPlane}));
}

TEST_F(TimelineEffectsTest, FollowingWithoutAMainCameraSaysSo) {
    auto* follower = platform::CreateObject("Sparkles")->AddComponent<GamePlayParticleController>();
    // The button is set so that the camera is the only thing the follower lacks.
    follower->growButton = platform::CreateObject("Grow button");
    engine.Step();
    const auto errors = console.Texts(platform::LogKind::Error);
    // An ASSERT, because the next line indexes the first error and must not run on an empty list.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("'Sparkles' needs a main camera"), std::string::npos) << errors[0];
}

// The target's position becomes the force as it is, neither normalised nor scaled: (1, -2, 3)
// stays (1, -2, 3). The force module must also be switched on, or the vector would have no effect.
TEST_F(TimelineEffectsTest, TheDirectionControllerAimsTheForceAtItsTarget) {
    platform::SceneObject* object = platform::CreateObject("Rain");
    auto* particles = object->AddComponent<platform::ParticleSystem>();
    auto* aim = object->AddComponent<ParticleDirectionController>();
    aim->target = platform::CreateObject("Target");
    aim->target->GetTransform().SetPosition({1.0f, -2.0f, 3.0f});
    engine.Step();
    EXPECT_TRUE(particles->forceOverLifetime.enabled);
    EXPECT_EQ(particles->forceOverLifetime.force, (platform::Vector3{1.0f, -2.0f, 3.0f}));
}

// A click flips isActive and picks the rate from the new state: 2 when active, 1 when not.
// Hovering only changes the start colour.
TEST_F(TimelineEffectsTest, PointerParticlesToggleTheirRateAndTintOnHover) {
    auto* particles = platform::CreateObject("Particles")->AddComponent<platform::ParticleSystem>();
    auto* reacting = platform::CreateObject("Hover")->AddComponent<ParticleController>();
    reacting->mParticleSystem = particles;
    platform::PointerEventData event;
    reacting->OnPointerClick(event);
    EXPECT_EQ(particles->emission.rateOverTime, 2.0f);
    EXPECT_TRUE(reacting->isActive);
    reacting->OnPointerClick(event);
    EXPECT_EQ(particles->emission.rateOverTime, 1.0f);
    EXPECT_FALSE(reacting->isActive);
    reacting->OnPointerEnter(event);
    EXPECT_EQ(particles->main.startColor, platform::Color::Magenta());
    reacting->OnPointerExit(event);
    EXPECT_EQ(particles->main.startColor, platform::Color::White());
    // Compares the whole log, so it also shows that the two clicks print nothing.
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{"Mouse Entered", "Mouse Left"}));
}

TEST_F(TimelineEffectsTest, AnAnimationEventPausesTheSeason) {
    platform::SceneObject* timeline = platform::CreateObject("Season");
    timeline->SetActive(false);  // only its field is used here
    auto* season = timeline->AddComponent<TimeController>();
    // Any value other than -1 would do as a start; it makes the pause visible as a change.
    season->growthFactor = 2;
    auto* relay = platform::CreateObject("Clip holder")->AddComponent<AnimationEvents>();
    // The relay is given the object, not the component, so it has to find the TimeController there
    // itself, even though the object is inactive.
    relay->timeline = timeline;
    engine.Step();
    relay->CallOperation("PauseGamePlay");
    EXPECT_EQ(season->growthFactor, -1);
}

TEST_F(TimelineEffectsTest, PlayingTheSoundTwiceRestartsTheOneLoop) {
    platform::SilentAudioMixer mixer;
    // The mixer is put in place before the sound object exists, so everything the source does
    // lands in its log. It is declared after the mixer and so is destroyed before it.
    platform::ScopedAudioMixer scoped(mixer);
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "click";
    clip->samples.assign(2205, 0);
    auto* sound = platform::CreateObject("Sound")->AddComponent<ClickSound>();
    sound->sound = clip;
    engine.Step();
    // The test adds no AudioSource itself; it has to come with ClickSound.
    auto* source = sound->Object().GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->IsPlaying());
    sound->CallOperation("PlaySound");
    sound->CallOperation("PlaySound");
    EXPECT_TRUE(source->IsPlaying());
    using Kind = platform::SilentAudioMixer::Entry::Kind;
    // Two calls give three entries: Play from the first, then Stop and Play from the second. Two
    // entries would mean overlapping loops or an ignored call. The ASSERT guards the indexing
    // below.
    ASSERT_EQ(mixer.Log().size(), 3u);
    EXPECT_EQ(mixer.Log()[0].kind, Kind::Play);
    EXPECT_EQ(mixer.Log()[1].kind, Kind::Stop) << "the second play restarts the first";
    EXPECT_EQ(mixer.Log()[2].kind, Kind::Play);
    EXPECT_TRUE(mixer.Log()[2].loop);
    sound->CallOperation("StopSound");
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
