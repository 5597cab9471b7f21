#pragma once
// A few random bounces of the camera that die out quadratically (a weapon shot).

#include "player/CameraShake/Attenuator.h"
#include "player/CameraShake/ICameraShake.h"

#include "platform/math/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace VeloranFPSRuntime::SystemModules {

class BounceShake final : public ICameraShake {
public:
    struct Settings {
        float positionStrength = 0.05f;                    ///< metres
        float rotationStrength = 0.1f;                     ///< degrees
        Displacement axesMultiplier{{1, 1, 0}, {0, 0, 1}}; ///< which axes bounce
        float frequency = 25.0f;                           ///< bounces per second
        std::int32_t numBounces = 5;
        float randomness = 0.5f;
        /// Falloff for shakes with a source; none (no falloff) until designer data or a constructor sets it.
        std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation;

        Settings() = default;
        Settings(float positionStrength, float rotationStrength, float frequency, std::int32_t numBounces);
        Settings(float positionStrength, float rotationStrength, const Displacement& axesMultiplier, float frequency,
                 std::int32_t numBounces, float randomness,
                 std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation);

        static void RegisterType();
    };

    /// Starts in a random direction.
    explicit BounceShake(const Settings& settings, std::optional<engine::Vector3> sourcePosition = std::nullopt);
    /// Starts in `initialDirection`.
    BounceShake(const Settings& settings, const Displacement& initialDirection,
                std::optional<engine::Vector3> sourcePosition = std::nullopt);

    void Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation) override;
    void Update(float deltaTime, const engine::Vector3& cameraPosition,
                const engine::Quaternion& cameraRotation) override;
    bool IsFinished() const override { return isFinished; }
    Displacement GetCurrentDisplacement() const override { return currentDisplacement; }

private:
    Displacement RandomDirection() const;

    Settings settings;
    engine::AnimationCurve moveCurve = engine::AnimationCurve::DefaultEaseInOut();
    std::optional<engine::Vector3> sourcePosition;
    float attenuation = 1.0f;
    Displacement direction;
    Displacement previousWaypoint;
    Displacement currentWaypoint;
    Displacement currentDisplacement;
    std::int32_t bounceIndex = 0;
    float time = 0.0f;
    bool isFinished = false;
};

} // namespace VeloranFPSRuntime::SystemModules
