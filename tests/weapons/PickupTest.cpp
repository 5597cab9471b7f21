// Interactive objects and pickups: the viewer's one active object and its prompt code, use by the interact action
// or by walking into the trigger, success alone reported, and the first-aid kit's rules.

#include "WeaponsTestSupport.h"

#include "weapons/Pickups/AidKit.h"
#include "weapons/Pickups/InteractiveObjectViewer.h"

#include "player/Health/ObjectHealth.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth;
using VeloranFPSRuntime::WeaponModules::AidKit;
using VeloranFPSRuntime::WeaponModules::InteractiveObject;
using VeloranFPSRuntime::WeaponModules::InteractiveObjectViewer;

// Builds a player with health and a viewer, sets aid kits around it and checks what using them
// does. The kits' callbacks append to the shared `events` list, so a test can compare the order of
// what happened as well as the final health and the kits' active state. Viewer kits need a Look(),
// which turns the eye and runs a frame, before Tap("Interact") can use them. Trigger kits need the
// player's body to be moved into them instead. Health is set before the look or the contact,
// because the message code and the result depend on it.
class PickupTest : public WeaponsTest {
protected:
    /// The player at the origin with a health of `health` / 100 and a viewer whose eye looks along +Z.
    PickupTest() {
        player = engine::GameObject::Create("Player");
        health = player->AddComponent<ObjectHealth>();
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->GetTransform().SetParent(&player->GetTransform(), false);
        viewer = player->AddComponent<InteractiveObjectViewer>();
        viewer->viewPoint = &eye->GetTransform();
        // Viewer kits in these tests stand 1.5 away, inside this range.
        viewer->range = 2.0f;
    }
    /// A kit in a box collider at `position`, used by `type`; every event it raises is written down.
    AidKit* Kit(const engine::Vector3& position, InteractiveObject::InvokeType type, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        // Just the walk-in kit gets a trigger volume; a kit used by looking keeps a solid
        // collider.
        go->AddComponent<engine::BoxCollider>()->isTrigger = type == InteractiveObject::InvokeType::Trigger;
        auto* kit = go->AddComponent<AidKit>();
        kit->invokeType = type;
        kit->healthPoint = 30.0f;
        // `name` is captured by value because the callbacks run long after this call has returned.
        // A kit called "Ahead" with code 1 writes "Ahead active 1".
        kit->OnBecomeActiveCallback.Add(
            [this, name](engine::Transform*, int code) { events.push_back(name + " active " + std::to_string(code)); });
        kit->OnBecomeInactiveCallback.Add([this, name] { events.push_back(name + " inactive"); });
        kit->OnExecutedCallback.Add([this, name](engine::Transform*) { events.push_back(name + " executed"); });
        return kit;
    }
    // Positive yaw turns from +Z towards +X, so 90 faces a kit at {1.5, 0, 0}. The frame is needed
    // because the viewer picks its object while frames run, not when the eye is turned.
    void Look(float yawDegrees) {
        viewer->viewPoint.Get()->SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
        engine.RunFrames(1);
    }

    engine::GameObject* player = nullptr;
    ObjectHealth* health = nullptr;
    InteractiveObjectViewer* viewer = nullptr;
    std::vector<std::string> events;
};

TEST_F(PickupTest, TheViewerKeepsOneActiveObjectAndSwitchesInOneFrame) {
    health->health = 50.0f;
    AidKit* ahead = Kit({0.0f, 0.0f, 1.5f}, InteractiveObject::InvokeType::Viewer, "Ahead");
    AidKit* right = Kit({1.5f, 0.0f, 0.0f}, InteractiveObject::InvokeType::Viewer, "Right");
    Look(0.0f);
    Look(0.0f); // looking on at the same object changes nothing
    EXPECT_EQ(viewer->GetActiveObject(), ahead);
    EXPECT_EQ(ahead->GetMessageCode(), 1) << "a hurt, living user";
    // This single frame must both drop Ahead and raise Right; the list below also fixes the order,
    // inactive before active.
    Look(90.0f);
    EXPECT_FALSE(ahead->IsActive());
    EXPECT_TRUE(right->IsActive());
    Look(180.0f);
    EXPECT_EQ(viewer->GetActiveObject(), nullptr);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Ahead active 1", "Ahead inactive", "Right active 1", "Right inactive"}));
    // A viewer switched off keeps still.
    viewer->IsViewing(false);
    Look(0.0f);
    EXPECT_FALSE(ahead->IsActive());
}

TEST_F(PickupTest, AnAidKitHealsALivingUserAndIsUsedUpAndOnlySuccessIsReported) {
    // `code` is the message code while the kit is looked at. `taken` means that the kit's object
    // ends inactive and one executed event was raised.
    struct Case {
        const char* what;
        float health;
        int code;
        float healthAfter;
        bool taken;
    };
    // With 30 points, 50 becomes 80, while 90 would reach 120 and stops at 100. Code 0 stands for
    // both the full and the dead user, so `taken` is what tells those two apart.
    const Case cases[] = {
        {"hurt", 50.0f, 1, 80.0f, true},
        {"nearly full: the health clamps the heal", 90.0f, 1, 100.0f, true},
        {"full: heals nothing, still used up", 100.0f, 0, 100.0f, true},
        {"dead: refused, the kit stays", 0.0f, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        events.clear();
        health->health = c.health;
        AidKit* kit = Kit({0.0f, 0.0f, 1.5f}, InteractiveObject::InvokeType::Viewer, "Kit");
        Look(0.0f);
        EXPECT_EQ(kit->GetMessageCode(), c.code) << c.what;
        Tap("Interact");
        EXPECT_FLOAT_EQ(health->health, c.healthAfter) << c.what;
        // A used kit is switched off, not destroyed, so it can still be read here.
        EXPECT_EQ(kit->GetGameObject().GetActiveSelf(), !c.taken) << c.what;
        EXPECT_EQ(std::count(events.begin(), events.end(), "Kit executed"), c.taken ? 1 : 0) << c.what;
        // The cases share one spot, so the kit is removed and a frame run before the next one is
        // placed.
        engine::Object::Destroy(&kit->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(PickupTest, TheInteractActionUsesOnlyAnActiveViewerObjectThatIsInteractable) {
    health->health = 50.0f;
    AidKit* kit = Kit({0.0f, 0.0f, 1.5f}, InteractiveObject::InvokeType::Viewer, "Kit");
    // No frame has run since the kit was made, so the viewer has had no chance to make it active
    // before this press.
    Tap("Interact");
    EXPECT_FLOAT_EQ(health->health, 50.0f) << "not looked at";
    Look(0.0f);
    // The kit has been looked at by now, which leaves the flag as the one reason for the refusal.
    kit->Interactable(false);
    Tap("Interact");
    EXPECT_FLOAT_EQ(health->health, 50.0f) << "not interactable";
    kit->Interactable(true);
    Tap("Interact");
    EXPECT_FLOAT_EQ(health->health, 80.0f);
}

TEST_F(PickupTest, ATriggerKitIsUsedByWhatEntersOnItsLayers) {
    health->health = 50.0f;
    player->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    AidKit* other = Kit({0.0f, 0.0f, 3.0f}, InteractiveObject::InvokeType::Trigger, "Other layer");
    // The mask holds bit 5 alone, and the player is never put on that layer, so passing through
    // this kit must neither heal nor use it up.
    other->cullingLayer = 1u << 5;
    AidKit* kit = Kit({0.0f, 0.0f, 6.0f}, InteractiveObject::InvokeType::Trigger, "Kit");
    engine.RunFrames(2);
    body->MovePosition({0.0f, 0.0f, 3.0f});
    // The move and its contact are worked out as frames run, so the checks wait for a few of them.
    engine.RunFrames(3);
    EXPECT_TRUE(other->GetGameObject().GetActiveSelf());
    EXPECT_FLOAT_EQ(health->health, 50.0f);
    body->MovePosition({0.0f, 0.0f, 6.0f});
    engine.RunFrames(3);
    EXPECT_FALSE(kit->GetGameObject().GetActiveSelf());
    EXPECT_FLOAT_EQ(health->health, 80.0f);
    // A walk-in use raises no active or inactive event, and the kit on the other layer adds
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Kit executed"}));
}

} // namespace
} // namespace weapons_test
