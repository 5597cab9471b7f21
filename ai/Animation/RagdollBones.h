#pragma once
// Gives a model instance's bones their ragdoll bodies from designer data, when it wakes: a box collider, a rigid
// body and, for every bone but the first body, a character joint to the body of the bone it hangs from. Prefabs
// cannot name the objects a model builds, so the bones are named by their paths under this object. List it after
// the ModelInstance (which builds the bones as it wakes) and before the ragdoll (which takes the bodies as it wakes).

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace VeloranFPSRuntime::AIModules {

/// One bone's body.
struct RagdollBone {
    /// The bone's path under the object, e.g. "Hips/Spine/Chest".
    std::string path;
    /// The path of the bone whose body it hangs from; empty: not jointed (the ragdoll's first body).
    std::string parent;
    /// The box, in the bone's space (metres).
    engine::Vector3 center;
    engine::Vector3 size = {0.1f, 0.1f, 0.1f};
    /// Kilograms.
    float mass = 1.0f;
    /// The joint's point in the bone's space.
    engine::Vector3 anchor;
    /// Degrees, as the character joint takes them.
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

    static void RegisterType();
};

class RagdollBones : public engine::Behaviour {
public:
    /// Parents before their children. Designer-set.
    std::vector<RagdollBone> bones;

    /// Builds the bodies once; a bone or parent that cannot be found is an error naming it, and is skipped.
    void Awake() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules
