// The four flows of the player's hands through a weapon inventory: equip, hide and unhide, toss and swap, their
// event orders and waits, refusals while busy, and the object cache.

#include "InventoryTestSupport.h"

#include "foundation/Pool/PoolObject.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace inventory_test {
namespace {

using Lines = std::vector<std::string>;

// The fixture supplies two weapons of one group and a helper that brings the inventory to a known
// state, with the rifle in hand and the event list empty. The tests then start a flow, run time
// forward and compare the recorded event names and their times in milliseconds.
class InventorySystemTest : public InventoryTest {
protected:
    // The physics types are registered for the tests derived from this fixture, whose pickups
    // carry a Rigidbody.
    InventorySystemTest() { engine::RegisterPhysicsTypes(); }

    /// A "Rifle" group with the rifle and the pistol in two slots, the rifle drawn and held.
    void HoldRifle() {
        // Keys and items pair up by position, so "Rifle Key" holds the rifle and "Pistol Key" the
        // pistol. The swap test later looks up its slot by that key.
        MakeInventory([this](WeaponInventorySystem& inv) {
            Group(inv, "Rifle", {"Rifle Key", "Pistol Key"}, {rifle.item.get(), pistol.item.get()});
        });
        engine.RunFrames(1);
        inventory->UseItem(rifle.item.get());
        // One second outlasts the rifle's select time of 0.5 s, so the draw is over and the
        // inventory is no longer busy when the helper returns.
        RunSeconds(1.0);
        ASSERT_EQ(inventory->GetEquippedItem(), rifle.item.get());
        // Drops the events of this first draw, so that a test's expected list starts with its own
        // action.
        events.clear();
    }

    // The last two numbers are the select time and the hide time in seconds. They differ between
    // the two weapons, so a measured wait tells whose time was used: 250 ms is the rifle being put
    // away, 300 ms the pistol being drawn.
    TestWeapon& rifle = Weapon("Rifle", "Rifle", 0.5f, 0.25f);
    TestWeapon& pistol = Weapon("Pistol", "Rifle", 0.3f, 0.2f);
};

TEST_F(InventorySystemTest, EquipEmptyHandedDrawsTheObjectAndHoldsTheItemAfterItsSelectTime) {
    MakeInventory([this](WeaponInventorySystem& inv) { Group(inv, "Rifle", {"Rifle Key"}, {rifle.item.get()}); });
    engine.RunFrames(1);
    // The remote body watches the same equip through the inventory's toolkit link.
    VeloranFPSRuntime::GameContract::IEquipmentSource& source = *inventory;
    std::vector<engine::Object*> bodySaw;
    source.OnEquipStarted().Add([&](engine::Object* item) { bodySaw.push_back(item); });
    // The start is kept in whole milliseconds, the unit in which the recorded events are compared.
    const long t0 = std::lround(engine::Time::ScaledTime() * 1000.0);
    inventory->UseItem(rifle.item.get());
    // No frame has run since UseItem, so this and the checks up to the next wait show what happens
    // inside the call itself: the started event, the making of the object and the switching off of
    // its behaviours.
    EXPECT_EQ(bodySaw, (std::vector<engine::Object*>{rifle.item.get()}));
    engine::GameObject* object = ObjectOf(rifle);
    ASSERT_NE(object, nullptr) << "the object is made on first use";
    EXPECT_TRUE(object->GetActiveSelf());
    EXPECT_EQ(&object->GetTransform().GetParent()->GetGameObject(), containerObject);
    EXPECT_FALSE(object->GetComponent<Trigger>()->GetEnabled()) << "the gun's behaviours are off while drawing";
    EXPECT_TRUE(inventory->AnyCoroutineProcessing());
    EXPECT_EQ(inventory->GetEquippedItem(), nullptr) << "not equipped before the select time";

    // 0.6 s is just past the select time of 0.5 s. The performed event, the equipped item and the
    // behaviours coming back on all belong to the end of that wait.
    RunSeconds(0.6);
    EXPECT_EQ(Names(events), (Lines{"started:Rifle", "Rifle FP (Clone):pull", "performed:Rifle"}));
    EXPECT_NEAR(At(events, "performed:Rifle") - t0, 500, kFrameMs);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle.item.get());
    EXPECT_EQ(inventory->GetEquippedTransform(), &object->GetTransform());
    EXPECT_EQ(source.GetEquippedObject(), object);
    EXPECT_EQ(source.GetEquippedItem(), rifle.item.get());
    EXPECT_TRUE(object->GetComponent<Trigger>()->GetEnabled());
    EXPECT_FALSE(inventory->AnyCoroutineProcessing());

    inventory->UseItem(rifle.item.get());
    RunSeconds(1.0);
    EXPECT_EQ(ObjectOf(rifle), object) << "the cached object is used again, not made twice";
}

// The two waits follow each other: the rifle's hide time of 0.25 s, then the pistol's select time
// of 0.3 s, so the pistol is in hand about 550 ms after the call. The started event comes ahead of
// both.
TEST_F(InventorySystemTest, EquipWhileHoldingPutsTheOldItemAwayFirst) {
    HoldRifle();
    engine::GameObject* rifleObject = ObjectOf(rifle);
    const long t0 = std::lround(engine::Time::ScaledTime() * 1000.0);
    inventory->UseItem(pistol.item.get());
    RunSeconds(1.0);
    EXPECT_EQ(Names(events),
              (Lines{"started:Pistol", "Rifle FP (Clone):push", "hide", "Pistol FP (Clone):pull", "performed:Pistol"}));
    EXPECT_NEAR(At(events, "hide") - t0, 250, kFrameMs) << "after the rifle's hide time";
    // Measured from the hide event and not from the start, so the frame rounding of the first wait
    // does not add to that of the second.
    EXPECT_NEAR(At(events, "performed:Pistol") - At(events, "hide"), 300, kFrameMs) << "then the pistol's select time";
    EXPECT_FALSE(rifleObject->GetActiveSelf());
    EXPECT_TRUE(rifleObject->GetComponent<Trigger>()->GetEnabled()) << "behaviours come back on after the put-away";
    EXPECT_TRUE(ObjectOf(pistol)->GetActiveSelf());
    EXPECT_EQ(inventory->GetEquippedItem(), pistol.item.get());
}

TEST_F(InventorySystemTest, ZeroTimesEquipOnTheNextFrame) {
    TestWeapon& knife = Weapon("Knife", "Melee", 0.0f, 0.0f);
    MakeInventory([&](WeaponInventorySystem& inv) { Group(inv, "Melee", {"Grenade Key"}, {knife.item.get()}); });
    engine.RunFrames(1);
    inventory->UseItem(knife.item.get());
    // Even with a select time of zero the equip does not finish inside UseItem. Code that reads
    // the equipped item right after the call still sees none, and one frame later it is there.
    EXPECT_EQ(inventory->GetEquippedItem(), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(inventory->GetEquippedItem(), knife.item.get());
}

TEST_F(InventorySystemTest, HideAndUnhideKeepTheItemInHand) {
    HoldRifle();
    engine::GameObject* object = ObjectOf(rifle);
    Tap("Hide Weapon");
    // 0.1 s is shorter than the rifle's hide time of 0.25 s, so the second press arrives while the
    // first hide is still waiting.
    RunSeconds(0.1);
    Tap("Hide Weapon"); // pressed again while the first hide runs: a fresh hide, the object being still on
    // The clock is read after the tap, so two frames are taken off to get back to about the moment
    // of the press. The check below allows two frames either way for the same reason.
    const long second = std::lround(engine::Time::ScaledTime() * 1000.0) - 2 * kFrameMs;
    RunSeconds(0.5);
    // Two pushes but a single hide: the second press replaces the first wait, which would
    // otherwise have raised a hide event of its own about 0.1 s earlier.
    EXPECT_EQ(Names(events), (Lines{"Rifle FP (Clone):push", "Rifle FP (Clone):push", "hide"}));
    EXPECT_NEAR(At(events, "hide") - second, 250, 2 * kFrameMs) << "the wait starts again";
    EXPECT_FALSE(object->GetActiveSelf());
    EXPECT_TRUE(object->GetComponent<Trigger>()->GetEnabled()) << "hiding leaves the behaviours alone";
    EXPECT_EQ(inventory->GetEquippedItem(), rifle.item.get());

    events.clear();
    // The same button chooses its direction by whether the object is active. The item counted as
    // equipped all along, yet drawing it again raises the full started, pull and performed
    // sequence.
    Tap("Hide Weapon"); // the object is off: draw it again
    RunSeconds(0.6);
    EXPECT_EQ(Names(events), (Lines{"started:Rifle", "Rifle FP (Clone):pull", "performed:Rifle"}));
    EXPECT_TRUE(object->GetActiveSelf());
}

TEST_F(InventorySystemTest, BusyInventoryRefusesFlowsButStillUsesItems) {
    HoldRifle();
    InventoryItem* medkit = Plain("Medkit", "Rifle");
    // The 0.55 s are the rifle's hide time of 0.25 s plus the pistol's select time of 0.3 s. The
    // calls below are made one frame into it.
    inventory->UseItem(pistol.item.get()); // busy for 0.55 s
    engine.RunFrames(1);
    // A refused swap reports false. The results of the toss and the hide are not looked at here,
    // so their refusal shows in the unchanged event list and in the rifle still being in its slot.
    EXPECT_FALSE(inventory->SwapItem(pistol.item.get(), medkit));
    inventory->TossItem(rifle.item.get());
    inventory->HideItem(true);
    // An item that is not reusable leaves the inventory when used, which makes the second use
    // visible even though it starts no draw.
    pistol.item->reusable = false;
    inventory->UseItem(pistol.item.get()); // busy: its functions run without a draw, and it is used up
    EXPECT_FALSE(inventory->ContainsItem(pistol.item.get()));
    RunSeconds(1.0);
    // The pistol has already left its slot, yet the draw begun before that runs to its end and
    // raises its performed event.
    EXPECT_EQ(Names(events),
              (Lines{"started:Pistol", "Rifle FP (Clone):push", "hide", "Pistol FP (Clone):pull", "performed:Pistol"}))
        << "nothing else started while busy";
    EXPECT_TRUE(inventory->ContainsItem(rifle.item.get())) << "the toss was refused";
}

TEST_F(InventorySystemTest, SwitchingTheInventoryOffMidFlowLeavesItFree) {
    HoldRifle();
    inventory->UseItem(pistol.item.get());
    engine.RunFrames(2);
    // Switching the player off cuts the flow short before it can finish by itself. The busy state
    // has to be cleared along with it, or the inventory would go on refusing every later flow.
    player->SetActive(false);
    player->SetActive(true);
    EXPECT_FALSE(inventory->AnyCoroutineProcessing());
    events.clear();
    inventory->UseItem(rifle.item.get());
    // Read without running a frame, since the started event is raised inside UseItem.
    EXPECT_EQ(Names(events).front(), "started:Rifle") << "a new flow starts";
}

// Adds droppable pickups to the rifle and the pistol. Each test calls GiveDrops first, then
// HoldRifle, and counts what was dropped through Drops.
class TossAndSwapTest : public InventorySystemTest {
protected:
    /// A pickup template with a rigid body, dropped 2 m in front of the container.
    void GiveDrops() {
        // A template is not counted by Drops: SwapEdgeCases still finds none after calling
        // GiveDrops.
        pickup = engine::GameObject::CreateTemplate("Pickup");
        pickup->AddComponent<VeloranFPSRuntime::SystemModules::PoolObject>();
        // Without gravity a dropped pickup keeps its height, so its y can be compared closely with
        // the container's.
        pickup->AddComponent<engine::Rigidbody>()->useGravity = false;
        for (auto* item :
             {static_cast<InventoryItem*>(rifle.item.get()), static_cast<InventoryItem*>(pistol.item.get())}) {
            item->SetDropObject(pickup->GetComponent<VeloranFPSRuntime::SystemModules::PoolObject>());
            item->SetDropForwardMultiplier(2.0f);
        }
    }
    // Finds pickups by their PoolObject component. The count adds up over a test, so a second drop
    // is expected as 2.
    std::vector<engine::GameObject*> Drops() const {
        std::vector<engine::GameObject*> out;
        for (auto* p : engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::SystemModules::PoolObject>())
            out.push_back(&p->GetGameObject());
        return out;
    }
    engine::GameObject* pickup = nullptr;
};

TEST_F(TossAndSwapTest, TossingTheHeldItemPutsItAwayEmptiesItsSlotAndDropsItInFront) {
    GiveDrops();
    HoldRifle();
    // Moves the container off the origin, so the drop point must come from the container: (1, 1.5,
    // 0) plus 2 m forward along z gives (1, 1.5, 2).
    containerObject->GetTransform().SetPosition({1.0f, 1.5f, 0.0f});
    engine::GameObject* object = ObjectOf(rifle);
    Tap("Toss Weapon");
    RunSeconds(0.2);
    EXPECT_TRUE(object->GetActiveSelf()) << "still on during the rifle's 0.25 s put-away";
    EXPECT_TRUE(inventory->ContainsItem(rifle.item.get()));
    // Brings the total to 0.3 s, past the hide time of 0.25 s. The item keeps its slot during the
    // put-away and leaves it, together with the drop, once the wait is over.
    RunSeconds(0.1);
    EXPECT_EQ(Names(events), (Lines{"Rifle FP (Clone):push"})) << "a toss raises no hide event";
    EXPECT_FALSE(object->GetActiveSelf());
    EXPECT_FALSE(inventory->ContainsItem(rifle.item.get()));
    EXPECT_EQ(inventory->GetEquippedItem(), nullptr);
    EXPECT_EQ(inventory->GetEquippedTransform(), nullptr);
    ASSERT_EQ(Drops().size(), 1u);
    const engine::Vector3 at = Drops()[0]->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1.5f, 1e-3f);
    EXPECT_NEAR(at.z, 2.0f, 0.2f) << "two metres along the container's forward direction";
}

TEST_F(TossAndSwapTest, TossingAHolsteredItemKeepsTheHeldOneInHand) {
    GiveDrops();
    HoldRifle();
    // The pistol is not in hand, so there is no put-away to animate. Its slot is emptied and its
    // pickup dropped, with no events and no change to the rifle.
    inventory->TossItem(pistol.item.get());
    RunSeconds(0.3);
    EXPECT_TRUE(Names(events).empty()) << "nothing is put away";
    EXPECT_FALSE(inventory->ContainsItem(pistol.item.get()));
    EXPECT_EQ(Drops().size(), 1u);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle.item.get()) << "the held rifle stays in hand";
    EXPECT_TRUE(ObjectOf(rifle)->GetActiveSelf());
}

TEST_F(TossAndSwapTest, SwapOfTheHeldItemDrawsTheArrivingOne) {
    GiveDrops();
    HoldRifle();
    TestWeapon& shotgun = Weapon("Shotgun", "Rifle", 0.4f, 0.1f);
    const long t0 = std::lround(engine::Time::ScaledTime() * 1000.0);
    // The waits are the rifle's 0.25 s and then the shotgun's 0.4 s, so the shotgun is in hand
    // about 650 ms after the call. Its own hide time of 0.1 s plays no part.
    EXPECT_TRUE(inventory->SwapItem(rifle.item.get(), shotgun.item.get()));
    RunSeconds(1.0);
    EXPECT_EQ(Names(events), (Lines{"Rifle FP (Clone):push", "hide", "Shotgun FP (Clone):pull", "performed:Shotgun"}))
        << "a swap raises no equip-started event";
    EXPECT_NEAR(At(events, "hide") - t0, 250, kFrameMs);
    EXPECT_NEAR(At(events, "performed:Shotgun") - At(events, "hide"), 400, kFrameMs);
    EXPECT_EQ(inventory->GetEquippedItem(), shotgun.item.get());
    InventoryItem* inSlot = nullptr;
    // The arriving item takes over the slot of the leaving one, so the key that held the rifle now
    // gives the shotgun.
    ASSERT_TRUE(inventory->TryGetItem("Rifle Key", inSlot));
    EXPECT_EQ(inSlot, shotgun.item.get());
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(TossAndSwapTest, SwapEdgeCases) {
    GiveDrops();
    HoldRifle();
    // The leaving item is not in the inventory: nothing at all happens.
    TestWeapon& stranger = Weapon("Sniper", "Rifle");
    // The result is true although nothing was swapped. A caller can read false as a refusal, but
    // cannot take true as proof that the item changed hands.
    EXPECT_TRUE(inventory->SwapItem(stranger.item.get(), pistol.item.get()));
    RunSeconds(0.5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(inventory->GetEquippedItem(), rifle.item.get());

    // A holstered item swapped out: the arriving item takes its slot and the held rifle stays in hand.
    TestWeapon& shotgun = Weapon("Shotgun", "Rifle");
    EXPECT_TRUE(inventory->SwapItem(pistol.item.get(), shotgun.item.get()));
    RunSeconds(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Drops().size(), 1u);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle.item.get());
    EXPECT_TRUE(ObjectOf(rifle)->GetActiveSelf());

    // The held item swapped for a plain item: empty-handed after the drop.
    InventoryItem* medkit = Plain("Medkit", "Rifle", true);
    // A plain item has no object to draw, so the sequence ends with the hide event and no pull or
    // performed event follows.
    EXPECT_TRUE(inventory->SwapItem(rifle.item.get(), medkit));
    RunSeconds(1.0);
    EXPECT_EQ(Names(events), (Lines{"Rifle FP (Clone):push", "hide"}));
    EXPECT_EQ(inventory->GetEquippedItem(), nullptr);
    // The second pickup is the rifle's; the first was left by the pistol swapped out above, as the
    // steps of this test build on one another.
    EXPECT_EQ(Drops().size(), 2u);
}

} // namespace
} // namespace inventory_test
