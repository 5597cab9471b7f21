// Transitions: conditions, exit times, priority, Any State and Exit.

#include "AnimationTestSupport.h"

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

// Steps that are exact in binary, so normalized times land exactly on the values the tests name.
constexpr float kStep = 0.125f;

// Gives the tests two clips and a way to name the playing state. Each test builds a small
// controller, runs one frame to enter the first state, changes parameters, and then checks on
// which frame the state changes.
class TransitionTest : public AnimationTest {
protected:
    // One second long, so normalized time equals seconds played and each step adds 0.125 to it.
    std::shared_ptr<const AnimationClip> clip = HoldClip("Hold", 1.0f, "Hips", {});
    // The same length without looping, for an exit time that lies beyond the clip's end.
    std::shared_ptr<const AnimationClip> once = HoldClip("Once", 1.0f, "Hips", {}, false);

    // Tries the state names used in these tests against the layer's current state and returns "?"
    // if none fits, so a mismatch fails a comparison instead of passing unnoticed.
    static std::string Playing(const Animator* a, int layer = 0) {
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
        for (const char* n : {"A", "B", "C", "D"})
            if (info.IsName(n)) return n;
        return "?";
    }
};

TEST_F(TransitionTest, ConditionsTestTheirParameterAsTheModeSays) {
    // One condition, one parameter value, and whether the transition should fire. Both numbers are
    // floats for every type and are converted when the parameter is set.
    struct Case {
        PT type;
        CM mode;
        float threshold;
        float value; // set as the parameter's type
        bool fires;
    };
    // The rows with value equal to threshold pin the comparisons as strict: 0.5 is neither Greater
    // nor Less than 0.5. For If and IfNot the threshold plays no part and stays 0.
    const Case cases[] = {
        {PT::Float, CM::Greater, 0.5f, 0.6f, true}, {PT::Float, CM::Greater, 0.5f, 0.5f, false},
        {PT::Float, CM::Less, 0.5f, 0.4f, true},    {PT::Float, CM::Less, 0.5f, 0.5f, false},
        {PT::Int, CM::Greater, 2.0f, 3.0f, true},   {PT::Int, CM::Greater, 2.0f, 2.0f, false},
        {PT::Int, CM::Less, 2.0f, 1.0f, true},      {PT::Int, CM::Equals, 2.0f, 2.0f, true},
        {PT::Int, CM::Equals, 2.0f, 3.0f, false},   {PT::Int, CM::NotEqual, 2.0f, 3.0f, true},
        {PT::Int, CM::NotEqual, 2.0f, 2.0f, false}, {PT::Bool, CM::If, 0.0f, 1.0f, true},
        {PT::Bool, CM::If, 0.0f, 0.0f, false},      {PT::Bool, CM::IfNot, 0.0f, 0.0f, true},
        {PT::Bool, CM::IfNot, 0.0f, 1.0f, false},   {PT::Trigger, CM::If, 0.0f, 1.0f, true},
        {PT::Trigger, CM::If, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        auto controller = BuildController([&](AnimatorController& ac) {
            ac.parameters = {Param("P", c.type)};
            ac.layers[0].states = {State("A", clip), State("B", clip)};
            ac.layers[0].transitions = {Transition("A", "B", {Cond(c.mode, "P", c.threshold)})};
        });
        Animator* a = MakeAnimator(controller);
        // Enters A before the value is set, so the next frame is the one that decides between A
        // and B.
        Frame(kStep);
        switch (c.type) {
        case PT::Float:
            a->SetFloat("P", c.value);
            break;
        case PT::Int:
            a->SetInteger("P", static_cast<int>(c.value));
            break;
        case PT::Bool:
            a->SetBool("P", c.value != 0.0f);
            break;
        case PT::Trigger:
            // A trigger can only be raised, not given a value, so the row with 0 leaves it alone.
            if (c.value != 0.0f) a->SetTrigger("P");
            break;
        }
        Frame(kStep);
        EXPECT_EQ(Playing(a), c.fires ? "B" : "A")
            << "type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode) << " threshold "
            << c.threshold << " value " << c.value;
        // Each case removes its object and steps once more before the next case builds a new one.
        Object::Destroy(&a->GetGameObject());
        Frame(kStep);
    }
}

// With an exit time the transition fires on the frame the source passes it, and only then.
TEST_F(TransitionTest, ExitTimeFiresOnTheFrameThatPassesIt) {
    struct Case {
        float exitTime;
        bool loop;
        int frame; // frames after the one that enters the first state
    };
    const Case cases[] = {
        {0.5f, true, 4},    // 0.125 per frame: 0.5 is reached on the 4th
        {0.55f, true, 5},   // passed between 0.5 and 0.625
        {1.25f, false, 10}, // beyond the end of a clip that does not loop
    };
    // The times run 0.125, 0.25 and so on from the frame after entry. For 0.55, frame 4 stands at
    // 0.5 and does not fire, while frame 5 at 0.625 does. For 1.25, frame 10 is reached only
    // because normalized time keeps growing past 1 on a clip that has ended.
    for (const Case& c : cases) {
        auto controller = BuildController([&](AnimatorController& ac) {
            ac.layers[0].states = {State("A", c.loop ? clip : once), State("B", clip)};
            // No conditions, so the exit time alone decides when this fires.
            auto t = Transition("A", "B");
            t.hasExitTime = true;
            t.exitTime = c.exitTime;
            ac.layers[0].transitions = {t};
        });
        Animator* a = MakeAnimator(controller);
        Frame(kStep); // enters A at 0
        int fired = -1;
        // Stops at the first frame that shows B. Twelve frames reach 1.5, past the largest exit
        // time, and a result of -1 means it did not fire at all.
        for (int f = 1; f <= 12 && fired < 0; ++f) {
            Frame(kStep);
            if (Playing(a) == "B") fired = f;
        }
        EXPECT_EQ(fired, c.frame) << "exit time " << c.exitTime;
        Object::Destroy(&a->GetGameObject());
        Frame(kStep);
    }
}

TEST_F(TransitionTest, AnExitTimeWhoseConditionsFailWaitsForTheNextLoop) {
    auto controller = BuildController([&](AnimatorController& ac) {
        ac.parameters = {Param("Go", PT::Bool)};
        ac.layers[0].states = {State("A", clip), State("B", clip)};
        auto t = Transition("A", "B", {Cond(CM::If, "Go")});
        t.hasExitTime = true;
        t.exitTime = 0.5f;
        ac.layers[0].transitions = {t};
    });
    Animator* a = MakeAnimator(controller);
    Frame(kStep);
    for (int f = 1; f <= 6; ++f) // to 0.75: past the exit time with Go still false
        Frame(kStep);
    // Set at 0.75, between the exit time of this loop and that of the next. A test for merely
    // being past 0.5 would fire at once.
    a->SetBool("Go", true);
    float firedAt = -1.0f;
    for (int f = 7; f <= 16 && firedAt < 0.0f; ++f) {
        // Read before the step, because once the transition fires the info describes B. Adding one
        // step gives the time A would have reached: 1.375 + 0.125 = 1.5.
        const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        Frame(kStep);
        if (Playing(a) == "B") firedAt = before + kStep;
    }
    EXPECT_FLOAT_EQ(firedAt, 1.5f) << "waits for 0.5 of the second loop, not the frame Go became true";
}

TEST_F(TransitionTest, TheFirstPassingTransitionInListedOrderWinsAndAnyStateGoesFirst) {
    auto controller = BuildController([&](AnimatorController& ac) {
        ac.parameters = {Param("X", PT::Bool), Param("Hit", PT::Trigger)};
        ac.layers[0].states = {State("A", clip), State("B", clip), State("C", clip), State("D", clip)};
        // B and C wait for the same condition, so only their order in the list can decide between
        // them. The Any State transition is listed last on purpose: winning from there shows that
        // it is tried first.
        ac.layers[0].transitions = {Transition("A", "B", {Cond(CM::If, "X")}),
                                    Transition("A", "C", {Cond(CM::If, "X")}),
                                    Transition(std::string(kAnyStateName), "D", {Cond(CM::If, "Hit")})};
    });
    Animator* a = MakeAnimator(controller);
    Frame(kStep);
    // X is a Bool and stays true for the second half of the test. Hit is a trigger and is spent by
    // the move to D; otherwise Any State would win again after the Play.
    a->SetBool("X", true);
    a->SetTrigger("Hit");
    Frame(kStep);
    EXPECT_EQ(Playing(a), "D") << "Any State transitions are tried before the state's own";
    a->Play("A");
    Frame(kStep); // applies the Play
    Frame(kStep);
    EXPECT_EQ(Playing(a), "B") << "of two passing transitions the one listed first fires";
}

TEST_F(TransitionTest, AnyStateDoesNotRestartItsOwnDestinationUnlessAllowed) {
    for (const bool allowSelf : {false, true}) {
        auto controller = BuildController([&](AnimatorController& ac) {
            ac.parameters = {Param("Dead", PT::Bool)};
            ac.layers[0].states = {State("A", clip), State("B", clip)};
            // The condition is a Bool, which firing does not use up, so it still holds on each
            // frame spent in B.
            auto t = Transition(std::string(kAnyStateName), "B", {Cond(CM::If, "Dead")});
            t.canTransitionToSelf = allowSelf;
            ac.layers[0].transitions = {t};
        });
        Animator* a = MakeAnimator(controller);
        Frame(kStep);
        a->SetBool("Dead", true);
        // The first of the four frames enters B at 0. Without self transitions the other three
        // play on to 0.375; with them each frame starts B over, leaving 0.
        for (int f = 0; f < 4; ++f)
            Frame(kStep);
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_EQ(Playing(a), "B");
        if (allowSelf) {
            EXPECT_FLOAT_EQ(t, 0.0f) << "restarted on every frame the condition holds";
        } else {
            EXPECT_FLOAT_EQ(t, 3 * kStep) << "entered once, then kept playing";
        }
        Object::Destroy(&a->GetGameObject());
        Frame(kStep);
    }
}

TEST_F(TransitionTest, ExitLeavesTheStateMachineAndReentersAtTheDefaultState) {
    auto controller = BuildController([&](AnimatorController& ac) {
        ac.parameters = {Param("Done", PT::Trigger), Param("Go", PT::Trigger)};
        // The default is deliberately not the first state listed, so coming back to B after Exit
        // cannot be mistaken for falling back to the first entry.
        ac.layers[0].defaultState = "B";
        ac.layers[0].states = {State("A", clip), State("B", clip)};
        ac.layers[0].transitions = {Transition("B", "A", {Cond(CM::If, "Go")}),
                                    Transition("A", std::string(kExitStateName), {Cond(CM::If, "Done")})};
    });
    Animator* a = MakeAnimator(controller);
    Frame(kStep);
    EXPECT_EQ(Playing(a), "B");
    a->SetTrigger("Go");
    Frame(kStep);
    EXPECT_EQ(Playing(a), "A");
    a->SetTrigger("Done");
    Frame(kStep);
    // A single frame goes through Exit and into the default state, which starts from 0 instead of
    // resuming.
    EXPECT_EQ(Playing(a), "B");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// Starts each case from the same valid one-state controller, breaks one thing in it, and expects
// Build to refuse it with a message that names the field and the value.
TEST(AnimatorControllerBuild, RejectsBrokenDefinitionsNamingTheFieldAndTheValue) {
    auto clip = HoldClip("Hold", 1.0f, "Hips", {});
    struct Case {
        const char* expected;
        // A plain function pointer, so the edits cannot capture anything, the clip included. They
        // work with what the controller already holds, as the duplicate case does by copying
        // states[0].
        void (*edit)(AnimatorController&);
    };
    const Case cases[] = {
        {"to: no state 'Nowhere'",
         [](AnimatorController& c) { c.layers[0].transitions = {Transition("A", "Nowhere")}; }},
        {"from: no state 'Ghost'", [](AnimatorController& c) { c.layers[0].transitions = {Transition("Ghost", "A")}; }},
        {"parameter: no parameter 'Missing'",
         [](AnimatorController& c) { c.layers[0].transitions = {Transition("A", "A", {Cond(CM::If, "Missing")})}; }},
        {"mode Greater cannot test the Bool parameter 'Flag'",
         [](AnimatorController& c) {
             // Declares the parameter so that the lookup succeeds and the mode is the only thing
             // wrong.
             c.parameters = {Param("Flag", PT::Bool)};
             c.layers[0].transitions = {Transition("A", "A", {Cond(CM::Greater, "Flag")})};
         }},
        {"defaultState: no state 'Start'", [](AnimatorController& c) { c.layers[0].defaultState = "Start"; }},
        {"state 'A': the name is used twice",
         [](AnimatorController& c) { c.layers[0].states.push_back(c.layers[0].states[0]); }},
        {"duration must be 0 or more, not -1",
         [](AnimatorController& c) { c.layers[0].transitions = {Transition("A", "A", {}, -1.0f)}; }},
        {"weight must lie in [0, 1], not 2", [](AnimatorController& c) { c.layers[0].defaultWeight = 2.0f; }},
        {"speedParameter: parameter 'Count' is Int, not Float",
         [](AnimatorController& c) {
             // The parameter exists but has the wrong type, which is a different error from a
             // missing one.
             c.parameters = {Param("Count", PT::Int)};
             c.layers[0].states[0].speedParameter = "Count";
         }},
        {"name 'Speed' is used twice",
         [](AnimatorController& c) {
             // The types differ, yet the names still clash: a parameter is identified by its name
             // alone.
             c.parameters = {Param("Speed", PT::Float), Param("Speed", PT::Int)};
         }},
    };
    for (const Case& k : cases) {
        // Built anew for every case, so one edit cannot leak into the next.
        AnimatorController c;
        c.name = "Broken";
        c.layers.emplace_back();
        c.layers[0].name = "Base";
        c.layers[0].states = {State("A", clip)};
        k.edit(c);
        const AnimatorControllerBuild built = AnimatorController::Build(c);
        // One error is enough to withhold the controller; the errors come back beside the null.
        EXPECT_EQ(built.controller, nullptr) << k.expected;
        // A case asks only that its message is among the errors, so further errors caused by the
        // same edit do not fail it.
        std::string all;
        for (const std::string& e : built.errors)
            all += e + "\n";
        EXPECT_NE(all.find(k.expected), std::string::npos) << "expected \"" << k.expected << "\" in:\n" << all;
    }
}

} // namespace
} // namespace engine::test
