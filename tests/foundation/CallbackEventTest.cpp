#include "foundation/ValueTypes/CallbackEvent.h"
#include "foundation/ValueTypes/AnimatorState.h"
#include "tests/foundation/BindingTestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation_test {
namespace {

using VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState;
using VeloranFPSRuntime::CoreModules::ValueTypes::CallbackEvent;

enum class Form { Plain, OneArg, TwoArg };

const char* FormName(Form f) {
    return f == Form::Plain ? "plain" : f == Form::OneArg ? "one-argument" : "two-argument";
}

class CallbackEventTest : public BindingTest {};

// Which events each form binds: the plain and two-argument forms take public and non-public events, the
// one-argument form public ones only; more than three handler arguments is never bound; names are exact.
TEST_F(CallbackEventTest, AccessAndArityDecideWhatEachFormBinds) {
    struct Case {
        const char* eventName;
        bool plain, oneArg, twoArg;
    };
    const Case cases[] = {
        {"OnFireCallback", true, true, true},      // public, 0 arguments
        {"OnReloadCallback", true, true, true},    // public, 1
        {"OnHitCallback", true, true, true},       // public, 2
        {"OnBurstCallback", true, true, true},     // public, 3
        {"OnVolleyCallback", false, false, false}, // public, 4: skipped
        {"OnJamCallback", true, false, true},      // non-public, 0
        {"OnOverheatCallback", true, false, true}, // non-public, 2
        {"onFireCallback", false, false, false},   // case differs
        {"OnFire", false, false, false},           // a prefix only
    };
    for (const Case& c : cases) {
        for (Form form : {Form::Plain, Form::OneArg, Form::TwoArg}) {
            auto* shooter = Make<Shooter>("Shooter");
            int calls = 0;
            CallbackEvent<> plain;
            CallbackEvent<int> one;
            CallbackEvent<int, int> two;
            if (form == Form::Plain) {
                plain.SetTarget(shooter);
                plain.SetEventName(c.eventName);
                plain.RegisterCallback([&] { ++calls; });
            } else if (form == Form::OneArg) {
                one.SetTarget(shooter);
                one.SetEventName(c.eventName);
                one.RegisterCallback([&](const int&) { ++calls; });
            } else {
                two.SetTarget(shooter);
                two.SetEventName(c.eventName);
                two.RegisterCallback([&](const int&, const int&) { ++calls; });
            }
            for (const char* other : {"OnFireCallback", "OnReloadCallback", "OnHitCallback", "OnBurstCallback",
                                      "OnVolleyCallback", "OnJamCallback", "OnOverheatCallback"})
                shooter->RaiseByName(other); // every event once: only the bound one may call back
            const bool expected = form == Form::Plain ? c.plain : form == Form::OneArg ? c.oneArg : c.twoArg;
            EXPECT_EQ(calls, expected ? 1 : 0) << FormName(form) << " form, event " << c.eventName;
            engine::Object::Destroy(&shooter->GetGameObject());
            engine.RunFrames(1); // the bindings above die with this iteration: the target must go first
        }
    }
}

TEST_F(CallbackEventTest, ArgumentFormsPassTheirStoredArgumentsNotTheEvents) {
    auto* shooter = Make<Shooter>("Shooter");
    std::vector<std::string> received;

    CallbackEvent<> plain;
    plain.SetTarget(shooter);
    plain.SetEventName("OnHitCallback"); // two event arguments, a callback with none
    plain.RegisterCallback([&] { received.push_back("plain"); });

    CallbackEvent<AnimatorState> one;
    one.SetTarget(shooter);
    one.SetEventName("OnReloadCallback");
    one.SetArg(AnimatorState("Reload"));
    one.RegisterCallback([&](const AnimatorState& s) { received.push_back("one " + s.GetName()); });

    CallbackEvent<float, std::string> two;
    two.SetTarget(shooter);
    two.SetEventName("OnHitCallback");
    two.SetArg1(0.25f);
    two.SetArg2("curve");
    two.RegisterCallback(
        [&](const float& a, const std::string& b) { received.push_back("two " + std::to_string(a) + " " + b); });

    shooter->OnHitCallback.Raise(5, 9.0f);
    shooter->OnReloadCallback.Raise(30);
    EXPECT_EQ(received, (std::vector<std::string>{"plain", "two 0.250000 curve", "one Reload"}));

    // The arguments are read when the event fires: a later SetArg is what the next raise hands over.
    received.clear();
    one.SetArg(AnimatorState("Inspect"));
    two.SetArg2("other");
    shooter->OnReloadCallback.Raise(1);
    shooter->OnHitCallback.Raise(1, 1.0f);
    EXPECT_EQ(received, (std::vector<std::string>{"one Inspect", "plain", "two 0.250000 other"}));
}

TEST_F(CallbackEventTest, AnEventDeclaredAgainInASubclassIsBoundTwice) {
    auto* heavy = Make<HeavyShooter>("Heavy");
    int calls = 0;
    CallbackEvent<> binding;
    binding.SetTarget(heavy);
    binding.SetEventName("OnFireCallback");
    binding.RegisterCallback([&] { ++calls; });
    heavy->OnFireCallback.Raise();
    heavy->Shooter::OnFireCallback.Raise();
    EXPECT_EQ(calls, 2);
}

TEST_F(CallbackEventTest, MissingDestroyedOrUnknownTargetsBindNothing) {
    int calls = 0;
    CallbackEvent<> none;
    none.SetEventName("OnFireCallback");
    none.RegisterCallback([&] { ++calls; }); // no target: nothing, and no failure

    auto* gone = Make<Shooter>("Gone");
    CallbackEvent<> stale;
    stale.SetTarget(gone);
    stale.SetEventName("OnFireCallback");
    engine::Object::Destroy(&gone->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(stale.GetTarget(), nullptr);
    stale.RegisterCallback([&] { ++calls; });

    auto* unknown = Make<UnregisteredShooter>("Unknown");
    CallbackEvent<> unregistered;
    unregistered.SetTarget(unknown);
    unregistered.SetEventName("OnFireCallback");
    unregistered.RegisterCallback([&] { ++calls; });
    unknown->OnFireCallback.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(), 0u) << "failures to bind are silent";
}

// The subscription refers to the binding, which lives in its owner: once the owner is gone the target's raise
// must not reach it (under the sanitizers a dangling call shows as a use after free).
TEST_F(CallbackEventTest, BindingsEndWithTheirListener) {
    struct Owner : engine::Behaviour {
        CallbackEvent<int> binding;
        int* calls = nullptr;
    };
    auto* shooter = Make<Shooter>("Shooter");
    int calls = 0;
    auto* owner = Make<Owner>("Owner");
    owner->calls = &calls;
    owner->binding.SetTarget(shooter);
    owner->binding.SetEventName("OnFireCallback");
    owner->binding.SetArg(4);
    owner->binding.RegisterCallback([owner](const int& n) { *owner->calls += n; }, owner);
    shooter->OnFireCallback.Raise();
    EXPECT_EQ(calls, 4);

    engine::Object::Destroy(&owner->GetGameObject());
    engine.RunFrames(1);
    shooter->OnFireCallback.Raise();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(shooter->OnFireCallback.Count(), 0u);
}

} // namespace
} // namespace foundation_test
