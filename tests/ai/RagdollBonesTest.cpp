// Ragdoll bodies built from designer data: the joint chain follows the named parents with the given limits, and a
// bone or parent that cannot be found is an error naming it, the rest still built.

#include "AITestSupport.h"

#include "ai/Animation/RagdollBones.h"

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::RagdollBone;
using VeloranFPSRuntime::AIModules::RagdollBones;

// Switches on an enemy whose RagdollBones holds four bone records, then inspects what appears on
// its children. Two records are sound and two are broken in different ways, so one activation
// shows bodies, colliders and a joint being built alongside the errors for the rest. The
// LogCapture has to exist before that activation, because the errors are looked up in it
// afterwards.
class RagdollBonesTest : public AITest {
protected:
    engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }
};

TEST_F(RagdollBonesTest, BodiesAndJointsFollowTheDataAndMissingBonesAreNamedAndSkipped) {
    engine::LogCapture log;
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    // Kept inactive until the bone list is filled: the bodies are expected straight after
    // SetActive(true), with no frame run in between.
    enemy->SetActive(false);
    engine::GameObject* hips = Child(*enemy, "Hips");
    engine::GameObject* leg = Child(*hips, "Leg");
    engine::GameObject* arm = Child(*hips, "Arm");
    auto* builder = enemy->AddComponent<RagdollBones>();
    // Both arguments are paths below the enemy, without its own name: 'Hips/Leg' is Leg under
    // Hips. An empty parent gives a body without a joint.
    const auto bone = [](const char* path, const char* parent) {
        RagdollBone b;
        b.path = path;
        b.parent = parent;
        return b;
    };
    RagdollBone root = bone("Hips", "");
    root.size = {0.3f, 0.2f, 0.2f};
    root.mass = 12.0f;
    RagdollBone thigh = bone("Hips/Leg", "Hips");
    thigh.center = {0, -0.2f, 0};
    thigh.mass = 7.0f;
    thigh.anchor = {0, 0.05f, 0};
    thigh.lowTwistLimit = -10.0f;
    thigh.swing1Limit = 30.0f;
    const RagdollBone lost = bone("Hips/Tail", "Hips");
    // Unlike Tail, Arm does exist in the hierarchy; only its parent path leads nowhere, which
    // brings out the second kind of error.
    const RagdollBone orphan = bone("Hips/Arm", "Hips/Wing");
    builder->bones = {root, thigh, lost, orphan};
    enemy->SetActive(true);

    auto* hipsBody = hips->GetComponent<engine::Rigidbody>();
    ASSERT_NE(hipsBody, nullptr);
    EXPECT_FLOAT_EQ(hipsBody->mass, 12.0f);
    EXPECT_TRUE(hipsBody->isKinematic);
    EXPECT_EQ(hips->GetComponent<engine::CharacterJoint>(), nullptr) << "the first body hangs from nothing";
    EXPECT_FLOAT_EQ(hips->GetComponent<engine::BoxCollider>()->size.x, 0.3f);
    auto* joint = leg->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.Get(), hipsBody);
    EXPECT_FLOAT_EQ(joint->anchor.y, 0.05f);
    EXPECT_FLOAT_EQ(joint->lowTwistLimit, -10.0f);
    EXPECT_FLOAT_EQ(joint->swing1Limit, 30.0f);
    EXPECT_FLOAT_EQ(leg->GetComponent<engine::BoxCollider>()->center.y, -0.2f);
    // A bone whose parent has no body gets none itself, so no loose piece is left outside the
    // chain.
    EXPECT_EQ(arm->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RagdollBones on 'Enemy': no bone 'Hips/Tail'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "RagdollBones on 'Enemy': bone 'Hips/Arm' hangs from 'Hips/Wing', which has no body"));
}

} // namespace
} // namespace ai_test
