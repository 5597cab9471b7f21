// Wait objects: the poll's steps in order, pausing, terminating and resetting, and how the engine's routines wait
// on them.

#include "foundation/Coroutines/VeloranYieldInstruction.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using engine::test::Journal;
using VeloranFPSRuntime::CoreModules::Coroutines::VeloranYieldInstruction;

/// Answers each Update with the next scripted result (true once the script is used up) and writes every hook and
/// callback into the journal.
class ScriptedWait : public VeloranYieldInstruction {
public:
    // Registers one subscriber per callback. The hooks below log the same event without the
    // exclamation mark, so the journal shows that a hook runs before its subscribers. Resuming has
    // a hook but no subscriber here. The lambdas capture this, so the object has to stay where it
    // was constructed; a copy's subscribers would still write through the first object.
    ScriptedWait(Journal& journal, std::deque<bool> answers) : journal_(journal), answers_(std::move(answers)) {
        OnStartedCallback.Add([this](VeloranYieldInstruction& w) { Note(w, "Started!"); });
        OnPausedCallback.Add([this](VeloranYieldInstruction& w) { Note(w, "Paused!"); });
        OnTerminatedCallback.Add([this](VeloranYieldInstruction& w) { Note(w, "Terminated!"); });
        OnDoneCallback.Add([this](VeloranYieldInstruction& w) { Note(w, "Done!"); });
    }

protected:
    void OnStarted() override { journal_.Add("OnStarted"); }
    void OnPaused() override { journal_.Add("OnPaused"); }
    void OnResumed() override { journal_.Add("OnResumed"); }
    void OnTerminated() override { journal_.Add("OnTerminated"); }
    void OnDone() override { journal_.Add("OnDone"); }
    // Uses up one answer per call. With the script {true, false}, the first call waits, the second
    // is over, and a third would wait again because an empty script counts as true. A script of {}
    // therefore gives a wait that Update itself does not end.
    bool Update() override {
        // Emptiness is tested first because front() on an empty deque is undefined. The answer is
        // read before it is popped.
        const bool keepWaiting = answers_.empty() || answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        journal_.Add(keepWaiting ? "Update:wait" : "Update:over");
        return keepWaiting;
    }

private:
    // Compares addresses, so a callback that passes another wait object shows up in the journal as
    // a mismatch instead of going unnoticed.
    void Note(VeloranYieldInstruction& w, const char* what) { journal_.Add(&w == this ? what : "wrong object"); }
    Journal& journal_;
    std::deque<bool> answers_;
};

// Runs small scripts of operations against a fresh wait and compares the whole journal, so a
// missing, extra or misplaced hook fails the case as surely as a wrong result does.
TEST(VeloranYieldInstructionTest, EachOperationFollowsThePollsSteps) {
    struct Case {
        const char* name;
        std::deque<bool> answers;
        std::vector<std::string> operations; // "poll", "pause", "resume", "terminate", "reset"
        std::vector<std::string> journal;    // hooks, callbacks and "poll=<result>"
        // Executing is still expected true after a wait is done or terminated. Stopped is the flag
        // the following poll consumes: that poll answers 0 without calling Update and clears it.
        bool executing, paused, stopped;     // at the end
    };
    // Two cases worth tracing: after done, the second poll answers 0 and clears stopped, and the
    // third calls Update again but not OnStarted, since executing is still set. After reset, the
    // next poll answers 0 because reset has terminated the wait, and the later pause logs OnPaused
    // without "Paused!" because the subscribers are gone.
    const std::vector<Case> cases = {
        {"done at the first poll",
         {false},
         {"poll"},
         {"OnStarted", "Started!", "Update:over", "OnDone", "Done!", "poll=0"},
         true,
         false,
         true},
        {"waits, then done",
         {true, false},
         {"poll", "poll"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "Update:over", "OnDone", "Done!", "poll=0"},
         true,
         false,
         true},
        {"the poll after done clears the flags",
         {false},
         {"poll", "poll"},
         {"OnStarted", "Started!", "Update:over", "OnDone", "Done!", "poll=0", "poll=0"},
         true,
         false,
         false},
        {"started once in a life",
         {false, false},
         {"poll", "poll", "poll"},
         {"OnStarted", "Started!", "Update:over", "OnDone", "Done!", "poll=0", "poll=0", "Update:over", "OnDone",
          "Done!", "poll=0"},
         true,
         false,
         true},
        {"pause before the first poll does nothing", {}, {"pause"}, {}, false, false, false},
        {"resume always runs its hook", {}, {"resume"}, {"OnResumed"}, false, false, false},
        {"paused polls keep waiting without Update",
         {true, false},
         {"poll", "pause", "poll", "poll"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnPaused", "Paused!", "poll=1", "poll=1"},
         true,
         true,
         false},
        {"a second pause is ignored",
         {},
         {"poll", "pause", "pause"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnPaused", "Paused!"},
         true,
         true,
         false},
        {"resume asks Update again",
         {true, false},
         {"poll", "pause", "poll", "resume", "poll"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnPaused", "Paused!", "poll=1", "OnResumed", "Update:over",
          "OnDone", "Done!", "poll=0"},
         true,
         false,
         true},
        {"terminate before the first poll does nothing",
         {},
         {"terminate", "poll"},
         {"OnStarted", "Started!", "Update:wait", "poll=1"},
         true,
         false,
         false},
        {"terminate ends the wait at the next poll",
         {},
         {"poll", "terminate", "poll"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnTerminated", "Terminated!", "poll=0"},
         true,
         false,
         false},
        {"terminate of a paused wait",
         {},
         {"poll", "pause", "terminate"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnPaused", "Paused!", "OnTerminated", "Terminated!"},
         true,
         false,
         true},
        {"reset terminates and drops the subscribers",
         {},
         {"poll", "reset", "poll", "pause"},
         {"OnStarted", "Started!", "Update:wait", "poll=1", "OnTerminated", "Terminated!", "poll=0", "OnPaused"},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        // The journal is declared before the wait because the wait holds a reference to it, and
        // locals are destroyed in reverse order.
        Journal journal;
        ScriptedWait wait(journal, c.answers);
        for (const std::string& op : c.operations) {
            // MoveNext runs while the argument is being built, before Add is entered, so the hooks
            // of a poll are written ahead of its "poll=" line.
            if (op == "poll")
                journal.Add(std::string("poll=") + (wait.MoveNext() ? "1" : "0"));
            else if (op == "pause")
                wait.Pause();
            else if (op == "resume")
                wait.Resume();
            else if (op == "terminate")
                wait.Terminate();
            else if (op == "reset")
                wait.Reset();
        }
        EXPECT_EQ(journal.lines, c.journal) << c.name;
        EXPECT_EQ(wait.IsExecuting(), c.executing) << c.name;
        EXPECT_EQ(wait.IsPaused(), c.paused) << c.name;
        EXPECT_EQ(wait.IsStopped(), c.stopped) << c.name;
    }
}

// Stop and ResetEnumerator are the quiet counterparts of Terminate and Reset: they change flags
// without running hooks or subscribers.
TEST(VeloranYieldInstructionTest, StopAndTheEnumeratorResetOnlyTouchTheirFlags) {
    Journal journal;
    ScriptedWait wait(journal, {});
    EXPECT_FALSE(wait.Stop()); // not executing
    wait.MoveNext();
    wait.Pause();
    // Drops the lines of the start and the pause, so the emptiness check below speaks for Stop
    // alone.
    journal.lines.clear();
    EXPECT_TRUE(wait.Stop());
    EXPECT_FALSE(wait.IsPaused());
    EXPECT_TRUE(wait.IsStopped());
    EXPECT_TRUE(journal.lines.empty()); // Stop raises nothing; Terminate is what announces it
    // Clears stopped but leaves executing set, so the wait does not count as new afterwards.
    wait.ResetEnumerator();
    EXPECT_FALSE(wait.IsStopped());
    EXPECT_TRUE(wait.IsExecuting());
    wait.SetCurrent(&wait);
    EXPECT_EQ(wait.Current(), &wait);
    EXPECT_EQ(wait.GetCurrent(), &wait);
}

TEST(VeloranYieldInstructionTest, SubscribersAddedAndRemovedThroughTheInterface) {
    Journal journal;
    // With the single answer false, one poll passes through both start and done, which is enough
    // to exercise both subscriber lists.
    ScriptedWait wait(journal, {false});
    VeloranFPSRuntime::CoreModules::Coroutines::IVeloranYieldInstruction& face = wait;
    int started = 0;
    int done = 0;
    const auto startedId = face.AddOnStartedCallback([&](VeloranYieldInstruction&) { ++started; });
    const auto doneId = face.AddOnDoneCallback([&](VeloranYieldInstruction&) { ++done; });
    EXPECT_TRUE(face.RemoveOnStartedCallback(startedId));
    // The same id a second time answers false, because the first call has already taken the
    // subscriber out.
    EXPECT_FALSE(face.RemoveOnStartedCallback(startedId));
    EXPECT_FALSE(face.RemoveOnPausedCallback(doneId)); // an id of another callback
    wait.MoveNext();
    EXPECT_EQ(started, 0);
    // The done subscriber still runs, so the failed removal from the paused list above did not
    // touch it.
    EXPECT_EQ(done, 1);
}

class WaitInRoutineTest : public engine::test::EngineTest {
protected:
    // An empty behaviour: StartRoutine needs a component on a game object to run on.
    struct Host : engine::Behaviour {};
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();

    // The routine keeps the reference, not a copy of the wait, so the wait has to outlive the
    // routine. Both tests below let the routine finish before their local wait goes out of scope.
    engine::Routine Waiting(VeloranYieldInstruction& wait) {
        journal.Add("before");
        co_await engine::WaitFor(wait);
        journal.Add("after");
    }
};

TEST_F(WaitInRoutineTest, AWaitOverAtTheFirstPollLetsTheRoutineGoOnInsideItsStart) {
    ScriptedWait wait(journal, {false});
    // No frame is run after this call, so the "after" in the journal proves that the first poll
    // happens inside StartRoutine and that a finished wait does not suspend the routine.
    host->StartRoutine(Waiting(wait));
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"before", "OnStarted", "Started!", "Update:over", "OnDone", "Done!", "after"}));
}

TEST_F(WaitInRoutineTest, TheRoutineWaitsOnePollPerFrameUntilUpdateOrTerminateEndsIt) {
    // Three answers mean three polls: one inside StartRoutine, one in the first frame and one in
    // the second, which is over and lets "after" follow in that same frame.
    ScriptedWait byUpdate(journal, {true, true, false});
    host->StartRoutine(Waiting(byUpdate));
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "Update:wait");
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "after");

    journal.lines.clear();
    ScriptedWait byTerminate(journal, {});
    const engine::RoutineHandle routine = host->StartRoutine(Waiting(byTerminate));
    // Four polls have waited by now, one at the start and one in each of the three frames.
    engine.RunFrames(3);
    byTerminate.Terminate();
    // Terminate only marks the wait. The routine notices at its poll in the next frame.
    EXPECT_TRUE(routine.IsRunning());
    engine.RunFrames(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(journal.lines.back(), "after");
    // Still 4: the poll that ended the routine did not call Update.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Update:wait"), 4);
}

} // namespace
