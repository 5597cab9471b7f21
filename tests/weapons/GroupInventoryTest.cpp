// The group and weapon inventories: slots and key bindings (last-used key, bindings replaced and removed, items
// that enter later), the chosen weapon at level start, scrolling with wrap-around and ignored groups, options, and
// the custom data the menus read from weapon items.

#include "InventoryTestSupport.h"

#include "gamedata/records/InventoryEquippedWeapon.h"

namespace inventory_test {
namespace {

using Lines = std::vector<std::string>;
using ValueType = VeloranFPSRuntime::CoreModules::ValueTypes::CustomValue::ValueType;

// Drives a weapon inventory with simulated key taps and direct calls, then checks the item in
// hand, the last used key and the number of handlers on each input action. Standard builds the
// usual two groups and runs a frame so that the keys are bound; Press taps a key and waits for the
// draw to end. Many tests turn on the last used key, which decides whether a key press does
// anything and where a scroll step starts. ScrollTest runs a table of cases on the same fixture,
// while the custom data tests at the end need no inventory.
class GroupInventoryTest : public InventoryTest {
protected:
    /// Groups "Rifle" (rifle, pistol) and "Heavy" (shotgun, an empty sniper slot); nothing equipped yet.
    void Standard(const std::function<void(WeaponInventorySystem&)>& more = {}) {
        MakeInventory([&](WeaponInventorySystem& inv) {
            // Keys and items pair by position: "Rifle Key" holds the rifle and "Pistol Key" the
            // pistol.
            Group(inv, "Rifle", {"Rifle Key", "Pistol Key"}, {rifle.item.get(), pistol.item.get()});
            // A null item makes an empty slot that still has its key.
            Group(inv, "Heavy", {"Shotgun Key", "Sniper Key"}, {shotgun.item.get(), nullptr});
            // Runs after the groups exist and before the first frame, so a test can set options or
            // a record that the inventory reads as it starts. The default is an empty function,
            // hence the check.
            if (more) more(inv);
        });
        engine.RunFrames(1); // start: the keys are bound
    }
    /// Presses `key` and lets every flow end.
    void Press(const std::string& key) {
        Tap(key);
        RunSeconds(1.0);
    }
    EquippableItem* Held() const { return inventory->GetEquippedItem(); }

    TestWeapon& rifle = Weapon("Rifle", "Rifle");
    TestWeapon& pistol = Weapon("Pistol", "Rifle");
    TestWeapon& shotgun = Weapon("Shotgun", "Heavy");
    // Left out of Standard's slots, so that tests can put it into the empty one.
    TestWeapon& sniper = Weapon("Sniper", "Heavy");
};

TEST_F(GroupInventoryTest, TheChosenWeaponEntersRifleKeyAndIsDrawnByTheStartKey) {
    TestWeapon& chosen = Weapon("Chosen", "Rifle");
    VeloranFPSRuntime::CoreModules::ValueTypes::CustomEvent call;
    call.type = "ItemUser";
    call.function = "Use";
    // The call names a component type and a method on it; the ItemUser added to the inventory's
    // object below receives it.
    chosen.item->functions = {call};
    Quorvane::InventoryEquippedWeapon record;
    record.SetEquippableWeapon(chosen.item.get());
    MakeInventory([&](WeaponInventorySystem& inv) {
        inv.GetGameObject().AddComponent<ItemUser>(); // the chosen weapon's function calls it
        // The rifle is placed in "Rifle Key" on purpose: the chosen weapon has to push it out.
        Group(inv, "Rifle", {"Rifle Key", "Pistol Key"}, {rifle.item.get(), pistol.item.get()});
        inv.inventoryWeapon = engine::AssetRef<Quorvane::InventoryEquippedWeapon>(&record);
        inv.startInputKey = "Rifle Key";
    });
    InventoryItem* inSlot = nullptr;
    // Checked before time runs on: the chosen weapon is already in its slot, though it is not
    // drawn until the start key is handled.
    ASSERT_TRUE(inventory->TryGetItem("Rifle Key", inSlot));
    EXPECT_EQ(inSlot, chosen.item.get());
    EXPECT_EQ(inventory->GetEquippedWeapon(), chosen.item.get());
    RunSeconds(1.0);
    EXPECT_EQ(Held(), chosen.item.get()) << "drawn at start";
    EXPECT_EQ(inventory->GetLastUsedGroupName(), "Rifle");
    EXPECT_EQ(inventory->GetLastUsedInputKey(), "Rifle Key");
    EXPECT_EQ(player->GetComponent<ItemUser>()->uses, 1)
        << "an item that entered after creation has its functions bound";

    // Drops the events of the first draw, so that anything left afterwards comes from the second
    // press.
    events.clear();
    Press("Rifle Key");
    EXPECT_TRUE(events.empty()) << "the key of the weapon in hand does nothing";
}

TEST_F(GroupInventoryTest, NoChosenWeaponKeepsTheDesignersSlot) {
    Quorvane::InventoryEquippedWeapon record;
    // The record is present but holds no weapon, which must not empty the slot.
    Standard([&](WeaponInventorySystem& inv) {
        inv.inventoryWeapon = engine::AssetRef<Quorvane::InventoryEquippedWeapon>(&record);
    });
    InventoryItem* inSlot = nullptr;
    ASSERT_TRUE(inventory->TryGetItem("Rifle Key", inSlot));
    EXPECT_EQ(inSlot, rifle.item.get());
    EXPECT_EQ(Held(), nullptr) << "no start key: nothing is drawn";
}

TEST_F(GroupInventoryTest, SlotKeysUseTheSlotsCurrentItemOnceUntilAnotherKeyIsUsed) {
    Standard();
    Press("Pistol Key");
    EXPECT_EQ(Held(), pistol.item.get());
    Press("Sniper Key"); // an empty slot: nothing drawn, but recorded as last used
    EXPECT_EQ(Held(), pistol.item.get());
    EXPECT_EQ(inventory->GetLastUsedInputKey(), "Sniper Key");
    EXPECT_EQ(inventory->GetLastUsedGroupName(), "Heavy");

    // A replace changes the slot's item: its key now draws what the slot holds.
    ASSERT_TRUE(inventory->ReplaceItem("Heavy", "Sniper Key", sniper.item.get()));
    events.clear();
    // The slot is filled now, but "Sniper Key" was recorded as last used while it was empty, so it
    // stays idle until "Shotgun Key" takes its place.
    Press("Sniper Key");
    EXPECT_TRUE(events.empty()) << "still the last used key";
    Press("Shotgun Key");
    EXPECT_EQ(Held(), shotgun.item.get());
    Press("Sniper Key");
    EXPECT_EQ(Held(), sniper.item.get()) << "the binding reads the slot when it runs";
    // The first argument is the item to find and the second the one that takes its slot. The
    // pistol now sits in both slots of the group.
    ASSERT_TRUE(inventory->ReplaceItem(rifle.item.get(), pistol.item.get()));
    Press("Rifle Key");
    EXPECT_EQ(Held(), pistol.item.get());
}

TEST_F(GroupInventoryTest, RemoveUnbindsTheKeyAndAddBindsItAgainWithoutStackingSubscriptions) {
    Standard([](WeaponInventorySystem& inv) { inv.options = WeaponInventorySystem::Options::None; });
    engine::InputAction& pistolKey = Action("Pistol Key");
    // One handler for each bound key is the baseline; a count of two later would mean that one
    // press runs the binding twice.
    EXPECT_EQ(pistolKey.performed.Count(), 1u);

    ASSERT_TRUE(inventory->RemoveItem(pistol.item.get()));
    EXPECT_EQ(pistolKey.performed.Count(), 0u);
    Press("Pistol Key");
    EXPECT_EQ(Held(), nullptr) << "an emptied slot's key does nothing";

    ASSERT_TRUE(inventory->AddItem(pistol.item.get()));
    EXPECT_EQ(pistolKey.performed.Count(), 1u);
    Press("Pistol Key");
    EXPECT_EQ(Held(), pistol.item.get());
    // Unlike a binding made at start, which ignores a repeat of the last used key, one made by
    // AddItem starts the item again.
    events.clear();
    Press("Pistol Key");
    EXPECT_EQ(Names(events).front(), "started:Pistol") << "an added item's binding uses it on every run";

    // Emptied and filled again: the new binding replaces the old one, which is unsubscribed.
    ASSERT_TRUE(inventory->RemoveItem(pistol.item.get()));
    ASSERT_TRUE(inventory->AddItem(pistol.item.get()));
    // Replacing with null empties the slot, and the add that follows fills it again. The handler
    // count must still be one.
    ASSERT_TRUE(inventory->ReplaceItem("Rifle", "Rifle Key", nullptr));
    ASSERT_TRUE(inventory->AddItem(rifle.item.get()));
    EXPECT_EQ(pistolKey.performed.Count(), 1u);
    EXPECT_EQ(Action("Rifle Key").performed.Count(), 1u);

    // Refilled by a replace after its binding was removed: the key stays unbound.
    ASSERT_TRUE(inventory->RemoveItem(pistol.item.get()));
    // "Pistol Key" is the group's last slot, so the pistol returns to the place it was just
    // removed from.
    ASSERT_TRUE(inventory->ReplaceLastItem("Rifle", pistol.item.get()));
    EXPECT_FALSE(inventory->HasInputBinding("Pistol Key"));
    EXPECT_EQ(pistolKey.performed.Count(), 0u);
}

// The steps build on each other, so their order matters: the sniper fills the last empty slot, the
// medkit then overwrites it, and the later lookups expect that layout.
TEST_F(GroupInventoryTest, StorageRules) {
    Standard();
    InventoryItem* medkit = Plain("Medkit", "Aid");
    EXPECT_FALSE(inventory->AddItem(nullptr));
    EXPECT_FALSE(inventory->AddItem(medkit)) << "no group of its type";
    EXPECT_FALSE(inventory->AddItem(rifle.item.get())) << "only unique items by default";
    EXPECT_TRUE(inventory->AddItem(sniper.item.get())) << "the empty slot of its group";
    EXPECT_FALSE(inventory->AddItem(Weapon("Spare", "Heavy").item.get())) << "no empty slot left";
    EXPECT_FALSE(inventory->RemoveItem(medkit));
    EXPECT_FALSE(inventory->ReplaceLastItem("Aid", medkit));
    // The medkit's type is "Aid", yet it goes into "Heavy": unlike AddItem, a replace does not
    // match the item's type to the group.
    EXPECT_TRUE(inventory->ReplaceLastItem("Heavy", medkit));
    EXPECT_EQ(*inventory->GetItemsInGroup("Heavy"), (std::vector<InventoryItem*>{shotgun.item.get(), medkit}))
        << "the last slot is written whatever it held";
    EXPECT_FALSE(inventory->ReplaceItem("Heavy", "Rifle Key", medkit)) << "the group lacks that slot";
    EXPECT_FALSE(inventory->GetItemsInGroup("Aid").has_value());
    EXPECT_FALSE(inventory->GetEmptySlotsInGroup("Aid").has_value());
    // Starts with content to show that a failed lookup clears the caller's list instead of leaving
    // old entries in it.
    std::vector<std::string> empty{"stale"};
    EXPECT_FALSE(inventory->TryGetEmptySlotsInGroup("Aid", empty));
    EXPECT_TRUE(empty.empty());
    ASSERT_TRUE(inventory->RemoveItem(shotgun.item.get()));
    EXPECT_TRUE(inventory->TryGetEmptySlotsInGroup("Heavy", empty));
    EXPECT_EQ(empty, (Lines{"Shotgun Key"}));
    ASSERT_TRUE(inventory->AddItem(shotgun.item.get()));
    // Keys come in the order in which the groups and their slots were added, the same order that
    // scrolling follows.
    EXPECT_EQ(inventory->GetAllInputs(), (Lines{"Rifle Key", "Pistol Key", "Shotgun Key", "Sniper Key"}));
    EXPECT_EQ(inventory->GetDisplayInputs().front(), "None");
    EXPECT_EQ(inventory->FindItem("Shotgun"), shotgun.item.get());
    EXPECT_EQ(inventory->FindItem<EquippableItem>(), rifle.item.get());
    // Rifle, pistol and shotgun; the medkit in the fourth slot is a plain item and is not matched
    // by this type.
    EXPECT_EQ(inventory->FindAllItem<EquippableItem>().size(), 3u);
    EXPECT_EQ(inventory->FindAllItem("Nothing").size(), 0u);
    std::string group;
    InventoryItem* found = nullptr;
    EXPECT_TRUE(inventory->TryGetItem("Shotgun Key", found, &group));
    EXPECT_EQ(group, "Heavy");
    // An unknown key also resets the group name, which still held "Heavy" from the call before.
    EXPECT_FALSE(inventory->TryGetItem("Grenade Key", found, &group));
    EXPECT_EQ(group, "");

    inventory->SetOptions(WeaponInventorySystem::Options::None);
    // Frees a slot in the rifle's own group first, so that the add can fail only on the uniqueness
    // rule.
    ASSERT_TRUE(inventory->RemoveItem(pistol.item.get()));
    EXPECT_TRUE(inventory->AddItem(rifle.item.get())) << "without the flag the same item fills a second slot";
}

TEST_F(GroupInventoryTest, AnInventoryWithoutSlotsOffersOnlyNone) {
    MakeInventory([](WeaponInventorySystem&) {});
    EXPECT_EQ(inventory->GetDisplayInputs(), (Lines{"None"}));
}

TEST_F(GroupInventoryTest, ObjectsMadeInAdvanceAndDisposedOfAfterAToss) {
    Standard([&](WeaponInventorySystem& inv) {
        // The options are bit flags, joined here as integers.
        inv.options = static_cast<WeaponInventorySystem::Options>(
            static_cast<int>(WeaponInventorySystem::Options::CreateAllEquppableItemsOnAwake) |
            static_cast<int>(WeaponInventorySystem::Options::DisposeEquppableItemAfterToss));
    });
    for (TestWeapon* w : {&rifle, &pistol, &shotgun}) {
        ASSERT_NE(ObjectOf(*w), nullptr) << w->item->itemName;
        // Made before any draw, and inactive until one happens.
        EXPECT_FALSE(ObjectOf(*w)->GetActiveSelf());
    }
    // The sniper is in no slot, so no object is made for it.
    EXPECT_EQ(ObjectOf(sniper), nullptr);
    engine::GameObject* pistolObject = ObjectOf(pistol);
    // Taken while the object lives. The handle reads as null once the object is destroyed, which
    // the raw pointer could not show.
    const engine::Handle<engine::GameObject> gone(pistolObject);
    inventory->TossItem(pistol.item.get());
    RunSeconds(0.1);
    EXPECT_EQ(ObjectOf(pistol), nullptr);
    EXPECT_EQ(gone.Get(), nullptr) << "the tossed weapon's object is destroyed";
}

TEST_F(GroupInventoryTest, DestroyingTheInventoryUnsubscribesEveryHandler) {
    Standard();
    engine::Object::Destroy(player);
    // Gives the destruction a frame to go through before the handlers are counted.
    engine.RunFrames(1);
    for (const char* name : {"Rifle Key", "Pistol Key", "Shotgun Key", "Sniper Key", "Toss Weapon", "Hide Weapon"})
        EXPECT_EQ(Action(name).performed.Count(), 0u) << name;
    Tap("Rifle Key"); // nothing runs on the destroyed inventory
}

struct ScrollCase {
    const char* name;
    float value;
    const char* lastKey; // "" for none
    bool ignoreHeavy;
    bool ignoreRifle;
    const char* expectedKey;  // last used key after one step
    const char* expectedHeld; // item drawn, "" for none
};

// GoogleTest finds this by its name and uses it to print a failing case; without it the struct
// would be shown as raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollTest : public GroupInventoryTest, public ::testing::WithParamInterface<ScrollCase> {};

// Standard leaves scrollItems unset, so the step comes from the direct call below and not from the
// frames that run.
TEST_P(ScrollTest, OneStep) {
    const ScrollCase& c = GetParam();
    Standard([&](WeaponInventorySystem& inv) {
        if (c.ignoreHeavy) inv.ignoreGroups.Add("Heavy");
        if (c.ignoreRifle) inv.ignoreGroups.Add("Rifle");
    });
    // Sets the starting place without drawing anything, which is why cases that do not step expect
    // an empty hand.
    inventory->SetLastUsedInputKey(c.lastKey);
    Action("Scroll Inventory Items").SetSimulatedValue(c.value);
    engine.RunFrames(1);
    inventory->OnScrollItemProcessing();
    // Cleared before the wait, so that the second only lets the draw finish.
    Action("Scroll Inventory Items").ClearSimulatedValue();
    RunSeconds(1.0);
    EXPECT_EQ(inventory->GetLastUsedInputKey(), c.expectedKey);
    EXPECT_EQ(Held() ? Held()->itemName : std::string(), c.expectedHeld);
}

INSTANTIATE_TEST_SUITE_P(
    WeaponInventory, ScrollTest,
    ::testing::Values(
        ScrollCase{"ForwardFromNothingUsesTheSecondKey", 1.0f, "", false, false, "Pistol Key", "Pistol"},
        ScrollCase{"ForwardFromTheLastKeyWrapsToTheFirst", 1.0f, "Sniper Key", false, false, "Rifle Key", "Rifle"},
        ScrollCase{"BackFromTheFirstKeyWrapsToTheLast", -1.0f, "Rifle Key", false, false, "Sniper Key", ""},
        ScrollCase{"IgnoredGroupsArePassedOver", 1.0f, "Pistol Key", true, false, "Rifle Key", "Rifle"},
        ScrollCase{"EveryOtherKeyIgnoredDoesNothing", 1.0f, "Rifle Key", true, true, "Rifle Key", ""},
        ScrollCase{"AtTheSensitivityNothingHappens", 0.5f, "Rifle Key", false, false, "Rifle Key", ""},
        ScrollCase{"JustAboveItSteps", 0.5001f, "Rifle Key", false, false, "Pistol Key", "Pistol"}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(GroupInventoryTest, AHeldScrollValueStepsEveryFrame) {
    // With scrollItems on, the inventory handles scrolling in its own frame update, so no direct
    // call is needed.
    Standard([](WeaponInventorySystem& inv) { inv.scrollItems = true; });
    Action("Scroll Inventory Items").SetSimulatedValue(1.0f);
    engine.RunFrames(3);
    Action("Scroll Inventory Items").ClearSimulatedValue();
    EXPECT_EQ(inventory->GetLastUsedInputKey(), "Sniper Key") << "one step a frame: second, third, fourth key";
}

TEST_F(GroupInventoryTest, ASingleKeyInventoryDrawsItsItemOnAnyScroll) {
    // Built without Standard, because the rule applies only when the whole inventory has a single
    // key.
    MakeInventory([&](WeaponInventorySystem& inv) {
        Group(inv, "Rifle", {"Rifle Key"}, {rifle.item.get()});
        inv.scrollItems = true;
    });
    engine.RunFrames(1);
    // With four keys this value would do nothing; with one key there is no neighbour to step to
    // and the sensitivity is not applied.
    Action("Scroll Inventory Items").SetSimulatedValue(0.1f); // below the sensitivity
    engine.RunFrames(1);
    Action("Scroll Inventory Items").ClearSimulatedValue();
    RunSeconds(1.0);
    EXPECT_EQ(Held(), rifle.item.get());
}

struct CustomDataCase {
    const char* key;
    ValueType stored;
    float number;
    ValueType asked;
    std::optional<std::int32_t> integer;
};

// An integer read succeeds only for an entry stored as an integer. A float entry gives no value,
// even a whole number such as 700.
TEST(InventoryItemCustomData, TheMenusReadWeaponStatsAsIntegers) {
    const std::vector<CustomDataCase> cases = {
        {"Damage", ValueType::Integer, 34.0f, ValueType::Integer, 34},
        {"Dispersion", ValueType::Integer, 2.5f, ValueType::Integer, 2}, // halves go to the even neighbour
        {"Distance", ValueType::Integer, 3.5f, ValueType::Integer, 4},
        {"Ammo", ValueType::Integer, 30.0f, ValueType::Integer, 30},
        {"FireRate", ValueType::Float, 700.0f, ValueType::Integer, std::nullopt}, // stored as another type
        {"Missing", ValueType::Integer, 0.0f, ValueType::Integer, std::nullopt},
    };
    EquippableItem item;
    for (const CustomDataCase& c : cases)
        if (std::string(c.key) != "Missing") {
            VeloranFPSRuntime::CoreModules::ValueTypes::CustomValue v;
            v.valueType = c.stored;
            v.numberValue = c.number;
            // Stored directly, without AddCustomData's conversion, so 2.5 and 3.5 are still
            // fractions when they are read and the rounding happens there.
            item.customDatas.Add(c.key, v);
        }
    for (const CustomDataCase& c : cases)
        EXPECT_EQ(item.TryGetInteger(c.key), c.integer) << c.key;
    // The failed integer read above was a matter of type: the value is there when asked for as a
    // float.
    EXPECT_EQ(item.TryGetFloat("FireRate"), 700.0f);
}

TEST(InventoryItemCustomData, WritesConvertToTheEntrysStoredType) {
    InventoryItem item;
    // Setting changes existing entries only and does not create one.
    EXPECT_FALSE(item.TrySetCustomData("Ammo", std::int32_t{3})) << "a missing key";
    // Conversion on a write cuts the fraction off, 7.9 to 7, whereas a stored fraction is rounded
    // when read and would give 8.
    EXPECT_TRUE(item.AddCustomData("Ammo", ValueType::Integer, 7.9f));
    // The refused add leaves the old value in place; the read below still gives 7.
    EXPECT_FALSE(item.AddCustomData("Ammo", ValueType::Integer, 1)) << "an existing key";
    EXPECT_EQ(item.TryGetInteger("Ammo"), 7) << "converted to an integer when stored";
    EXPECT_TRUE(item.AddCustomData("Silenced", ValueType::Bool, true));
    EXPECT_EQ(std::get<bool>(*item.TryGetCustomData("Silenced", ValueType::Bool)), true);
    // A two-part vector is widened to the entry's type, with z filled in as 0.
    EXPECT_TRUE(item.AddCustomData("Offset", ValueType::Vector3, engine::Vector2(1.0f, 2.0f)));
    const auto offset = std::get<engine::Vector3>(*item.TryGetCustomData("Offset", ValueType::Vector3));
    EXPECT_EQ(offset, engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(item.AddCustomData("Label", ValueType::String, std::string("Rifle")));
    // The entry stays a string, so the number is stored as its text.
    ASSERT_TRUE(item.TrySetCustomData("Label", std::int32_t{12}));
    EXPECT_EQ(std::get<std::string>(*item.TryGetCustomData("Label", ValueType::String)), "12");
    // The write reports success although the text holds no number, so a caller cannot tell from
    // the result that the old 7 became 0.
    ASSERT_TRUE(item.TrySetCustomData("Ammo", std::string("text")));
    EXPECT_EQ(item.TryGetInteger("Ammo"), 0) << "reset to the default, then nothing numeric to store";
    EXPECT_TRUE(item.RemoveCustomData("Ammo"));
    EXPECT_FALSE(item.ContainsCustomData("Ammo"));
}

} // namespace
} // namespace inventory_test
