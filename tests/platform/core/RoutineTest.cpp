/*
 * Runs coroutines on a behaviour and checks at which frame each kind of wait lets them go on and
 * what ends them early. A routine's body runs inside the start call up to its first unfinished
 * wait. After that the scheduler resumes it as the engine steps frames at 60 per second, so 0.25 s
 * becomes 15 frames. Routines write lines to a shared journal, whose content and order show how
 * far they got. Stopping a routine, deactivating or destroying its owner, and an exception end it
 * early, while disabling the behaviour does not.
 */
#include "EngineFixture.h"

#include "platform/core/Scene.h"

namespace engine::test {

namespace {
struct Host : Behaviour {};

// Writes one line before each wait and one at the end, so a count of 2 gives "r:0", "r:1" and
// "r:end" with two waits between them. The name and the wait function are taken by value because
// the coroutine still uses them after the caller's temporaries are gone. The journal is a
// reference and has to outlive the routine. A function is passed instead of a wait so that every
// pass builds a fresh one.
Routine Steps(Journal& j, std::string name, std::function<detail::WaitAwaiter()> wait, int count = 2) {
    for (int i = 0; i < count; ++i) {
        j.Add(name + ":" + std::to_string(i));
        co_await wait();
    }
    j.Add(name + ":end");
}
} // namespace

class RoutineTest : public EngineTest {
protected:
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    Scheduler& scheduler = engine.GetScheduler();
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndNextFrameResumesOncePerFrame) {
    RoutineHandle h = host->StartRoutine(Steps(journal, "r", [] { return NextFrame(); }));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:0"}));
    EXPECT_TRUE(h.IsRunning());
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "r:1");
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "r:end");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// The routine starts in the middle of a frame, and its one-frame wait must not be satisfied by the
// rest of that frame.
TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsAFullFrame) {
    struct Starter : Behaviour {
        Journal* j = nullptr;
        bool started = false;
        void Update() override {
            // Update runs again in the second frame, and without this flag it would start another
            // routine and add a second "u:0".
            if (started) return;
            started = true;
            StartRoutine(Steps(
                *j, "u", [] { return NextFrame(); }, 1));
        }
    };
    GameObject::Create("S")->AddComponent<Starter>()->j = &journal;
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"u:0"}));
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "u:end");
}

struct WaitCase {
    const char* name;
    std::function<detail::WaitAwaiter()> wait;
    int framesUntilResume; // at 60 frames per second
};

TEST_F(RoutineTest, EachTimedWaitResumesAtItsFrame) {
    const std::vector<WaitCase> cases = {
        {"seconds", [] { return WaitForSeconds(0.25f); }, 15},
        {"realtime", [] { return WaitForSecondsRealtime(0.25f); }, 15},
        {"nextframe", [] { return NextFrame(); }, 1},
        {"endofframe", [] { return WaitForEndOfFrame(); }, 1},
    };
    for (const WaitCase& c : cases) {
        journal.lines.clear();
        host->StartRoutine(Steps(journal, c.name, c.wait, 1));
        int frames = 0;
        // The journal is not empty here because the first line was written inside the start. The
        // limit of 100 frames ends the loop if a wait never resumes.
        while (journal.lines.back() != std::string(c.name) + ":end" && frames < 100) {
            engine.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResume) << c.name;
    }
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterTheNextFixedStepOnly) {
    RoutineHandle h = host->StartRoutine(Steps(
        journal, "f", [] { return WaitForFixedUpdate(); }, 2));
    engine.StepWithoutFixedStep();
    EXPECT_EQ(journal.lines.back(), "f:0");
    engine.StepWithFixedSteps(2); // resumed after the first step, waits again, resumed after the second
    EXPECT_EQ(journal.lines.back(), "f:end");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsStopWithTheTimeScaleAndRealtimeWaitsDoNot) {
    RoutineHandle scaled = host->StartRoutine(Steps(
        journal, "s", [] { return WaitForSeconds(0.1f); }, 1));
    RoutineHandle real = host->StartRoutine(Steps(
        journal, "r", [] { return WaitForSecondsRealtime(0.1f); }, 1));
    // With scaled time at a halt, 30 frames are still 0.5 s of real time, far more than the 0.1 s
    // waited for. The scaled wait has made no progress and needs its full 6 frames once the scale
    // is back at 1.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_TRUE(scaled.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    Time::SetTimeScale(1.0f);
    engine.RunFrames(7);
    EXPECT_FALSE(scaled.IsRunning());
}

TEST_F(RoutineTest, UntilAndWhileAreCheckedOncePerFrameFromTheNextFrame) {
    int polls = 0;
    bool open = false;
    // The lambda captures nothing and receives its state as parameters. The closure is a temporary
    // that is gone when the routine resumes, and captures would go with it, whereas parameters are
    // kept in the coroutine's own frame.
    RoutineHandle until = host->StartRoutine([](int& polls, bool& open) -> Routine {
        co_await WaitUntil([&] {
            ++polls;
            return open;
        });
    }(polls, open));
    RoutineHandle whileOpen =
        host->StartRoutine([](bool& open) -> Routine { co_await WaitWhile([&] { return !open; }); }(open));
    // The condition is not looked at during the start. Three frames then give three polls, and
    // both routines end in the first frame that finds the flag set.
    EXPECT_EQ(polls, 0);
    engine.RunFrames(3);
    EXPECT_EQ(polls, 3);
    open = true;
    engine.RunFrames(1);
    EXPECT_FALSE(until.IsRunning());
    EXPECT_FALSE(whileOpen.IsRunning());
}

TEST_F(RoutineTest, CustomWaitIsPolledAtOnceThenOncePerFrame) {
    struct Countdown : CustomWait {
        int left;
        int polls = 0;
        explicit Countdown(int n) : left(n) {}
        bool MoveNext() override {
            ++polls;
            // Reads the counter before lowering it, so a start value of 2 answers true, true,
            // false and takes three polls: one in the start and one in each of two frames. A start
            // value of 0 answers false at once.
            return left-- > 0;
        }
    };
    Countdown zero(0), two(2);
    RoutineHandle a = host->StartRoutine([](Countdown& w) -> Routine { co_await WaitFor(w); }(zero));
    EXPECT_FALSE(a.IsRunning()); // done at the first poll, inside the start
    EXPECT_EQ(zero.polls, 1);
    RoutineHandle b = host->StartRoutine([](Countdown& w) -> Routine { co_await WaitFor(w); }(two));
    EXPECT_EQ(two.polls, 1);
    engine.RunFrames(1);
    EXPECT_EQ(two.polls, 2);
    EXPECT_TRUE(b.IsRunning());
    engine.RunFrames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(two.polls, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOnAndStopsWithIt) {
    auto inner = [](Journal& j) -> Routine {
        j.Add("inner:start");
        co_await NextFrame();
        j.Add("inner:end");
    };
    // Captures inner by reference, which is sound only because both lambdas are named locals that
    // outlive the routines made from them.
    auto outer = [&inner](Journal& j) -> Routine {
        j.Add("outer:start");
        co_await inner(j);
        j.Add("outer:end");
    };
    RoutineHandle h = host->StartRoutine(outer(journal));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"outer:start", "inner:start"}));
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"outer:start", "inner:start", "inner:end", "outer:end"}));
    EXPECT_FALSE(h.IsRunning());

    journal.lines.clear();
    h = host->StartRoutine(outer(journal));
    // The nested routine is counted on its own beside the outer one. Stopping the outer handle
    // ends both, so the count falls from 2 to 0 and no further line is written.
    EXPECT_EQ(scheduler.RunningCount(), 2u);
    host->StopRoutine(h);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    engine.RunFrames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"outer:start", "inner:start"}));
}

TEST_F(RoutineTest, WaitingForAStartedRoutine) {
    RoutineHandle worker = host->StartRoutine(Steps(
        journal, "w", [] { return WaitForSeconds(0.1f); }, 1));
    RoutineHandle waiter = host->StartRoutine([](RoutineHandle w, Journal& j) -> Routine {
        co_await WaitForRoutine(w);
        j.Add("waiter:end");
    }(worker, journal));
    // Three frames are 0.05 s, half of the worker's wait. Five more bring the total to 0.133 s, by
    // which time the worker has ended and the waiter has gone on too.
    engine.RunFrames(3);
    EXPECT_TRUE(waiter.IsRunning());
    engine.RunFrames(5);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_EQ(journal.lines.back(), "waiter:end");
    // Waiting for a routine that already ended goes on at once.
    RoutineHandle late = host->StartRoutine([](RoutineHandle w, Journal& j) -> Routine {
        co_await WaitForRoutine(w);
        j.Add("late:end");
    }(worker, journal));
    EXPECT_FALSE(late.IsRunning());
}

TEST_F(RoutineTest, StopEndsARoutineWhereItWaitsAndStopAllEndsEveryOne) {
    RoutineHandle a = host->StartRoutine(Steps(
        journal, "a", [] { return NextFrame(); }, 5));
    RoutineHandle b = host->StartRoutine(Steps(
        journal, "b", [] { return NextFrame(); }, 5));
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    engine.RunFrames(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    // The handle is passed by reference because it is assigned only after StartRoutine returns.
    // The first wait puts the read of it into a later frame, when it refers to this very routine.
    // Stopping does not cut off running code: the line after it is still written, and the next
    // wait is where the routine ends.
    self = host->StartRoutine([](Host& h, RoutineHandle& me, Journal& j) -> Routine {
        co_await NextFrame();
        h.StopRoutine(me);
        j.Add("after stop");
        co_await NextFrame();
        j.Add("never");
    }(*host, self, journal));
    engine.RunFrames(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesSilently) {
    RoutineHandle a = host->StartRoutine(Steps(
        journal, "a", [] { return NextFrame(); }, 5));
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    // Activating the object again does not bring the routine back, so the journal keeps its single
    // line.
    host->GetGameObject().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:0"}));

    RoutineHandle b = host->StartRoutine(Steps(
        journal, "b", [] { return NextFrame(); }, 5));
    Object::Destroy(&host->GetGameObject());
    engine.RunFrames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    RoutineHandle a = host->StartRoutine(Steps(
        journal, "a", [] { return NextFrame(); }, 2));
    host->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(journal.lines.back(), "a:end");
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    host->GetGameObject().SetActive(false);
    RoutineHandle h = host->StartRoutine(Steps(journal, "a", [] { return NextFrame(); }));
    // A refused start gives an empty handle and runs none of the body, not even the part before
    // the first wait.
    EXPECT_TRUE(h.IsNone());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "inactive"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnded) {
    RoutineHandle h = host->StartRoutine([](Journal& j) -> Routine {
        co_await NextFrame();
        j.Add("before");
        throw std::runtime_error("broken step");
    }(journal));
    engine.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogType::Exception, "broken step"));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"before"}));
}

// The exception is thrown a frame after the start, when the inner routine is resumed by the
// scheduler and not by the outer one. It still has to end the outer routine, which would otherwise
// wait forever or go on as if the inner had succeeded.
TEST_F(RoutineTest, ThrowingNestedRoutineEndsTheRoutinesAwaitingIt) {
    RoutineHandle h = host->StartRoutine([](Journal& j) -> Routine {
        co_await [](Journal&) -> Routine {
            co_await NextFrame();
            throw std::runtime_error("inner failure");
        }(j);
        j.Add("outer went on");
    }(journal));
    engine.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// Delays run from 0 to 0.099 s and repeat for every hundred routines, so the order of starting
// differs from the order of falling due. One frame of about 0.017 s covers many due times, and the
// list is sorted only if the routines resumed within that frame are ordered as well. Ten frames,
// or 0.167 s, outlast the longest delay. Routines due at the same time write equal numbers, so
// their order among themselves is left open.
TEST_F(RoutineTest, TenThousandWaitingRoutinesResumeInDueOrder) {
    std::vector<int> order;
    for (int i = 0; i < 10000; ++i)
        host->StartRoutine([](std::vector<int>& out, int id) -> Routine {
            co_await WaitForSeconds(0.001f * static_cast<float>(id % 100));
            out.push_back(id % 100);
        }(order, i));
    engine.RunFrames(10);
    ASSERT_EQ(order.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

} // namespace engine::test
