#pragma once
// On a carryable physics object: while connected it steers its rigid body toward a point held relative to the
// carrier once per physics step, and lets go when struck hard or pulled too far from the carrier.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <memory>

namespace VeloranFPSRuntime {

class GrabJoint : public engine::Behaviour {
public:
    /// The carry routine's handle, with the carrier as argument.
    using CarryRoutine = CoreModules::Coroutines::CoroutineObject<engine::Handle<engine::Transform>>;

    engine::Vector3 anchor{-0.35f, -0.5f, 2.0f}; ///< target point in the carrier's local space
    float smooth = 5.0f;                         ///< gain of the steering and rate of the rotation blend
    float breakVelocity = 15.0f;                 ///< contact speed (m/s) at which the object is let go
    float breakDistance = 2.5f;                  ///< distance (m) from the carrier's root at which it is let go
    bool freezeRotaion = true;                   ///< physics rotation frozen while carried
    engine::Vector3 customRotation;              ///< Euler degrees added to the carrier's rotation

    /// Raised when the object is let go by force or distance.
    engine::Event<> OnBreakCallback;
    /// Raised after a connection, with the carrier.
    engine::Event<engine::Transform*> OnConnectBodyCallback;
    /// Raised after a disconnection.
    engine::Event<> OnDisconectBodyCallback;

    /// Finds the rigid body and collider, makes the routine handle.
    void Awake() override;
    /// Frees the carry handle: the engine ends the carry when the object goes inactive.
    void OnDisable() override;
    /// A hard contact lets go, carried or not.
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The carry routine: steers toward the anchor once per physics step until a distance break.
    virtual engine::Routine SavingConnection(engine::Handle<engine::Transform> body);
    /// Grab settings and the carry routine (a running carry is not restarted).
    virtual void ConnectBody(engine::Transform& body);
    /// Stops the carry and gives the body back to physics.
    virtual void DisconnectBody();
    /// Gravity off, rotation frozen as freezeRotaion says.
    virtual void ApplyGrabSettings();
    /// Velocity zero, gravity on, rotation free.
    virtual void ApplyDefaultSettings();

    /// True while the carry routine runs.
    bool IsConnected() const { return grabCoroutine && grabCoroutine->IsProcessing(); }
    const engine::Vector3& GetAnchor() const { return anchor; }
    void SetAnchor(const engine::Vector3& value) { anchor = value; }
    float GetSmooth() const { return smooth; }
    void SetSmooth(float value) { smooth = value; }
    float GetBreakVelocity() const { return breakVelocity; }
    void SetBreakVelocity(float value) { breakVelocity = value; }
    float GetBreakDistance() const { return breakDistance; }
    void SetBreakDistance(float value) { breakDistance = value; }
    bool FreezeRotaion() const { return freezeRotaion; }
    void FreezeRotaion(bool value) { freezeRotaion = value; }
    const engine::Vector3& GetCustomRotation() const { return customRotation; }
    void SetCustomRotation(const engine::Vector3& value) { customRotation = value; }
    engine::Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
    engine::Collider* GetCollider() const { return collider.Get(); }

    static void RegisterType();

private:
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::Collider> collider;
    std::unique_ptr<CarryRoutine> grabCoroutine;
};

} // namespace VeloranFPSRuntime
