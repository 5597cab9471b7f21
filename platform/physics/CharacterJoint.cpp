#include "platform/physics/CharacterJoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kMaxLimit = 177.0f;

float Checked(const std::string& object, const char* field, float value, float lo, float hi) {
    const float v = std::clamp(value, lo, hi);
    if (v != value)
        Log::Error("CharacterJoint on '{0}': {1} {2} is outside {3} to {4}; using {5}.", object, field, value, lo, hi,
                   v);
    return v;
}
} // namespace

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
    const std::string& name = GetGameObject().GetName();
    float low = Checked(name, "lowTwistLimit", lowTwistLimit, -kMaxLimit, kMaxLimit);
    float high = Checked(name, "highTwistLimit", highTwistLimit, -kMaxLimit, kMaxLimit);
    if (low > high) {
        Log::Error("CharacterJoint on '{0}': lowTwistLimit {1} is above highTwistLimit {2}; swapping them.", name, low,
                   high);
        std::swap(low, high);
    }
    const float swing1 = Checked(name, "swing1Limit", swing1Limit, 0.0f, kMaxLimit);
    const float swing2 = Checked(name, "swing2Limit", swing2Limit, 0.0f, kMaxLimit);
    // Bullet's twist limit is symmetric: turn this side's frame back by the middle of the range so that
    // [low, high] becomes [-span, span] around it.
    const float middle = (low + high) * 0.5f * SIMD_RADS_PER_DEG;
    const float span = (high - low) * 0.5f * SIMD_RADS_PER_DEG;
    const btTransform shiftedA = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, shiftedA, frameB);
    // Swing span 1 limits the turn about the frame's Z axis (swingAxis), span 2 about its Y axis.
    cone->setLimit(swing1 * SIMD_RADS_PER_DEG, swing2 * SIMD_RADS_PER_DEG, span);
    return cone;
}

void CharacterJoint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CharacterJoint, Joint, engine);
    TESS_FIELD(t, swingAxis);
    TESS_FIELD(t, lowTwistLimit);
    TESS_FIELD(t, highTwistLimit);
    TESS_FIELD(t, swing1Limit);
    TESS_FIELD(t, swing2Limit);
}

} // namespace engine
