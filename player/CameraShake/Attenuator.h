#pragma once
// How a shake from a world source weakens with distance and which way it pushes the camera.

#include "player/CameraShake/Displacement.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules {

/// The power a value is raised to.
enum class Degree : std::int32_t { Linear = 0, Quadratic = 1, Cubic = 2, Quadric = 3 };

struct Power {
    /// value, value², value³ or value⁴ for Linear ... Quadric; value itself for any other number.
    static float Evaluate(float value, Degree degree);
};

struct Attenuator {
    struct StrengthAttenuationSettings {
        float clippingDistance = 10.0f;           ///< metres of full strength
        float falloffScale = 50.0f;               ///< metres over which the strength falls to 0
        Degree falloffDegree = Degree::Quadratic; ///< shape of the falloff
        engine::Vector3 axesMultiplier{1, 1, 1};  ///< per-axis weight of the distance

        static void RegisterType();
    };

    /// 1 up to the clipping distance, falling to 0 at clipping distance + falloff scale. Without settings (none
    /// were given) the source does not attenuate: 1.
    static float Strength(const StrengthAttenuationSettings* settings, const engine::Vector3& sourcePosition,
                          const engine::Vector3& cameraPosition);
    /// The unit push from the source to the camera in the camera's frame: position r, angles (r.z, r.x, r.x).
    static Displacement Direction(const engine::Vector3& sourcePosition, const engine::Vector3& cameraPosition,
                                  const engine::Quaternion& cameraRotation);
};

} // namespace VeloranFPSRuntime::SystemModules
