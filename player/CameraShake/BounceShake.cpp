/*
 * Swings the camera offset between waypoints on roughly opposite sides of rest, each swing smaller
 * than the last, until the bounce count is used up. A constructor picks the first direction,
 * Initialize turns it into the first waypoint, and Update either blends towards the current
 * waypoint or, once there, chooses the next. Initialize has to run before the first Update, which
 * otherwise blends towards a zero waypoint.
 */
#include "player/CameraShake/BounceShake.h"

#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::SystemModules {

BounceShake::Settings::Settings(float positionStrength, float rotationStrength, float frequency,
                                std::int32_t numBounces)
    : positionStrength(positionStrength), rotationStrength(rotationStrength), frequency(frequency),
      numBounces(numBounces) {}

BounceShake::Settings::Settings(float positionStrength, float rotationStrength, const Displacement& axesMultiplier,
                                float frequency, std::int32_t numBounces, float randomness,
                                std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation)
    : positionStrength(positionStrength), rotationStrength(rotationStrength), axesMultiplier(axesMultiplier),
      frequency(frequency), numBounces(numBounces), randomness(randomness), attenuation(std::move(attenuation)) {}

BounceShake::BounceShake(const Settings& settings, std::optional<engine::Vector3> sourcePosition)
    : settings(settings), sourcePosition(sourcePosition) {
    direction = RandomDirection();
}

BounceShake::BounceShake(const Settings& settings, const Displacement& initialDirection,
                         std::optional<engine::Vector3> sourcePosition)
    : settings(settings), sourcePosition(sourcePosition) {
    direction = Displacement::Scale(initialDirection, settings.axesMultiplier).Normalized();
}

Displacement BounceShake::RandomDirection() const {
    // The multipliers act before normalising, so they set the mix of axes and not the size; an
    // axis at 0 stays still.
    return Displacement::Scale(Displacement::InsideUnitSpheres(), settings.axesMultiplier).Normalized();
}

void BounceShake::Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion&) {
    // Distance is weighed once, here; later camera movement does not change the strength.
    attenuation =
        sourcePosition ? Attenuator::Strength(settings.attenuation.get(), *sourcePosition, cameraPosition) : 1.0f;
    currentWaypoint = attenuation * direction.ScaledBy(settings.positionStrength, settings.rotationStrength);
}

void BounceShake::Update(float deltaTime, const engine::Vector3&, const engine::Quaternion&) {
    if (time < 1.0f) {
        // At frequency 25 and 0.03 s frames time goes 0.75, 1.5, so a move takes two blending
        // updates and a third that turns round. A frequency of 0 jumps straight to the waypoint.
        time = settings.frequency != 0.0f ? time + settings.frequency * deltaTime : 1.0f;
        currentDisplacement = Displacement::Lerp(previousWaypoint, currentWaypoint, moveCurve.Evaluate(time));
        return;
    }
    previousWaypoint = currentWaypoint;
    currentDisplacement = currentWaypoint;
    ++bounceIndex;
    time = 0.0f;
    // Tested before the division below, so a count of 0 ends here instead of dividing by zero.
    if (bounceIndex > settings.numBounces) {
        isFinished = true;
        return;
    }
    // Heads for the opposite side with some scatter: at randomness 0.5 a non-zero direction lands
    // within 30 degrees of its exact opposite.
    direction = (-direction + settings.randomness * RandomDirection()).Normalized();
    // With 5 bounces the squared decay runs 0.64, 0.36, 0.16, 0.04, 0, so the last move ends at
    // rest.
    const float decay = 1.0f - static_cast<float>(bounceIndex) / static_cast<float>(settings.numBounces);
    currentWaypoint =
        attenuation * decay * decay * direction.ScaledBy(settings.positionStrength, settings.rotationStrength);
}

void BounceShake::Settings::RegisterType() {
    auto t = ::engine::TypeRegistry::Register<Settings, ::engine::NoBase>(
        "BounceShakeSettings", "VeloranFPSRuntime.SystemModules.BounceShake.Settings");
    TESS_FIELD(t, positionStrength);
    TESS_FIELD(t, rotationStrength);
    TESS_FIELD(t, axesMultiplier);
    TESS_FIELD(t, frequency);
    TESS_FIELD(t, numBounces);
    TESS_FIELD(t, randomness);
    TESS_FIELD(t, attenuation);
}

} // namespace VeloranFPSRuntime::SystemModules
