#pragma once
// A free-look camera for a menu scene: the pointer's motion turns it (yaw and/or pitch) with acceleration, the
// pitch kept within maxVerticalAngleFromHorizon of the horizon. A short gap in the input keeps the last motion
// going for up to inputLagPeriod seconds.

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

#include <cstdint>

/// Which axes the camera turns about.
enum class RotationDirection : std::int32_t { None = 0, Horizontal = 1, Vertical = 2 };

class FreeLookCam : public engine::Behaviour {
public:
    std::int32_t rotationDirections = 3;      ///< RotationDirection flags (Horizontal | Vertical)
    engine::Vector2 acceleration;             ///< degrees per second², per axis
    engine::Vector2 sensitivity;              ///< degrees per second per unit of pointer axis
    float maxVerticalAngleFromHorizon = 0.0f; ///< degrees
    float inputLagPeriod = 0.0f;              ///< seconds
    engine::Vector2 velocity;                 ///< degrees per second (run time)
    engine::Vector2 rotation;                 ///< (yaw, pitch) in degrees (run time)
    engine::Vector2 lastInputEvent;           ///< the last non-zero input (run time)
    float inputLagTimer = 0.0f;               ///< seconds since the last non-zero input (run time)

    /// Zero motion; the local pitch is read as -180 to 180, clamped and written back.
    void OnEnable() override;
    /// Turns the camera by this frame's input.
    void Update() override;

    /// `angle` clamped to +-maxVerticalAngleFromHorizon.
    float ClampVerticalAngle(float angle) const;
    /// This frame's pointer axes ("Mouse X", "Mouse Y"), or the last input during a short gap.
    engine::Vector2 GetInput();

    static void RegisterType();
};
