/*
 * Turns the designer's bone list into physics components in one pass as the object wakes. Each
 * entry is found by its path, checked against its parent, and then given a collider, a body and,
 * where it has a parent, a joint. Parent bodies are read back from the bones themselves, so
 * entries depend on those handled before them in the same pass.
 */
#include "ai/Animation/RagdollBones.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::AIModules {

void RagdollBones::Awake() {
    engine::Transform& root = GetTransform();
    for (const RagdollBone& bone : bones) {
        engine::Transform* t = root.Find(bone.path);
        if (!t) {
            engine::Log::Error("RagdollBones on '{0}': no bone '{1}'", GetGameObject().GetName(), bone.path);
            continue;
        }
        engine::Rigidbody* parentBody = nullptr;
        if (!bone.parent.empty()) {
            engine::Transform* p = root.Find(bone.parent);
            parentBody = p ? p->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
            // Catches a parent path that finds nothing as well as a parent listed later, whose
            // body does not exist yet. The check runs before any component is added, so a skipped
            // bone is left untouched; bones that hang from it then fail here too, unless it has a
            // body from elsewhere.
            if (!parentBody) {
                engine::Log::Error("RagdollBones on '{0}': bone '{1}' hangs from '{2}', which has no body",
                                   GetGameObject().GetName(), bone.path, bone.parent);
                continue;
            }
        }
        engine::GameObject& object = t->GetGameObject();
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->center = bone.center;
        box->size = bone.size;
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->mass = bone.mass;
        body->isKinematic = true; // the animator moves the bones until the ragdoll takes them
        // A bone with an empty parent path is finished here, with a collider and a body but no
        // joint. A parent that was named but not found never gets this far.
        if (!parentBody) continue;
        auto* joint = object.AddComponent<engine::CharacterJoint>();
        joint->connectedBody = parentBody;
        joint->anchor = bone.anchor;
        joint->lowTwistLimit = bone.lowTwistLimit;
        joint->highTwistLimit = bone.highTwistLimit;
        joint->swing1Limit = bone.swing1Limit;
        joint->swing2Limit = bone.swing2Limit;
    }
}

void RagdollBone::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RagdollBone, engine::NoBase, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, path);
    TESS_FIELD(t, parent);
    TESS_FIELD(t, center);
    TESS_FIELD(t, size);
    TESS_FIELD(t, mass);
    TESS_FIELD(t, anchor);
    TESS_FIELD(t, lowTwistLimit);
    TESS_FIELD(t, highTwistLimit);
    TESS_FIELD(t, swing1Limit);
    TESS_FIELD(t, swing2Limit);
}

void RagdollBones::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RagdollBones, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, bones);
}

} // namespace VeloranFPSRuntime::AIModules
