/*
 * Pushes the camera offset out to one waypoint and back to rest, each leg with its own duration
 * and curve. Initialize fixes the waypoint from a given direction or from a source point, and
 * Update runs the attack leg, swaps the waypoints' roles, runs the release leg and then reports
 * the end. Both legs share the same time counter and blending code, with the release flag choosing
 * between them.
 */
#include "player/CameraShake/KickShake.h"

#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::SystemModules {

KickShake::Settings::Settings(const Displacement& strength, float attackTime, engine::AnimationCurve attackCurve,
                              float releaseTime, engine::AnimationCurve releaseCurve,
                              std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation)
    : strength(strength), attackTime(attackTime), attackCurve(std::move(attackCurve)), releaseTime(releaseTime),
      releaseCurve(std::move(releaseCurve)), attenuation(std::move(attenuation)) {}

// The length of the given direction is dropped; the size of the kick comes from the strength
// setting alone.
KickShake::KickShake(const Settings& settings, const Displacement& direction)
    : settings(settings), direction(direction.Normalized()) {}

// The direction stays zero until Initialize, since it depends on where the camera is.
KickShake::KickShake(const Settings& settings, const engine::Vector3& sourcePosition, bool attenuateStrength)
    : settings(settings), sourcePosition(sourcePosition), attenuateStrength(attenuateStrength) {}

void KickShake::Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation) {
    if (sourcePosition) {
        // Worked out afresh from the source before it is weakened, so a repeated Initialize does
        // not weaken it twice.
        direction = Attenuator::Direction(*sourcePosition, cameraPosition, cameraRotation);
        if (attenuateStrength)
            direction = direction * Attenuator::Strength(settings.attenuation.get(), *sourcePosition, cameraPosition);
    }
    currentWaypoint = Displacement::Scale(direction, settings.strength);
}

void KickShake::Update(float deltaTime, const engine::Vector3&, const engine::Quaternion&) {
    if (time < 1.0f) {
        const float duration = release ? settings.releaseTime : settings.attackTime;
        const engine::AnimationCurve& curve = release ? settings.releaseCurve : settings.attackCurve;
        // With an attack of 0.05 s and 0.02 s frames time goes 0.4, 0.8, 1.2; the fourth update
        // holds the peak and starts the release. A duration of 0 or less reaches the waypoint in
        // one update.
        time = duration > 0.0f ? time + deltaTime / duration : 1.0f;
        currentDisplacement = Displacement::Lerp(prevWaypoint, currentWaypoint, curve.Evaluate(time));
        return;
    }
    prevWaypoint = currentWaypoint;
    currentDisplacement = currentWaypoint;
    if (release) {
        isFinished = true;
        return;
    }
    time = 0.0f;
    release = true;
    // The peak has become the previous waypoint above, so the release blends from it to zero.
    currentWaypoint = Displacement::zero();
}

void KickShake::Settings::RegisterType() {
    auto t = ::engine::TypeRegistry::Register<Settings, ::engine::NoBase>(
        "KickShakeSettings", "VeloranFPSRuntime.SystemModules.KickShake.Settings");
    TESS_FIELD(t, strength);
    TESS_FIELD(t, attackTime);
    TESS_FIELD(t, attackCurve);
    TESS_FIELD(t, releaseTime);
    TESS_FIELD(t, releaseCurve);
    TESS_FIELD(t, attenuation);
}

} // namespace VeloranFPSRuntime::SystemModules
