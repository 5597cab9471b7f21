/*
 * Raises events on a Shooter and checks which stored calls an EventCallbackReceiver runs in
 * answer, using the order of entries in a CallLog as evidence. The Receiver helper gives most
 * tests the same two calls per event, while the last test gets its entries from scene JSON. Around
 * that path the tests cover run-time listeners, a call that cannot be resolved, and what
 * destroying or copying the receiver does to its bindings.
 */
#include "foundation/Events/EventCallbackReceiver.h"
#include "foundation/Events/ActionList.h"
#include "foundation/Events/PersistentCall.h"
#include "tests/foundation/BindingTestTypes.h"

#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/LoadReport.h"
#include "platform/serialization/ObjectTreeReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation_test {
namespace {

using VeloranFPSRuntime::CoreModules::ActionList;
using VeloranFPSRuntime::CoreModules::EventCallbackReceiver;
using VeloranFPSRuntime::CoreModules::PersistentCall;
using PT = VeloranFPSRuntime::CoreModules::ValueTypes::CustomEvent::ParameterType;

// Leaves the mode at its default, which suits methods without arguments such as Ping; IntCall
// builds on it.
PersistentCall Call(engine::Component* target, const char* method) {
    PersistentCall c;
    c.target = target;
    c.methodName = method;
    return c;
}
// Constant mode makes the call pass its own stored argument. The argument's type takes part in
// choosing the method: an Integer argument for "Ping" looks for Ping(int), which CallLog does not
// have.
PersistentCall IntCall(engine::Component* target, const char* method, int value) {
    PersistentCall c = Call(target, method);
    c.mode = PersistentCall::ArgumentMode::Constant;
    c.argument.SetParameterType(PT::Integer);
    c.argument.SetIntegerParameter(value);
    return c;
}

class EventCallbackReceiverTest : public BindingTest {
protected:
    /// A receiver on an inactive object (so it binds when activated), with one entry per event name.
    EventCallbackReceiver* Receiver(Shooter* target, CallLog* calls, std::vector<const char*> events) {
        auto* go = engine::GameObject::Create("Receiver");
        // The component must not come alive before the loop below has filled its callbacks.
        go->SetActive(false);
        auto* r = go->AddComponent<EventCallbackReceiver>();
        for (const char* e : events) {
            EventCallbackReceiver::CallbackReceiver entry;
            entry.SetTarget(target);
            entry.SetEventName(e);
            ActionList<> actions;
            // One raise of a bound event therefore logs "Ping()" and then "int 8", the pair the
            // tests below count in.
            actions.calls = {Call(calls, "Ping"), IntCall(calls, "TakeInt", 8)};
            entry.SetArg(actions);
            r->callbacks.push_back(entry);
        }
        go->SetActive(true);
        return r;
    }
};

TEST_F(EventCallbackReceiverTest, NamedEventsRunTheEntrysActionList) {
    auto* shooter = Make<Shooter>("Shooter");
    auto* calls = Make<CallLog>("Calls");
    Receiver(shooter, calls, {"OnHitCallback", "OnJamCallback"}); // the second is non-public: not bound
    // The event's own arguments, 1 and 2.0f, do not show up in the log: the stored call passes its
    // constant 8.
    shooter->OnHitCallback.Raise(1, 2.0f);
    // If this event were bound too, the log would hold four entries instead of two.
    shooter->OnJamCallback.Raise();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Ping()", "int 8"}));
}

TEST_F(EventCallbackReceiverTest, RunTimeListenersRunAfterTheStoredCalls) {
    auto* shooter = Make<Shooter>("Shooter");
    auto* calls = Make<CallLog>("Calls");
    auto* r = Receiver(shooter, calls, {"OnFireCallback"});
    // A reference to the receiver's own list, already bound by now. The listener added through it
    // still runs, so the binding has to use this list and not a copy taken at activation.
    ActionList<>& actions = r->callbacks[0].arg;
    const auto id = actions.AddListener([calls] { calls->calls.push_back("listener"); });
    shooter->OnFireCallback.Raise();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Ping()", "int 8", "listener"}));
    EXPECT_TRUE(actions.RemoveListener(id));
    // An id is good for one removal; using it again answers false and changes nothing.
    EXPECT_FALSE(actions.RemoveListener(id));
    shooter->OnFireCallback.Raise();
    // Three entries from the first raise and two from the second, which no longer has the
    // listener.
    EXPECT_EQ(calls->calls.size(), 5u);
    // A copy of the list takes the stored calls, not the run-time listeners.
    actions.AddListener([calls] { calls->calls.push_back("listener"); });
    // The source list holds a listener again at this point, so a count of 0 in the copy shows that
    // it was left behind.
    const ActionList<> copy = actions;
    EXPECT_EQ(copy.calls.size(), 2u);
    EXPECT_EQ(copy.GetListenerCount(), 0u);
}

TEST_F(EventCallbackReceiverTest, AStoredCallToAMissingMethodIsReportedOnceAndSkipped) {
    auto* shooter = Make<Shooter>("Shooter");
    auto* calls = Make<CallLog>("Calls");
    auto* r = Receiver(shooter, calls, {"OnFireCallback"});
    // Placed in front, so the two good calls also prove that a call that fails to resolve does not
    // stop those after it.
    r->callbacks[0].arg.calls.insert(r->callbacks[0].arg.calls.begin(), IntCall(calls, "Ping", 3)); // no Ping(int)
    shooter->OnFireCallback.Raise();
    shooter->OnFireCallback.Raise();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Ping()", "int 8", "Ping()", "int 8"}));
    // Two raises but one warning: the failure is not reported again on the second raise.
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has no method CallLog.Ping(int)"));
}

TEST_F(EventCallbackReceiverTest, ADestroyedReceiverIsNotCalledAgain) {
    auto* shooter = Make<Shooter>("Shooter");
    auto* calls = Make<CallLog>("Calls");
    auto* r = Receiver(shooter, calls, {"OnFireCallback"});
    engine::Object::Destroy(&r->GetGameObject());
    // Destruction is given a frame to take effect before the event is raised.
    engine.RunFrames(1);
    shooter->OnFireCallback.Raise();
    EXPECT_TRUE(calls->calls.empty());
    // The subscription is gone from the event itself, not merely skipped when the event is raised.
    EXPECT_EQ(shooter->OnFireCallback.Count(), 0u);
}

TEST_F(EventCallbackReceiverTest, ACopiedReceiverBindsItsOwnEntries) {
    auto* shooter = Make<Shooter>("Shooter");
    auto* calls = Make<CallLog>("Calls");
    auto* r = Receiver(shooter, calls, {"OnFireCallback"});
    // The shooter and the log lie outside the copied object, so the copy's entry still points at
    // the same two. One raise then gives 2 receivers x 2 calls = 4 log entries.
    engine::GameObject* copy = engine::GameObject::Instantiate(r->GetGameObject());
    ASSERT_EQ(copy->GetComponent<EventCallbackReceiver>()->callbacks.size(), 1u);
    shooter->OnFireCallback.Raise();
    EXPECT_EQ(calls->calls.size(), 4u); // both receivers ran the two calls
}

// What designers write: the receiver, its entry, the action list and the stored call, all read from scene data.
TEST_F(EventCallbackReceiverTest, EntriesReadFromSceneDataBindOnceTheSceneIsBuilt) {
    // Each $ref holds the id of a component, not of its object: 2 is the Shooter and 4 the
    // CallLog. The Ping call omits mode and argument and so relies on their defaults. TakeInt is
    // listed first here, the reverse of the helper's order, and the log must follow.
    const engine::Json scene = engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "Gun", "components": [{"type": "Shooter", "id": 2}]},
      {"id": 3, "name": "Hud", "components": [{"type": "CallLog", "id": 4}]},
      {"id": 5, "name": "Relay", "components": [{"type": "EventCallbackReceiver", "id": 6, "fields": {
        "callbacks": [{"target": {"$ref": 2}, "eventName": "OnReloadCallback", "arg": {"calls": [
          {"target": {"$ref": 4}, "methodName": "TakeInt", "mode": "Constant",
           "argument": {"parameterType": "Integer", "integerParameter": 12}},
          {"target": {"$ref": 4}, "methodName": "Ping"}]}}]}}]}
    ]})");
    engine::LoadReport report;
    // The batch encloses both the reading and ctx.Finish(), and the inner scope ends the context
    // before the batch closes. Keep this order, since the receiver may bind only when its
    // references are in place.
    engine.BeginBatch();
    {
        engine::FileReadContext ctx("relay.scene.json", report, nullptr);
        engine::ObjectTreeReader(ctx, false).ReadScene(scene);
        ctx.Finish();
    }
    engine.EndBatch();
    // Stops the test on a bad load, because the lookups below dereference their results unchecked.
    ASSERT_TRUE(report.Ok()) << report.ToString();
    auto* shooter = engine::GameObject::Find("Gun")->GetComponent<Shooter>();
    auto* calls = engine::GameObject::Find("Hud")->GetComponent<CallLog>();
    // The argument 1 is not what TakeInt receives; it logs the 12 stored in the scene.
    shooter->OnReloadCallback.Raise(1);
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"int 12", "Ping()"}));
}

} // namespace
} // namespace foundation_test
