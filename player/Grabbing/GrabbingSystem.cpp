/*
 * Lets the player pick up, carry, drop and throw a physics object that has a GrabJoint. Awake
 * looks up the input receiver, so it has to run before OnEnable, which ties the two actions to
 * OnGrabAction and OnThrowAction. A ray from the camera finds the joint, Grab connects it to the
 * carrier, and Drop or Throw undoes what Grab set up. The carry state between those calls sits in
 * storedGrabJoint and isGrabbing. Being disabled by the player's death during play also counts the
 * death and schedules the level's failure.
 */
#include "player/Grabbing/GrabbingSystem.h"

#include "player/Health/CharacterHealth.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

#include <exception>

namespace VeloranFPSRuntime {

using GameContract::GameContracts;
using SystemModules::HealthModules::CharacterHealth;

void GrabbingSystem::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    collider = GetComponent<engine::Collider>();
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    grabCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*this);
    if (CharacterHealth* health = GetComponent<CharacterHealth>())
        health->OnDeadCallback.Add(*this, [this] { Drop(); });
}

void GrabbingSystem::OnEnable() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    if (!receiver) return;
    try {
        // The grab action comes first: if its lookup throws, both ids stay 0, while a failing
        // throw lookup still leaves grabbing usable. OnDisable removes only handlers whose id is
        // not 0.
        grabHandler = receiver->GetGrabAction().performed.Add([this](const auto&) { OnGrabAction(); });
        throwHandler = receiver->GetThrowAction().performed.Add([this](const auto&) { OnThrowAction(); });
    } catch (const std::exception& e) {
        engine::Log::Error("GrabbingSystem on '{0}': no grab or throw input ({1}).", GetGameObject().GetName(),
                           e.what());
    }
}

bool GrabbingSystem::IsPlayersDeath() const {
    const CharacterHealth* health = GetComponent<CharacterHealth>();
    // A dead character alone is not enough; the game state must still be GamePlay for the disable
    // to count as a death.
    return health && !health->IsAlive() &&
           GameContracts::Flow().GetCurrentGameState() == GameContract::GameState::GamePlay;
}

void GrabbingSystem::OnDisable() {
    if (SystemModules::InputReceiver* receiver = inputReceiver.Get()) {
        try {
            if (grabHandler) receiver->GetGrabAction().performed.Remove(grabHandler);
            if (throwHandler) receiver->GetThrowAction().performed.Remove(throwHandler);
        } catch (const std::exception&) {
            // Nothing was added without the actions.
        }
    }
    grabHandler = throwHandler = 0;
    if (!IsPlayersDeath()) return;
    Invoke("LevelFailed", kLevelFailedDelay);
    ++Quorvane::GamePlayDataManager::totalDeaths;
}

void GrabbingSystem::LevelFailed() {
    GameContracts::Flow().LevelFailed();
}

void GrabbingSystem::OnGrabAction() {
    if (isGrabbing && storedGrabJoint) {
        Drop();
        return;
    }
    if (isGrabbing) return;
    const engine::Transform* camera = playerCamera.Get();
    if (!camera) return;
    const auto hit = engine::Physics::Raycast(camera->GetPosition(), camera->GetForward(), grabRange, cullingLayer,
                                              engine::QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return;
    GrabJoint* joint = hit->collider->GetComponent<GrabJoint>();
    // The collider may sit on a child object while the joint sits with the rigid body, so the
    // body's object is tried second.
    if (!joint && hit->rigidbody) joint = hit->rigidbody->GetComponent<GrabJoint>();
    if (joint) Grab(joint);
}

void GrabbingSystem::OnThrowAction() {
    if (isGrabbing && storedGrabJoint) Throw(throwForce);
}

void GrabbingSystem::Grab(GrabJoint* joint) {
    engine::Transform* carrier = attachBody.Get();
    if (!joint || !carrier) return;
    storedGrabJoint = joint;
    joint->ConnectBody(*carrier);
    // Without this the carried object would collide with the player who holds it. ReleaseJoint
    // turns the collision back on.
    if (collider && joint->GetCollider()) engine::Physics::IgnoreCollision(*collider, *joint->GetCollider(), true);
    // A break raised by the joint goes through Drop, so the joint is released the same way as by a
    // second press of the grab input.
    breakSubscription = joint->OnBreakCallback.Add(*this, [this] { Drop(); });
    OnGrabCallback(&joint->GetGameObject());
    isGrabbing = true;
}

void GrabbingSystem::ReleaseJoint(GrabJoint& joint) {
    if (collider && joint.GetCollider()) engine::Physics::IgnoreCollision(*collider, *joint.GetCollider(), false);
    joint.OnBreakCallback.Remove(breakSubscription);
    breakSubscription = 0;
}

void GrabbingSystem::Drop() {
    GrabJoint* joint = storedGrabJoint.Get();
    if (!joint) return;
    joint->DisconnectBody();
    ReleaseJoint(*joint);
    storedGrabJoint.Reset();
    OnDropCallback();
    isGrabbing = false;
}

void GrabbingSystem::Throw(float force) {
    GrabJoint* joint = storedGrabJoint.Get();
    if (!joint) return;
    ReleaseJoint(*joint);
    // The joint must let go before the impulse, because giving the body back to physics zeroes its
    // velocity and would cancel the throw.
    joint->DisconnectBody();
    if (engine::Rigidbody* rb = joint->GetRigidbody(); rb && playerCamera)
        rb->AddForce(playerCamera->GetForward() * force, engine::ForceMode::Impulse);
    PlayThrowSound();
    OnThrowCallback();
    // Cleared after OnThrowCallback, so its listeners can still read the thrown joint; Drop clears
    // it before OnDropCallback.
    storedGrabJoint.Reset();
    isGrabbing = false;
}

void GrabbingSystem::PlayThrowSound() {
    engine::AudioSource* source = audioSource.Get();
    if (source && throwSound) source->PlayOneShot(throwSound);
}

void GrabbingSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GrabbingSystem, engine::Behaviour, VeloranFPSRuntime);
    TESS_FIELD(t, playerCamera);
    TESS_FIELD(t, attachBody);
    TESS_FIELD(t, throwForce);
    TESS_FIELD(t, throwSound);
    TESS_FIELD(t, grabRange);
    TESS_FIELD(t, cullingLayer);
    TESS_EVENT(t, OnGrabCallback);
    TESS_EVENT(t, OnDropCallback);
    TESS_EVENT(t, OnThrowCallback);
    TESS_METHOD(t, Drop);
    // OnDisable schedules LevelFailed by this name, so a rename has to change both places.
    TESS_METHOD(t, LevelFailed);
}

} // namespace VeloranFPSRuntime
