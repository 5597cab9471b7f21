/*
 * Connects a collider to the physics world and answers questions from the data the world leaves
 * with it. OnEnable asks the world to add the collider, SetState and TakeState pass ownership of
 * that data, and a null state_ means the collider is outside the world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ColliderSync.h"

namespace engine {

Collider::Collider() = default;
// Defined here because the unique_ptr needs the full ColliderState, which the header only
// declares.
Collider::~Collider() = default;

void Collider::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Without state there is nothing to remove, so the world is left alone.
    if (state_)
        if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (Engine* e = Engine::Current())
        if (PhysicsWorld* w = e->FindService<PhysicsWorld>()) w->ForgetCollider(*this);
}

void Collider::SetState(std::unique_ptr<detail::ColliderState> state) {
    state_ = std::move(state);
}

std::unique_ptr<detail::ColliderState> Collider::TakeState() {
    return std::move(state_);
}

Bounds Collider::GetBounds() const {
    if (!state_) return Bounds(GetTransform().GetPosition(), Vector3::Zero());
    return detail::ColliderBounds(*state_);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return state_ && state_->body ? state_->body->owner : nullptr;
}

Vector3 Collider::LocalToWorld(const Vector3& local) const {
    const Transform& t = GetTransform();
    // Scale comes before rotation: with scale (2, 1, 1) and a half turn about Y, local (1, 0, 0)
    // lands 2 metres along -X from the position.
    return t.GetPosition() + t.GetRotation() * Vector3::Scale(local, t.GetLossyScale());
}

void Collider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Collider, Behaviour, engine);
    TESS_FIELD(t, isTrigger);
    TESS_FIELD(t, sharedMaterial);
}

} // namespace engine
