#pragma once
// On the player: "Grab" picks up a loose physics object in front of the camera (or drops the carried one), "Throw"
// throws the carried one along the view. Disabling it at the player's death counts the death and fails the level
// 3 s later.

#include "player/Grabbing/GrabJoint.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/Input/InputReceiver.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>

namespace VeloranFPSRuntime {

class GrabbingSystem : public engine::Behaviour {
public:
    /// Seconds between the player's death and the level's failure.
    static constexpr float kLevelFailedDelay = 3.0f;

    engine::Handle<engine::Transform> playerCamera; ///< origin and direction of the grab ray and the throw
    engine::Handle<engine::Transform> attachBody;   ///< the carrier
    float throwForce = 20.0f;                       ///< impulse of a throw, newton-seconds
    std::shared_ptr<engine::AudioClip> throwSound;  ///< once per throw
    float grabRange = 1.5f;                         ///< length of the grab ray, metres
    std::uint32_t cullingLayer = 0xFFFFFFFFu;       ///< layers the grab ray hits
    bool isGrabbing = false;

    /// Raised after a grab with the carried object.
    engine::Event<engine::GameObject*> OnGrabCallback;
    engine::Event<> OnDropCallback;
    engine::Event<> OnThrowCallback;

    /// Finds the source, the collider, the input receiver and the player's health (whose death drops the object).
    void Awake() override;
    /// Listens to "Grab" and "Throw".
    void OnEnable() override;
    /// Stops listening; at the player's death during play it counts the death and schedules LevelFailed.
    void OnDisable() override;

    /// Picks up the joint in range along the view, or drops the carried one.
    void OnGrabAction();
    /// Throws the carried object with throwForce.
    void OnThrowAction();
    void Grab(GrabJoint* joint);
    void Drop();
    void Throw(float force);
    void PlayThrowSound();
    /// Reports the level failed.
    void LevelFailed();

    GrabJoint* GetGrabJoint() const { return storedGrabJoint.Get(); }
    engine::Transform* GetPlayerCamera() const { return playerCamera.Get(); }
    void SetPlayerCamera(engine::Transform* value) { playerCamera = value; }
    engine::Transform* GetAttachBody() const { return attachBody.Get(); }
    void SetAttachBody(engine::Transform* value) { attachBody = value; }
    float GetGrabRange() const { return grabRange; }
    void SetGrabRange(float value) { grabRange = value; }
    float GetThrowForce() const { return throwForce; }
    void SetThrowForce(float value) { throwForce = value; }
    const std::shared_ptr<engine::AudioClip>& GetThrowSound() const { return throwSound; }
    void SetThrowSound(std::shared_ptr<engine::AudioClip> value) { throwSound = std::move(value); }
    std::uint32_t GetGrabLayer() const { return cullingLayer; }
    void SetGrabLayer(std::uint32_t value) { cullingLayer = value; }
    bool IsGrabbing() const { return isGrabbing; }
    void IsGrabbing(bool value) { isGrabbing = value; }
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }
    void SetAudioSource(engine::AudioSource* value) { audioSource = value; }

    static void RegisterType();

private:
    /// Whether this disable is the player's death during play (a scene unload or quit is not).
    bool IsPlayersDeath() const;
    void ReleaseJoint(GrabJoint& joint);

    engine::Handle<engine::Collider> collider;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<GrabJoint> storedGrabJoint;
    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> grabCoroutine;
    engine::SubscriptionId breakSubscription = 0;
    engine::InputAction::Event::Id grabHandler = 0;
    engine::InputAction::Event::Id throwHandler = 0;
};

} // namespace VeloranFPSRuntime
