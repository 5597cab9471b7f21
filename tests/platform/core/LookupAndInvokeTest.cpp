/*
 * Checks how objects and components are found by name, tag, type and place in the tree, and how
 * timed calls run, repeat and end. Searches skip inactive objects unless told otherwise, so the
 * tests place an inactive match beside the active ones. Timed calls follow scaled time and belong
 * to the component that made them: its object may be inactive, but once it is destroyed the calls
 * are dropped. Delays are checked by counting frames of 1/60 s.
 */
#include "EngineFixture.h"

#include "platform/core/Invoker.h"

namespace engine::test {

namespace {
struct Marker : Behaviour {};
// Derives from Marker so that a search for the base type can be seen to find it.
struct Special : Marker {};
struct Caller : Behaviour {};
} // namespace

TEST_F(EngineTest, LookupsByNameTagAndType) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* off = GameObject::Create("Off");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    off->SetTag("Enemy");
    // Has the same tag and component as the active objects, so the counts below show which
    // searches leave it out.
    off->SetActive(false);
    a->AddComponent<Marker>();
    b->AddComponent<Special>();
    off->AddComponent<Marker>();

    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u); // the real class counts: Special is a Marker
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Special>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<Special>(), b->GetComponent<Special>());
    // The match works in one direction: a plain Marker is not a Special.
    EXPECT_EQ(a->GetComponent<Special>(), nullptr);
}

TEST_F(EngineTest, ComponentsInChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->GetTransform().SetParent(&root->GetTransform());
    leaf->GetTransform().SetParent(&mid->GetTransform());
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafMarker = leaf->AddComponent<Marker>();
    // The search begins with the object itself, so the root's own marker wins over the leaf's.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(leaf->GetComponentsInParent<Marker>().size(), 2u);
    // The leaf's own flag stays on, but under an inactive parent it is skipped as well.
    mid->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), leafMarker);
}

TEST_F(EngineTest, InvokeRunsAfterItsDelayInScaledTimeAlsoWhileInactive) {
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    int once = 0, repeated = 0;
    c->Invoke(
        "Once", [&] { ++once; }, 0.5f);
    c->InvokeRepeating(
        "Tick", [&] { ++repeated; }, 0.1f, 0.1f);
    EXPECT_TRUE(c->IsInvoking("Once"));
    EXPECT_TRUE(c->IsInvoking());
    c->GetGameObject().SetActive(false);
    engine.RunFrames(29); // 0.483 s
    EXPECT_EQ(once, 0);
    // Ticks fall at 0.1, 0.2, 0.3 and 0.4 s; the fifth is due at 0.5 s.
    EXPECT_EQ(repeated, 4);
    engine.RunFrames(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c->IsInvoking("Once"));

    Time::SetTimeScale(0.0f);
    // Read after the two extra frames, so it includes the fifth tick.
    const int before = repeated;
    engine.RunFrames(60);
    EXPECT_EQ(repeated, before); // time scale 0 holds every timed call
    Time::SetTimeScale(1.0f);
    c->CancelInvoke("Tick");
    // These 30 frames cover 0.5 s, enough for five more ticks had the call not been cancelled.
    engine.RunFrames(30);
    EXPECT_EQ(repeated, before);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(EngineTest, InvokeIsDroppedWithItsOwnerAndRefusesAZeroRepeatRate) {
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    int calls = 0;
    c->Invoke(
        "Later", [&] { ++calls; }, 0.2f);
    // A zero interval is refused outright: not even the first call is scheduled.
    c->InvokeRepeating(
        "Bad", [&] { ++calls; }, 0.0f, 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "repeat rate"));
    Object::Destroy(&c->GetGameObject());
    engine.RunFrames(30);
    EXPECT_EQ(calls, 0);
    // The pending call was removed from the invoker, not just skipped when it fell due.
    EXPECT_EQ(engine.GetInvoker().Count(), 0u);
}

TEST_F(EngineTest, LayerOutsideTheRangeIsRefused) {
    GameObject* go = GameObject::Create("G");
    go->SetLayer(31);
    // A refused number leaves the previous layer in place and logs one error per attempt.
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(go->GetLayer(), 31);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

} // namespace engine::test
