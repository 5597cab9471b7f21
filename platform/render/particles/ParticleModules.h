#pragma once
// The settings of a particle system, grouped as the designer sees them: the main settings, emission, the emitter's
// shape, and the changes over each particle's lifetime.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"

#include <vector>

namespace engine {

/// Where particles live once emitted: in the system's own space (they move with its object) or in the world (they
/// stay where they were emitted while the object moves on, as smoke from a moving muzzle does).
enum class ParticleSystemSimulationSpace { Local, World };
/// What Stop does with the particles already out: let them live out their lifetime, or remove them at once.
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
/// The volume new particles start in. All shapes face the system's +Z.
enum class ParticleSystemShapeType { Sphere, Cone, Box, Circle };

/// A value that is fixed (min == max) or drawn uniformly from [min, max] for each new particle.
struct MinMaxValue {
    /// Lower end of the range.
    float min = 0.0f;
    /// Upper end of the range (equal to min for a fixed value).
    float max = 0.0f;

    /// Zero.
    constexpr MinMaxValue() = default;
    /// A fixed value.
    constexpr MinMaxValue(float constant) : min(constant), max(constant) {}
    /// A random value between two constants (in either order).
    constexpr MinMaxValue(float a, float b) : min(a), max(b) {}
    /// The value for one particle; draws from `random` only when the range is not a single value.
    float Draw(RandomSource& random) const { return min == max ? min : random.Range(min, max); }
};

struct ParticleMainModule {
    /// Seconds of one emission cycle; more than 0 (under a millisecond counts as one).
    float duration = 5.0f;
    /// Start the next cycle when one ends; otherwise emission stops after one cycle.
    bool looping = true;
    /// Seconds between Play and the first emission.
    float startDelay = 0.0f;
    /// Seconds each particle lives.
    MinMaxValue startLifetime{5.0f};
    /// Metres per second along the shape's emission direction.
    MinMaxValue startSpeed{5.0f};
    /// Diameter, metres.
    MinMaxValue startSize{1.0f};
    /// Colour at emission (multiplied by colorOverLifetime when that is on).
    Color startColor = Color::White();
    /// Multiplies the world's gravity (ParticleSystem::kGravity) for these particles; 0 ignores gravity.
    float gravityModifier = 0.0f;
    /// Where emitted particles live.
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    /// Emission stops adding particles while this many are alive; 0 or more.
    int maxParticles = 1000;
    /// Play when the system is switched on (also when a pooled object is reactivated).
    bool playOnAwake = true;
};

/// A number of particles emitted at once, `cycles` times, `interval` seconds apart, from `time` into each cycle.
struct ParticleBurst {
    /// Seconds into the cycle; bursts at or after the cycle's duration never fire.
    float time = 0.0f;
    /// Particles per cycle of the burst.
    int count = 30;
    /// How many times the burst fires per emission cycle.
    int cycles = 1;
    /// Seconds between the burst's cycles.
    float interval = 0.01f;
    /// Chance in 0..1 that each cycle of the burst fires.
    float probability = 1.0f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second of playback.
    float rateOverTime = 10.0f;
    /// Bursts in every emission cycle.
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    /// Off: every particle starts at the system's origin moving along +Z.
    bool enabled = true;
    /// The emitter's volume.
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    /// Cone only: angle between +Z and the directions at the base's rim, degrees in 0..90.
    float angle = 25.0f;
    /// Sphere, Cone (its base) and Circle: metres.
    float radius = 1.0f;
    /// Box only: full size on each axis, metres.
    Vector3 boxSize = Vector3::One();
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    /// Multiplies startColor, from 0 (just emitted) to 1 (end of life).
    Gradient color;
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    /// Multiplies startSize, over the lifetime 0..1. Without keys it is 1.
    AnimationCurve size;
};

struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    /// Metres per second added to each particle's own velocity (it does not accumulate).
    Vector3 velocity = Vector3::Zero();
    /// The space `velocity` is given in.
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

/// One particle. position and velocity are in the system's simulation space.
struct Particle {
    /// Metres, in the simulation space.
    Vector3 position;
    /// Metres per second, in the simulation space.
    Vector3 velocity;
    /// Seconds it was given to live.
    float startLifetime = 1.0f;
    /// Seconds it has left.
    float remainingLifetime = 1.0f;
    /// Diameter at emission, metres.
    float startSize = 1.0f;
    /// Colour at emission.
    Color startColor = Color::White();
    /// Size and colour now, after the lifetime modules.
    float size = 1.0f;
    Color color = Color::White();

    /// Seconds since emission.
    float Age() const { return startLifetime - remainingLifetime; }
    /// Age as a fraction of the lifetime, 0..1.
    float NormalizedAge() const { return startLifetime > 0.0f ? Mathf::Clamp01(Age() / startLifetime) : 1.0f; }
};

/// Registers the module records and their enums, for the particle system's fields (ParticleSystem registers them;
/// the gradients they hold come first).
void RegisterParticleModuleTypes();

} // namespace engine
