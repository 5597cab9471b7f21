#pragma once
// A ball-and-socket joint with limits, for ragdoll bones: this object's body twists about `axis` and swings about
// `swingAxis` and the axis square to both, each within its limit, relative to the connected body.

#include "platform/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Local axis of the first swing, made square to `axis`.
    Vector3 swingAxis = Vector3::Up();
    /// Degrees, -177 to 177: the least turn about `axis` from the rest pose.
    float lowTwistLimit = -20.0f;
    /// Degrees, -177 to 177, at least lowTwistLimit: the most turn about `axis` from the rest pose.
    float highTwistLimit = 70.0f;
    /// Degrees, 0 to 177: the most swing about `swingAxis`.
    float swing1Limit = 40.0f;
    /// Degrees, 0 to 177: the most swing about the axis square to `axis` and `swingAxis`.
    float swing2Limit = 40.0f;

    Vector3 SecondaryAxis() const override { return swingAxis; }
    /// A cone-twist constraint; limits out of range are an error and are clamped.
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
