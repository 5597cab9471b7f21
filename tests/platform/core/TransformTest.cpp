/*
 * Checks how transforms combine through a parent chain and what changing that chain does to poses,
 * sibling order and active state. Each test builds a small hierarchy of named objects and compares
 * the results with values worked out by hand, within a small tolerance. No frames are run, so each
 * expected change, including the enable and disable callbacks, has to happen inside the call that
 * causes it.
 */
#include "EngineFixture.h"

namespace engine::test {

namespace {
// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST_F(EngineTest, WorldPoseComposesThroughTheHierarchy) {
    Transform& p = GameObject::Create("P")->GetTransform();
    Transform& c = GameObject::Create("C")->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0)); // +Z now points along +X
    p.SetLocalScale({2, 2, 2});
    c.SetParent(&p, false);
    c.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0,
    // 0), which gives (12, 0, 0).
    ExpectNear(c.GetPosition(), {12, 0, 0});
    ExpectNear(c.GetForward(), {1, 0, 0});
    ExpectNear(c.GetLossyScale(), {2, 2, 2});
    ExpectNear(p.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length of 1, and it ignores the parent's position.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    // A vector is rotated and scaled but not moved, so its length doubles to 2.
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    // Moving the parent moves the child.
    p.SetPosition({0, 5, 0});
    ExpectNear(c.GetPosition(), {2, 5, 0});
}

TEST_F(EngineTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Transform& p = GameObject::Create("P")->GetTransform();
    p.SetPosition({1, 2, 3});
    p.SetRotation(Quaternion::Euler(0, 45, 0));

    Transform& kept = GameObject::Create("K")->GetTransform();
    kept.SetPosition({5, 0, 0});
    kept.SetParent(&p, true);
    ExpectNear(kept.GetPosition(), {5, 0, 0});
    // The parent is turned by 45 degrees, so the child's local rotation has to cancel that for its
    // world rotation to stay the identity.
    EXPECT_LT(Quaternion::Angle(kept.GetRotation(), Quaternion::Identity()), 0.01f);

    Transform& local = GameObject::Create("L")->GetTransform();
    local.SetPosition({5, 0, 0});
    local.SetParent(&p, false);
    ExpectNear(local.GetLocalPosition(), {5, 0, 0});
    ExpectNear(local.GetPosition(), p.TransformPoint({5, 0, 0}));

    // Back to the root with the world pose.
    const Vector3 world = local.GetPosition();
    // Detaching with the world pose kept has to write the composed position back into the local
    // one, which was (5, 0, 0) until now.
    local.SetParent(nullptr, true);
    ExpectNear(local.GetPosition(), world);
    EXPECT_EQ(local.GetParent(), nullptr);
}

TEST_F(EngineTest, SetParentRefusesCycles) {
    Transform& a = GameObject::Create("A")->GetTransform();
    Transform& b = GameObject::Create("B")->GetTransform();
    b.SetParent(&a);
    // Placing a under its own child would close a loop and leave no root. The refused call returns
    // false and changes no parent.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "own ancestor"));
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    Transform& p = GameObject::Create("P")->GetTransform();
    Transform* kids[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        kids[i] = &GameObject::Create(names[i])->GetTransform();
        kids[i]->SetParent(&p);
    }
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);
    // The order becomes c, a, b, which pushes a from index 0 to 1.
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, here 2, and the order is a, b, c again.
    kids[2]->SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), kids[2]);
    EXPECT_EQ(&kids[1]->GetRoot(), &p);
    EXPECT_TRUE(kids[1]->IsChildOf(p));
    EXPECT_EQ(p.Find("b"), kids[1]);
    Transform& g = GameObject::Create("g")->GetTransform();
    g.SetParent(kids[1]);
    // A slash steps down one level, so g is looked up among the children of b.
    EXPECT_EQ(p.Find("b/g"), &g);
    EXPECT_EQ(p.Find("b/x"), nullptr);
}

TEST_F(EngineTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = GameObject::Create("T")->GetTransform();
    t.SetPosition({1, 1, 1});
    t.LookAt(Vector3{1, 1, 11});
    ExpectNear(t.GetForward(), {0, 0, 1});
    t.LookAt(Vector3{11, 1, 1});
    ExpectNear(t.GetForward(), {1, 0, 0});
    ExpectNear(t.GetUp(), {0, 1, 0});
    t.LookAt(Vector3{1, 11, 1}); // straight up: forward still reaches the target
    ExpectNear(t.GetForward(), {0, 1, 0});
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("C");
    c->AddComponent<Recorder>(journal, "c", false);
    // The callback is expected as the last journal line right after this call, with no frame in
    // between.
    c->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(c->IsActiveInHierarchy());
    EXPECT_EQ(journal.lines.back(), "c:OnDisable");
    c->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(c->IsActiveInHierarchy());
    EXPECT_EQ(journal.lines.back(), "c:OnEnable");
}

} // namespace engine::test
