#pragma once

// Particle systems: rain over the plant, sparkles around the grow button, clouds in the sun
// game. The engine simulates them on the CPU; the renderer backend draws what it finds in
// Particles() with the material of the ParticleSystemRenderer on the same object
// (platform/effects/ParticleSystemRenderer.h).
//
// The contract:
//   - Play() starts emitting. A system that was stopped (or never played) starts empty, at
//     system time 0, with its random stream seeded again from `randomSeed`: the same seed
//     plays the same particles. Play() on a playing system changes nothing.
//   - Stop() ends emitting; the particles alive live out their lifetimes (or go at once with
//     ParticleStopBehavior::StopEmittingAndClear). IsPlaying() is false from then on.
//     A non-looping system stops by itself after `main.duration` once its last particle died.
//   - Once per frame (the Animation step, platform/Engine.h, after the animators), every
//     system that is enabled and active in the hierarchy is simulated for the scaled frame
//     step: particles age and die, move under gravity and the force over lifetime, and new
//     ones are emitted (rate over time, bursts) from the emitter shape at the object's place.
//     Particles live in world space: moving the emitter leaves emitted particles behind.
//   - Deactivating the object stops and clears it; activating it plays it when
//     `main.playOnAwake`.
//   - Capacity: `main.maxParticles` particles at most. Storage is made again only when that
//     number changed (at the next Play, Emit or step), so a playing system allocates nothing.
//   - Randomness: every draw comes from the system's own stream, never from the game's global
//     generator (platform/Random.h), which the plant seeds: a seed grows the same plant
//     whether or not particles play.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/RandomStream.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

struct ParticleMainModule {
    float duration = 5.0f;                     // seconds of one emission cycle; bursts repeat with it
    bool loop = true;                          // cycles again after duration; else stops emitting
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};  // colour of a new particle (the game drives its alpha)
    float startLifetime = 5.0f;                // seconds a particle lives
    float startSpeed = 5.0f;                   // metres per second along the emitter's direction
    float startSize = 1.0f;                    // metres across
    int maxParticles = 1000;                   // capacity; emission pauses while it is full
    bool playOnAwake = true;                   // plays when the object becomes active
    float gravityModifier = 0.0f;              // times 9.81 m/s² down (world -y)
};

struct ParticleBurst {
    float time = 0.0f;       // seconds into each cycle
    int count = 30;          // particles at once
    int cycles = 1;          // how often it fires per cycle
    float interval = 0.01f;  // seconds between its firings
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;         // particles per second
    std::vector<ParticleBurst> bursts;  // set by the scene
};

enum class ParticleShapeType {
    Sphere,  // from inside a ball of `radius`, outward
    Cone,    // from a disk of `radius` in the object's xy plane, along +z, spreading by `angle`
    Box,     // from inside a box of `boxSize` centred on the object, along +z
};

struct ParticleShapeModule {
    bool enabled = true;  // off: every particle starts at the object's position, along +z
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;                // metres (sphere, cone)
    float angle = 25.0f;                // degrees between +z and the cone's rim directions
    Vector3 boxSize{1.0f, 1.0f, 1.0f};  // metres (box)
};

struct ParticleForceOverLifetimeModule {
    bool enabled = false;
    Vector3 force{0.0f, 0.0f, 0.0f};  // world acceleration, m/s² (the direction controller aims it)
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle, world space.
struct Particle {
    Vector3 position;       // metres
    Vector3 velocity;       // metres per second
    Color color;            // the start colour it was born with
    float size = 1.0f;      // metres across
    float age = 0.0f;       // seconds lived
    float lifetime = 1.0f;  // seconds it lives in all
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);  // settings only: a clone starts empty
    ~ParticleSystem() override;

    void OnBecameActive() override;
    void OnBecameInactive() override;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle at once.
    void Clear() { count_ = 0; }
    // Emits `count` particles now (up to the capacity), whether playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }
    std::span<const Particle> Particles() const { return {particles_.data(), static_cast<size_t>(count_)}; }
    // Seconds into the current emission cycle.
    float Time() const { return cycleTime_; }

    // One step of `seconds`: ages, moves and kills particles, then emits. The engine calls it
    // each frame for active systems; tools and benchmarks may call it directly.
    void Simulate(float seconds);

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleForceOverLifetimeModule forceOverLifetime;
    uint64_t randomSeed = 1;  // seeds the system's own stream at each Play from stopped

private:
    void EnsureCapacity();
    void EmitOne(float ageOffset);
    void EmitBursts(float from, float to);

    std::vector<Particle> particles_;  // capacity slots; the first count_ are alive
    int count_ = 0;
    RandomStream random_;     // the system's own stream
    float cycleTime_ = 0.0f;  // seconds into the emission cycle
    float emitDebt_ = 0.0f;   // fraction of a particle owed by the rate
    bool playing_ = false;    // Play() until Stop() or a finished non-looping run
    bool emitting_ = false;   // playing and within its duration
    bool fresh_ = true;       // no step yet since Play: bursts at time 0 are due
};

// Every particle system that exists, in creation order, for the renderer backend.
std::span<ParticleSystem* const> ParticleSystems();

namespace detail {
// The particle step of the frame: Simulate(Time::DeltaTime()) on every enabled system active
// in the hierarchy that is playing or still has particles.
void SimulateParticleSystems();
}  // namespace detail

}  // namespace platform
