/*
 * Runs the particle simulation. Play prepares an emission cycle; after that each Advance ages and
 * moves the existing particles, emits the new ones and then checks whether the system is done.
 * Rate, bursts and Emit all create particles through EmitOne, which enforces the limit and draws
 * from random_. Two values carry the control flow: state_ says whether Advance does anything, and
 * emitting_ whether it also adds particles, so a system can be Playing while it merely lets its
 * last particles die.
 */
#include "platform/render/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A start point and a unit direction in the system's own space; EmitOne applies the speed and, for
// world simulation, the transform.
struct ShapeSample {
    Vector3 position;
    Vector3 direction;
};

// Each shape takes its random numbers in a fixed order. Changing their number or order changes
// every later draw, and so how a given seed plays out.
ShapeSample SampleShape(const ParticleShapeModule& s, RandomSource& r) {
    if (!s.enabled) return {Vector3::Zero(), Vector3::Forward()};
    const float radius = Mathf::Max(s.radius, 0.0f);
    switch (s.shapeType) {
    case ParticleSystemShapeType::Sphere: {
        const Vector3 d = r.OnUnitSphere();
        return {d * (radius * std::cbrt(r.Value())), d}; // the cube root spreads points evenly through the volume
    }
    case ParticleSystemShapeType::Box: {
        // Braced initialisers are evaluated left to right, so the three draws go to x, y and z in
        // that order.
        const Vector3 p{(r.Value() - 0.5f) * s.boxSize.x, (r.Value() - 0.5f) * s.boxSize.y,
                        (r.Value() - 0.5f) * s.boxSize.z};
        return {p, Vector3::Forward()};
    }
    case ParticleSystemShapeType::Circle: {
        const float theta = r.Value() * 2.0f * Mathf::Pi;
        const Vector3 d{Mathf::Cos(theta), Mathf::Sin(theta), 0.0f};
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        return {d * (radius * Mathf::Sqrt(r.Value())), d};
    }
    case ParticleSystemShapeType::Cone:
        break;
    }
    // Cone along +Z: a point on the base disc, tilted outward in proportion to its distance from the axis.
    const float theta = r.Value() * 2.0f * Mathf::Pi;
    const float r01 = Mathf::Sqrt(r.Value());
    // The same r01 sets distance and tilt: at angle 25 and r01 0.5 a particle starts half the
    // radius out, tilted 12.5 degrees. With radius 0 all start at one point but still fan out.
    const float tilt = Mathf::Clamp(s.angle, 0.0f, 90.0f) * r01 * Mathf::Deg2Rad;
    const float c = Mathf::Cos(theta);
    const float sn = Mathf::Sin(theta);
    return {Vector3(c, sn, 0.0f) * (radius * r01),
            Vector3(c * Mathf::Sin(tilt), sn * Mathf::Sin(tilt), Mathf::Cos(tilt))};
}

} // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = GetGameObject().GetComponentsInChildren<ParticleSystem>();
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), this); // an inactive object still answers for itself
    return all;
}

// Resuming from a pause resets nothing, and a system already emitting is left alone. One that is
// only playing out its particles starts a new cycle and keeps them.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    // Only a start from Stopped reseeds; a restart while old particles are still alive carries on
    // the same random sequence.
    if (state_ == State::Stopped) random_.Seed(useAutoRandomSeed ? Random::GetSource().NextUInt() : randomSeed);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = Mathf::Max(main.startDelay, 0.0f);
    rateCarry_ = 0.0;
    burstCyclesFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->emitting_ = false;
        p->time_ = 0.0f;
        // Clearing comes before the empty test, so that StopEmittingAndClear reaches Stopped at
        // once instead of waiting for an Advance.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
        if (p->particles_.empty())
            p->state_ = State::Stopped;
        else if (p->state_ == State::Paused)
            p->state_ = State::Playing; // stopping a paused system lets its particles finish
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

// A system that had finished emitting becomes Stopped here; a paused one stays paused, since
// FinishIfDone acts only on Playing.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->particles_.clear();
        p->FinishIfDone();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    // Checked after emitting, so a stopped system stays stopped when the limit or a lifetime of 0
    // let nothing through.
    if (state_ == State::Stopped && !particles_.empty())
        state_ = State::Playing; // emitting_ stays false: the burst plays out and the system stops again
}

// An emitting system without particles keeps playing, as it must during the start delay or between
// bursts.
void ParticleSystem::FinishIfDone() {
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed, and no random numbers are drawn for it.
    if (static_cast<int>(particles_.size()) >= Mathf::Max(main.maxParticles, 0)) return;
    const ShapeSample s = SampleShape(shape, random_);
    Particle p;
    p.startLifetime = main.startLifetime.Draw(random_);
    const float speed = main.startSpeed.Draw(random_);
    p.startSize = main.startSize.Draw(random_);
    // Written as a negation so that a NaN lifetime is rejected too.
    if (!(p.startLifetime > 0.0f)) return; // dead on arrival
    p.remainingLifetime = p.startLifetime;
    p.startColor = main.startColor;
    // World particles take the transform once, here; local ones stay in the system's space and
    // follow the object through GetWorldPosition.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(s.position);
        p.velocity = t.TransformDirection(s.direction) * speed;
    } else {
        p.position = s.position;
        p.velocity = s.direction * speed;
    }
    // Size and colour are set for age 0 now, because UpdateParticles does not reach this particle
    // until the next Advance.
    p.size =
        p.startSize *
        (sizeOverLifetime.enabled && sizeOverLifetime.size.Length() > 0 ? sizeOverLifetime.size.Evaluate(0.0f) : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(0.0f) : p.startColor;
    particles_.push_back(p);
}

void ParticleSystem::UpdateParticles(float seconds) {
    const Transform& t = GetTransform();
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Vector3 gravityWorld = kGravity * main.gravityModifier;
    // Turned into the particles' space, so that local particles still fall along the world's down
    // when the object is rotated.
    const Vector3 gravity = local ? t.InverseTransformDirection(gravityWorld) : gravityWorld;
    Vector3 extra = Vector3::Zero();
    if (velocityOverLifetime.enabled) {
        const bool givenLocal = velocityOverLifetime.space == ParticleSystemSimulationSpace::Local;
        // Converted only when its space differs from the simulation's, and kept out of p.velocity
        // so that it adds drift without building up.
        extra = velocityOverLifetime.velocity;
        if (givenLocal && !local)
            extra = t.TransformDirection(extra);
        else if (!givenLocal && local)
            extra = t.InverseTransformDirection(extra);
    }
    const bool sizeCurve = sizeOverLifetime.enabled && sizeOverLifetime.size.Length() > 0;
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position: from rest, 0.1 s at -9.81 gives -0.981 m/s and a move
        // of -0.0981 m in the same step.
        p.velocity += gravity * seconds;
        p.position += (p.velocity + extra) * seconds;
        const float age = p.NormalizedAge();
        p.size = p.startSize * (sizeCurve ? sizeOverLifetime.size.Evaluate(age) : 1.0f);
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(age) : p.startColor;
    }
    // Erasing keeps the order of the survivors, which GetParticles promises as oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::EmitOverTime(float seconds) {
    // Under a millisecond a frame would walk through thousands of cycles.
    const float duration = Mathf::Max(main.duration, 0.001f);
    // Tests the raw setting, so 0.0005 passes and runs as 0.001, while 0, negatives and NaN stop
    // emission. Clearing emitting_ also keeps the error from repeating each frame.
    if (!(main.duration > 0.0f)) {
        Log::Error("ParticleSystem '{0}': main.duration {1} is not above 0; emission stops.", GetGameObject().GetName(),
                   main.duration);
        emitting_ = false;
        return;
    }
    // The burst list is public and can change during play. Existing counts are kept and added
    // bursts start at 0, so the index below stays in range.
    if (burstCyclesFired_.size() != emission.bursts.size()) burstCyclesFired_.resize(emission.bursts.size(), 0);
    float left = seconds;
    // Walk the frame in pieces that end at the delay's end and at each cycle's end, so that rate and bursts are
    // counted against the cycle they belong to.
    while (left > 0.0f && emitting_) {
        if (delayLeft_ > 0.0f) {
            // Only the delay's share is used up: a 0.5 s frame with 0.2 s of delay left still
            // emits for 0.3 s.
            const float d = Mathf::Min(left, delayLeft_);
            delayLeft_ -= d;
            left -= d;
            continue;
        }
        // Snapping to the cycle's end (rather than adding) keeps rounding from leaving a sliver of a cycle behind.
        const bool reachesEnd = left >= duration - time_;
        // With duration 5, time_ 4.9 and a 0.25 s frame, the first piece is 0.1 s and the next
        // cycle gets the other 0.15 s.
        const float step = reachesEnd ? duration - time_ : left;
        const float end = reachesEnd ? duration : time_ + step;
        if (emission.enabled) {
            // The fraction carries over between frames: 10 per second at 1/60 s adds about 0.167 a
            // step, so one particle comes out every sixth step.
            rateCarry_ += static_cast<double>(Mathf::Max(emission.rateOverTime, 0.0f)) * step;
            // The small allowance keeps 60 steps of 1/60 s at 10 per second from coming out at 9.9999.
            const int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
            // The allowance can round up a carry just below a whole number; the max keeps the
            // remainder from going negative.
            rateCarry_ = std::max(rateCarry_ - n, 0.0);
            for (int i = 0; i < n; ++i)
                EmitOne();
            for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
                const ParticleBurst& burst = emission.bursts[b];
                int& fired = burstCyclesFired_[b];
                // With time 0, interval 0.01 and 3 cycles, shots are due at 0, 0.01 and 0.02; a
                // first step of 1/60 s fires two and the next step the third. The counter prevents
                // repeats.
                while (fired < burst.cycles && burst.time + static_cast<float>(fired) * burst.interval < end) {
                    // Counted before the chance is drawn, so a shot that fails its probability is
                    // not tried again.
                    ++fired;
                    if (burst.probability >= 1.0f || random_.Value() < burst.probability)
                        for (int i = 0; i < burst.count; ++i)
                            EmitOne();
                }
            }
        }
        time_ = end;
        left -= step;
        if (reachesEnd) {
            if (main.looping) {
                // Bursts start over with the cycle, but rateCarry_ is kept so that the steady rate
                // runs evenly across the boundary.
                time_ = 0.0f;
                burstCyclesFired_.assign(emission.bursts.size(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    if (state_ != State::Playing || !(seconds > 0.0f)) return;
    // Moving before emitting keeps new particles from being aged by the frame that created them.
    UpdateParticles(seconds);
    if (emitting_) EmitOverTime(seconds);
    FinishIfDone();
}

Vector3 ParticleSystem::GetWorldPosition(const Particle& particle) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World
               ? particle.position
               : GetTransform().TransformPoint(particle.position);
}

Bounds ParticleSystem::GetBounds() const {
    Bounds b;
    if (particles_.empty()) {
        b.center = GetTransform().GetPosition();
        return b;
    }
    bool first = true;
    for (const Particle& p : particles_) {
        const Vector3 w = GetWorldPosition(p);
        const float h = p.size * 0.5f;
        Bounds pb(w, Vector3(2.0f * h, 2.0f * h, 2.0f * h));
        // The first particle's box replaces the default one, which would otherwise pull the bounds
        // toward its own centre.
        if (first)
            b = pb;
        else
            b.Encapsulate(pb);
        first = false;
    }
    return b;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Current().Add<ParticleSystem>(*this);
    // Only this system: each child system decides by its own playOnAwake when it is enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Ends in Stopped, so a reactivated object starts without old particles and with a fresh
    // seeding.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    RenderWorld::Current().Remove<ParticleSystem>(*this);
}

void ParticleSystem::RegisterType() {
    RegisterParticleModuleTypes();
    auto t = TESS_REGISTER_TYPE(ParticleSystem, Behaviour, engine);
    TESS_FIELD(t, main);
    TESS_FIELD(t, emission);
    TESS_FIELD(t, shape);
    TESS_FIELD(t, colorOverLifetime);
    TESS_FIELD(t, sizeOverLifetime);
    TESS_FIELD(t, velocityOverLifetime);
    TESS_FIELD(t, useAutoRandomSeed);
    TESS_FIELD(t, randomSeed);
    TESS_FIELD(t, material);
}

} // namespace engine
