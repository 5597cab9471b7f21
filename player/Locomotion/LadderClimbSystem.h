#pragma once
// The ladder component, beside a character controller: a forward probe finds a ladder while the player walks
// into it; a climb switches the controller to Custom (its capsule's collider off), limits the camera and remembers
// the ladder's top; it ends by a jump press, by touching ground again after leaving it, or near the top. After a
// climb the same ladder is not entered again until the probe has lost it once.
//
// This component only offers the steps; LadderClimbDriver runs them each frame and moves the body.

#include "player/Locomotion/CustomLocomotion.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <memory>

namespace engine {
class Collider;
}

namespace VeloranFPSRuntime {
class FPCameraControl;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class LadderClimbSystem : public engine::Behaviour {
public:
    /// The climbing mode.
    std::unique_ptr<LadderClimbLocomotion> ladderClimbLocomotion = std::make_unique<LadderClimbLocomotion>();
    float ladderCheckRange = 0.2f;  ///< probe length beyond the capsule radius, metres
    float ladderCheckRadius = 0.1f; ///< probe radius, metres
    std::int32_t cullingLayer = -1; ///< what the probe can hit
    engine::Vector2 cameraSensitivity{10.0f, 10.0f};
    engine::Vector2 clampCameraVerticalRotation{-10.0f, 75.0f};
    engine::Vector2 clampCameraHorizontalRotation{-15.0f, 15.0f};
    bool hideOnLadder = false;
    bool getBackOnStop = false;
    bool clampHorizontalRotation = false;

    /// Takes the controller and its camera control and initialises the locomotion with the controller.
    void Awake() override;

    /// Starts a climb of `interactiveLadder` (its collider `ladderCollider`).
    void StartClimb(InteractiveLadder& interactiveLadder, engine::Collider* ladderCollider);
    /// Ends the climb: the camera settings come back, the controller moves by itself again, re-entry is blocked.
    void StopClimb();
    /// While not climbing and walking forward: probes ahead for a ladder and starts a climb on one.
    void CheckLadder();
    /// Whether the climb should end now.
    bool IsJumpDown() const;
    /// Switches the controller back to Movement only.
    void ResetLocomotion();
    /// While climbing: once the controller has left the ground, touching it again may end the climb.
    void CheckGroundHandler();
    void SaveCameraSettings();
    void LoadCameraSettings();

    bool IsClimbing() const { return isClimbing; }
    bool IsRecentlyClimbed() const { return isRecentlyClimbed; }
    engine::Vector3 GetStoredTargetPosition() const { return storedTargetPosition; }
    /// The yaw range (degrees) around the ladder's facing stored at the climb's start.
    engine::Vector2 GetStoredClampCameraHorizontalRotation() const { return storedClampCameraHorizontalRotation; }
    FPCharacterController* GetController() const;

    LadderClimbLocomotion* GetLadderClimbLocomotion() const { return ladderClimbLocomotion.get(); }
    void SetLadderClimbLocomotion(std::unique_ptr<LadderClimbLocomotion> value) {
        ladderClimbLocomotion = std::move(value);
    }
    float GetLadderCheckRange() const { return ladderCheckRange; }
    void SetLadderCheckRange(float value) { ladderCheckRange = value; }
    float GetLadderCheckRadius() const { return ladderCheckRadius; }
    void SetLadderCheckRadius(float value) { ladderCheckRadius = value; }
    std::int32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::int32_t value) { cullingLayer = value; }
    bool GetHideOnLadder() const { return hideOnLadder; }
    void SetHideOnLadder(bool value) { hideOnLadder = value; }
    bool GetGetBackOnStop() const { return getBackOnStop; }
    void SetGetBackOnStop(bool value) { getBackOnStop = value; }
    engine::Vector2 GetCameraSensitivity() const { return cameraSensitivity; }
    void SetCameraSensitivity(engine::Vector2 value) { cameraSensitivity = value; }
    engine::Vector2 GetClampCameraVerticalRotation() const { return clampCameraVerticalRotation; }
    void SetClampCameraVerticalRotation(engine::Vector2 value) { clampCameraVerticalRotation = value; }
    engine::Vector2 GetClampCameraHorizontalRotation() const { return clampCameraHorizontalRotation; }
    void SetClampCameraHorizontalRotation(engine::Vector2 value) { clampCameraHorizontalRotation = value; }
    bool ClampHorizontalRotation() const { return clampHorizontalRotation; }
    void ClampHorizontalRotation(bool value) { clampHorizontalRotation = value; }

    static void RegisterType();

private:
    engine::Handle<FPCharacterController> controller;
    FPCameraControl* cameraControl = nullptr; ///< lives inside the controller
    bool isClimbing = false;
    bool isRecentlyClimbed = false;
    bool checkGrounded = false;
    engine::Vector2 storedSensitivity;
    engine::Vector2 storedVerticalLimits;
    engine::Vector2 storedClampCameraHorizontalRotation;
    engine::Vector3 storedTargetPosition;
};

/// Runs a ladder component's steps each frame and moves the climbing body: while not climbing it probes for a
/// ladder; while climbing it moves the body along the ladder locomotion's direction at its speed (the forward input
/// climbs up, backward down), watches for the ground, and ends the climb when IsJumpDown says so.
class LadderClimbDriver : public engine::Behaviour {
public:
    void Update() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
