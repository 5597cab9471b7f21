// The grenade and melee hands in the player's weapon inventory: the stock from the owned grenades, the throw's
// timings on press and on release, a put-away dropping a pending throw, the quick throw and strike that draw the
// hand and give the weapon back, and a strike that deals its damage once per object through its named detection.

#include "InventoryTestSupport.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Grenades/GrenadeThrowSystem.h"
#include "weapons/Melee/MeleeAttackSystem.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/GameContract/RecordingGame.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace inventory_test {
namespace {

using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::WeaponModules::AmmoSystem;
using VeloranFPSRuntime::WeaponModules::GrenadeThrowSystem;
using VeloranFPSRuntime::WeaponModules::MeleeAttackSystem;
using VeloranFPSRuntime::WeaponModules::MeleeWeapon;
using VeloranFPSRuntime::WeaponModules::PhysicsGrenade;

/// Something that takes damage and writes it down.
class Dummy : public engine::Behaviour, public VeloranFPSRuntime::SystemModules::HealthModules::IDamageable {
public:
    std::vector<float> taken;
    void TakeDamage(float amount) override { taken.push_back(amount); }
    void TakeDamage(float amount, const engine::Vector3&) override { taken.push_back(amount); }
};

class HandsTest : public InventoryTest {
protected:
    HandsTest() { engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data")); }

    /// A rifle and the grenade hand (stock capacity 5, a 0.5 s delay, quick throw on "Grenade Key") in a weapon
    /// inventory; the player owns `owned` grenades. The grenade hand is drawn once (so that it is awake), then the
    /// rifle.
    GrenadeThrowSystem* GrenadeHand(int owned, GrenadeThrowSystem::InputCallback callback) {
        Quorvane::GamePlayDataManager::SetItem(Quorvane::ItemType::Grenade, owned);
        engine::GameObject* g = engine::GameObject::CreateTemplate("Grenade");
        g->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        g->AddComponent<engine::Rigidbody>()->useGravity = false;
        grenadeTemplate = g->AddComponent<PhysicsGrenade>();
        grenadeTemplate->SetPoolObjectID("hand-grenade");
        grenadeTemplate->timer = 10.0f; // never explodes inside a test

        rifle = &Weapon("Rifle", "Rifle", 0.25f, 0.25f);
        TestWeapon& hand = Weapon("Grenade", "Grenade", 0.25f, 0.25f);
        hand.templ->AddComponent<AmmoSystem>()->maxAmmoCount = 5;
        auto* thrower = hand.templ->AddComponent<GrenadeThrowSystem>();
        engine::GameObject* point = engine::GameObject::Create("Throw point");
        point->GetTransform().SetParent(&hand.templ->GetTransform(), false);
        thrower->throwPoint = &point->GetTransform();
        thrower->throwDirection = &point->GetTransform();
        thrower->grenade = grenadeTemplate;
        thrower->delayTime = 0.5f;
        thrower->force = 3.0f;
        thrower->inputCallback = callback;
        thrower->inactiveAccess = true;
        thrower->inputActionName = "Grenade Key";
        grenades = &hand;
        MakeInventory([&](WeaponInventorySystem& inv) {
            Group(inv, "Rifle", {"Rifle Key"}, {rifle->item.get()});
            Group(inv, "Grenade", {"Grenade Key"}, {hand.item.get()});
        });
        Equip(hand);
        Equip(*rifle);
        GrenadeThrowSystem* live = ObjectOf(hand)->GetComponent<GrenadeThrowSystem>();
        live->OnThrowStarted.Add([this] { Log("throw started"); });
        live->OnThrowCallback.Add([this] { Log("thrown"); });
        events.clear();
        return live;
    }
    void Equip(const TestWeapon& w) {
        inventory->UseItem(w.item.get());
        RunSeconds(0.6);
    }
    /// Grenade copies out of the pool (thrown and still ticking).
    int Flying() const {
        int n = 0;
        for (PhysicsGrenade* c : engine::GameObject::FindObjectsOfType<PhysicsGrenade>())
            n += c->IsTicking() ? 1 : 0;
        return n;
    }

    engine::test::TempFolder temp{"tess_hands"};
    RecordingGame game;
    PhysicsGrenade* grenadeTemplate = nullptr;
    TestWeapon* rifle = nullptr;
    TestWeapon* grenades = nullptr;
};

TEST_F(HandsTest, TheStockIsTheOwnedCountAndEachPressThrowsOneAfterTheDelayUntilItIsEmpty) {
    GrenadeThrowSystem* thrower = GrenadeHand(2, GrenadeThrowSystem::InputCallback::Pressed);
    AmmoSystem* stock = thrower->GetAmmoSystem();
    EXPECT_EQ(stock->GetAmmoCount(), 2);
    EXPECT_EQ(game.grenadeStock, stock) << "handed to the level HUD";
    Equip(*grenades);

    Tap("Attack");
    Tap("Attack"); // while the first waits: refused, no second grenade
    RunSeconds(0.6);
    EXPECT_EQ(At(events, "thrown") - At(events, "throw started"), 500) << Names(events)[0];
    EXPECT_EQ(stock->GetAmmoCount(), 1);
    EXPECT_EQ(Flying(), 1);
    Tap("Attack");
    RunSeconds(0.6);
    EXPECT_EQ(stock->GetAmmoCount(), 0);
    EXPECT_EQ(Flying(), 2);
    EXPECT_EQ(game.Count("ShowGrenadeCounter"), 2);
    // Empty: a press does nothing at all.
    events.clear();
    Tap("Attack");
    RunSeconds(0.6);
    EXPECT_TRUE(events.empty()) << Names(events)[0];

    // A stock larger than the hand holds is capped at its capacity.
    Quorvane::GamePlayDataManager::SetItem(Quorvane::ItemType::Grenade, 9);
    auto* other = engine::GameObject::Create("Other hand");
    auto* capped = other->AddComponent<AmmoSystem>();
    capped->maxAmmoCount = 5;
    other->AddComponent<GrenadeThrowSystem>();
    EXPECT_EQ(capped->GetAmmoCount(), 5);
}

TEST_F(HandsTest, WithReleasedTheThrowStartsAtThePressAndLeavesTheDelayAfterTheRelease) {
    GrenadeThrowSystem* thrower = GrenadeHand(3, GrenadeThrowSystem::InputCallback::Released);
    Equip(*grenades);
    events.clear();
    Action("Attack").SetSimulatedValue(1.0f);
    RunSeconds(1.0);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"throw started"}));
    const long released = std::lround(engine::Time::ScaledTime() * 1000.0);
    Action("Attack").ClearSimulatedValue();
    RunSeconds(0.6);
    ASSERT_NE(At(events, "thrown"), -1);
    EXPECT_NEAR(At(events, "thrown") - released, 500 + kFrameMs, kFrameMs);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 2);
}

TEST_F(HandsTest, PuttingTheHandAwayDropsAThrowThatHasNotLeft) {
    GrenadeThrowSystem* thrower = GrenadeHand(2, GrenadeThrowSystem::InputCallback::Pressed);
    Equip(*grenades);
    Tap("Attack");
    inventory->UseItem(rifle->item.get()); // put away before the delay ends
    RunSeconds(1.5);
    EXPECT_FALSE(thrower->IsThrowing());
    EXPECT_EQ(At(events, "thrown"), -1);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 2);
    EXPECT_EQ(Flying(), 0);
    // Drawn again it throws as before.
    Equip(*grenades);
    Tap("Attack");
    RunSeconds(0.6);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 1);
}

TEST_F(HandsTest, AQuickThrowDrawsTheHandThrowsOnceAndGivesTheRifleBack) {
    GrenadeThrowSystem* thrower = GrenadeHand(2, GrenadeThrowSystem::InputCallback::Pressed);
    Tap("Grenade Key");
    Tap("Grenade Key"); // a second request while the first waits is refused
    RunSeconds(2.0);
    const std::vector<std::string> names = Names(events);
    EXPECT_EQ(std::count(names.begin(), names.end(), "thrown"), 1);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 1);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle->item.get());
    // The hand's draw: the rifle is put away (0.25 s), then the grenade hand comes up and throws 0.5 s later.
    EXPECT_NEAR(At(events, "thrown") - At(events, "started:Grenade"), 250 + 500, 2 * kFrameMs);
    EXPECT_GE(At(events, "started:Rifle"), At(events, "thrown"));
}

/// A melee hand with a blade (a trigger on a kinematic body) that overlaps a target of two colliders.
class MeleeTest : public HandsTest {
protected:
    MeleeAttackSystem* MeleeHand(MeleeAttackSystem::Detection detection) {
        rifle = &Weapon("Rifle", "Rifle", 0.25f, 0.25f);
        TestWeapon& knife = Weapon("Knife", "Melee", 0.25f, 0.25f);
        auto* melee = knife.templ->AddComponent<MeleeAttackSystem>();
        engine::GameObject* blade = engine::GameObject::Create("Blade");
        blade->GetTransform().SetParent(&knife.templ->GetTransform(), false);
        auto* box = blade->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = engine::Vector3(0.2f, 0.2f, 1.0f);
        blade->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* weapon = blade->AddComponent<MeleeWeapon>();
        weapon->damage = 30.0f;
        weapon->SetEnabled(false);
        melee->meleeWeapon = weapon;
        melee->detection = detection;
        melee->inactiveAccess = true;
        melee->inputActionName = "Throw";
        knives = &knife;
        MakeInventory([&](WeaponInventorySystem& inv) {
            Group(inv, "Rifle", {"Rifle Key"}, {rifle->item.get()});
            Group(inv, "Melee", {"Sniper Key"}, {knife.item.get()});
        });
        Equip(knife);
        // The target, out of reach until a swing passes through it: its body and a hit box on a child both enter
        // the blade then.
        target = engine::GameObject::Create("Target");
        target->GetTransform().SetPosition(kAway);
        target->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.3f, 0.3f, 0.3f);
        target->AddComponent<engine::Rigidbody>()->useGravity = false;
        engine::GameObject* hitBox = engine::GameObject::Create("Hit box");
        hitBox->GetTransform().SetParent(&target->GetTransform(), false);
        hitBox->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.2f});
        hitBox->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.2f, 0.2f, 0.2f);
        dummy = target->AddComponent<Dummy>();
        hitBoxDummy = hitBox->AddComponent<Dummy>();
        MeleeAttackSystem* live = ObjectOf(knife)->GetComponent<MeleeAttackSystem>();
        live->OnAttackCallback.Add([this] { Log("strike"); });
        engine.RunFrames(2);
        events.clear();
        return live;
    }
    /// One strike as the hand's animation runs it: the attack, then the detection on while the blade passes
    /// through the target.
    void Swing(MeleeAttackSystem& melee) {
        Tap("Attack");
        melee.StartDetection();
        Pass();
        melee.StopDetection();
    }
    /// The blade passes through the target and out again.
    void Pass() {
        target->GetTransform().SetPosition({0.0f, 0.0f, 0.3f});
        engine.RunFrames(2);
        target->GetTransform().SetPosition(kAway);
        engine.RunFrames(2);
    }
    float Taken() const {
        float sum = 0.0f;
        for (const Dummy* d : {dummy, hitBoxDummy})
            for (float t : d->taken)
                sum += t;
        return sum;
    }

    static constexpr engine::Vector3 kAway{0.0f, 0.0f, 5.0f};
    TestWeapon* knives = nullptr;
    engine::GameObject* target = nullptr;
    Dummy* dummy = nullptr;
    Dummy* hitBoxDummy = nullptr;
};

TEST_F(MeleeTest, AStrikeDamagesEachObjectOnceThroughItsTriggerDetection) {
    MeleeAttackSystem* melee = MeleeHand(MeleeAttackSystem::Detection::Trigger);
    Swing(*melee);
    // Both colliders of the target entered the blade: one strike, one hit (on the first collider met).
    EXPECT_FLOAT_EQ(Taken(), 30.0f);
    // Passing through again within the same strike deals nothing more.
    melee->StartDetection();
    Pass();
    melee->StopDetection();
    EXPECT_FLOAT_EQ(Taken(), 30.0f);
    Swing(*melee);
    EXPECT_FLOAT_EQ(Taken(), 60.0f);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"strike", "strike"}));
}

TEST_F(MeleeTest, AStrikeNamingTheCollisionDetectionIgnoresTriggerEntries) {
    MeleeAttackSystem* melee = MeleeHand(MeleeAttackSystem::Detection::Collision);
    Swing(*melee);
    EXPECT_FLOAT_EQ(Taken(), 0.0f);
}

TEST_F(MeleeTest, AQuickStrikeDrawsTheHandStrikesAndGivesTheRifleBackASecondLater) {
    MeleeHand(MeleeAttackSystem::Detection::Trigger);
    Equip(*rifle);
    events.clear();
    Tap("Throw");
    RunSeconds(2.0);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle->item.get());
    ASSERT_NE(At(events, "strike"), -1);
    EXPECT_NEAR(At(events, "strike") - At(events, "started:Knife"), 250, 2 * kFrameMs);
    EXPECT_NEAR(At(events, "started:Rifle") - At(events, "strike"), 1000, 2 * kFrameMs);
}

} // namespace
} // namespace inventory_test
