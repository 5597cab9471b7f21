/*
 * Describes the particle module records and two of their enums to the type registry. A type that
 * others use as a field comes before its users: both enums and MinMaxValue before the main module,
 * ParticleBurst before the emission module that lists them. ParticleSystem::RegisterType runs this
 * before it registers its own fields, which are of these types.
 */
#include "platform/render/particles/ParticleModules.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterParticleModuleTypes() {
    // ParticleSystemStopBehavior is left out because it is only an argument to Stop; no module
    // stores one.
    TESS_REGISTER_ENUM(ParticleSystemSimulationSpace, Local, World);
    TESS_REGISTER_ENUM(ParticleSystemShapeType, Sphere, Cone, Box, Circle);
    auto mm = TESS_REGISTER_TYPE(MinMaxValue, NoBase, engine);
    TESS_FIELD(mm, min);
    TESS_FIELD(mm, max);
    auto m = TESS_REGISTER_TYPE(ParticleMainModule, NoBase, engine);
    TESS_FIELD(m, duration);
    TESS_FIELD(m, looping);
    TESS_FIELD(m, startDelay);
    TESS_FIELD(m, startLifetime);
    TESS_FIELD(m, startSpeed);
    TESS_FIELD(m, startSize);
    TESS_FIELD(m, startColor);
    TESS_FIELD(m, gravityModifier);
    TESS_FIELD(m, simulationSpace);
    TESS_FIELD(m, maxParticles);
    TESS_FIELD(m, playOnAwake);
    auto b = TESS_REGISTER_TYPE(ParticleBurst, NoBase, engine);
    TESS_FIELD(b, time);
    TESS_FIELD(b, count);
    TESS_FIELD(b, cycles);
    TESS_FIELD(b, interval);
    TESS_FIELD(b, probability);
    // A field added to a module struct needs its own line in that module's block here to be
    // registered.
    auto e = TESS_REGISTER_TYPE(ParticleEmissionModule, NoBase, engine);
    TESS_FIELD(e, enabled);
    TESS_FIELD(e, rateOverTime);
    TESS_FIELD(e, bursts);
    auto s = TESS_REGISTER_TYPE(ParticleShapeModule, NoBase, engine);
    TESS_FIELD(s, enabled);
    TESS_FIELD(s, shapeType);
    TESS_FIELD(s, angle);
    TESS_FIELD(s, radius);
    TESS_FIELD(s, boxSize);
    auto c = TESS_REGISTER_TYPE(ParticleColorOverLifetimeModule, NoBase, engine);
    TESS_FIELD(c, enabled);
    TESS_FIELD(c, color);
    auto z = TESS_REGISTER_TYPE(ParticleSizeOverLifetimeModule, NoBase, engine);
    TESS_FIELD(z, enabled);
    TESS_FIELD(z, size);
    auto v = TESS_REGISTER_TYPE(ParticleVelocityOverLifetimeModule, NoBase, engine);
    TESS_FIELD(v, enabled);
    TESS_FIELD(v, velocity);
    TESS_FIELD(v, space);
}

} // namespace engine
