// State machine behaviours: which callbacks run, in what order, and on whose instances.

#include "AnimationTestSupport.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Reflection.h"

#include <algorithm>

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;
// An eighth of a second is exact in binary, so the 0.25 s fade below ends on a whole frame and the
// journals come out the same on every run.
constexpr float kStep = 0.125f;

// Animators create the behaviour instances themselves, so a test cannot hand them its journal;
// they reach it through this pointer. The fixture sets it for the length of one test, and while it
// is null lines are dropped.
std::vector<std::string>* gJournal = nullptr;

// The state info is asked by name rather than read, so only the two names used here are
// recognised; anything else shows up in a journal as "?".
std::string NameOf(const AnimatorStateInfo& info) {
    for (const char* n : {"A", "B"})
        if (info.IsName(n)) return n;
    return "?";
}

/// Writes "<Callback> <state>" for each callback it hears.
class JournalBehaviour : public StateMachineBehaviour {
public:
    // Counted per instance, unlike the shared journal, so a test can tell one animator's behaviour
    // from another's.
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

/// A behaviour with designer settings, given by the controller file.
class TunedBehaviour : public StateMachineBehaviour {
public:
    // gain and label are registered with the type and can be set from a controller file; their
    // defaults here are what an entry without fields keeps.
    float gain = 1.0f;
    std::string label = "plain";
    // Not registered as a field: it counts from 0 in each new instance and so reveals whether an
    // instance was replaced.
    int entered = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++entered; }
};

// Registers the behaviour types and builds a two-state controller for the tests. Each test then
// steps frames and compares the journal, or the instances an animator holds, with what it expects.
class StateMachineBehaviourTest : public AnimationTest {
protected:
    // Controllers refer to behaviours by type name, so the types are registered before a test
    // makes its first animator. Each type gets a short and a qualified name, and the tests use
    // both.
    StateMachineBehaviourTest() {
        TypeRegistry::Register<JournalBehaviour, StateMachineBehaviour>("JournalBehaviour", "test.JournalBehaviour");
        TypeRegistry::Register<MachineBehaviour, StateMachineBehaviour>("MachineBehaviour", "test.MachineBehaviour");
        auto t = TypeRegistry::Register<TunedBehaviour, StateMachineBehaviour>("TunedBehaviour", "test.TunedBehaviour");
        // Makes the member reachable by its name, which is what the "fields" object of a
        // controller file uses.
        TESS_FIELD(t, gain);
        TESS_FIELD(t, label);
        gJournal = &journal;
    }
    // The journal is a member and is destroyed before the base fixture, so the pointer is cleared
    // first; a callback during the base's teardown then finds null instead of a dead vector.
    ~StateMachineBehaviourTest() override { gJournal = nullptr; }

    // The duration applies to A to B only; B leaves through Exit on its own trigger. The flag
    // moves the listening from the two states to the layer, so a journal holds lines from one kind
    // of behaviour, never both.
    std::shared_ptr<const AnimatorController> Controller(float duration, bool machineBehaviour = false) {
        return BuildController([&](AnimatorController& c) {
            c.parameters = {Param("Go", PT::Trigger), Param("Leave", PT::Trigger)};
            AnimatorState a = State("A", HoldClip("A", 1.0f, "", {}));
            AnimatorState b = State("B", HoldClip("B", 1.0f, "", {}));
            if (!machineBehaviour) {
                a.behaviours = {"JournalBehaviour"};
                b.behaviours = {"test.JournalBehaviour"}; // qualified names work too
            } else {
                // Listed once on the layer, this behaviour hears both states as well as the
                // machine callbacks.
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
    // The 0.25 s fade is two steps long: it starts on the frame that fires, has one frame in
    // between, and ends on the second frame after the start.
    Animator* a = MakeAnimator(Controller(0.25f));
    Frame(kStep);
    Frame(kStep);
    a->SetTrigger("Go");
    Frame(kStep); // the transition starts: B enters
    Frame(kStep); // both update
    Frame(kStep); // 0.25 s: the transition ends, A exits
    Frame(kStep);
    // A state gets no Update on the frame it enters, and A gets none on the frame it exits. So the
    // firing frame logs only "Update A" after "Enter B", and the last fading frame only "Update B"
    // after "Exit A".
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
    // Frame one logs "Enter A", frame two the exit and the enter, frame three "Update B". With no
    // fade there is no frame on which both states update.
    const std::vector<std::string> expected = {"Enter A", "Exit A", "Enter B", "Update B"};
    EXPECT_EQ(journal, expected);

    // Emptied so that the next comparison sees only what Play causes. The frame after Play logs an
    // exit and an enter, with no update for either state.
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
    // The machine callbacks wrap those of the states: MachineEnter comes before the state's Enter
    // and MachineExit after its Exit. They carry the state being entered or left, hence
    // "MachineExit B" followed by "MachineEnter A".
    const std::vector<std::string> expected = {
        "MachineEnter A", "Enter A",                                    // first frame
        "Exit A",         "Enter B",                                    // instant transition
        "Exit B",         "MachineExit B", "MachineEnter A", "Enter A", // through Exit, back to the default state
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(StateMachineBehaviourTest, EachAnimatorHasItsOwnInstances) {
    // Both animators share this one controller, so any difference between their behaviours must
    // come from the animators.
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
    // A and B each name the type, which makes two instances, although B is never entered in this
    // test.
    EXPECT_EQ(first->GetBehaviours().size(), 2u) << "one per state that names it";
    // Three frames: the first enters A and the other two update it. The instance returned here is
    // therefore the one that belongs to A.
    EXPECT_EQ(b1->updates, 2);
    second->speed = 0.0f;
    second->Rebind();
    // Asked for again instead of going through b2, which points at an instance from before the
    // Rebind. No frame has run since, so the new one has counted nothing.
    EXPECT_EQ(second->GetBehaviour<JournalBehaviour>()->updates, 0) << "Rebind makes new instances";
    // Rebinding one animator leaves the other's instances in place, even though the controller is
    // shared.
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
    // Neither name yields an instance, and each adds one error of its own; the first failure does
    // not hide the second.
    EXPECT_TRUE(a->GetBehaviours().empty());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("state 'A': behaviours: no StateMachineBehaviour type 'NoSuchBehaviour'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("'Animator'"), std::string::npos) << errors[1];
}

/// A controller whose state "A" lists `entry` (JSON) as its behaviours.
std::string TunedController(const std::string& behaviours) {
    // The argument is pasted in as it stands, so it must be a complete JSON array. The layer
    // brings a TunedBehaviour of its own, labelled "machine", which every animator gets in
    // addition to the state's entries.
    return R"({"name": "Tuned", "layers": [{"name": "Base",
        "behaviours": [{"type": "TunedBehaviour", "fields": {"label": "machine"}}],
        "states": [{"name": "A", "behaviours": )" +
           behaviours + "}]}]}";
}

TEST_F(StateMachineBehaviourTest, EntriesCarryTheirFieldsAndEveryAnimatorGetsItsOwnCopy) {
    // Two entries of one type: the bare name keeps the defaults, the object overrides both fields.
    const auto r = AnimationAssetLoader::ParseController(
        TunedController(
            R"(["TunedBehaviour", {"type": "test.TunedBehaviour", "fields": {"gain": 2.5, "label": "loud"}}])"),
        "tuned.controller.json", ".");
    ASSERT_TRUE(r.Ok()) << (r.errors.empty() ? "" : r.errors[0]);
    Animator* first = MakeAnimator(r.asset);
    Animator* second = MakeAnimator(r.asset);
    Frame(kStep);
    // Turns each instance into a line of label, gain and entered count. Sorting makes the
    // comparison independent of the order in which the animator lists its behaviours.
    const auto settings = [](Animator& a) {
        std::vector<std::string> seen;
        for (StateMachineBehaviour* b : a.GetBehaviours()) {
            auto* tuned = dynamic_cast<TunedBehaviour*>(b);
            if (tuned)
                seen.push_back(tuned->label + " " + std::to_string(tuned->gain) + " " + std::to_string(tuned->entered));
        }
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    // std::to_string prints six decimals, so 2.5 becomes "2.500000". The final 1 is the single
    // Enter from the one frame run so far.
    const std::vector<std::string> expected{"loud 2.500000 1", "machine 1.000000 1", "plain 1.000000 1"};
    EXPECT_EQ(settings(*first), expected);
    // Every instance must be a TunedBehaviour here, since a failed cast to a reference throws. The
    // value 9 would show up in the second animator's lines if the two shared anything.
    for (StateMachineBehaviour* b : first->GetBehaviours())
        dynamic_cast<TunedBehaviour&>(*b).gain = 9.0f;
    EXPECT_EQ(settings(*second), expected) << "instances are not shared";
    // The frame after Rebind enters A a second time. The count still reads 1 because it belongs to
    // new instances; kept ones would read 2.
    second->Rebind();
    Frame(kStep);
    EXPECT_EQ(settings(*second), expected) << "a rebind copies the file's fields again";
}

TEST_F(StateMachineBehaviourTest, BadEntriesAreErrorsNamingTheFileAndTheField) {
    struct Case {
        const char* behaviours;
        const char* expected;
    };
    // The path of the first entry in the state's list. Each expected text continues it, so a case
    // checks both where the error points and what it says.
    const std::string at = "tuned.controller.json: /layers/0/states/0/behaviours/0";
    // The path narrows to the culprit: a wrong value or unknown field is named below /fields, a
    // missing type at /type, and an entry of the wrong kind at the entry itself, which is why the
    // last text starts with a colon.
    for (const Case& c : {
             Case{R"([{"type": "TunedBehaviour", "fields": {"gain": "loud"}}])", "/fields/gain: "},
             Case{R"([{"type": "TunedBehaviour", "fields": {"volume": 1}}])",
                  "/fields/volume: TunedBehaviour has no field 'volume'"},
             Case{R"([{"type": "NoSuchBehaviour", "fields": {}}])",
                  "/fields: no StateMachineBehaviour type 'NoSuchBehaviour' is registered"},
             Case{R"([{"type": "TunedBehaviour", "field": {}}])", "/field: unknown member"},
             Case{R"([{"fields": {}}])", "/type: "},
             Case{R"([5])", ": expected a type name or an object, got "},
         }) {
        const auto r =
            AnimationAssetLoader::ParseController(TunedController(c.behaviours), "tuned.controller.json", ".");
        EXPECT_FALSE(r.Ok()) << c.behaviours;
        // The errors are joined so that the expected one may stand anywhere among them, and a
        // failure prints them all.
        std::string all;
        for (const std::string& e : r.errors)
            all += e + "\n";
        EXPECT_NE(all.find(at + c.expected), std::string::npos) << "expected \"" << at + c.expected << "\" in:\n"
                                                                << all;
    }
}

} // namespace
} // namespace engine::test
