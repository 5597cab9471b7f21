// Pooled objects: identifiers shared by a template and its copies, the order of a push's steps, a delayed push,
// and a push from a copy that has no live manager cached.

#include "ServiceTestSupport.h"

#include "platform/core/GameObject.h"

#include <set>
#include <string>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using engine::test::Journal;

/// Writes its hooks and whether its object was still active at each one.
class JournaledShell : public PoolObject {
public:
    // Stays null until JournaledCopy sets it, and Note then writes nothing, so a shell that was
    // not set up this way pushes without a trace.
    Journal* journal = nullptr;

protected:
    void OnBeforePush() override { Note("hook:before"); }
    void OnAfterPush() override { Note("hook:after"); }

private:
    // The active flag is read at the moment of the call, so each entry shows on which side of the
    // deactivation its step ran.
    void Note(const std::string& what) {
        if (journal) journal->Add(what + (GetGameObject().GetActiveSelf() ? " active" : " stored"));
    }
};

class PoolObjectTest : public ServiceTest {
protected:
    PoolObjectTest() {
        engine::TypeRegistry::Register<JournaledShell, PoolObject>("JournaledShell",
                                                                   "VeloranFPSRuntime.Tests.JournaledShell");
    }
    // Bound once, when the fixture is built. It does not follow a later manager, so a test that
    // destroys this one has to ask for the current one again.
    PoolManager& pool = *PoolManager::GetRuntimeInstance();

    /// A copy out of the pool whose pushes are written down.
    JournaledShell* JournaledCopy(PoolObject* templateShell) {
        // The cast is unchecked, so the template passed in must itself carry a JournaledShell.
        auto* copy = static_cast<JournaledShell*>(pool.CreateOrPop(templateShell));
        copy->journal = &journal;
        // The events write to the same journal as the hooks, which lets one list prove the order
        // between the two kinds.
        copy->OnBeforePushCallback.Add([this, copy] {
            journal.Add(std::string("event:before") + (copy->GetGameObject().GetActiveSelf() ? " active" : " stored"));
        });
        copy->OnAfterPushCallback.Add([this, copy] {
            journal.Add(std::string("event:after") + (copy->GetGameObject().GetActiveSelf() ? " active" : " stored"));
        });
        return copy;
    }
};

TEST_F(PoolObjectTest, NewComponentsGetFreshSevenDigitIdentifiersAndCopiesShareTheirTemplates) {
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        const std::string id = GameObject::Create("P")->AddComponent<PoolObject>()->GetPoolObjectID();
        EXPECT_EQ(id.size(), 7u) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        // The set drops duplicates, so a size of 20 after 20 inserts proves that no two
        // identifiers were equal.
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 20u);
    PoolObject* original = GameObject::CreateTemplate("T")->AddComponent<PoolObject>();
    const GameObject* copy = GameObject::Instantiate(original->GetGameObject());
    EXPECT_EQ(copy->GetComponent<PoolObject>()->GetPoolObjectID(), original->GetPoolObjectID());

    // An identifier in the scene data is kept as written; no fresh one replaces it.
    const auto source = LoadScene("Ids", R"({"objects": [{"name": "Saved", "components": [
        {"type": "PoolObject", "fields": {"poolObjectID": "fixed01"}}]}]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    EXPECT_EQ(Root("Saved")->GetComponent<PoolObject>()->GetPoolObjectID(), "fixed01");
}

TEST_F(PoolObjectTest, PushRunsItsStepsInOrderAroundTheReturnToThePool) {
    auto* shell = MakeTemplate<JournaledShell>("Shell", "shell01");
    JournaledShell* copy = JournaledCopy(shell);
    copy->Push();
    // The state changes from active to stored between the second and third entries, so the return
    // to the pool lies between the before event and the after hook.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hook:before active", "event:before active", "hook:after stored",
                                                       "event:after stored"}));
    EXPECT_EQ(copy->GetTransform().GetParent(), &pool.GetTransform());
    EXPECT_EQ(pool.TryPeek(shell), copy);
}

TEST_F(PoolObjectTest, APushIntoAFullContainerDestroysTheCopyYetRunsEveryStep) {
    auto* shell = MakeTemplate<JournaledShell>("Shell", "shell01");
    JournaledShell* copy = JournaledCopy(shell);
    // A fixed capacity of 0 leaves no room, so the push cannot store the copy.
    pool.ReallocateContainer(shell, Allocator::Fixed, 0);
    // A handle turns false once its object is gone, where a plain pointer could not be tested
    // after the destruction.
    engine::Handle<GameObject> object = &copy->GetGameObject();
    copy->Push();
    // The after steps still read active: the copy was never stored, and its object can still be
    // used until the destruction takes effect in the next frame.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hook:before active", "event:before active", "hook:after active",
                                                       "event:after active"}));
    engine.RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetLength(), 0);
}

TEST_F(PoolObjectTest, DelayedPushReturnsTheCopyOnceTheTimeHasPassed) {
    PoolObject* shell = MakeTemplate("Shell", "shell01");
    PoolObject* copy = pool.CreateOrPop(shell);
    copy->StartRoutine(copy->DelayedPush(0.5f));
    // Half a second is 30 frames of a sixtieth each, so the copy is still out after 29 and back
    // after one more.
    engine.RunFrames(29);
    EXPECT_TRUE(copy->GetGameObject().GetActiveSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(copy->GetGameObject().GetActiveSelf());
    EXPECT_EQ(pool.TryPeek(shell), copy);
}

TEST_F(PoolObjectTest, ACopyWithoutALiveManagerPushesToTheCurrentOne) {
    // Made inactive, so it never woke and cached no manager.
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    auto* never = sleeper->AddComponent<PoolObject>();
    // No template has this identifier; the container is found by the text alone.
    never->SetPoolObjectID("sleep01");
    never->Push();
    EXPECT_EQ(pool.TryPeek("sleep01"), never);

    // Cached a manager that has gone since.
    PoolObject* shell = MakeTemplate("Shell", "shell01");
    PoolObject* copy = pool.CreateOrPop(shell);
    // The copy is out of the pool at this point, so it outlives the manager. From the next frame
    // on, the fixture's pool reference must not be used.
    engine::Object::Destroy(&pool.GetGameObject());
    engine.RunFrames(1);
    copy->Push();
    PoolManager* current = PoolManager::GetRuntimeInstance();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->TryPeek("shell01"), copy);
    EXPECT_EQ(copy->GetTransform().GetParent(), &current->GetTransform());
}

} // namespace
} // namespace service_test
