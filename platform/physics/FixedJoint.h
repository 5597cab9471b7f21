#pragma once
// A joint that holds two bodies (or a body and the world) in their relative pose.

#include "platform/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// A constraint that removes all six degrees of freedom between the frames.
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
