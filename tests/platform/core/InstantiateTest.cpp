/*
 * Checks that instantiating an object tree copies its children, components and registered fields,
 * and that handles pointing into the tree are redirected to the copy. Field copying depends on the
 * type registry, so the fixture registers the sample component before each test. Templates serve
 * as sources that never wake, which lets a test tell the copy's Awake from the source's. The
 * remaining tests cover live sources, an unregistered component and access by type name.
 */
#include "EngineFixture.h"

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

namespace engine::test {

namespace {
class Turret : public Behaviour {
public:
    float range = 10.0f;
    std::string label = "turret";
    Handle<Transform> muzzle;  // inside the copied tree: points at the copy's child
    Handle<GameObject> target; // outside it: keeps pointing at the same object
    std::vector<Handle<Transform>> barrels;
    // Not registered as a field, so a copy cannot inherit it: a value other than -1 comes from
    // that object's own Awake.
    int awakeRange = -1; // what the copy saw in Awake: fields are set before it runs
    void Awake() override { awakeRange = static_cast<int>(range); }

    static void RegisterType() {
        // Both names given here find the type: the last test adds by the second and looks up by
        // the first.
        auto t = TypeRegistry::Register<Turret>("Turret", "Tests.Turret");
        TESS_FIELD(t, range);
        TESS_FIELD(t, label);
        TESS_FIELD(t, muzzle);
        TESS_FIELD(t, target);
        TESS_FIELD(t, barrels);
    }
};
} // namespace

class InstantiateTest : public EngineTest {
protected:
    // Runs before each test, so Register has to accept the same type again within one process.
    void SetUp() override { Turret::RegisterType(); }
};

TEST_F(InstantiateTest, CopiesChildrenComponentsAndFieldsAndRemapsInnerReferences) {
    GameObject* world = GameObject::Create("World");
    GameObject* tpl = GameObject::CreateTemplate("Turret");
    tpl->SetTag("Enemy");
    tpl->SetLayer(23);
    GameObject* muzzle = GameObject::CreateTemplate("Muzzle");
    muzzle->GetTransform().SetParent(&tpl->GetTransform(), false);
    muzzle->GetTransform().SetLocalPosition({0, 1, 2});
    auto* t = tpl->AddComponent<Turret>();
    t->range = 42.0f;
    t->label = "north";
    t->muzzle = &muzzle->GetTransform();
    t->target = world;
    // One handle inside the tree and one outside it, so remapping must be decided per element and
    // not for the vector as a whole.
    t->barrels = {&muzzle->GetTransform(), &world->GetTransform()};
    EXPECT_EQ(t->awakeRange, -1); // templates never wake

    GameObject* copy = GameObject::Instantiate(*tpl, Vector3{5, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(copy->GetName(), "Turret (Clone)");
    EXPECT_EQ(copy->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetLayer(), 23);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    auto* ct = copy->GetComponent<Turret>();
    ASSERT_NE(ct, nullptr);
    EXPECT_NE(ct, t);
    EXPECT_EQ(ct->range, 42.0f);
    EXPECT_EQ(ct->label, "north");
    // Equal to the copied range and not the default 10, so the fields were filled in before Awake
    // ran.
    EXPECT_EQ(ct->awakeRange, 42);
    ASSERT_EQ(copy->GetTransform().GetChildCount(), 1u);
    Transform* copiedMuzzle = copy->GetTransform().GetChild(0);
    EXPECT_EQ(ct->muzzle.Get(), copiedMuzzle);
    EXPECT_EQ(ct->target.Get(), world);
    EXPECT_EQ(ct->barrels[0].Get(), copiedMuzzle);
    EXPECT_EQ(ct->barrels[1].Get(), &world->GetTransform());
    // The muzzle's local (0, 1, 2) under a copy placed at (5, 0, 0) without rotation gives the
    // world position (5, 1, 2).
    EXPECT_NEAR(copiedMuzzle->GetPosition().z, 2.0f, 1e-5);
    EXPECT_NEAR(copiedMuzzle->GetPosition().x, 5.0f, 1e-5);
    // The template's child has the same name, but Find must not return it.
    EXPECT_EQ(GameObject::Find("Muzzle"),
              copiedMuzzle->GetGameObject().IsActiveInHierarchy() ? &copiedMuzzle->GetGameObject() : nullptr);
}

TEST_F(InstantiateTest, CopyOfALiveObjectUnderAParentKeepsTheActiveFlagAndEnabledState) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* src = GameObject::Create("Src");
    auto* t = src->AddComponent<Turret>();
    // Two separate flags are turned off, the component's and the object's, and the copy must carry
    // both.
    t->SetEnabled(false);
    src->SetActive(false);
    GameObject* copy = GameObject::Instantiate(*src, &parent->GetTransform());
    EXPECT_EQ(copy->GetTransform().GetParent(), &parent->GetTransform());
    EXPECT_FALSE(copy->GetActiveSelf());
    // Activating the object must not switch its disabled component back on.
    copy->SetActive(true);
    EXPECT_FALSE(copy->GetComponent<Turret>()->GetEnabled());
}

TEST_F(InstantiateTest, UnregisteredComponentIsReportedNotCopied) {
    // Without a registry entry the component is left out and an error logged, but the object
    // itself is still copied.
    struct Unknown : Behaviour {};
    GameObject* src = GameObject::Create("Src");
    src->AddComponent<Unknown>();
    GameObject* copy = GameObject::Instantiate(*src);
    EXPECT_EQ(copy->GetComponent<Unknown>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "not registered"));
}

TEST_F(InstantiateTest, ComponentsByTypeName) {
    GameObject* go = GameObject::Create("G");
    Component* c = go->AddComponent("Tests.Turret");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(go->GetComponent("Turret"), c);
    EXPECT_EQ(go->GetComponent("Nothing"), nullptr);
    EXPECT_EQ(go->AddComponent("Nothing"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Turret"), TypeRegistry::Of<Turret>());
}

} // namespace engine::test
