// Particle systems: a stopped and replayed system starts empty with the same particles, the
// game's global generator never moves for them, emission by rate and bursts within the
// capacity, the forces, where each emitter shape puts its particles, and the lifecycle.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/effects/ParticleSystem.h"

namespace platform_test {
namespace {

using platform::ParticleSystem;
using platform::Vector3;

// Draws from the global generator every frame, as the growing plant does.
class GlobalDrawer : public platform::ComponentOf<GlobalDrawer> {
public:
    // The vector belongs to the caller and has to outlive every frame in which this component
    // runs.
    explicit GlobalDrawer(std::vector<float>* draws) : draws_(draws) {}
    void OnFrame() override { draws_->push_back(platform::Random::Value()); }

private:
    std::vector<float>* draws_;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // 0.125 is exact in binary, so frame times add up without rounding and moments such as 0.25 s
    // or 0.5 s fall exactly on a frame boundary.
    void SetUp() override { platform::Time::SetTargetFrameRate(8); }  // 0.125 s frames

    // A playing system on its own object: long-lived particles, no rate unless asked.
    ParticleSystem* MakeSystem(float rate = 0.0f) {
        // The scene owns the object, and the returned pointer is valid until the object is
        // destroyed or the engine is reset. The position is away from the origin, so a particle
        // placed without regard to it would show.
        platform::SceneObject* object = platform::CreateObject("Rain");
        object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.startLifetime = 100.0f;
        system->main.startSpeed = 1.0f;
        system->emission.rateOverTime = rate;
        // The component was added to an active object and playOnAwake is on by default, so it may
        // already be playing with default settings. Clearing and playing again starts a run at
        // time 0 with the values set above.
        system->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
        system->Play();
        return system;
    }

    platform::Engine engine;
};

TEST_F(ParticleSystemTest, StoppedAndPlayedAgainStartsEmptyAndReplaysTheSameParticles) {
    ParticleSystem* system = MakeSystem(40.0f);
    engine.Step();
    // A copy, because the system goes on changing its own particles in the frames that follow.
    const std::vector<platform::Particle> firstFrame(system->Particles().begin(), system->Particles().end());
    ASSERT_EQ(firstFrame.size(), 5u) << "40 a second over 0.125 s";
    // Three more frames of 5 bring the count to 20. With a lifetime of 100 s none of them dies
    // during the test, so the count after Stop shows only whether emission ended.
    engine.RunFrames(3);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    engine.Step();
    EXPECT_EQ(system->ParticleCount(), 20) << "stopping ends emission; the particles live on";

    system->Play();
    EXPECT_EQ(system->ParticleCount(), 0) << "played again: empty";
    EXPECT_TRUE(system->IsPlaying());
    engine.Step();
    ASSERT_EQ(system->ParticleCount(), 5);
    for (size_t i = 0; i < firstFrame.size(); ++i) {
        // Positions are compared exactly: the replay repeats the same draws and the same step, so
        // no tolerance is needed.
        EXPECT_EQ(system->Particles()[i].position, firstFrame[i].position)
            << "the same seed, the same particles";
    }
}

TEST_F(ParticleSystemTest, GlobalGeneratorGivesTheSameSequenceWithOrWithoutParticles) {
    // Runs 20 frames from a fresh engine with the global generator seeded to 7 and returns what
    // the drawer saw. The two runs differ only in the particle system, so a single global draw
    // made by it would shift the later values.
    auto run = [&](bool withParticles) {
        engine.Reset();
        // Set again after the reset, so that both runs take 0.125 s frames whatever the reset does
        // to the rate.
        platform::Time::SetTargetFrameRate(8);
        std::vector<float> draws;
        platform::Random::InitState(7);
        platform::CreateObject("Plant")->AddComponent<GlobalDrawer>(&draws);
        ParticleSystem* system = nullptr;
        if (withParticles) {
            system = MakeSystem(200.0f);
            system->shape.shapeType = platform::ParticleShapeType::Sphere;
            system->emission.bursts = {{.time = 0.0f, .count = 50}};
            system->Emit(10);
        }
        engine.RunFrames(20);
        // Shows that the particles were really there: 200 a second over 2.5 s is 500, and the
        // burst of 50 and the 10 emitted by hand come on top.
        if (system) {
            EXPECT_GT(system->ParticleCount(), 500);
        }
        return draws;
    };
    const std::vector<float> without = run(false);
    const std::vector<float> with = run(true);
    ASSERT_EQ(without.size(), 20u);
    EXPECT_EQ(with, without);
}

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsWithinItsCapacity) {
    struct Case {
        const char* name;
        float rate;
        std::vector<platform::ParticleBurst> bursts;
        float duration;
        bool loop;
        int maxParticles;
        int frames;
        int expected;
    };
    // Counts follow from 0.125 s frames. Three firings fall at 0.25, 0.5 and 0.75 s, giving 3 x 4
    // = 12 within 1 s. The looping burst runs for 0.875 s with a 0.5 s cycle, so it fires at 0 and
    // 0.5 but has not reached 1.0, giving 6. The run without loop emits 8 x 0.5 = 4 by rate plus 3
    // by burst, and the remaining 1.5 s add nothing. The capped case would pass 60 on the way to
    // 150.
    const Case cases[] = {
        {"rate alone, 1 s", 10.0f, {}, 5.0f, true, 1000, 8, 10},
        {"a burst at 0 fires in the first frame",
         0.0f,
         {{.time = 0.0f, .count = 25}},
         5.0f,
         true,
         1000,
         1,
         25},
        {"three firings a cycle",
         0.0f,
         {{.time = 0.25f, .count = 4, .cycles = 3, .interval = 0.25f}},
         5.0f,
         true,
         1000,
         8,
         12},
        {"a looping burst fires each cycle", 0.0f, {{.time = 0.0f, .count = 3}}, 0.5f, true, 1000, 7, 6},
        {"a run that does not loop emits one cycle",
         8.0f,
         {{.time = 0.0f, .count = 3}},
         0.5f,
         false,
         1000,
         16,
         7},
        {"the capacity caps everything", 100.0f, {{.time = 0.0f, .count = 50}}, 5.0f, true, 60, 8, 60},
        {"a capacity raised above the default",
         0.0f,
         {{.time = 0.0f, .count = 1500}},
         5.0f,
         true,
         2000,
         1,
         1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = MakeSystem(c.rate);
        system->emission.bursts = c.bursts;
        system->main.duration = c.duration;
        system->main.loop = c.loop;
        system->main.maxParticles = c.maxParticles;  // while playing: applies from the next step
        engine.RunFrames(c.frames);
        EXPECT_EQ(system->ParticleCount(), c.expected);
        // Removes the object too, so that the next case runs with its own system alone.
        platform::DestroyImmediate(&system->Object());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndAFinishedRunStopsPlaying) {
    ParticleSystem* system = MakeSystem();
    system->main.startLifetime = 0.5f;
    system->main.loop = false;
    system->main.duration = 0.25f;
    system->emission.bursts = {{.time = 0.0f, .count = 10}};
    // The burst fires in this frame and the particles end it with age 0. Three more frames make
    // them 0.375 s old, and the one after that brings them to exactly 0.5 s, when they die.
    engine.Step();
    EXPECT_EQ(system->ParticleCount(), 10);
    engine.RunFrames(3);
    EXPECT_EQ(system->ParticleCount(), 10) << "0.375 s old of 0.5";
    // The 0.25 s duration is already over here, but living particles keep the run playing.
    EXPECT_TRUE(system->IsPlaying());
    engine.Step();
    EXPECT_EQ(system->ParticleCount(), 0);
    engine.Step();
    EXPECT_FALSE(system->IsPlaying()) << "a run that does not loop ends once its particles are gone";
}

TEST_F(ParticleSystemTest, GravityAndForceOverLifetimeAccelerateInWorldSpace) {
    ParticleSystem* system = MakeSystem();
    system->shape.enabled = false;  // every particle starts at the object, along its +z
    system->main.startSpeed = 2.0f;
    system->main.gravityModifier = 1.0f;
    system->forceOverLifetime.enabled = true;
    system->forceOverLifetime.force = {4.0f, 0.0f, 0.0f};
    system->Emit(1);
    // One step of 0.5 s: the force adds 4 x 0.5 = 2 to x, gravity adds -4.905 to y, and z keeps
    // its start speed of 2. Position is checked along z alone, where nothing accelerates, so the
    // expected 4 does not depend on how the step is integrated.
    system->Simulate(0.5f);
    const platform::Particle& p = system->Particles()[0];
    EXPECT_NEAR(p.velocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-5f);
    EXPECT_NEAR(p.velocity.z, 2.0f, 1e-5f);
    EXPECT_NEAR(p.position.z, 3.0f + 2.0f * 0.5f, 1e-5f) << "from the object's position";

    system->forceOverLifetime.enabled = false;
    system->Simulate(0.5f);
    // The particle is fetched anew after the second step. Its x speed stays at 2 because switching
    // the force off leaves the speed already gained.
    EXPECT_NEAR(system->Particles()[0].velocity.x, 2.0f, 1e-5f) << "a disabled force adds nothing";
}

TEST_F(ParticleSystemTest, EachShapeEmitsFromItsVolumeAlongItsDirections) {
    struct Case {
        platform::ParticleShapeType shape;
        // Whether a particle just born at local point p with direction d fits the shape.
        bool (*fits)(Vector3 p, Vector3 d);
    };
    const Case cases[] = {
        {platform::ParticleShapeType::Sphere,
         [](Vector3 p, Vector3 d) {
             // Inside the radius of 0.5 and flying straight outwards: a dot product above 0.999 is
             // within about 2.6 degrees. A particle almost at the centre has no outward direction,
             // and testing it first also avoids dividing by zero.
             const float r = std::sqrt(Vector3::Dot(p, p));
             return r <= 0.5f + 1e-4f && (r < 1e-4f || Vector3::Dot(p * (1.0f / r), d) > 0.999f);
         }},
        {platform::ParticleShapeType::Cone,
         [](Vector3 p, Vector3 d) {
             // Born on the disc at z = 0, where 0.25 is the radius of 0.5 squared, and at most 30
             // degrees (0.5236 rad) off the z axis, so d.z is at least about 0.866.
             return std::fabs(p.z) < 1e-4f && p.x * p.x + p.y * p.y <= 0.25f + 1e-4f &&
                    d.z >= std::cos(0.5236f) - 1e-4f;
         }},
        {platform::ParticleShapeType::Box,
         [](Vector3 p, Vector3 d) {
             // The limits are half of boxSize {2, 1, 0.5}, as the box is centred on the object.
             // All particles leave along +z.
             return std::fabs(p.x) <= 1.0f + 1e-4f && std::fabs(p.y) <= 0.5f + 1e-4f &&
                    std::fabs(p.z) <= 0.25f + 1e-4f && d.z > 0.999f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ParticleSystem* system = MakeSystem();
        // With the object turned, a cone or box that ignored its rotation would emit along world
        // +z and fail the direction check.
        system->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // +z of the object is world +x
        system->shape.shapeType = c.shape;
        system->shape.radius = 0.5f;
        system->shape.angle = 30.0f;
        system->shape.boxSize = {2.0f, 1.0f, 0.5f};
        // No frame runs between emitting and checking, so the particles are still where they were
        // born with their first velocity.
        system->Emit(200);
        const platform::Transform& t = system->GetTransform();
        for (const platform::Particle& particle : system->Particles()) {
            const Vector3 local = t.InverseTransformPoint(particle.position);
            // MakeSystem sets a start speed of 1, so the velocity has unit length and serves as
            // the direction.
            const Vector3 direction = t.InverseTransformDirection(particle.velocity);
            ASSERT_TRUE(c.fits(local, direction)) << local.x << " " << local.y << " " << local.z;
        }
        platform::DestroyImmediate(&system->Object());
    }
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndActivatingPlaysWhenPlayOnAwake) {
    ParticleSystem* system = MakeSystem(40.0f);
    engine.RunFrames(2);
    ASSERT_GT(system->ParticleCount(), 0);
    system->Object().SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    system->Object().SetActive(true);
    EXPECT_TRUE(system->IsPlaying()) << "playOnAwake is on by default";

    // Changed on a system that has already been awake once: the flag is read at each activation,
    // not only at the first.
    system->main.playOnAwake = false;
    system->Object().SetActive(false);
    system->Object().SetActive(true);
    EXPECT_FALSE(system->IsPlaying());
    // The rate is still 40 a second, so an empty system after this frame shows that one not
    // playing emits nothing.
    engine.Step();
    EXPECT_EQ(system->ParticleCount(), 0);
}

}  // namespace
}  // namespace platform_test
