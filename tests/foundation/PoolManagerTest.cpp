// The pool manager: containers made on demand, reuse of returned copies, placing, typed look-ups, missing templates,
// removing and pre-filling containers, and the pool in scene data.

#include "ServiceTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Adds nothing to PoolObject but a distinct type, which is enough for a typed request to succeed
// or fail.
class Tracer : public PoolObject {};

class PoolManagerTest : public ServiceTest {
protected:
    PoolManagerTest() {
        // The members below are initialised before this body runs, so the shell already exists at
        // this point. That works because it is a plain PoolObject; Tracer objects are made later,
        // inside the test bodies.
        auto t = engine::TypeRegistry::Register<Tracer, PoolObject>("PoolTestTracer",
                                                                    "VeloranFPSRuntime.Tests.PoolTestTracer");
        (void)t;
    }
    // Bound once, when the fixture is built. A test that destroys the manager must not use this
    // reference afterwards and has to ask for the runtime instance again.
    PoolManager& pool = *PoolManager::GetRuntimeInstance();
    PoolObject* shell = MakeTemplate("Shell", "shell01");

    // Positions that pass through a rotated parent pick up rounding errors, so they are compared
    // by distance.
    static bool Near(const Vector3& a, const Vector3& b) { return (a - b).Magnitude() < 1e-4f; }
};

TEST_F(PoolManagerTest, TheFirstRequestMakesAFreeContainerAndAReturnedCopyIsHandedOutAgain) {
    // No container exists yet, so this one call makes the container under the template's
    // identifier and then a copy, since there is nothing stored to take.
    PoolObject* first = pool.CreateOrPop(shell);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, shell);
    EXPECT_TRUE(first->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(first->GetPoolObjectID(), "shell01");
    PoolContainer* container = pool.GetPoolContainer("shell01");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetAllocator(), Allocator::Free);
    EXPECT_EQ(container->GetSize(), 1);
    EXPECT_EQ(container->GetOriginal(), shell);
    EXPECT_EQ(container->GetLength(), 0); // the new copy is not counted

    // The copy is returned through its own method, yet it ends up below the manager, inactive, and
    // ready for the next request.
    first->Push();
    EXPECT_FALSE(first->GetGameObject().GetActiveSelf());
    EXPECT_EQ(first->GetTransform().GetParent(), &pool.GetTransform());
    // Getting the same pointer back proves reuse; a fresh copy would be equal in content but a
    // different object.
    EXPECT_EQ(pool.CreateOrPop(shell), first);
    EXPECT_TRUE(first->GetGameObject().GetActiveSelf());
    EXPECT_EQ(pool.ContainerCount(), 1);
}

TEST_F(PoolManagerTest, ThreeCopiesPushedIntoANewFreeContainerLeaveCountThreeAndCapacityFour) {
    // Copies that are out are not in the container, so three requests in a row make three separate
    // objects.
    std::vector<PoolObject*> out = {pool.CreateOrPop(shell), pool.CreateOrPop(shell), pool.CreateOrPop(shell)};
    for (PoolObject* copy : out)
        pool.Push(copy);
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetLength(), 3);
    // The container starts with one place, and each push that fills it adds another: 2, 3, then 4.
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetSize(), 4);
    // The copy pushed last is on top and comes out first.
    EXPECT_EQ(pool.CreateOrPop(shell), out[2]);
}

TEST_F(PoolManagerTest, PushOfACopyWithoutAContainerMakesOneWithTheCopyAsItsTemplate) {
    PoolObject* loose = GameObject::Create("Loose")->AddComponent<PoolObject>();
    loose->SetPoolObjectID("loose01");
    pool.Push(loose);
    PoolContainer* container = pool.GetPoolContainer("loose01");
    ASSERT_NE(container, nullptr);
    // The pushed object is both the template and the stored copy, so the next pop hands out the
    // very object that later copies would be made from.
    EXPECT_EQ(container->GetOriginal(), loose);
    EXPECT_EQ(container->GetAllocator(), Allocator::Free);
    EXPECT_EQ(container->GetLength(), 1);
    // The new container starts with a capacity of 1, and this first push fills it, so it grows to
    // 2.
    EXPECT_EQ(container->GetSize(), 2);
    EXPECT_EQ(pool.TryPeek("loose01"), loose);
}

TEST_F(PoolManagerTest, CopiesArePlacedInTheWorldAndKeepTheirWorldPoseWhenParentedOrReturned) {
    // The holder is moved and turned so that local and world poses differ. If the position were
    // taken as local, the copy would land at (13, 2, -1) instead of (1, 2, 3).
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    holder->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Vector3 at(1.0f, 2.0f, 3.0f);
    const Quaternion facing = Quaternion::Euler(0.0f, 45.0f, 0.0f);

    PoolObject* placed = pool.CreateOrPop(shell, at, facing);
    EXPECT_TRUE(Near(placed->GetTransform().GetPosition(), at));
    PoolObject* parented = pool.CreateOrPop(shell, at, facing, &holder->GetTransform());
    EXPECT_EQ(parented->GetTransform().GetParent(), &holder->GetTransform());
    EXPECT_TRUE(Near(parented->GetTransform().GetPosition(), at));
    // Directions are compared because a quaternion and its negative stand for the same rotation,
    // so comparing the components could fail on equal poses.
    EXPECT_TRUE(Near(parented->GetTransform().GetForward(), facing * Vector3::Forward()));

    pool.Push(parented);
    EXPECT_EQ(parented->GetTransform().GetParent(), &pool.GetTransform());
    // Only the parent changes on return, and the world position stays. Whoever takes the copy next
    // finds it at its old place.
    EXPECT_TRUE(Near(parented->GetTransform().GetPosition(), at));
    // A popped copy stays under the manager until its user places it.
    EXPECT_EQ(pool.Pop("shell01"), parented);
    EXPECT_EQ(parented->GetTransform().GetParent(), &pool.GetTransform());
}

TEST_F(PoolManagerTest, ATypedRequestGivesNothingWhenTheCopyIsNotOfThatTypeAndTheCopyGoesBack) {
    PoolObject* tracer = MakeTemplate<Tracer>("Tracer", "trace01");
    // The matching case comes first: it shows that the typed request works for a registered type,
    // so the nulls below come from the type check.
    EXPECT_NE(pool.CreateOrPop<Tracer>(tracer), nullptr);
    EXPECT_NE(pool.CreateOrPop<Tracer>(tracer, Vector3::Zero(), Quaternion::Identity()), nullptr);

    GameObject* holder = GameObject::Create("Holder");
    // The shell's copy is a PoolObject but not a Tracer. The request fails only after a copy has
    // been taken, so that copy has to be put back.
    EXPECT_EQ(pool.CreateOrPop<Tracer>(shell), nullptr);
    EXPECT_EQ(pool.CreateOrPop<Tracer>(shell, Vector3::Zero(), Quaternion::Identity(), &holder->GetTransform()),
              nullptr);
    // The copy nobody holds is back in its container, inactive under the manager: the second request reused it.
    PoolContainer* container = pool.GetPoolContainer(shell);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetLength(), 1);
    PoolObject* stored = pool.TryPeek(shell);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->GetGameObject().GetActiveSelf());
    EXPECT_EQ(stored->GetTransform().GetParent(), &pool.GetTransform());
    // The parented request must not leave its rejected copy under the holder.
    EXPECT_EQ(holder->GetTransform().GetChildCount(), 0);
    int activeShells = 0;
    // The stored copy has the same identifier but is inactive, and the expected 0 relies on this
    // search passing over it. A rejected copy left active in the scene would be counted.
    for (PoolObject* p : GameObject::FindObjectsOfType<PoolObject>())
        activeShells += p->GetPoolObjectID() == "shell01" ? 1 : 0;
    EXPECT_EQ(activeShells, 0);
}

TEST_F(PoolManagerTest, EveryOperationIgnoresAMissingTemplateOrContainer) {
    struct Case {
        const char* name;
        // Operations that return a value report whether it was empty. The ones that return nothing
        // simply give true, and for them the container, object and log counts are the real check.
        std::function<bool()> gaveNothing;
    };
    // Several operations take either a template or an identifier. The casts to PoolObject* make a
    // null reach the form that takes a template.
    const std::vector<Case> cases = {
        {"CreateOrPop", [&] { return pool.CreateOrPop(nullptr) == nullptr; }},
        {"CreateOrPop placed",
         [&] { return pool.CreateOrPop(nullptr, Vector3::Zero(), Quaternion::Identity()) == nullptr; }},
        {"CreateOrPop<T>", [&] { return pool.CreateOrPop<Tracer>(nullptr) == nullptr; }},
        {"Push",
         [&] {
             pool.Push(nullptr);
             return true;
         }},
        {"Pop by template", [&] { return pool.Pop(static_cast<PoolObject*>(nullptr)) == nullptr; }},
        {"Pop by id", [&] { return pool.Pop("none") == nullptr; }},
        {"TryPeek by template", [&] { return pool.TryPeek(static_cast<PoolObject*>(nullptr)) == nullptr; }},
        {"TryPeek by id", [&] { return pool.TryPeek("none") == nullptr; }},
        {"ReallocateContainer by id",
         [&] {
             pool.ReallocateContainer("none", Allocator::Fixed, 3);
             return true;
         }},
        {"ReallocateContainer by template",
         [&] {
             pool.ReallocateContainer(static_cast<PoolObject*>(nullptr), Allocator::Fixed, 3);
             return true;
         }},
        {"RemoveContainer by id", [&] { return !pool.RemoveContainer("none"); }},
        {"RemoveContainer by template", [&] { return !pool.RemoveContainer(static_cast<PoolObject*>(nullptr)); }},
        {"ContainsContainer", [&] { return !pool.ContainsContainer(static_cast<PoolObject*>(nullptr)); }},
        {"GetPoolContainer", [&] { return pool.GetPoolContainer(static_cast<PoolObject*>(nullptr)) == nullptr; }},
        {"InstantiateContainer",
         [&] {
             pool.InstantiateContainer(nullptr, Allocator::Fixed, 3);
             return true;
         }},
    };
    // Taken before the loop, so an object created by any of the operations would show up in the
    // comparison after it.
    const std::size_t objects = engine.GameObjectCount();
    for (const Case& c : cases) {
        EXPECT_TRUE(c.gaveNothing()) << c.name;
        EXPECT_EQ(pool.ContainerCount(), 0) << c.name; // none is made on the way
    }
    EXPECT_EQ(engine.GameObjectCount(), objects);
    // A missing template or container is passed over silently and is not reported as an error.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PoolManagerTest, RemoveContainerStripsTheStoredCopiesAndForgetsTheContainer) {
    PoolObject* a = pool.CreateOrPop(shell);
    PoolObject* b = pool.CreateOrPop(shell);
    PoolObject* out = pool.CreateOrPop(shell);
    pool.Push(a);
    pool.Push(b);
    // Handles can be asked later whether their target still exists, which a plain pointer cannot
    // answer after a destroy.
    engine::Handle<GameObject> aObject = &a->GetGameObject();
    engine::Handle<PoolObject> outPooled = out;
    EXPECT_TRUE(pool.RemoveContainer("shell01"));
    EXPECT_FALSE(pool.ContainsContainer("shell01"));
    // The first removal already dropped the entry, so removing it again through the template finds
    // nothing and returns false.
    EXPECT_FALSE(pool.RemoveContainer(shell));
    // Destruction is carried out at the end of the frame, so the stripped component can be checked
    // only after one has run.
    engine.RunFrames(1);
    ASSERT_TRUE(aObject);
    EXPECT_EQ(aObject->GetComponent<PoolObject>(), nullptr); // the component went, the object stayed
    EXPECT_FALSE(aObject->GetActiveSelf());
    EXPECT_EQ(aObject->GetTransform().GetParent(), &pool.GetTransform());
    EXPECT_TRUE(outPooled); // a copy that was out is untouched
}

TEST_F(PoolManagerTest, InstantiateContainerPrefillsAHolderObjectBelowTheManager) {
    // Moving the manager away from the origin makes the position checks meaningful: a holder left
    // at the world origin would place the copies at (0, 0, 0) and not at (5, 0, 0).
    pool.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    pool.InstantiateContainer(shell, Allocator::Fixed, 3);
    PoolContainer* container = pool.GetPoolContainer("shell01");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetAllocator(), Allocator::Fixed);
    EXPECT_EQ(container->GetSize(), 3);
    EXPECT_EQ(container->GetLength(), 3);
    // The holder's name is made from the identifier, so it can be found without a reference to it.
    engine::Transform* holder = pool.GetTransform().Find("shell01 [Container]");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(Near(holder->GetLocalPosition(), Vector3::Zero()));
    ASSERT_EQ(holder->GetChildCount(), 3u);
    for (const auto& stored : *container) {
        // Prefilled copies sit under the holder, one level below the manager, whereas copies that
        // are returned later hang directly under the manager.
        EXPECT_EQ(stored->GetTransform().GetParent(), holder);
        EXPECT_FALSE(stored->GetGameObject().GetActiveSelf());
        EXPECT_TRUE(Near(stored->GetTransform().GetPosition(), Vector3(5.0f, 0.0f, 0.0f)));
    }
    // These three requests use up the prefilled copies. A Fixed container makes no replacement,
    // which is why the next request gives null.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pool.CreateOrPop(shell), nullptr);
    EXPECT_EQ(pool.CreateOrPop(shell), nullptr); // Fixed and empty
}

TEST_F(PoolManagerTest, InstantiateContainerForAnIdentifierInUseFailsBeforeMakingAnything) {
    // This request creates a Free container under shell01, so the identifier is in use from here
    // on.
    pool.CreateOrPop(shell);
    const std::size_t objects = engine.GameObjectCount();
    EXPECT_THROW(pool.InstantiateContainer(shell, Allocator::Fixed, 4), std::invalid_argument);
    // The count is unchanged, so the check for a used identifier comes before the holder and the
    // copies are made. Otherwise a failed call would leave them behind in the scene.
    EXPECT_EQ(engine.GameObjectCount(), objects);
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetAllocator(), Allocator::Free);

    PoolObject* other = MakeTemplate("Other", "other01");
    // A negative capacity is handled differently from a used identifier: it logs one error, throws
    // nothing and leaves no container.
    pool.InstantiateContainer(other, Allocator::Dynamic, -1);
    EXPECT_FALSE(pool.ContainsContainer("other01"));
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(engine.GameObjectCount(), objects + 1); // the template alone
}

TEST_F(PoolManagerTest, ReallocateContainerAppliesTheNewRuleToTheStoredCopies) {
    std::vector<PoolObject*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(pool.CreateOrPop(shell));
    for (PoolObject* p : out)
        pool.Push(p);
    // The trim drops the three most recent copies, so the one pushed first, out[0], is what
    // remains.
    pool.ReallocateContainer(shell, Allocator::Fixed, 1);
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetLength(), 1);
    EXPECT_EQ(pool.TryPeek(shell), out[0]);
    // Made directly from the template, because a request to the pool would take out the stored
    // copy and free the single place that has to be occupied for this check.
    PoolObject* extra = GameObject::Instantiate(shell->GetGameObject())->GetComponent<PoolObject>();
    engine::Handle<GameObject> extraObject = &extra->GetGameObject();
    pool.Push(extra); // full: destroyed
    engine.RunFrames(1);
    EXPECT_FALSE(extraObject);
}

TEST_F(PoolManagerTest, ThePoolLoadsFromSceneDataWithItsStoredCopies) {
    // The frame that follows carries out the destroy before the scene loads, so that the runtime
    // instance found afterwards is the one from the scene.
    engine::Object::Destroy(&pool.GetGameObject()); // the scene brings its own
    engine.RunFrames(1);
    // Keys and values pair up by position. A $ref names the id of a component declared elsewhere
    // in the same text, also further down, as the template with id 4 shows. The stack lists 12
    // before 11, which puts Crate B above Crate A.
    const auto source = LoadScene("Pooled", R"({"objects": [
        {"id": 1, "name": "Pool", "components": [{"type": "PoolManager", "id": 2, "fields": {"pool": {
            "keys": ["crate01"],
            "values": [{"objectsStack": {"values": [{"$ref": 12}, {"$ref": 11}]}, "original": {"$ref": 4},
                        "allocator": "Fixed", "capacity": 2}]}}}],
         "children": [
            {"id": 10, "name": "Crate A", "active": false,
             "components": [{"type": "PoolObject", "id": 11, "fields": {"poolObjectID": "crate01"}}]},
            {"id": 13, "name": "Crate B", "active": false,
             "components": [{"type": "PoolObject", "id": 12, "fields": {"poolObjectID": "crate01"}}]}]},
        {"id": 3, "name": "Crate", "components": [{"type": "PoolObject", "id": 4,
            "fields": {"poolObjectID": "crate01"}}]}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    PoolManager* loaded = PoolManager::GetRuntimeInstance();
    // The reference in the fixture still names the destroyed manager, so the rest of the test
    // works through the loaded one.
    ASSERT_EQ(loaded, Root("Pool")->GetComponent<PoolManager>());
    PoolContainer* container = loaded->GetPoolContainer("crate01");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetAllocator(), Allocator::Fixed);
    EXPECT_EQ(container->GetLength(), 2);
    EXPECT_EQ(container->GetOriginal(), Root("Crate")->GetComponent<PoolObject>());
    // The template from the scene carries the identifier crate01, and that leads the request to
    // the loaded container.
    PoolObject* top = loaded->CreateOrPop(container->GetOriginal());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGameObject().GetName(), "Crate B"); // listed first: on top
    // The crate was saved as inactive, so being active now is the work of the request and not of
    // the scene data.
    EXPECT_TRUE(top->GetGameObject().GetActiveSelf());
}

} // namespace
} // namespace service_test
