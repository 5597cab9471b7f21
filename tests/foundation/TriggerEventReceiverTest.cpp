/*
 * Drops a ball through a trigger box in simulated physics and checks how the box's receiver passes
 * the contacts on. A test builds the scene, attaches listeners or stored calls, and then steps the
 * simulation until the ball has left the zone. Listeners get the transform of the object that
 * entered, while stored calls reach a component method by name. The fixture keeps the latest ball,
 * which the stepping loop watches.
 */
#include "foundation/Events/TriggerEventReceiver.h"
#include "foundation/Events/PersistentCall.h"
#include "tests/foundation/BindingTestTypes.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation_test {
namespace {

using VeloranFPSRuntime::CoreModules::PersistentCall;
using VeloranFPSRuntime::CoreModules::TriggerEventReceiver;

class TriggerEventReceiverTest : public engine::test::PhysicsTest {
protected:
    TriggerEventReceiverTest() { RegisterBindingTestTypes(); }

    /// A 2 m trigger box at the origin with a receiver, and a ball above it that falls through.
    TriggerEventReceiver* Scene() {
        // The box reaches up to y = 1. The ball's centre starts at 1.6 with radius 0.25, so its
        // lowest point is at 1.35 and it begins outside the zone. Starting inside would leave no
        // clean entry to observe.
        engine::GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
        auto* receiver = zone->AddComponent<TriggerEventReceiver>();
        ball = Ball("Ball", {0, 1.6f, 0}, 0.25f);
        return receiver;
    }
    /// Steps until the ball is well below the zone.
    void Fall() {
        // The ball leaves the box once its centre is under -1.25, so going on to -2 leaves room
        // for the exit to be reported. The limit of 200 steps ends the loop if the ball never gets
        // there.
        for (int i = 0; i < 200 && ball->GetPosition().y > -2.0f; ++i)
            Steps(1);
    }

    engine::Rigidbody* ball = nullptr;
};

TEST_F(TriggerEventReceiverTest, EnterStayAndExitReachListenersWithTheOtherTransform) {
    TriggerEventReceiver* r = Scene();
    std::vector<std::string> seen;
    auto note = [&seen](const char* what) {
        return [&seen, what](engine::Transform* t) {
            seen.push_back(std::string(what) + " " + t->GetGameObject().GetName());
        };
    };
    r->RegisterEnterEvent(note("enter"));
    r->RegisterStayEvent(note("stay"));
    r->RegisterExitEvent(note("exit"));
    Fall();
    // One enter, at least one stay and one exit. ASSERT also protects front() and back(), which
    // are undefined on an empty vector.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "enter Ball");
    EXPECT_EQ(seen.back(), "exit Ball");
    // Runs over everything between the first and the last entry. The number of stays depends on
    // the step length and the fall speed, so only their content is checked.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i], "stay Ball") << i;
}

TEST_F(TriggerEventReceiverTest, StoredCallsGetTheTransformAsTheirArgument) {
    TriggerEventReceiver* r = Scene();
    auto* calls = engine::GameObject::Create("Calls")->AddComponent<CallLog>();
    PersistentCall pass;
    pass.target = calls;
    pass.methodName = "TakeTransform";
    // In this mode the method receives the event's own argument, here the ball's transform.
    pass.mode = PersistentCall::ArgumentMode::Dynamic;
    r->onEnterEvent.calls.push_back(pass);
    // The mode is left at its default, and the method is called without the event's argument.
    PersistentCall ping;
    ping.target = calls;
    ping.methodName = "Ping";
    r->onExitEvent.calls.push_back(ping);
    Fall();
    // The first entry comes from entering and the second from leaving. Stays leave no trace,
    // because no call was stored for them.
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Transform Ball", "Ping()"}));
}

TEST_F(TriggerEventReceiverTest, ListenersAreRemovedByIdOrAllAtOnce) {
    TriggerEventReceiver* r = Scene();
    int enters = 0, stays = 0, exits = 0;
    const auto enterId = r->RegisterEnterEvent([&](engine::Transform*) { ++enters; });
    r->RegisterStayEvent([&](engine::Transform*) { ++stays; });
    r->RegisterStayEvent([&](engine::Transform*) { ++stays; });
    const auto exitId = r->RegisterExitEvent([&](engine::Transform*) { ++exits; });
    EXPECT_TRUE(r->RemoveEnterEvent(enterId));
    // An id works once: removing it again finds nothing and returns false.
    EXPECT_FALSE(r->RemoveEnterEvent(enterId));
    r->RemoveAllStayEvents();
    // The enter list is already empty at this point, so this also covers clearing a list without
    // listeners.
    r->RemoveAllEnterEvents();
    r->RemoveAllExitEvents();
    Fall();
    EXPECT_EQ(enters + stays + exits, 0);
    // Clearing a list makes its old ids unknown, so removal by id afterwards returns false.
    EXPECT_FALSE(r->RemoveExitEvent(exitId));
}

TEST_F(TriggerEventReceiverTest, ADisabledReceiverRelaysNothingAndObserveIsOnlyData) {
    TriggerEventReceiver* r = Scene();
    EXPECT_TRUE(r->Observe());
    r->Observe(false); // not consulted by the relay
    int events = 0;
    r->RegisterEnterEvent([&](engine::Transform*) { ++events; });
    r->SetEnabled(false);
    Fall();
    EXPECT_EQ(events, 0);

    // A second zone and ball are built at the same place, and the member now points to the new
    // ball, so Fall() watches that one. The first receiver stays disabled and adds nothing, hence
    // the single enter counted below.
    TriggerEventReceiver* observed = Scene();
    observed->Observe(false);
    observed->RegisterEnterEvent([&](engine::Transform*) { ++events; });
    Fall();
    EXPECT_EQ(events, 1);
}

} // namespace
} // namespace foundation_test
