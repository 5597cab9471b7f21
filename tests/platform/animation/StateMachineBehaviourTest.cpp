// State machine behaviours: which callbacks run, in what order, and on whose instances.

#include "AnimationTestSupport.h"

#include "platform/animation/StateMachineBehaviour.h"

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;
constexpr float kStep = 0.125f;

std::vector<std::string>* gJournal = nullptr;

std::string NameOf(const AnimatorStateInfo& info) {
    for (const char* n : {"A", "B"})
        if (info.IsName(n)) return n;
    return "?";
}

/// Writes "<Callback> <state>" for each callback it hears.
class JournalBehaviour : public StateMachineBehaviour {
public:
    int updates = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Add("Enter " + NameOf(s)); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        ++updates;
        Add("Update " + NameOf(s));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Add("Exit " + NameOf(s)); }
    void OnStateMachineEnter(Animator&, const AnimatorStateInfo& s, int) override { Add("MachineEnter " + NameOf(s)); }
    void OnStateMachineExit(Animator&, const AnimatorStateInfo& s, int) override { Add("MachineExit " + NameOf(s)); }

private:
    static void Add(const std::string& line) {
        if (gJournal) gJournal->push_back(line);
    }
};

/// Listens on the whole state machine, prefixing its lines so they can be told apart.
class MachineBehaviour : public JournalBehaviour {};

class StateMachineBehaviourTest : public AnimationTest {
protected:
    StateMachineBehaviourTest() {
        TypeRegistry::Register<JournalBehaviour, StateMachineBehaviour>("JournalBehaviour", "test.JournalBehaviour");
        TypeRegistry::Register<MachineBehaviour, StateMachineBehaviour>("MachineBehaviour", "test.MachineBehaviour");
        gJournal = &journal;
    }
    ~StateMachineBehaviourTest() override { gJournal = nullptr; }

    std::shared_ptr<const AnimatorController> Controller(float duration, bool machineBehaviour = false) {
        return BuildController([&](AnimatorController& c) {
            c.parameters = {Param("Go", PT::Trigger), Param("Leave", PT::Trigger)};
            AnimatorState a = State("A", HoldClip("A", 1.0f, "", {}));
            AnimatorState b = State("B", HoldClip("B", 1.0f, "", {}));
            if (!machineBehaviour) {
                a.behaviours = {"JournalBehaviour"};
                b.behaviours = {"test.JournalBehaviour"}; // qualified names work too
            } else {
                c.layers[0].behaviours = {"MachineBehaviour"};
            }
            c.layers[0].states = {a, b};
            c.layers[0].transitions = {Transition("A", "B", {Cond(CM::If, "Go")}, duration),
                                       Transition("B", std::string(kExitStateName), {Cond(CM::If, "Leave")})};
        });
    }

    std::vector<std::string> journal;
};

TEST_F(StateMachineBehaviourTest, ACrossFadeEntersAtItsStartAndExitsAtItsEnd) {
    Animator* a = MakeAnimator(Controller(0.25f));
    Frame(kStep);
    Frame(kStep);
    a->SetTrigger("Go");
    Frame(kStep); // the transition starts: B enters
    Frame(kStep); // both update
    Frame(kStep); // 0.25 s: the transition ends, A exits
    Frame(kStep);
    const std::vector<std::string> expected = {
        "Enter A",              // first frame
        "Update A",             // second frame
        "Enter B",  "Update A", // the transition fires, then the frame's updates run (B was just entered)
        "Update A", "Update B", // fading
        "Exit A",   "Update B", // the fade ends
        "Update B",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(StateMachineBehaviourTest, AnInstantSwitchExitsTheOldStateBeforeEnteringTheNew) {
    Animator* a = MakeAnimator(Controller(0.0f));
    Frame(kStep);
    a->SetTrigger("Go");
    Frame(kStep);
    Frame(kStep);
    const std::vector<std::string> expected = {"Enter A", "Exit A", "Enter B", "Update B"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    a->Play("A");
    Frame(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"Exit B", "Enter A"})) << "Play switches instantly";
}

TEST_F(StateMachineBehaviourTest, StateMachineBehavioursHearEveryStateAndTheMachineItself) {
    Animator* a = MakeAnimator(Controller(0.0f, /*machineBehaviour=*/true));
    Frame(kStep);
    a->SetTrigger("Go");
    Frame(kStep);
    a->SetTrigger("Leave");
    Frame(kStep);
    const std::vector<std::string> expected = {
        "MachineEnter A", "Enter A",                                    // first frame
        "Exit A",         "Enter B",                                    // instant transition
        "Exit B",         "MachineExit B", "MachineEnter A", "Enter A", // through Exit, back to the default state
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(StateMachineBehaviourTest, EachAnimatorHasItsOwnInstances) {
    auto controller = Controller(0.0f);
    Animator* first = MakeAnimator(controller);
    Animator* second = MakeAnimator(controller);
    Frame(kStep);
    Frame(kStep);
    Frame(kStep);
    auto* b1 = first->GetBehaviour<JournalBehaviour>();
    auto* b2 = second->GetBehaviour<JournalBehaviour>();
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b1, b2);
    EXPECT_EQ(first->GetBehaviours().size(), 2u) << "one per state that names it";
    EXPECT_EQ(b1->updates, 2);
    second->speed = 0.0f;
    second->Rebind();
    EXPECT_EQ(second->GetBehaviour<JournalBehaviour>()->updates, 0) << "Rebind makes new instances";
    EXPECT_EQ(first->GetBehaviour<JournalBehaviour>(), b1);
}

TEST_F(StateMachineBehaviourTest, AnUnknownTypeNameIsAnErrorNamingIt) {
    auto controller = BuildController([&](AnimatorController& c) {
        AnimatorState s = State("A", HoldClip("A", 1.0f, "", {}));
        s.behaviours = {"NoSuchBehaviour", "Animator"}; // the second is registered, but no behaviour
        c.layers[0].states = {s};
    });
    Animator* a = MakeAnimator(controller);
    Frame(kStep);
    EXPECT_TRUE(a->GetBehaviours().empty());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("state 'A': behaviours: no StateMachineBehaviour type 'NoSuchBehaviour'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("'Animator'"), std::string::npos) << errors[1];
}

} // namespace
} // namespace engine::test
