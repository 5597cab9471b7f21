// The weapon catalogue, its lock states and the weapon list file that keeps them between runs.

#include "GameDataFixture.h"

#include "gamedata/managers/InventoryListManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// The manager sets this path itself when it wakes; the tests use it to look at the stored bytes
// directly.
constexpr const char* kFile = "/Inventory.dat";

/// The stored entry of one weapon, as the manager writes it inside the "weapons" array.
std::string Entry(const std::string& id, int state, int purchase, const std::string& amount,
                  const std::string& success) {
    // The amounts come in as text because the comparison is exact: a whole float is stored as
    // "0.0", not "0". The order of the members matters for the same reason.
    return "    {\n      \"$asset\": \"" + id + "\",\n      \"WeaponState\": " + std::to_string(state) +
           ",\n      \"PurchaseType\": " + std::to_string(purchase) + ",\n      \"Amount\": " + amount +
           ",\n      \"SuccessAmount\": " + success + "\n    }";
}

// Writes a small weapon catalogue as asset files and runs managers over it. Make wakes a manager,
// which reads the stored list into the shared weapon assets; Restart ends its scene, which writes
// the list, and then drops the assets. A Make after a Restart can therefore only learn of earlier
// changes from the file.
class InventoryListManagerTest : public GameDataTest {
protected:
    // The asset files have to be on disk before the first Assets() call, which builds the database
    // over the folder.
    void SetUp() override {
        PutAsset("data/items/rifle.asset.json", R"({"type": "TestEquippableItem", "assetId": "item.rifle"})");
        PutAsset("data/weapons/rifle.asset.json", R"({"type": "Weapon", "assetId": "weapon.rifle", "fields": {
            "WeaponItem": {"$asset": "item.rifle"}, "WeaponState": 1, "PurchaseType": 0, "Amount": 0,
            "SuccessAmount": 0, "MenuModelNumber": 0}})");
        // "Amount" is left out here, and the stored entry is expected to show 0.0 for it.
        PutAsset("data/weapons/shotgun.asset.json", R"({"type": "Weapon", "assetId": "weapon.shotgun", "fields": {
            "WeaponState": 0, "PurchaseType": 0, "SuccessAmount": 0, "MenuModelNumber": 1}})");
        PutAsset("data/weapons/sniper.asset.json", R"({"type": "Weapon", "assetId": "weapon.sniper", "fields": {
            "WeaponState": 0, "PurchaseType": 2, "Amount": 0, "SuccessAmount": 3, "MenuModelNumber": 2}})");
        // This order gives the indexes used in the tests: 0 is the rifle, 1 the shotgun, 2 the
        // sniper.
        PutAsset("data/catalogue.asset.json", R"({"type": "InventoryList", "assetId": "catalogue", "fields": {
            "weapons": [{"$asset": "weapon.rifle"}, {"$asset": "weapon.shotgun"}, {"$asset": "weapon.sniper"}]}})");
        // Index 1 is within the list but refers to no weapon.
        PutAsset("data/gaps.asset.json", R"({"type": "InventoryList", "assetId": "catalogue.gaps", "fields": {
            "weapons": [{"$asset": "weapon.rifle"}, null]}})");
        // Both entries are empty, so the list has a count of 2 and yet nothing to store.
        PutAsset("data/empty.asset.json", R"({"type": "InventoryList", "assetId": "catalogue.empty", "fields": {
            "weapons": [null, null]}})");
    }

    /// A manager of the catalogue, with its designer field set before it wakes, as a scene file does.
    InventoryListManager* Make(const std::string& catalogue = "catalogue", const std::string& name = "Inventory") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* manager = go->AddComponent<InventoryListManager>();
        // Managers of the same catalogue get the same weapon objects until the database is
        // dropped, so a change made through one is seen by the next.
        manager->inventoryList = Assets()->Load<InventoryList>(catalogue);
        go->SetActive(true);
        return manager;
    }

    /// Ends the scene of `manager` and starts a new process: the assets come back with their designer values.
    void Restart(InventoryListManager* manager) {
        // The frame must run before the assets are dropped: destroying the object disables the
        // manager, and that is when it writes the weapon states to the file.
        engine::Object::Destroy(&manager->GetGameObject());
        engine.RunFrames(1);
        // The next Assets() call builds a new database, which loads the designer values from disk
        // again.
        assets.reset();
    }
};

TEST_F(InventoryListManagerTest, DisablingWritesEveryWeaponByAssetIdWithItsStateAndAmounts) {
    InventoryListManager* manager = Make();
    EXPECT_EQ(InventoryListManager::Instance.Get(), manager);
    EXPECT_EQ(manager->InventoryDataFilePath, kFile);
    EXPECT_FALSE(Files().Exists(kFile)) << "nothing is written when the manager is created";
    manager->SetWeaponLockState(1, WeaponState::Unlock);
    manager->SetWeaponAmount(2, 2.0f);
    manager->SetWeaponSuccessAmount(2, 2.5f);
    // Disabling is what stores the list; the three setters above it only changed the weapons in
    // memory.
    manager->SetEnabled(false);

    EXPECT_TRUE(manager->checkWeaponFile);
    // An entry holds the asset id and four values. The menu model number and the weapon item are
    // not stored, since they belong to the asset.
    EXPECT_EQ(Unwrapped(kFile), "{\n  \"weapons\": [\n" + Entry("weapon.rifle", 1, 0, "0.0", "0.0") + ",\n" +
                                    Entry("weapon.shotgun", 1, 0, "0.0", "0.0") + ",\n" +
                                    Entry("weapon.sniper", 0, 2, "2.0", "2.5") + "\n  ]\n}\n");
}

TEST_F(InventoryListManagerTest, LockStatesAndAmountsSurviveARestart) {
    InventoryListManager* manager = Make();
    manager->SetWeaponLockState(1, WeaponState::Unlock);
    manager->SetWeaponLockState(2, WeaponState::Try);
    manager->SetWeaponAmount(2, 1.0f);
    manager->SetWeaponPurchaseType(1, PurchaseType::Rewarded_Video);
    Restart(manager);

    // Guards the test itself: if the shotgun were still unlocked in memory, the checks below would
    // pass without the file being read.
    ASSERT_EQ(Assets()->Load<Weapon>("weapon.shotgun")->WeaponState, WeaponState::Lock) << "a fresh asset";
    InventoryListManager* next = Make();
    EXPECT_EQ(next->GetWeaponLockState(0), WeaponState::Unlock);
    EXPECT_EQ(next->GetWeaponLockState(1), WeaponState::Unlock);
    EXPECT_EQ(next->GetWeaponLockState(2), WeaponState::Try);
    EXPECT_EQ(next->GetWeaponAmount(2), 1.0f);
    // The sniper's success amount was never changed, so it returns as the designer's 3.
    EXPECT_EQ(next->GetWeaponSucccessAmount(2), 3.0f);
    EXPECT_EQ(next->GetWeaponPurchaseType(1), PurchaseType::Rewarded_Video);
    EXPECT_EQ(Assets()->Load<Weapon>("weapon.shotgun")->WeaponState, WeaponState::Unlock)
        << "the shared catalogue asset takes the stored state";

    // A second manager of the same catalogue later in the run keeps the run's changes instead of reading again.
    next->SetWeaponLockState(2, WeaponState::Unlock);
    engine::Object::Destroy(&next->GetGameObject());
    engine.RunFrames(1);
    // The file now holds no states, so the unlocked sniper comes from the weapon asset still in
    // memory.
    PutRaw(kFile, "");
    EXPECT_EQ(Make()->GetWeaponLockState(2), WeaponState::Unlock);
}

TEST_F(InventoryListManagerTest, StoredWeaponsAreMatchedByIdAndOnesTheCatalogueLacksAreKept) {
    // Another order, a weapon this build does not have, a reference without stored values and an empty one.
    const std::string removed = R"({"$asset": "weapon.removed", "WeaponState": 1, "Amount": 4.0})";
    PutRaw(kFile, PlayerDataManager::EncryptString(R"({"weapons": [
        {"$asset": "weapon.sniper", "WeaponState": 1, "Amount": 3.0, "Extra": "ignored"},
        )" + removed + R"(, {"$asset": "weapon.rifle"}, null]})"));
    InventoryListManager* manager = Make();
    // The sniper is first in the file but third in the catalogue; matching by position would have
    // given its values to the rifle.
    EXPECT_EQ(manager->GetWeaponLockState(2), WeaponState::Unlock);
    EXPECT_EQ(manager->GetWeaponAmount(2), 3.0f);
    EXPECT_EQ(manager->GetWeaponSucccessAmount(2), 3.0f) << "a member that is not stored keeps the asset's value";
    // The rifle's entry stores no values and the shotgun has no entry, so both keep their designer
    // states.
    EXPECT_EQ(manager->GetWeaponLockState(0), WeaponState::Unlock);
    EXPECT_EQ(manager->GetWeaponLockState(1), WeaponState::Lock);

    ASSERT_TRUE(manager->SetWeaponList());
    // The catalogue's weapons come first, in catalogue order and with all their members. The
    // unknown weapon follows with just the members it had, while "Extra" and the null entry are
    // dropped.
    EXPECT_EQ(Unwrapped(kFile), "{\n  \"weapons\": [\n" + Entry("weapon.rifle", 1, 0, "0.0", "0.0") + ",\n" +
                                    Entry("weapon.shotgun", 0, 0, "0.0", "0.0") + ",\n" +
                                    Entry("weapon.sniper", 1, 2, "3.0", "3.0") + ",\n" +
                                    "    {\n      \"$asset\": \"weapon.removed\",\n      \"WeaponState\": 1,\n"
                                    "      \"Amount\": 4.0\n    }\n  ]\n}\n");
}

/// A damaged weapon list is met once: the scene's start reads it (moving it aside) and the scene's end writes the
/// list without reading the file again, so the log reports it once and the next run reads the new file silently.
/// The stored states and the entries of weapons this catalogue lacks come from the backup and are written back.
TEST_F(InventoryListManagerTest, ADamagedWeaponListFallsBackToItsBackupAndIsReportedOnce) {
    // A weapon missing from the catalogue shows where the written list came from: its entry can
    // only be carried over from the backup.
    const std::string removed = R"({"$asset": "weapon.removed", "WeaponState": 1})";
    const std::string stored = R"({"weapons": [{"$asset": "weapon.shotgun", "WeaponState": 1}, )" + removed + "]}";
    // State 7 matches no weapon state, so the whole file is rejected, not just this entry.
    const std::string wrong = R"({"weapons": [{"$asset": "weapon.sniper", "WeaponState": 7}]})";
    const struct {
        const char* label;
        std::string file;   // unwrapped, except where the damage is in the wrapping
        std::string backup; // unwrapped; "" keeps the good backup
        const char* report; // the one message about the file
    } cases[] = {
        {"a state outside the enumeration", wrong, "", "is damaged (kept as"},
        {"a fractional purchase type", R"({"weapons": [{"$asset": "weapon.sniper", "PurchaseType": 1.5}]})", "",
         "is damaged (kept as"},
        {"an entry without an asset id", R"({"weapons": [{"WeaponState": 1}]})", "", "is damaged (kept as"},
        {"weapons not an array", R"({"weapons": {}})", "", "is damaged (kept as"},
        {"no object", R"([])", "", "is damaged (kept as"},
        {"not Base64", "", "", "is damaged (kept as"},
        {"the backup damaged too", wrong, wrong, "and its backup is damaged too"},
    };
    for (const auto& c : cases) {
        const bool backupGood = c.backup.empty();
        // Two equal writes put the same text in the file and in the backup; after one, the backup
        // could still hold the list of the previous case.
        ASSERT_TRUE(Files().Write(kFile, PlayerDataManager::EncryptString(backupGood ? stored : c.backup)));
        ASSERT_TRUE(Files().Write(kFile, PlayerDataManager::EncryptString(backupGood ? stored : c.backup)));
        // An empty text selects damage in the wrapping itself: "%" is not a Base64 character.
        const std::string damage =
            c.file.empty() ? std::string("%%not base64%%") : PlayerDataManager::EncryptString(c.file);
        // This replaces the file alone, so the backup from the two writes stays in place.
        PutRaw(kFile, damage);
        {
            // The capture covers one scene from wake to end, so reports of earlier cases are not
            // counted.
            const engine::LogCapture capture;
            InventoryListManager* manager = Make();
            // The shotgun is unlocked only in the good backup. When both copies are damaged it
            // falls back to the designer's Lock.
            EXPECT_EQ(manager->GetWeaponLockState(1), backupGood ? WeaponState::Unlock : WeaponState::Lock) << c.label;
            // The damaged texts name only the sniper, so Lock here shows that nothing was taken
            // over from a rejected file.
            EXPECT_EQ(manager->GetWeaponLockState(2), WeaponState::Lock) << c.label;
            Restart(manager); // the scene ends: the list is written
            // The file's state, as its reader words it (a line naming the damaged field may come before it).
            std::vector<std::string> reports;
            // Only lines that begin with the quoted file name and "is" are counted, which leaves
            // out any line about a single field.
            for (const engine::LogEntry& entry : capture.Entries())
                if (entry.message.starts_with("\"" + std::string(kFile) + "\" is")) reports.push_back(entry.message);
            // One report for a scene that both reads and writes: the write at its end must not
            // read the damaged file again.
            ASSERT_EQ(reports.size(), 1u) << c.label << ": " << ::testing::PrintToString(reports);
            EXPECT_NE(reports[0].find(c.report), std::string::npos) << c.label << ": " << reports[0];
        }
        // The bytes are kept exactly as they were, and each case replaces the copy set aside by
        // the one before.
        EXPECT_EQ(Raw(std::string(kFile) + ".damaged"), damage) << c.label << ": the damaged file is kept aside";
        EXPECT_EQ(Unwrapped(kFile).find("weapon.removed") != std::string::npos, backupGood)
            << c.label << ": an entry of a weapon the catalogue lacks is written back from the backup";

        const engine::LogCapture capture;
        // This run starts from fresh assets and reads the list the previous scene wrote, so it
        // shows that the recovered states were really stored.
        InventoryListManager* manager = Make();
        EXPECT_EQ(capture.Count(), 0u) << c.label << ": the written list reads without a report";
        EXPECT_EQ(manager->GetWeaponLockState(1), backupGood ? WeaponState::Unlock : WeaponState::Lock) << c.label;
        // The manager must be gone before the next case, because a manager that wakes while
        // another is live destroys its own object.
        Restart(manager);
    }
}

TEST_F(InventoryListManagerTest, GetWeaponsListJsonReturnsANewCatalogueWithTheAssetsListAndTheStoredStates) {
    InventoryListManager* manager = Make();
    // The file is put in place after the manager woke, so the states below can only come from the
    // explicit call that follows.
    PutRaw(kFile, PlayerDataManager::EncryptString(
                      R"({"weapons": [{"$asset": "weapon.shotgun", "WeaponState": 2, "Amount": 1.0}]})"));
    std::unique_ptr<InventoryList> catalogue = manager->GetWeaponsListJSON();
    ASSERT_NE(catalogue.get(), manager->inventoryList.Get());
    // The returned catalogue is a separate object, but its entries refer to the same weapons. That
    // is why the stored states are visible through the manager too.
    EXPECT_EQ(catalogue->weapons, manager->GetList());
    EXPECT_EQ(manager->GetWeaponLockState(1), WeaponState::Try);
    EXPECT_EQ(manager->GetWeaponAmount(1), 1.0f);
    // The item reference is not part of the file and must survive the reading of the stored
    // values.
    EXPECT_EQ(manager->GetWeapon(0)->WeaponItem.Get(), Assets()->Load<TestEquippableItem>("item.rifle").Get());
}

TEST_F(InventoryListManagerTest, ACatalogueOfOnlyEmptyReferencesIsNotWritten) {
    InventoryListManager* manager = Make("catalogue.empty");
    EXPECT_EQ(manager->GetListCount(), 2);
    // The refusal protects stored progress: a catalogue whose references are all empty would
    // otherwise replace the list with nothing.
    EXPECT_FALSE(manager->SetWeaponList());
    EXPECT_EQ(Raw(kFile), "") << "the file is created, but nothing is written into it";
    // The flag is set although the write was refused, so it tells that the file was looked after,
    // not that it holds weapons.
    EXPECT_TRUE(manager->checkWeaponFile);
}

TEST_F(InventoryListManagerTest, LockStatusIsExactEqualityOfAmountAndSuccessAmount) {
    struct Case {
        float amount;
        float success;
        bool unlocked;
    };
    // This weapon is in no catalogue; the check looks only at the two amounts of the weapon it is
    // given.
    Weapon weapon;
    InventoryListManager* manager = Make();
    // 0 of 0 counts as unlocked, so a weapon with no requirement is open at once. There is no
    // tolerance (2.9999 of 3 stays locked), and going past the goal, 4 of 3, does not unlock
    // either.
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f, true},
                                           {3.0f, 3.0f, true},
                                           {2.0f, 3.0f, false},
                                           {2.9999f, 3.0f, false},
                                           {4.0f, 3.0f, false}}) {
        weapon.Amount = c.amount;
        weapon.SuccessAmount = c.success;
        EXPECT_EQ(manager->CheckWeaponLockStatus(weapon), c.unlocked) << c.amount << " of " << c.success;
    }
}

TEST_F(InventoryListManagerTest, IndexesOutsideTheCatalogueThrowAndEmptyEntriesAreReportedNotDereferenced) {
    InventoryListManager* manager = Make("catalogue.gaps");
    // The catalogue has two entries, so 2 is the first index past the end.
    for (const std::int32_t index : {-1, 2, 100}) {
        EXPECT_THROW(manager->GetWeapon(index), std::out_of_range) << index;
        EXPECT_THROW(manager->SetWeaponLockState(index, WeaponState::Unlock), std::out_of_range) << index;
        EXPECT_THROW((void)manager->GetWeaponAmount(index), std::out_of_range) << index;
    }
    // An empty entry is not an index error: it gives a null weapon, which callers have to check
    // for.
    EXPECT_EQ(manager->GetWeapon(1), nullptr);
    manager->SetWeaponLockState(1, WeaponState::Unlock);
    // The setter logged an error and changed nothing; the getters answer Lock and None for an
    // entry without a weapon.
    EXPECT_EQ(manager->GetWeaponLockState(1), WeaponState::Lock);
    EXPECT_EQ(manager->GetWeaponPurchaseType(1), PurchaseType::None);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "catalogue entry 1 refers to no weapon; SetWeaponLockState"));

    // The first manager is still live, so this one asks for its own destruction as it wakes. The
    // pointer must not be used after the next frame.
    InventoryListManager* without = Make("catalogue.gaps", "Other");
    ASSERT_NE(without, nullptr);
    engine.RunFrames(1); // the duplicate is gone; a manager without a catalogue has an empty list
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // Kept inactive so that it never wakes; waking beside the live manager would get it destroyed
    // as a duplicate.
    bare->SetActive(false);
    auto* orphan = bare->AddComponent<InventoryListManager>();
    EXPECT_EQ(orphan->GetListCount(), 0);
    EXPECT_TRUE(orphan->GetList().empty());
    EXPECT_THROW(orphan->GetWeapon(0), std::out_of_range);
}

TEST_F(InventoryListManagerTest, ALaterManagerDestroysItsObjectAndWritesThroughTheLiveInstance) {
    InventoryListManager* first = Make("catalogue", "First");
    first->SetWeaponLockState(2, WeaponState::Unlock);
    // The duplicate gets the empty catalogue on purpose: if it stored its own list, the sniper's
    // entry could not appear in the file.
    InventoryListManager* second = Make("catalogue.empty", "Second");
    // Destruction is only requested at this point, so the object can still be read until the frame
    // below runs.
    EXPECT_TRUE(second->GetGameObject().IsDestroyRequested());
    // The path stays empty because a duplicate gives up before it sets up its own file.
    EXPECT_EQ(second->InventoryDataFilePath, "");
    engine.RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(InventoryListManager::Instance.Get(), first);
    // The entry carries the unlock made through the first manager, 0 of 3 with state 1, so its
    // change is stored while it goes on living.
    EXPECT_NE(Unwrapped(kFile).find(Entry("weapon.sniper", 1, 2, "0.0", "3.0")), std::string::npos)
        << "the duplicate's disable writes the live catalogue: " << Unwrapped(kFile);
}

} // namespace
} // namespace Quorvane::test
