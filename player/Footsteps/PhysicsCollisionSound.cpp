/*
 * Chooses an impact clip by how hard the contact was: the squared relative speed goes to
 * FindEvent, and the audio source found in Awake plays the result. The order of the event list
 * matters, since an earlier band hides a later one that overlaps it.
 */
#include "player/Footsteps/PhysicsCollisionSound.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace VeloranFPSRuntime::SystemModules {

void PhysicsCollisionSound::Awake() {
    audioSource = GetGameObject().GetComponent<engine::AudioSource>();
}

const PhysicsCollisionSound::CollisionEvent* PhysicsCollisionSound::FindEvent(float squaredSpeed) const {
    // An event without a clip is passed over, so a later overlapping one can still answer. A 3 m/s
    // contact arrives as 9 and fits (4, 16), not (1, 3).
    for (const CollisionEvent& e : collisionEvents)
        if (e.clip && CoreModules::Mathematics::Math::InRange(squaredSpeed, e.velocity)) return &e;
    return nullptr;
}

void PhysicsCollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collisionEvents.empty()) return;
    const CollisionEvent* e = FindEvent(collision.relativeVelocity.SqrMagnitude());
    if (engine::AudioSource* source = audioSource.Get(); e && source) source->PlayOneShot(e->clip, e->volume);
}

void PhysicsCollisionSound::CollisionEvent::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(CollisionEvent, ::engine::NoBase, VeloranFPSRuntime::SystemModules::PhysicsCollisionSound);
    TESS_FIELD(t, clip);
    TESS_FIELD(t, volume);
    TESS_FIELD(t, velocity);
}

void PhysicsCollisionSound::RegisterType() {
    CollisionEvent::RegisterType();
    auto t = TESS_REGISTER_TYPE(PhysicsCollisionSound, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, collisionEvents);
}

} // namespace VeloranFPSRuntime::SystemModules
