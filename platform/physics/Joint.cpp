/*
 * Handles a joint's entry to and exit from the physics world and reports what the world stored for
 * it. The joint owns its JointState, whose constraint may still be empty after joining, so being
 * in the world and acting are separate conditions.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/JointState.h"

namespace engine {

Joint::Joint() = default;
// JointState must be complete here for the unique_ptr to delete it.
Joint::~Joint() = default;

void Joint::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
    if (state_)
        if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().RemoveJoint(*this);
}

void Joint::SetState(std::unique_ptr<detail::JointState> state) {
    state_ = std::move(state);
}

std::unique_ptr<detail::JointState> Joint::TakeState() {
    return std::move(state_);
}

Vector3 Joint::GetCurrentForce() const {
    // Reads the stored result without computing anything; a joint outside the world gives zero.
    return state_ ? state_->force : Vector3::Zero();
}

Vector3 Joint::GetCurrentTorque() const {
    return state_ ? state_->torque : Vector3::Zero();
}

bool Joint::IsActing() const {
    return state_ && state_->constraint;
}

void Joint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Joint, Component, engine);
    TESS_FIELD(t, connectedBody); // a Handle: copies of a tree point it at the copy's body
    TESS_FIELD(t, anchor);
    TESS_FIELD(t, axis);
    TESS_FIELD(t, breakForce);
    TESS_FIELD(t, breakTorque);
    TESS_FIELD(t, enableCollision);
}

} // namespace engine
