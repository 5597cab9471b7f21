#pragma once
// A joint that lets this object's body turn about one axis (through the anchor) relative to the connected body,
// like a door on its hinges.

#include "platform/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Whether minLimit and maxLimit hold the angle.
    bool useLimits = false;
    /// Degrees, -180 to 180: the angle (this body's turn about `axis` from the rest pose) stays at or above it.
    float minLimit = -90.0f;
    /// Degrees, -180 to 180, at least minLimit.
    float maxLimit = 90.0f;

    /// This body's turn about `axis` relative to the connected body since the rest pose, degrees; 0 while the
    /// joint does not act.
    float GetAngle() const;

    /// A hinge about the frame's X axis (`axis`); with limits when useLimits is set (bad limits are an error and
    /// are clamped).
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
