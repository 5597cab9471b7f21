/*
 * Supplies the Bullet constraint for a rigid connection, passing both joint frames through
 * unchanged because it has no free axis to align and no limits to set.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/core/TypeRegistry.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void FixedJoint::RegisterType() {
    TESS_REGISTER_TYPE(FixedJoint, Joint, engine);
}

} // namespace engine
