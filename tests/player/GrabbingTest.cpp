/*
 * Checks picking up, carrying, throwing and dropping a crate, and what the player's death does to
 * the carry and to the level. The fixture sets a player with health and a camera on a floor, and
 * the tests hang crates in front of that camera. A carry starts from the grab key, the grab action
 * or a direct call; physics steps then pull the crate to its anchor until a drop, a throw, a
 * knock, distance or death ends it. A new crate needs one physics step before the grab ray can
 * find it.
 */
#include "HealthTestSupport.h"

#include "player/Grabbing/GrabJoint.h"
#include "player/Grabbing/GrabbingSystem.h"
#include "player/Health/FPHealth.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/InputAssets.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::GrabbingSystem;
using VeloranFPSRuntime::GrabJoint;
using VeloranFPSRuntime::VelocityDamage;

// The player's box is 2 m high and centred at y 1, so it stands exactly on the floor, whose top is
// at 0. The camera sits at 1 + 0.6 = 1.6, the height at which the crates hang.
class GrabbingTest : public health_test::HealthTest {
protected:
    GrabbingTest() {
        input.AddAsset(engine::test::PlayerButtonsAsset(engine::test::ReceiverActionNames()));
        auto* floor = engine::GameObject::Create("Floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};

        // The player: a health, a body collider and a camera at eye height looking along +Z.
        auto* object = engine::GameObject::Create("Player");
        // Inactive until the camera and attach body are set, so the grabbing system does not start
        // without them.
        object->SetActive(false);
        object->GetTransform().SetPosition({0, 1, 0});
        object->AddComponent<engine::BoxCollider>()->size = {0.6f, 2, 0.6f};
        health = object->AddComponent<FPHealth>();
        grabbing = object->AddComponent<GrabbingSystem>();
        auto* camera = engine::GameObject::Create("Camera");
        camera->GetTransform().SetParent(&object->GetTransform(), false);
        camera->GetTransform().SetLocalPosition({0, 0.6f, 0});
        grabbing->SetPlayerCamera(&camera->GetTransform());
        // The camera is also the attach body, so the carried crate's anchor is a point in camera
        // space and moves with the view.
        grabbing->SetAttachBody(&camera->GetTransform());
        object->SetActive(true);
    }

    /// A loose 0.4 m crate of 1 kg whose near face is `distance` metres in front of the camera.
    GrabJoint* Crate(float distance, int layer = 0, bool trigger = false, const std::string& name = "Crate") {
        auto* crate = engine::GameObject::Create(name);
        crate->SetLayer(layer);
        // Half the 0.4 m box is added to the distance: for 1.0 the centre is at z 1.2 and the near
        // face at 1.0.
        crate->GetTransform().SetPosition({0, 1.6f, distance + 0.2f});
        auto* box = crate->AddComponent<engine::BoxCollider>();
        box->size = {0.4f, 0.4f, 0.4f};
        box->isTrigger = trigger;
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->useGravity = false; // hangs in front of the camera until grabbed
        return crate->AddComponent<GrabJoint>();
    }
    // Holds the action for one step and releases it for another, so that a second call counts as a
    // new press and not as a key still held.
    void PressGrab() {
        engine::InputAction& grab =
            VeloranFPSRuntime::SystemModules::InputReceiver::GetRuntimeInstance()->GetGrabAction();
        grab.SetSimulatedValue(1.0f);
        engine.StepWithFixedSteps(1);
        grab.ClearSimulatedValue();
        engine.StepWithFixedSteps(1);
    }

    // Initialised before the constructor body, which already adds the action asset to it.
    engine::InputSystem& input = engine.GetService<engine::InputSystem>();
    FPHealth* health = nullptr;
    GrabbingSystem* grabbing = nullptr;
};

TEST_F(GrabbingTest, TheGrabRayTakesOnlyCarryableObjectsInRangeOnItsLayers) {
    const struct {
        const char* name;
        float distance;
        int layer;
        bool trigger;
        bool grabbed;
    } cases[] = {
        {"in range", 1.2f, 0, false, true},
        {"beyond the range", 1.7f, 0, false, false},
        {"on a layer the ray skips", 1.2f, 5, false, false},
        {"a trigger", 1.2f, 0, true, false},
    };
    // Every bit but the fifth: the ray sees all layers except 5, where one of the crates is
    // placed.
    grabbing->SetGrabLayer(~(1u << 5));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GrabJoint* crate = Crate(c.distance, c.layer, c.trigger);
        engine.StepWithFixedSteps(1); // the crate joins the physics world
        grabbing->OnGrabAction();
        EXPECT_EQ(grabbing->IsGrabbing(), c.grabbed);
        EXPECT_EQ(grabbing->GetGrabJoint() == crate, c.grabbed);
        // Runs for every row, so dropping with empty hands has to be harmless too.
        grabbing->Drop();
        // The old crate has to be gone before the next row, or the ray could hit it instead of the
        // new one.
        engine::Object::Destroy(&crate->GetGameObject());
        engine.StepWithFixedSteps(1);
    }
}

TEST_F(GrabbingTest, TheGrabKeyPicksUpAndTheCarriedCrateFollowsTheAnchor) {
    GrabJoint* crate = Crate(1.0f);
    engine.StepWithFixedSteps(1);
    PressGrab();
    ASSERT_TRUE(grabbing->IsGrabbing());
    EXPECT_TRUE(crate->IsConnected());
    EXPECT_FALSE(crate->GetRigidbody()->useGravity);
    EXPECT_TRUE(crate->GetRigidbody()->freezeRotation);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*crate->GetCollider(), *health->GetComponent<engine::Collider>()));
    // The crate is pulled to its anchor over time and not placed there, so it gets 60 steps to
    // settle within 5 cm.
    for (int i = 0; i < 60; ++i)
        engine.StepWithFixedSteps(1);
    const Vector3 target = grabbing->GetAttachBody()->TransformPoint(crate->GetAnchor());
    EXPECT_LT((crate->GetTransform().GetPosition() - target).Magnitude(), 0.05f);

    PressGrab(); // again: drop
    EXPECT_FALSE(grabbing->IsGrabbing());
    EXPECT_FALSE(crate->IsConnected());
    // The crate hung without gravity before the grab, so a drop switches gravity on and does not
    // restore the earlier setting.
    EXPECT_TRUE(crate->GetRigidbody()->useGravity);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*crate->GetCollider(), *health->GetComponent<engine::Collider>()));
}

TEST_F(GrabbingTest, AThrowPushesTheCrateAlongTheViewOnce) {
    int thrown = 0;
    grabbing->OnThrowCallback.Add([&] { ++thrown; });
    grabbing->OnThrowAction(); // nothing carried: nothing happens
    EXPECT_EQ(thrown, 0);
    GrabJoint* crate = Crate(1.0f);
    engine.StepWithFixedSteps(1);
    grabbing->OnGrabAction();
    grabbing->OnThrowAction();
    EXPECT_EQ(thrown, 1);
    EXPECT_FALSE(grabbing->IsGrabbing());
    // The physics has to step once before the velocity is read; an impulse of 20 on 1 kg gives 20
    // m/s.
    engine.StepWithFixedSteps(1);
    const Vector3 v = crate->GetRigidbody()->GetVelocity();
    EXPECT_NEAR(v.z, 20.0f, 0.5f); // impulse 20 on 1 kg along +Z
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

// A knock breaks the carry from 15 m/s upward: 14.9 holds and 15 breaks. The two knocks come along
// different axes, so it is the size of the velocity that counts.
TEST_F(GrabbingTest, AHardKnockOrTooMuchDistanceBreaksTheCarry) {
    GrabJoint* crate = Crate(1.0f);
    engine.StepWithFixedSteps(1);
    grabbing->Grab(crate);
    engine::Collision knock;
    knock.relativeVelocity = {0, 0, 14.9f};
    crate->OnCollisionEnter(knock);
    EXPECT_TRUE(grabbing->IsGrabbing());
    knock.relativeVelocity = {0, 15, 0};
    crate->OnCollisionEnter(knock);
    EXPECT_FALSE(grabbing->IsGrabbing());
    EXPECT_EQ(crate->GetRigidbody()->GetVelocity(), Vector3::Zero());
    EXPECT_TRUE(crate->GetRigidbody()->useGravity);

    grabbing->Grab(crate);
    crate->SetBreakDistance(0.5f); // the anchor sits about 2 m from the player's root
    // Lowering the limit breaks nothing by itself; the distance is compared during the step.
    engine.StepWithFixedSteps(1);
    EXPECT_FALSE(grabbing->IsGrabbing());
    EXPECT_FALSE(crate->IsConnected());
}

TEST_F(GrabbingTest, ThePlayersDeathDropsTheCrateCountsTheDeathAndFailsTheLevelThreeSecondsLater) {
    GrabJoint* crate = Crate(1.0f);
    engine.StepWithFixedSteps(1);
    grabbing->Grab(crate);
    // More than the full 100 health, so this one call kills. The crate is released by the death
    // itself, before the system is disabled.
    health->TakeDamage(150);
    EXPECT_FALSE(grabbing->IsGrabbing());

    grabbing->SetEnabled(false); // what the player's death event does
    EXPECT_EQ(Quorvane::GamePlayDataManager::totalDeaths, 1);
    // Stops just short of the three seconds to show that nothing has failed yet. The 12 frames
    // that follow add 0.2 s at 60 per second, which passes the mark.
    EXPECT_TRUE(engine.RunUntil([&] { return engine::Time::ScaledTime() > 2.9; }, 400));
    EXPECT_EQ(game.Count("LevelFailed"), 0);
    engine.RunFrames(12);
    EXPECT_EQ(game.Count("LevelFailed"), 1);

    grabbing->SetEnabled(true);
    // Each disable while dead counts again, so the total follows disables and not lives.
    grabbing->SetEnabled(false);
    EXPECT_EQ(Quorvane::GamePlayDataManager::totalDeaths, 2);
}

// A death counts only if health is gone and the level is still being played; each of the two
// disables here lacks one of these.
TEST_F(GrabbingTest, DisablingWithoutARealDeathDuringPlayCountsNothing) {
    grabbing->SetEnabled(false); // alive: a scene unload or quit
    health->SetHealth(0);
    game.state = VeloranFPSRuntime::GameContract::GameState::Complete;
    grabbing->SetEnabled(true);
    grabbing->SetEnabled(false); // dead, but the level is over
    // 240 frames are four seconds, longer than the three-second delay, so a level failure still
    // pending would show.
    engine.RunFrames(240);
    EXPECT_EQ(Quorvane::GamePlayDataManager::totalDeaths, 0);
    EXPECT_EQ(game.Count("LevelFailed"), 0);
}

TEST_F(GrabbingTest, AThrownCrateHurtsTheHealthItHitsThroughItsContact) {
    auto* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({0, 1.6f, 5});
    target->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
    auto* targetHealth = target->AddComponent<FPHealth>();
    // These bands hold the plain speed, unlike the squared ones of the footsteps: a crate at about
    // 20 m/s falls in 5 to 100 and takes 25, leaving 75. Squared, 400 would lie in neither band.
    targetHealth->velocityDamages = {VelocityDamage(25, {5, 100}), VelocityDamage(1000, {100, 200})};

    GrabJoint* crate = Crate(1.0f);
    crate->GetRigidbody()->mass = 1.0f;
    engine.StepWithFixedSteps(1);
    grabbing->OnGrabAction();
    grabbing->OnThrowAction();
    ASSERT_TRUE(engine.RunUntil([&] { return targetHealth->GetHealth() < 100.0f; }, 60));
    EXPECT_EQ(targetHealth->GetHealth(), 75.0f);
    EXPECT_LT(crate->GetRigidbody()->GetVelocity().z, 15.0f); // the impact stopped it
}

} // namespace
