// Loot pickups taken from a player with a weapon inventory: the ammunition arithmetic (reserve of a reload system,
// magazine of a plain one, the rest kept or lost) and the weapon decisions (add, swap, replace, refuse), decided
// again at the moment of taking.

#include "InventoryTestSupport.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Pickups/LootAmmo.h"
#include "weapons/Pickups/LootWeapon.h"

#include "platform/physics/BoxCollider.h"

namespace inventory_test {
namespace {

using VeloranFPSRuntime::WeaponModules::AmmoSystem;
using VeloranFPSRuntime::WeaponModules::InteractiveObject;
using VeloranFPSRuntime::WeaponModules::LootAmmo;
using VeloranFPSRuntime::WeaponModules::LootWeapon;
using VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem;

// The tests put weapons into a player's inventory, create a loot object in the scene, ask it for a
// message code, then let the player take it and compare the result with the inventory and with the
// loot's own active state. The first fixture supplies the helpers for creating loot and drawing a
// weapon; the second adds a prefilled inventory shared by the weapon tests. Weapons and their ammo
// components have to be set up before the inventory wakes, and what a weapon holds is then read
// from the inventory's object for it, not from the template. Draws take simulated time, so checks
// of the weapon in hand come after frames have run.
class LootTest : public InventoryTest {
protected:
    // The collider is added first, so it is already on the object when T arrives. Viewer is only
    // the starting value; a test that needs another invoke type sets it on the returned loot.
    template <class T> T* Loot(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::BoxCollider>();
        T* loot = go->AddComponent<T>();
        loot->invokeType = InteractiveObject::InvokeType::Viewer;
        return loot;
    }
    // The 0.8 s outlast the default hideTime of 0.25 s plus the default selectTime of 0.5 s, 0.75
    // s together, so a switch from another weapon also finishes. A weapon given longer times would
    // need a longer wait.
    void Equip(const TestWeapon& w) {
        inventory->UseItem(w.item.get());
        RunSeconds(0.8);
    }
    // Taken loot is recognised by its inactive object. The tests go on reading the loot's fields
    // after Execute, so they rely on it being switched off and not destroyed at once.
    static bool Stays(const InteractiveObject& loot) { return loot.GetGameObject().GetActiveSelf(); }
};

TEST_F(LootTest, AmmoFillsTheReserveOrTheMagazineAsFarAsThereIsRoom) {
    // A rifle with a reload system (magazine 30, reserve capacity 512) and a pistol with a plain magazine of 30.
    TestWeapon& rifle = Weapon("Rifle", "Rifle");
    auto* reload = rifle.templ->AddComponent<WeaponStandardReloadSystem>();
    reload->maxAmmoCount = 30;
    reload->maxClipCount = 512;
    TestWeapon& pistol = Weapon("Pistol", "Pistol");
    pistol.templ->AddComponent<AmmoSystem>()->maxAmmoCount = 30;
    // Its type matches the carried rifle, so the refusal expected below depends on the item itself
    // and not on its type.
    TestWeapon& sniper = Weapon("Sniper", "Rifle"); // not carried
    MakeInventory([&](WeaponInventorySystem& inv) {
        Group(inv, "Rifle", {"Rifle Key"}, {rifle.item.get()});
        Group(inv, "Pistol", {"Pistol Key"}, {pistol.item.get()});
    });
    // ObjectOf gives null when the inventory has no transform for an item, and its result is
    // dereferenced right after these draws. Drawing the rifle last also means the pistol row fills
    // a weapon that is not in hand.
    Equip(pistol);
    Equip(rifle);
    auto* rifleAmmo = ObjectOf(rifle)->GetComponent<WeaponStandardReloadSystem>();
    auto* pistolAmmo = ObjectOf(pistol)->GetComponent<AmmoSystem>();

    struct Case {
        const char* what;
        TestWeapon* weapon;
        int held;  ///< the rifle's reserve, or the pistol's magazine
        int count; ///< bullets in the loot
        bool leaveUnusedPart;
        // Expected message code: 1 when at least one bullet can be taken, 0 when none can.
        int code;
        bool taken;
        int heldAfter;
        int countAfter;
        bool stays;
    };
    // With 480 of 512 in reserve there is room for 32, so a loot of 50 gives 32 and its count
    // drops to 18. leaveUnusedPart only decides whether the loot stays active with those 18; a
    // loot emptied to 0 goes either way, as the row with exactly 32 shows.
    const Case cases[] = {
        {"part of it fits, the rest stays", &rifle, 480, 50, true, 1, true, 512, 18, true},
        {"part of it fits, the rest is lost", &rifle, 480, 50, false, 1, true, 512, 18, false},
        {"all of it fits", &rifle, 480, 20, false, 1, true, 500, 0, false},
        {"exactly the room left", &rifle, 480, 32, true, 1, true, 512, 0, false},
        {"the reserve is full", &rifle, 512, 50, true, 0, false, 512, 50, true},
        {"a plain magazine fills", &pistol, 10, 50, true, 1, true, 30, 30, true},
        {"a weapon the player lacks", &sniper, 0, 50, true, 0, false, 0, 50, true},
    };
    engine::Transform& user = player->GetTransform();
    for (const Case& c : cases) {
        if (c.weapon == &rifle) {
            rifleAmmo->clipCount = c.held;
            // 5 of 30 leaves room in the magazine, so bullets wrongly put there instead of in the
            // reserve would show.
            rifleAmmo->ammoCount = 5;
        } else if (c.weapon == &pistol) {
            pistolAmmo->ammoCount = c.held;
        }
        auto* loot = Loot<LootAmmo>(c.what);
        loot->SetWeaponItem(c.weapon->item.get());
        loot->count = c.count;
        loot->leaveUnusedPart = c.leaveUnusedPart;
        // The code is asked for before Execute, because taking changes both the reserve and the
        // count it depends on.
        EXPECT_EQ(loot->CalculateMessageCode(user), c.code) << c.what;
        EXPECT_EQ(loot->Execute(user), c.taken) << c.what;
        if (c.weapon == &rifle) {
            EXPECT_EQ(rifleAmmo->clipCount, c.heldAfter) << c.what;
            EXPECT_EQ(rifleAmmo->ammoCount, 5) << c.what << ": the magazine is never filled";
        } else if (c.weapon == &pistol) {
            EXPECT_EQ(pistolAmmo->ammoCount, c.heldAfter) << c.what;
        }
        EXPECT_EQ(loot->count, c.countAfter) << c.what;
        EXPECT_EQ(Stays(*loot), c.stays) << c.what;
    }
    // A user that carries the inventory below itself (a rig under its camera) is served the same.
    engine::GameObject* body = engine::GameObject::Create("Body");
    player->GetTransform().SetParent(&body->GetTransform(), false);
    rifleAmmo->clipCount = 100;
    auto* below = Loot<LootAmmo>("carried below");
    below->SetWeaponItem(rifle.item.get());
    below->count = 10;
    // The body itself has no inventory, so it must be found on the child. All 10 bullets fit: 100
    // + 10 = 110.
    EXPECT_TRUE(below->Execute(body->GetTransform()));
    EXPECT_EQ(rifleAmmo->clipCount, 110);
}

/// A rifle, a second rifle, a pistol and a shotgun; the inventory has a rifle slot, a pistol slot and two shotgun
/// slots, holding the first rifle and the pistol.
class LootWeaponTest : public LootTest {
protected:
    // The references stay valid as more weapons are made, because the base fixture owns each one
    // through its own pointer. The second rifle and the shotgun are left out of the inventory so
    // that they can be offered as loot.
    LootWeaponTest()
        : rifle(Weapon("Rifle", "Rifle")), otherRifle(Weapon("Carbine", "Rifle")), pistol(Weapon("Pistol", "Pistol")),
          shotgun(Weapon("Shotgun", "Shotgun")) {
        MakeInventory([&](WeaponInventorySystem& inv) {
            Group(inv, "Rifle", {"Rifle Key"}, {rifle.item.get()});
            Group(inv, "Pistol", {"Pistol Key"}, {pistol.item.get()});
            // Two empty slots let the tests tell the first free slot, used when adding, from the
            // last slot, used when replacing.
            Group(inv, "Shotgun", {"Shotgun Key", "Sniper Key"}, {nullptr, nullptr});
        });
    }
    LootWeapon* WeaponLoot(const TestWeapon& w) {
        auto* loot = Loot<LootWeapon>(w.item->itemName + " loot");
        loot->SetItem(w.item.get());
        return loot;
    }
    // The lookup's return value is ignored: the result stays null unless an item is written to it,
    // so null stands for an empty slot.
    InventoryItem* InSlot(const std::string& key) const {
        InventoryItem* item = nullptr;
        inventory->TryGetItem(key, item);
        return item;
    }

    TestWeapon& rifle;
    TestWeapon& otherRifle;
    TestWeapon& pistol;
    TestWeapon& shotgun;
};

TEST_F(LootWeaponTest, TheCodeSaysWhatTakingItWouldDo) {
    engine::Transform& user = player->GetTransform();
    EXPECT_EQ(WeaponLoot(rifle)->CalculateMessageCode(user), LootWeapon::EmptyHanded);
    // The same kind of loot now gets a different code, since the answer depends on the weapon in
    // hand.
    Equip(rifle);
    EXPECT_EQ(WeaponLoot(rifle)->CalculateMessageCode(user), LootWeapon::SameWeapon);
    EXPECT_EQ(WeaponLoot(otherRifle)->CalculateMessageCode(user), LootWeapon::SameType);
    EXPECT_EQ(WeaponLoot(shotgun)->CalculateMessageCode(user), LootWeapon::OtherType);
    engine::Transform& stranger = engine::GameObject::Create("Stranger")->GetTransform();
    auto* loot = WeaponLoot(shotgun);
    EXPECT_EQ(loot->CalculateMessageCode(stranger), LootWeapon::NoInventory);
    EXPECT_FALSE(loot->Execute(stranger));
    EXPECT_TRUE(Stays(*loot));
}

TEST_F(LootWeaponTest, TheSameWeaponIsRefusedOneOfItsTypeSwappedInAndAnotherTypeReplacesTheLastSlotOfItsGroup) {
    engine::Transform& user = player->GetTransform();
    Equip(rifle);
    auto* same = WeaponLoot(rifle);
    EXPECT_FALSE(same->Execute(user));
    EXPECT_TRUE(Stays(*same));

    // The rifle group has a single slot, so the carbine has to take the first rifle's place.
    auto* carbine = WeaponLoot(otherRifle);
    EXPECT_TRUE(carbine->Execute(user));
    EXPECT_FALSE(Stays(*carbine));
    RunSeconds(1.0);
    EXPECT_EQ(inventory->GetEquippedItem(), otherRifle.item.get());
    EXPECT_EQ(InSlot("Rifle Key"), otherRifle.item.get());

    // The carbine is in hand by now, which makes the shotgun a weapon of another type.
    auto* boomstick = WeaponLoot(shotgun);
    EXPECT_TRUE(boomstick->Execute(user));
    RunSeconds(1.0);
    EXPECT_EQ(InSlot("Sniper Key"), shotgun.item.get()) << "the last slot of the shotgun group";
    EXPECT_EQ(InSlot("Shotgun Key"), nullptr);
    EXPECT_EQ(inventory->GetEquippedItem(), shotgun.item.get()) << "drawn with autoEquip";
}

TEST_F(LootWeaponTest, EmptyHandedTheWeaponIsAddedAndDrawnOnlyWithAutoEquip) {
    engine::Transform& user = player->GetTransform();
    auto* loot = WeaponLoot(shotgun);
    loot->autoEquip = false;
    EXPECT_TRUE(loot->Execute(user));
    RunSeconds(1.0);
    EXPECT_EQ(InSlot("Shotgun Key"), shotgun.item.get()) << "the first empty slot of its group";
    EXPECT_EQ(inventory->GetEquippedItem(), nullptr);
    // A group without room refuses it, and the loot stays.
    auto* full = WeaponLoot(otherRifle);
    // Nothing has been drawn, so this is again an attempt to add, and the first rifle still
    // occupies the only rifle slot.
    EXPECT_FALSE(full->Execute(user));
    EXPECT_TRUE(Stays(*full));
}

TEST_F(LootWeaponTest, TakingDecidesFromTheInventoryAsItIsThenNotFromThePromptShownBefore) {
    engine::Transform& user = player->GetTransform();
    Equip(pistol);
    auto* loot = WeaponLoot(rifle);
    loot->Activate(user); // looked at while holding the pistol: "replace"
    EXPECT_EQ(loot->GetMessageCode(), LootWeapon::OtherType);
    // The code stored by Activate still dates from the pistol; acting on it would replace a weapon
    // instead of refusing.
    Equip(rifle); // the same rifle drawn meanwhile
    EXPECT_FALSE(loot->Execute(user)) << "the same weapon in hand: refused";
    EXPECT_TRUE(Stays(*loot));
    EXPECT_EQ(InSlot("Rifle Key"), rifle.item.get());

    // A trigger loot, never looked at, is taken by what walks into it.
    auto* walkIn = WeaponLoot(otherRifle);
    walkIn->invokeType = InteractiveObject::InvokeType::Trigger;
    // Execute runs here without a prior Activate, so no stored code exists to lean on. The first
    // rifle is in hand and the carbine shares its type, so it is swapped in.
    EXPECT_TRUE(walkIn->Execute(user));
    RunSeconds(1.0);
    EXPECT_EQ(inventory->GetEquippedItem(), otherRifle.item.get());
}

} // namespace
} // namespace inventory_test
