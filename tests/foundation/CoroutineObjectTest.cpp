// Routine handles: when a start is refused, forced or allowed, when the handle turns idle, what deactivating the
// owner leaves behind, the argument forms, and that a handle never outlives the routine it tracks.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Routine;
using engine::test::Journal;
using VeloranFPSRuntime::CoreModules::Coroutines::CoroutineObject;

struct Host : engine::Behaviour {};

/// Writes "<name>:begin", then "<name>:<i>" after each of `frames` frames, then "<name>:end".
Routine Counting(Journal& journal, std::string name, int frames) {
    // Runs up to the first co_await as soon as the routine is started, so this line is journaled
    // inside Start. With frames at 0 the loop is skipped and the end line is written there too,
    // before Start returns.
    journal.Add(name + ":begin");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::NextFrame();
        journal.Add(name + ":" + std::to_string(i));
    }
    journal.Add(name + ":end");
}

class CoroutineObjectTest : public engine::test::EngineTest {
protected:
    // Must stay declared before handle: members are initialised in declaration order, and handle
    // is built from *host.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    CoroutineObject<> handle{*host};

    // Returns a factory and not a routine, so nothing is journaled until Start calls it and a
    // refused start leaves no trace. The lambda copies name and frames because callers pass
    // temporaries; it keeps the fixture by pointer for the journal.
    CoroutineObject<>::Factory Counter(const std::string& name, int frames) {
        return [this, name, frames] { return Counting(journal, name, frames); };
    }
};

// Each case builds a new owner and handle, brings them into the wanted state with routine a, sets
// the owner's activity and then tries to start b. In "running, forced", a writes a:begin, b
// replaces it before any frame passes, and two frames then give b:1 and b:2, so a:1 never appears.
TEST_F(CoroutineObjectTest, StartIsAllowedRefusedOrForcedByTheRunningRoutineAndTheOwnersObject) {
    enum class Before { Idle, Running, EndedByDeactivation };
    struct Case {
        const char* name;
        Before before;
        bool ownerActive; // at the second start
        bool force;
        bool started;
        std::vector<std::string> journal; // after the second start and two more frames
    };
    // Only two frames run after the second start, while b needs three and a needs five, so no case
    // expects an end line.
    const std::vector<Case> cases = {
        {"idle", Before::Idle, true, false, true, {"b:begin", "b:1", "b:2"}},
        {"idle, forced", Before::Idle, true, true, true, {"b:begin", "b:1", "b:2"}},
        {"running", Before::Running, true, false, false, {"a:begin", "a:1", "a:2"}},
        {"running, forced", Before::Running, true, true, true, {"a:begin", "b:begin", "b:1", "b:2"}},
        {"idle, owner inactive", Before::Idle, false, false, false, {}},
        {"idle, owner inactive, forced", Before::Idle, false, true, false, {}},
        {"ended by deactivation", Before::EndedByDeactivation, true, false, false, {"a:begin"}},
        {"ended by deactivation, forced",
         Before::EndedByDeactivation,
         true,
         true,
         true,
         {"a:begin", "b:begin", "b:1", "b:2"}},
        {"ended by deactivation, still inactive, forced", Before::EndedByDeactivation, false, true, false, {"a:begin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* owner = GameObject::Create(c.name)->AddComponent<Host>();
        CoroutineObject<> h{*owner};
        // The cases share one journal. The handle of the previous case has gone out of scope,
        // which ended its routine, so no older line can arrive after this.
        journal.lines.clear();
        if (c.before != Before::Idle) {
            ASSERT_TRUE(h.Start(Counter("a", 5)));
        }
        if (c.before == Before::EndedByDeactivation)
            owner->GetGameObject().SetActive(false); // the engine ends the routine; the handle is not told
        // Switching the object back on does not revive a routine that deactivation ended. With the
        // owner active again, an unforced start is refused only because the handle still counts as
        // busy.
        owner->GetGameObject().SetActive(c.ownerActive);
        const engine::RoutineHandle before = h.GetRunningHandle();

        EXPECT_EQ(h.Start(Counter("b", 3), c.force), c.started);
        if (!c.started) {
            EXPECT_EQ(h.GetRunningHandle(), before); // a refused start changes nothing
        }
        // With the owner inactive no frames are run, and the journal must hold only what was
        // written before the second start.
        if (c.ownerActive) engine.RunFrames(2);
        EXPECT_EQ(journal.lines, c.journal);
        // The handle is busy if a was ever started, even when the engine has ended it since, or if
        // b was started, because b still has one frame to go.
        EXPECT_EQ(h.IsProcessing(), c.before != Before::Idle || c.started);
    }
}

TEST_F(CoroutineObjectTest, TheFactoryRunsInsideStartAndTheHandleTurnsIdleWhenTheRoutineEnds) {
    ASSERT_TRUE(handle.Start(Counter("r", 2)));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:begin"}));
    EXPECT_TRUE(handle.IsProcessing());
    EXPECT_TRUE(handle.GetRunningHandle().IsRunning());
    // The first frame writes r:1; the second writes r:2 and r:end, and the handle is idle within
    // that same frame.
    engine.RunFrames(1);
    EXPECT_TRUE(handle.IsProcessing());
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "r:end");
    EXPECT_FALSE(handle.IsProcessing());
    EXPECT_FALSE(handle.Stop()); // nothing runs any more
    EXPECT_TRUE(handle.Start(Counter("again", 0)));
}

TEST_F(CoroutineObjectTest, ARoutineThatEndsInsideStartLeavesTheHandleIdle) {
    ASSERT_TRUE(handle.Start(Counter("quick", 0)));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"quick:begin", "quick:end"}));
    // The routine is over before Start returns, so Start must not mark the handle busy afterwards;
    // otherwise the next unforced start would be refused with nothing left to end it.
    EXPECT_FALSE(handle.IsProcessing());
    EXPECT_TRUE(handle.Start(Counter("next", 1))); // not refused as if the first still ran
    EXPECT_TRUE(handle.IsProcessing());
}

TEST_F(CoroutineObjectTest, StopEndsTheRoutineWhereItWaitsAndOnlyOnce) {
    EXPECT_FALSE(handle.Stop()); // idle: nothing to do
    ASSERT_TRUE(handle.Start(Counter("r", 3)));
    // A copy taken before Stop, because Stop clears the handle's own one and the ended routine
    // could no longer be queried through it.
    const engine::RoutineHandle running = handle.GetRunningHandle();
    EXPECT_TRUE(handle.Stop());
    EXPECT_FALSE(handle.IsProcessing());
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u); // the nested routine ended with its wrapper
    engine.RunFrames(4);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:begin"}));
    EXPECT_FALSE(handle.Stop());
}

TEST_F(CoroutineObjectTest, DeactivatingTheOwnerLeavesTheHandleBusyUntilStop) {
    ASSERT_TRUE(handle.Start(Counter("r", 3)));
    host->GetGameObject().SetActive(false);
    // Active again, so the refusal below can only come from the busy handle and not from an
    // inactive owner.
    host->GetGameObject().SetActive(true);
    engine.RunFrames(4);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:begin"})); // the engine ended it silently
    EXPECT_TRUE(handle.IsProcessing());
    EXPECT_FALSE(handle.Start(Counter("refused", 1)));
    EXPECT_TRUE(handle.Stop()); // only clears the handle
    EXPECT_FALSE(handle.IsProcessing());
    EXPECT_TRUE(handle.Start(Counter("after", 1)));
}

TEST_F(CoroutineObjectTest, AnErrorOfTheRoutineIsLoggedAndLeavesTheHandleBusyUntilStop) {
    // The throw comes after a frame, so Start has already returned true and the error surfaces in
    // the scheduler's step, not in the caller.
    ASSERT_TRUE(handle.Start([]() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("jammed");
    }));
    engine.RunFrames(1);
    ASSERT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogType::Exception)[0].find("jammed"), std::string::npos);
    // A routine that throws does not turn the handle idle as a normal end does; the owner has to
    // call Stop before an unforced start can succeed.
    EXPECT_TRUE(handle.IsProcessing());
    EXPECT_TRUE(handle.Stop());
}

TEST_F(CoroutineObjectTest, AnEmptyFactoryIsRefusedAndARunningRoutineGoesOn) {
    ASSERT_TRUE(handle.Start(Counter("r", 2)));
    // Force would normally end the running routine, but the empty factory is rejected before that,
    // so r still reaches its end line two frames later.
    EXPECT_FALSE(handle.Start(CoroutineObject<>::Factory(), true));
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    engine.RunFrames(2);
    EXPECT_EQ(journal.lines.back(), "r:end");
}

TEST_F(CoroutineObjectTest, EachFormPassesItsArgumentsToTheFactoryAtTheStart) {
    CoroutineObject<int> one{*host};
    CoroutineObject<int, std::string> two{*host};
    CoroutineObject<int, std::string, float> three{*host};
    CoroutineObject<int, std::string, float, bool> four{*host};
    // The text is taken by value so that the coroutine frame owns it. The captured pointer stays
    // in the lambda object, which must outlive any routine still reading it.
    const auto record = [this](std::string text) -> Routine {
        journal.Add(text);
        co_await engine::NextFrame();
    };
    EXPECT_TRUE(one.Start([&](int a) { return record(std::to_string(a)); }, 1));
    EXPECT_TRUE(two.Start([&](int a, std::string b) { return record(std::to_string(a) + b); }, 2, "x"));
    EXPECT_TRUE(three.Start(
        [&](int a, std::string b, float c) { return record(std::to_string(a) + b + std::to_string(c > 0.5f)); }, 3, "y",
        0.75f));
    // Four arguments go to the factory and the fifth is the force flag. 0.25 is not above 0.5,
    // which gives 0, and true gives T, so the line reads 4z0T.
    EXPECT_TRUE(
        four.Start([&](int a, std::string b, float c,
                       bool d) { return record(std::to_string(a) + b + std::to_string(c > 0.5f) + (d ? "T" : "F")); },
                   4, "z", 0.25f, true, false));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"1", "2x", "3y1", "4z0T"}));
    // The final false is the fourth factory argument, not the force flag, which is left at its
    // default; the start is refused because the first routine still waits.
    EXPECT_FALSE(four.Start([&](int, std::string, float, bool) { return record("refused"); }, 5, "w", 0.0f, false));
    EXPECT_TRUE(one.IsProcessing() && two.IsProcessing() && three.IsProcessing() && four.IsProcessing());
    engine.RunFrames(1);
    EXPECT_FALSE(one.IsProcessing() || two.IsProcessing() || three.IsProcessing() || four.IsProcessing());
}

TEST_F(CoroutineObjectTest, DestroyingTheHandleEndsItsRoutine) {
    auto owned = std::make_unique<CoroutineObject<>>(*host);
    ASSERT_TRUE(owned->Start(Counter("r", 3)));
    owned.reset(); // the routine's last step would write to the freed handle
    // Four frames are more than the three r needs, so a surviving routine would have shown up in
    // the journal.
    engine.RunFrames(4);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:begin"}));
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

TEST_F(CoroutineObjectTest, DestroyingTheOwnerEndsTheRoutineAndLaterStartsAreRefused) {
    Host* owner = GameObject::Create("Owner")->AddComponent<Host>();
    CoroutineObject<> h{*owner};
    ASSERT_TRUE(h.Start(Counter("r", 3)));
    engine::Object::Destroy(&owner->GetGameObject()); // at the end of the frame: one more step runs
    engine.RunFrames(4);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:begin", "r:1"}));
    // The handle outlives its owner here and must report null instead of a dangling pointer. Force
    // cannot help without an owner, yet Stop still returns true because the handle was never told
    // that its routine ended.
    EXPECT_EQ(h.GetOwner(), nullptr);
    EXPECT_FALSE(h.Start(Counter("late", 1), true));
    EXPECT_TRUE(h.Stop());
}

} // namespace
