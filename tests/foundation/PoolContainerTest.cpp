// Pool containers: the three allocators' rules for storing, destroying and making copies, last in first out,
// reallocation, and stored copies that other code destroyed.

#include "ServiceTestSupport.h"

#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using engine::Handle;

class PoolContainerTest : public ServiceTest {
protected:
    // Built by a member initialiser, so it exists before a test body starts.
    PoolObject* shell = MakeTemplate("Shell", "abc1234");

    /// A copy of the template, out of the pool (active, at the scene root).
    PoolObject* Out() { return GameObject::Instantiate(shell->GetGameObject())->GetComponent<PoolObject>(); }
};

TEST_F(PoolContainerTest, EachAllocatorStoresDestroysAndMakesCopiesByItsRule) {
    struct Case {
        const char* name;
        Allocator allocator;
        int capacity;
        int pushed; // copies that were out, pushed in order
        int stored; // then stored
        int capacityAfter;
        int destroyed; // of the pushed copies
        int pops;
        int reused, made; // the pops' results: stored copies taken back, new copies
    };
    // In the first row each push that fills the container adds one place, so the capacity goes 1,
    // 2, 3, 4; the fourth pop finds it empty and makes a copy. Fixed and Dynamic keep the first
    // two copies and destroy the third. Once empty they part ways: Fixed gives nothing and Dynamic
    // makes a new copy.
    const std::vector<Case> cases = {
        {"Free grows past its capacity", Allocator::Free, 1, 3, 3, 4, 0, 4, 3, 1},
        {"Free below its capacity", Allocator::Free, 5, 2, 2, 5, 0, 2, 2, 0},
        {"Free at zero", Allocator::Free, 0, 1, 1, 0, 0, 1, 1, 0},
        {"Fixed destroys what does not fit", Allocator::Fixed, 2, 3, 2, 2, 1, 3, 2, 0},
        {"Fixed of capacity 0", Allocator::Fixed, 0, 1, 0, 0, 1, 1, 0, 0},
        {"Dynamic destroys and makes", Allocator::Dynamic, 2, 3, 2, 2, 1, 3, 2, 1},
        {"Dynamic of capacity 0", Allocator::Dynamic, 0, 2, 0, 0, 2, 1, 0, 1},
        {"an unknown allocator does nothing", static_cast<Allocator>(7), 2, 1, 0, 2, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolContainer container(shell, c.allocator, c.capacity);
        std::vector<Handle<PoolObject>> pushed;
        for (int i = 0; i < c.pushed; ++i) {
            PoolObject* copy = Out();
            // The handle is taken before the push, because the push may already mark the copy for
            // destruction.
            pushed.emplace_back(copy);
            container.Push(copy);
        }
        EXPECT_EQ(container.GetLength(), c.stored);
        EXPECT_EQ(container.GetSize(), c.capacityAfter);
        // Iterating the container yields handles, so the lambda collects plain pointers first. The
        // vector it returns lives until the loop ends.
        for (const PoolObject* stored : [&] {
                 std::vector<PoolObject*> v;
                 for (const auto& h : container)
                     v.push_back(h.Get());
                 return v;
             }())
            EXPECT_FALSE(stored->GetGameObject().GetActiveSelf());
        engine.RunFrames(1); // destroys happen at the end of the frame
        // A handle turns false once its object is gone, so the false ones count the destroyed
        // copies.
        int destroyed = 0;
        for (const auto& h : pushed)
            destroyed += h ? 0 : 1;
        EXPECT_EQ(destroyed, c.destroyed);

        int reused = 0, made = 0;
        std::vector<PoolObject*> popped;
        for (int i = 0; i < c.pops; ++i) {
            PoolObject* p = container.Pop();
            // An empty Fixed container or an unknown allocator gives null, which counts neither as
            // reused nor as made.
            if (!p) continue;
            EXPECT_TRUE(p->GetGameObject().GetActiveSelf());
            popped.push_back(p);
            // Reuse is told from creation by identity: a popped copy that matches none of the
            // pushed handles must be new.
            bool wasPushed = false;
            for (const auto& h : pushed)
                wasPushed = wasPushed || h.Get() == p;
            (wasPushed ? reused : made) += 1;
        }
        EXPECT_EQ(reused, c.reused);
        EXPECT_EQ(made, c.made);
        // Last in, first out: the stored copies come back in the reverse order of their pushes.
        for (int i = 1; i < c.reused; ++i)
            EXPECT_EQ(popped[static_cast<std::size_t>(i - 1)], pushed[static_cast<std::size_t>(c.reused - i)].Get());
        for (PoolObject* p : popped)
            EXPECT_EQ(p->GetPoolObjectID(), "abc1234");
    }
}

TEST_F(PoolContainerTest, TryPeekShowsTheTopCopyWithoutTakingIt) {
    // Without further arguments a container is Dynamic with room for one.
    PoolContainer container(shell);
    EXPECT_EQ(container.GetAllocator(), Allocator::Dynamic);
    EXPECT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetOriginal(), shell);
    EXPECT_EQ(container.TryPeek(), nullptr);
    PoolObject* copy = Out();
    container.Push(copy);
    EXPECT_EQ(container.TryPeek(), copy);
    EXPECT_EQ(container.GetLength(), 1);
    EXPECT_FALSE(copy->GetGameObject().GetActiveSelf());
    container.Push(nullptr); // ignored
    EXPECT_EQ(container.GetLength(), 1);
}

TEST_F(PoolContainerTest, ReallocateTrimsTheMostRecentCopiesOrFillsUpToTheNewSize) {
    struct Case {
        const char* name;
        Allocator allocator;
        int size;
        int stored;    // after the reallocation
        int capacity;  // after the reallocation
        int destroyed; // of the five stored before
    };
    // Each row starts with five stored copies and a capacity of 6. Filling a Free container to 7
    // brings the count up to its capacity, which then grows by one to 8. The refused row keeps the
    // old allocator, count and capacity.
    const std::vector<Case> cases = {
        {"to 2 destroys the 3 most recent", Allocator::Free, 2, 2, 2, 3},
        {"to 0 destroys all", Allocator::Fixed, 0, 0, 0, 5},
        {"to the same size changes the rule only", Allocator::Dynamic, 5, 5, 5, 0},
        {"Fixed to 7 makes 2 more", Allocator::Fixed, 7, 7, 7, 0},
        {"Free to 7 makes 2 more and keeps one spare place", Allocator::Free, 7, 7, 8, 0},
        {"a negative size is refused", Allocator::Fixed, -1, 5, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 1, the five pushes raise the capacity by one each time, to 6.
        PoolContainer container(shell, Allocator::Free, 1);
        std::vector<Handle<PoolObject>> first;
        for (int i = 0; i < 5; ++i) {
            first.emplace_back(Out());
            container.Push(first.back().Get());
        }
        // Cleared so that the error count below covers the reallocation alone.
        log.Clear();
        container.Reallocate(c.allocator, c.size);
        EXPECT_EQ(container.GetLength(), c.stored);
        EXPECT_EQ(container.GetSize(), c.capacity);
        EXPECT_EQ(container.GetAllocator(), c.size < 0 ? Allocator::Free : c.allocator);
        EXPECT_EQ(log.Messages(engine::LogType::Error).size(), c.size < 0 ? 1u : 0u);
        // This also covers the copies made to fill up, which must be inactive and without a parent
        // just like the pushed ones.
        for (const auto& h : container) {
            EXPECT_FALSE(h->GetGameObject().GetActiveSelf());
            EXPECT_EQ(h->GetTransform().GetParent(), nullptr);
        }
        engine.RunFrames(1);
        // Trimming starts at the top of the stack, so the oldest pushes survive: with 3 destroyed,
        // indexes 0 and 1 are still alive.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(static_cast<bool>(first[static_cast<std::size_t>(i)]), i < 5 - c.destroyed) << i;
    }
}

TEST_F(PoolContainerTest, StoredCopiesDestroyedByOtherCodeAreSkipped) {
    PoolContainer container(shell, Allocator::Fixed, 3);
    PoolObject* kept = Out();
    PoolObject* lost = Out();
    container.Push(kept);
    container.Push(lost);
    engine::Object::Destroy(&lost->GetGameObject());
    EXPECT_EQ(container.TryPeek(), kept); // already skipped while its destroy is pending
    engine.RunFrames(1);
    EXPECT_EQ(container.Pop(), kept);
    // Fixed never makes a copy, so null here shows that the destroyed entry was not handed out and
    // that the container is really empty.
    EXPECT_EQ(container.Pop(), nullptr);
    EXPECT_EQ(container.GetLength(), 0);
}

TEST_F(PoolContainerTest, AContainerWhoseTemplateIsGoneGivesNothingInsteadOfANewCopy) {
    // A copy in the scene serves as the template here, so that the test can destroy it and leave
    // the shared shell alone.
    PoolObject* sceneOriginal = Out();
    PoolContainer container(sceneOriginal, Allocator::Free, 1);
    engine::Object::Destroy(&sceneOriginal->GetGameObject());
    engine.RunFrames(1);
    // An empty Free container would normally make a copy, but there is no longer anything to copy
    // from. The reallocation below cannot fill up to 3 for the same reason.
    EXPECT_EQ(container.Pop(), nullptr);
    container.Reallocate(Allocator::Dynamic, 3);
    EXPECT_EQ(container.GetLength(), 0);
}

TEST_F(PoolContainerTest, ANewCopyIsMadeFromTheComponentOfTheTemplateNotAnotherOne) {
    // The template object now carries two PoolObject components. Copying the object copies both,
    // so the container has to pick the one that matches its own template and not simply the first.
    PoolObject* second = shell->GetGameObject().AddComponent<PoolObject>();
    second->SetPoolObjectID("second1");
    PoolContainer container(second, Allocator::Free, 1);
    PoolObject* copy = container.Pop();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPoolObjectID(), "second1");
    EXPECT_EQ(copy->GetGameObject().GetComponents<PoolObject>().size(), 2u);
}

} // namespace
} // namespace service_test
