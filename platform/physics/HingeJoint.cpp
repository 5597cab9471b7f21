/*
 * Builds a Bullet hinge from the joint frames and reads its angle back in degrees. MakeConstraint
 * turns the frames to Bullet's axis convention and applies the limits; GetAngle needs the
 * constraint to exist already.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/JointState.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>

namespace engine {

namespace {
/// Bullet's hinge turns about the frame's Z axis; ours about X. A quarter turn about Y takes Z onto X.
btTransform HingeFrame(const btTransform& frame) {
    // Multiplying on the right turns the frame about its own Y axis and leaves its origin at the
    // anchor.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}
} // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, HingeFrame(frameA), HingeFrame(frameB));
    if (useLimits) {
        float lo = std::clamp(minLimit, -180.0f, 180.0f);
        float hi = std::clamp(maxLimit, -180.0f, 180.0f);
        if (lo != minLimit || hi != maxLimit || lo > hi)
            Log::Error("HingeJoint on '{0}': limits {1} to {2} must lie within -180 to 180 with minLimit first; "
                       "using {3} to {4}.",
                       GetGameObject().GetName(), minLimit, maxLimit, std::min(lo, hi), std::max(lo, hi));
        // Bullet treats a low limit above the high one as no limit, so order matters. For example,
        // 200 and 90 clamp to 180 and 90, then swap to 90 and 180.
        if (lo > hi) std::swap(lo, hi);
        hinge->setLimit(lo * SIMD_RADS_PER_DEG, hi * SIMD_RADS_PER_DEG);
    }
    return hinge;
}

float HingeJoint::GetAngle() const {
    const detail::JointState* s = GetState();
    if (!s || !s->constraint) return 0.0f;
    // The unchecked cast relies on the constraint being the hinge made by MakeConstraint.
    auto* hinge = static_cast<btHingeConstraint*>(s->constraint.get());
    return hinge->getHingeAngle() * SIMD_DEGS_PER_RAD;
}

void HingeJoint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(HingeJoint, Joint, engine);
    TESS_FIELD(t, useLimits);
    TESS_FIELD(t, minLimit);
    TESS_FIELD(t, maxLimit);
}

} // namespace engine
