// The behaviour state machine: start, per-frame steps, transitions tested after the frame's updates, chains of
// transitions in one frame, mutes, and the rest at death.

#include "tests/ai/AITestSupport.h"

#include "ai/Conditions/Conditions.h"
#include "ai/Core/NavMeshAIController.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::NavMeshAIController;
using Lines = std::vector<std::string>;

// The tests build a controller with three journal behaviours, give them transitions, activate the
// object and compare the exact order of enable, update and disable lines after a known number of
// frames. A frame updates the active behaviour and then goes through that behaviour's own
// transition list, where each complete entry switches at once. Transitions and the start name are
// set before activation, because waking checks the names. The pointers to the behaviours are
// borrowed: the controller owns them.
class StateMachineTest : public AITest {
protected:
    NavMeshAIController* controller = MakeInactive<NavMeshAIController>();
    JournalBehaviour* a = AddJournal(*controller, "A");
    JournalBehaviour* b = AddJournal(*controller, "B");
    JournalBehaviour* c = AddJournal(*controller, "C");

    void Activate(const std::string& start = "A") {
        // The name has to be set before the object wakes, since an unknown start name is reported
        // during activation.
        controller->SetStartBehaviour(start);
        controller->GetGameObject().SetActive(true);
    }
};

TEST_F(StateMachineTest, StartsItsStartBehaviourAndUpdatesItEachFrame) {
    Activate();
    EXPECT_EQ(a->initialized, 1);
    // Initialisation reaches behaviours that never become active, not just the start behaviour.
    EXPECT_EQ(b->initialized, 1);
    engine.RunFrames(2);
    EXPECT_EQ(journal.lines, (Lines{"A:enable", "A:update", "A:update"}));
    EXPECT_EQ(controller->GetActiveBehaviour(), "A");
    // The fixture adds three behaviours; "Idle" is in the controller before them.
    EXPECT_EQ(controller->GetBehaviourNames(), (Lines{"Idle", "A", "B", "C"}));
}

TEST_F(StateMachineTest, UnknownStartOrTargetLeavesTheStateAsItWas) {
    b->AddTransition(To("Elsewhere"));
    Activate("Nobody");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "startBehaviour 'Nobody' names no behaviour"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "behaviour 'B' names no behaviour ('Elsewhere')"));
    engine.RunFrames(1);
    // With an unknown start name nothing is enabled, and the active name is the empty string until
    // a switch succeeds.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(controller->GetActiveBehaviour(), "");
    controller->SwitchBehaviour("B");
    // An unknown name is refused before the active behaviour is touched, so the journal shows no
    // "B:disable".
    controller->SwitchBehaviour("Nobody");
    engine.RunFrames(1); // B's transition names nobody: B stays
    EXPECT_EQ(controller->GetActiveBehaviour(), "B");
    EXPECT_EQ(journal.lines, (Lines{"B:enable", "B:update"}));
}

TEST_F(StateMachineTest, EveryCompleteTransitionOfAFrameSwitchesInTurnAndTheLastOneDecides) {
    a->AddTransition(To("B", std::make_unique<FlagCondition>(true)));
    a->AddTransition(To("C"));
    int bEnabled = 0, bDisabled = 0;
    // The events are counted apart from the journal, which is written by the overridden methods,
    // so both ways of hearing about a switch are checked even for a behaviour that is left in the
    // same frame.
    b->onEnableEvent.AddListener([&] { ++bEnabled; });
    b->onDisableEvent.AddListener([&] { ++bDisabled; });
    Activate();
    engine.RunFrames(2);
    // Within the first frame A, B and C are each entered; B is entered and left, none is skipped.
    EXPECT_EQ(journal.lines,
              (Lines{"A:enable", "A:update", "A:disable", "B:enable", "B:disable", "C:enable", "C:update"}));
    EXPECT_EQ(bEnabled, 1);
    EXPECT_EQ(bDisabled, 1);
    EXPECT_EQ(controller->GetActiveBehaviour(), "C");
}

TEST_F(StateMachineTest, ATransitionTestedAfterASwitchSeesTheConditionsThatSwitchDisabled) {
    // A's delay has not run out when A's test begins, but the switch to B disables A and with it the delay, whose
    // start then reads 0: the game time since 0 exceeds it, so the second transition fires too.
    auto delay = std::make_unique<VeloranFPSRuntime::AIModules::Conditions::DelayCondition>();
    // A frame lasts about 0.017 s, so the time since 0 is already more than 0.01 s at the end of
    // the first one.
    delay->SetDelay(0.01f);
    // This transition has to come first. In the other order the delay would be tested while A
    // still runs, would fail, and B would be the final behaviour.
    a->AddTransition(To("B"));
    a->AddTransition(To("C", std::move(delay)));
    Activate();
    engine.RunFrames(1);
    EXPECT_EQ(controller->GetActiveBehaviour(), "C");
    EXPECT_EQ(journal.lines, (Lines{"A:enable", "A:update", "A:disable", "B:enable", "B:disable", "C:enable"}));
}

// The list being walked belongs to the behaviour that was active when the test began. Switches
// made on the way do not swap in the new behaviour's list, which keeps a ring of unconditional
// transitions from running endlessly within one frame.
TEST_F(StateMachineTest, OnlyTheBehaviourActiveAtTheTestHasItsTransitionsTested) {
    a->AddTransition(To("B"));
    b->AddTransition(To("C")); // B's transitions wait for the next frame
    Activate();
    engine.RunFrames(1);
    EXPECT_EQ(controller->GetActiveBehaviour(), "B");
    engine.RunFrames(1);
    EXPECT_EQ(controller->GetActiveBehaviour(), "C");
    EXPECT_EQ(journal.lines,
              (Lines{"A:enable", "A:update", "A:disable", "B:enable", "B:update", "B:disable", "C:enable"}));
}

TEST_F(StateMachineTest, SwitchingToTheActiveBehaviourRestartsIt) {
    Activate();
    engine.RunFrames(1);
    int enabled = 0, disabled = 0;
    // The listeners are added after the first start, so they count the restart alone.
    a->onEnableEvent.AddListener([&] { ++enabled; });
    a->onDisableEvent.AddListener([&] { ++disabled; });
    // The switch takes effect inside the call: no frame runs before the journal is compared, hence
    // no second update.
    controller->SwitchBehaviour("A");
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(journal.lines, (Lines{"A:enable", "A:update", "A:disable", "A:enable"}));
}

TEST_F(StateMachineTest, MutesAndConditionOrder) {
    struct Case {
        const char* what;
        bool transitionMuted;
        bool firstHolds, firstMuted;
        bool secondHolds;
        bool complete;
        int secondAsked;
    };
    // The last column tells skipping from stopping. In the third row the first condition fails and
    // the second is asked 0 times; in the fourth the same failing condition is muted, so it is
    // passed over and the second is asked once.
    const Case cases[] = {
        {"all hold", false, true, false, true, true, 1},
        {"a muted transition never completes", true, true, false, true, false, 0},
        {"the first failing condition ends the test", false, false, false, true, false, 0},
        {"a muted condition is skipped", false, false, true, true, true, 1},
        {"a later failing condition", false, true, false, false, false, 1},
    };
    for (const Case& k : cases) {
        // A new transition for each row starts the asked counters at 0 again.
        Transition t =
            To("B", std::make_unique<FlagCondition>(k.firstHolds), std::make_unique<FlagCondition>(k.secondHolds));
        t.SetMute(k.transitionMuted);
        t.GetCondition(0)->Mute(k.firstMuted);
        EXPECT_EQ(t.IsComplete(), k.complete) << k.what;
        EXPECT_EQ(static_cast<FlagCondition*>(t.GetCondition(1))->asked, k.secondAsked) << k.what;
    }
    EXPECT_TRUE(Transition("B").IsComplete()) << "no conditions";
}

TEST_F(StateMachineTest, ATransitionWithNoConditionsFiresAtTheFirstTestAfterItsBehaviourStarts) {
    a->AddTransition(To("B"));
    Activate();
    // The first test also happens in a frame that has no fixed step.
    engine.StepWithoutFixedStep();
    EXPECT_EQ(controller->GetActiveBehaviour(), "B");
}

TEST_F(StateMachineTest, SleepStopsTheBehaviourAndRemovesTheObjectUnlessWokenInTime) {
    Activate();
    engine.RunFrames(1);
    engine::Handle<engine::GameObject> object(&controller->GetGameObject());
    controller->Sleep(true);
    // Repeating the call changes nothing: the journal holds one "A:disable".
    controller->Sleep(true);
    engine.RunFrames(10);
    EXPECT_EQ(journal.lines, (Lines{"A:enable", "A:update", "A:disable"}));
    // The choice is remembered but not started; waking then enables B instead of A.
    controller->SwitchBehaviour("B"); // say, from a routine that outlived its behaviour
    EXPECT_EQ(journal.With("B:").size(), 0u) << "nothing starts at rest";
    controller->Sleep(false);
    // The second wake must not enable B again, as the count of one "B:enable" checks.
    controller->Sleep(false);
    engine.RunFrames(3 * 60);
    ASSERT_TRUE(object.Get()) << "a controller woken before its removal stays";
    EXPECT_EQ(journal.With("B:enable").size(), 1u) << "the behaviour chosen at rest starts on waking";
    EXPECT_EQ(journal.With("A:").size(), 3u);

    controller->Sleep(true);
    // This stops five frames before the removal is due, and the next ten end five frames after it,
    // so the test does not hang on the exact frame.
    engine.RunFrames(static_cast<int>(AIController::kRemovalDelay * 60) - 5);
    EXPECT_TRUE(object.Get());
    engine.RunFrames(10);
    EXPECT_FALSE(object.Get());
}

} // namespace
} // namespace ai_test
