#pragma once
// Particle effects simulated on the CPU, stepped once per frame by the RenderWorld with scaled time (time scale 0
// freezes them). Runs repeat exactly: every random draw comes from the system's own source, seeded at each Play from
// a stopped state (from `randomSeed`, or from the engine's Random when `useAutoRandomSeed` is set).
//
// States: Stopped (nothing to do), Playing (emitting, or letting the particles already out live out their lifetime),
// Paused (frozen). A Playing system that no longer emits becomes Stopped when its last particle dies. Play, Stop,
// Pause and Clear act on the systems of the child objects too unless told otherwise.
//
// The system draws its own particles as camera-facing quads with `material`.

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Random.h"
#include "platform/render/material/Material.h"
#include "platform/render/particles/ParticleModules.h"

#include <memory>
#include <vector>

namespace engine {

class ParticleSystem : public Behaviour {
public:
    /// The world's gravity for particles, metres per second squared (scaled by main.gravityModifier).
    static constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

    /// Lifetime, speed, size, colour, gravity, space, limits.
    ParticleMainModule main;
    /// How many particles and when.
    ParticleEmissionModule emission;
    /// Where they start and which way they head.
    ParticleShapeModule shape;
    /// Colour change over each particle's life.
    ParticleColorOverLifetimeModule colorOverLifetime;
    /// Size change over each particle's life.
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    /// Extra drift over each particle's life.
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    /// Draw a new seed from the engine's Random at each Play from stopped; otherwise use randomSeed.
    bool useAutoRandomSeed = true;
    /// The seed when useAutoRandomSeed is off.
    std::uint32_t randomSeed = 0;
    /// What the particles draw with (usually a "Particles" material); may be null.
    std::shared_ptr<Material> material;

    /// Starts emitting: from the start of a cycle (after startDelay) when stopped or no longer emitting; resumes
    /// where it was when paused.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear the particles go at once too. The cycle time goes back to 0.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes a playing system (particles, emission and time) until Play.
    void Pause(bool withChildren = true);
    /// Removes every particle alive; emission goes on if it was on.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (up to main.maxParticles), whatever the state; a stopped system plays them out.
    void Emit(int count);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    /// Playing and still adding particles.
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    /// Particles alive.
    int GetParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current emission cycle (0 during the start delay and once stopped).
    float GetTime() const { return time_; }
    /// The particles alive, oldest first; positions and velocities are in the simulation space.
    const std::vector<Particle>& GetParticles() const { return particles_; }
    /// A particle's position in world space.
    Vector3 GetWorldPosition(const Particle& particle) const;
    /// World-space box around every particle (each as a cube of its size); an empty box at the object's position
    /// when there are none.
    Bounds GetBounds() const;

    /// Joins the RenderWorld and plays when main.playOnAwake is set.
    void OnEnable() override;
    /// Stops and clears, and leaves the RenderWorld.
    void OnDisable() override;

    /// Registers ParticleSystem, its modules and enums for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    friend class RenderWorld;
    enum class State { Stopped, Playing, Paused };

    /// One frame of `seconds` (scaled time): particles age and move, then new ones are emitted.
    void Advance(float seconds);
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void UpdateParticles(float seconds);
    void EmitOverTime(float seconds);
    void EmitOne();
    void FinishIfDone();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateCarry_ = 0.0;
    std::vector<int> burstCyclesFired_;
    RandomSource random_;
    std::vector<Particle> particles_;
};

} // namespace engine
