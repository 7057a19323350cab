/*
 * Runs particle emitters on the CPU: each system keeps a pool of slots, ages and moves the live
 * particles, then adds new ones by rate and by timed bursts. Constructors enter a system in a
 * shared registry, which the frame step walks, and the destructor takes it out. Play resets the
 * clock, the random stream and the pool; Simulate advances them and leaves each birth to EmitOne,
 * which picks a start in the shape and turns it into world space.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Transcendental.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;  // m/s², world -y

std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Whether a burst's firing at cycle time t falls in the window (from, to]; from < 0 includes 0.
bool Due(float t, float from, float to) { return (from < 0.0f ? t >= 0.0f : t > from) && t <= to; }

}  // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

// Copies settings but no run state, so the clone is stopped until its own Play. It has to register
// itself, as the default constructor does not run for a copy.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      forceOverLifetime(other.forceOverLifetime),
      randomSeed(other.randomSeed) {
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() { std::erase(Registry(), this); }

void ParticleSystem::OnBecameActive() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnBecameInactive() { Stop(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Play() {
    if (playing_) return;
    EnsureCapacity();
    count_ = 0;
    random_.Seed(randomSeed);
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    playing_ = true;
    emitting_ = true;
    fresh_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

// Shrinking keeps the particles in the lowest slots and drops the rest; a negative maximum counts
// as zero.
void ParticleSystem::EnsureCapacity() {
    const size_t capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (particles_.size() == capacity) return;
    particles_.resize(capacity);
    particles_.shrink_to_fit();
    count_ = std::min(count_, static_cast<int>(capacity));
}

void ParticleSystem::EmitOne(float ageOffset) {
    // Leaves before any random draw, so a particle turned away by a full pool does not advance the
    // stream.
    if (count_ >= static_cast<int>(particles_.size())) return;
    Vector3 local{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Sphere: {
                const float z = random_.Range(-1.0f, 1.0f);
                const float phi = random_.Range(0.0f, 2.0f * kPi);
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = Vector3{ring * platform::Cos(phi), ring * platform::Sin(phi), z};
                // The cube root spreads starts evenly through the volume: a draw of 0.125 gives
                // half the radius, and that inner ball holds an eighth of the volume.
                local = direction * (shape.radius * platform::Cbrt(random_.Value()));
                break;
            }
            case ParticleShapeType::Cone: {
                // A point on the base disk; its direction leans out by the angle in proportion
                // to its distance from the centre, so the rim spreads by the full angle.
                const float reach = std::sqrt(random_.Value());
                const float phi = random_.Range(0.0f, 2.0f * kPi);
                const float c = platform::Cos(phi);
                const float s = platform::Sin(phi);
                local = Vector3{c * reach * shape.radius, s * reach * shape.radius, 0.0f};
                // With angle 25 and reach 0.5 the lean is 12.5 degrees. At radius 0 all starts
                // coincide, so a fresh draw sets the lean, which costs one more number from the
                // stream.
                const float lean =
                    shape.angle * (kPi / 180.0f) * (shape.radius > 0.0f ? reach : random_.Value());
                direction = Vector3{c * platform::Sin(lean), s * platform::Sin(lean), platform::Cos(lean)};
                break;
            }
            case ParticleShapeType::Box:
                // Braces evaluate left to right, so x, y and z take their draws in a fixed order
                // and a seed replays the same.
                local = Vector3{random_.Range(-0.5f, 0.5f) * shape.boxSize.x,
                                random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                                random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
                break;
        }
    }
    Particle& particle = particles_[static_cast<size_t>(count_++)];
    if (HasObject()) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(local);
        particle.velocity = transform.TransformDirection(direction) * main.startSpeed;
    } else {
        particle.position = local;
        particle.velocity = direction * main.startSpeed;
    }
    particle.color = main.startColor;
    particle.size = main.startSize;
    particle.lifetime = std::max(main.startLifetime, 1e-3f);
    // Born part-way through the step, so a low frame rate still gives an even stream.
    particle.age = ageOffset;
    // The head start uses the birth velocity alone; gravity and force act from the next step on.
    particle.position += particle.velocity * ageOffset;
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : emission.bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            if (Due(burst.time + static_cast<float>(cycle) * burst.interval, from, to)) {
                for (int i = 0; i < burst.count; ++i) EmitOne(0.0f);
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    seconds = std::max(seconds, 0.0f);
    EnsureCapacity();  // a no-op unless main.maxParticles changed

    // 1. Age, kill and move the live particles (the last one fills a dead one's slot).
    Vector3 acceleration{0.0f, -kGravity * main.gravityModifier, 0.0f};
    if (forceOverLifetime.enabled) acceleration += forceOverLifetime.force;
    for (int i = 0; i < count_;) {
        Particle& particle = particles_[static_cast<size_t>(i)];
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            // The index stays put because the particle moved into this slot has not been stepped
            // yet. Slot order is therefore not age order.
            particle = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        particle.velocity += acceleration * seconds;
        particle.position += particle.velocity * seconds;
        ++i;
    }

    // 2. Emit: the rate spread over the step, then the bursts whose time came.
    if (!emitting_) {
        // Reached at the earliest one step after emission ended, since the step that ends it
        // returns further down.
        if (playing_ && count_ == 0) playing_ = false;  // a finished non-looping run
        return;
    }
    if (emission.enabled) {
        // At rate 10 and a step of 0.25 s the debt is 2.5: two particles are born, aged 0.0625 and
        // 0.1875 s, and 0.5 carries over. Births refused by a full pool are spent too, so no
        // backlog builds up.
        emitDebt_ += std::max(emission.rateOverTime, 0.0f) * seconds;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        for (int i = 0; i < due; ++i)
            EmitOne(seconds * (static_cast<float>(i) + 0.5f) / static_cast<float>(due));
    }
    const float duration = std::max(main.duration, 1e-3f);
    // A negative start makes the window include time 0. Otherwise the start is excluded, because
    // the previous window already covered it.
    float from = fresh_ ? -1.0f : cycleTime_;
    float to = cycleTime_ + seconds;
    fresh_ = false;
    // With duration 5, a step from 4.9 to 5.2 covers the rest of this cycle, then 0 to 0.2 of the
    // next. After 16 wraps the remaining time is handled as one window, which bounds the work of a
    // huge step.
    for (int wraps = 0; to >= duration && wraps < 16; ++wraps) {
        if (emission.enabled) EmitBursts(from, std::nextafter(duration, 0.0f));
        if (!main.loop) {
            cycleTime_ = duration;
            emitting_ = false;
            return;
        }
        from = -1.0f;
        to -= duration;
    }
    if (emission.enabled) EmitBursts(from, to);
    cycleTime_ = std::fmod(to, duration);
}

// The span views the registry itself, so creating or destroying a system invalidates it.
std::span<ParticleSystem* const> ParticleSystems() { return Registry(); }

namespace detail {

void SimulateParticleSystems() {
    const float seconds = Time::DeltaTime();
    for (ParticleSystem* system : Registry()) {
        // The particle count lets stopped systems, and those fed only by Emit, finish their
        // particles.
        if ((system->IsPlaying() || system->ParticleCount() > 0) && system->IsActiveAndEnabled()) {
            system->Simulate(seconds);
        }
    }
}

}  // namespace detail
}  // namespace platform
