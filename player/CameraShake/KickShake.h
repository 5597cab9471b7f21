#pragma once
// One push of the camera toward a direction and back (a hit on the player).

#include "player/CameraShake/Attenuator.h"
#include "player/CameraShake/ICameraShake.h"

#include "platform/math/AnimationCurve.h"

#include <memory>
#include <optional>

namespace VeloranFPSRuntime::SystemModules {

class KickShake final : public ICameraShake {
public:
    struct Settings {
        Displacement strength{{0, 0, 0}, {1, 1, 1}};
        float attackTime = 0.05f; ///< seconds to the kick's peak
        engine::AnimationCurve attackCurve = engine::AnimationCurve::DefaultEaseInOut();
        float releaseTime = 0.2f; ///< seconds back to rest
        engine::AnimationCurve releaseCurve = engine::AnimationCurve::DefaultEaseInOut();
        /// Falloff for kicks from a source; none (no falloff) until set.
        std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation;

        Settings() = default;
        Settings(const Displacement& strength, float attackTime, engine::AnimationCurve attackCurve, float releaseTime,
                 engine::AnimationCurve releaseCurve,
                 std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation);

        static void RegisterType();
    };

    /// A kick along `direction` (normalised), without attenuation.
    KickShake(const Settings& settings, const Displacement& direction);
    /// A kick away from the world point `sourcePosition`, weakened by distance when `attenuateStrength`.
    KickShake(const Settings& settings, const engine::Vector3& sourcePosition, bool attenuateStrength);

    void Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation) override;
    void Update(float deltaTime, const engine::Vector3& cameraPosition,
                const engine::Quaternion& cameraRotation) override;
    bool IsFinished() const override { return isFinished; }
    Displacement GetCurrentDisplacement() const override { return currentDisplacement; }

private:
    Settings settings;
    std::optional<engine::Vector3> sourcePosition;
    bool attenuateStrength = false;
    Displacement direction;
    Displacement prevWaypoint;
    Displacement currentWaypoint;
    Displacement currentDisplacement;
    bool release = false;
    float time = 0.0f;
    bool isFinished = false;
};

} // namespace VeloranFPSRuntime::SystemModules
