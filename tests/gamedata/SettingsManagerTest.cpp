// The two owners of the live settings record: the run's settings owner and the level's sound owner.

#include "SettingsFixture.h"

#include "gamedata/PreferenceKeys.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;

// With no settings file, the owner stores the asset's record, reads it back and then turns auto
// fire on in memory, so the file keeps the designer's false while the live record says true.
TEST_F(SettingsTest, TheFirstRunWritesTheDesignersSettingsAndTurnsAutoFireOnEverywhere) {
    ASSERT_FALSE(std::filesystem::exists(OnDisk(kSettings)));
    SettingsManager* owner = MakeSettingsManager();

    EXPECT_EQ(SettingsManager::Instance.Get().Get(), owner);
    // The missing file was written from the asset's values, then read back.
    const std::optional<GameData> stored = StoredSettings();
    // The test stops here on failure, because reading an empty optional below would be undefined
    // behaviour.
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, designer);
    // First run: auto fire on in the live record, the statistics record and the preferences.
    EXPECT_TRUE(asset.GlobalData.AutoFire);
    EXPECT_TRUE(SaveManager::Load().iSAutoFireEnabled);
    // This key marks that the first-run default has been given; tests of a later run set it to 1
    // before they make the owner.
    EXPECT_EQ(engine::Preferences::GetInt(Keys::DefaultAutoFire), 1);
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 1);
    // The game runs with the stored volumes from the start.
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.8f);
    // The three levels differ (0.8, 0.6 and 0.4), so a level sent to the wrong output shows.
    EXPECT_FLOAT_EQ(menuMusic->volume, 0.6f);
    EXPECT_FLOAT_EQ(menuEffects->volume, 0.4f);
}

TEST_F(SettingsTest, ALaterRunReadsTheFileAndTakesItsWeaponWithoutTheFirstRunDefaults) {
    PutAsset("Rifle.asset.json", R"({"type": "TestEquippableItem", "assetId": "rifle", "fields": {}})");
    ASSERT_NE(Assets()->Load<engine::DataAsset>("rifle").Get(), nullptr);
    // With the mark set and the player's choice at 0, an owner that applied the first-run default
    // again would turn the preference back to 1 and fail below.
    engine::Preferences::SetInt(Keys::DefaultAutoFire, 1);
    engine::Preferences::SetInt(Keys::AutoFireEnabled, 0);
    GameData saved = designer;
    // Fields whose names differ in the case of one letter are separate: MasterVolume is a level,
    // while musicVolume on the next line is a switch.
    saved.MasterVolume = 0.25f;
    saved.musicVolume = false;
    saved.CurrentLevelNumber = 7;
    // The record holds the weapon as an asset reference, so the asset must load before the record
    // is saved. The owner then puts that weapon into the equipped-weapon asset.
    saved.CurrentWeapon = engine::AssetRef<engine::DataAsset>(Assets()->Load<engine::DataAsset>("rifle").Get());
    ASSERT_TRUE(PlayerDataManager::SetSettings(saved));

    SettingsManager* owner = MakeSettingsManager();
    EXPECT_EQ(asset.GlobalData, saved);
    EXPECT_EQ(owner->GetCurrentLevel(), 7);
    EXPECT_EQ(equipped.GetEquippableWeapon(), Assets()->Load<engine::DataAsset>("rifle").Get());
    EXPECT_FALSE(asset.GlobalData.AutoFire);
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.25f);
}

TEST_F(SettingsTest, AnUnusableSettingsFileLeavesTheDesignersValuesInForce) {
    // Without this mark the first-run default would turn AutoFire on, and the live record could no
    // longer equal the designer's.
    engine::Preferences::SetInt(Keys::DefaultAutoFire, 1);
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"empty", [this] { PutRaw(kSettings, ""); }},
        {"not Base64 of JSON", [this] { PutRaw(kSettings, "%%% torn"); }},
        {"a folder", [this] { std::filesystem::create_directories(OnDisk(kSettings)); }},
    };
    for (const Case& c : cases) {
        // Each case starts without the file and its siblings, so no copy from the case before can
        // stand in for the spoiled one. remove_all accepts a missing path and would take a folder
        // too.
        for (const char* suffix : {"", ".bak", ".damaged"})
            std::filesystem::remove_all(OnDisk(std::string(kSettings) + suffix));
        c.spoil();
        // The cases share one live record, so it is reset; otherwise a change made by one owner
        // would carry over into the next case.
        asset.GlobalData = designer;
        SettingsManager* owner = MakeSettingsManager(c.name);
        EXPECT_EQ(asset.GlobalData, designer) << c.name;
        EXPECT_FLOAT_EQ(menuMusic->volume, 0.6f) << c.name;
        // While this owner lives, the next one would destroy itself as a second copy. The frame
        // completes the destruction.
        engine::GameObject::Destroy(&owner->GetGameObject());
        engine.RunFrames(1);
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "folder")) << "the folder in the file's place is named";
}

TEST_F(SettingsTest, StartingCopiesTheLifetimeCountersAndDisablingWritesTheSettingsWithTheEquippedWeapon) {
    PutAsset("Pistol.asset.json", R"({"type": "TestEquippableItem", "assetId": "pistol", "fields": {}})");
    engine::DataAsset* pistol = Assets()->Load<engine::DataAsset>("pistol").Get();
    JsonDataSaverObject record;
    // Four different counts reveal a counter that is copied into the wrong place.
    record.totalKills = 40;
    record.totalWins = 3;
    record.totalDeaths = 9;
    record.totalHeadShots = 12;
    ASSERT_TRUE(SaveManager::Save(record));
    SettingsManager* owner = MakeSettingsManager();
    // The counters are copied when the owner starts, which takes a frame; the levels are already
    // applied at creation.
    engine.RunFrames(1);
    EXPECT_EQ(GamePlayDataManager::totalKills.Get(), 40);
    EXPECT_EQ(GamePlayDataManager::totalWins.Get(), 3);
    EXPECT_EQ(GamePlayDataManager::totalDeaths.Get(), 9);
    EXPECT_EQ(GamePlayDataManager::totalHeadShots.Get(), 12);
    EXPECT_EQ(owner->saverObject.totalKills, 40);

    // Changes stay in memory until the owner is switched off.
    owner->SetMasterLevel(0.1f);
    owner->SetCurrentLevel(5);
    equipped.SetEquippableWeapon(pistol);
    EXPECT_FLOAT_EQ(StoredSettings()->MasterVolume, 0.8f);
    // Disabling gathers from two places: the level and the level number come from the live record,
    // the weapon from the equipped-weapon asset, which was changed without going through the
    // owner.
    owner->SetEnabled(false);
    const std::optional<GameData> stored = StoredSettings();
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->MasterVolume, 0.1f);
    EXPECT_EQ(stored->CurrentLevelNumber, 5);
    EXPECT_EQ(stored->CurrentWeapon.Get(), pistol);
}

TEST_F(SettingsTest, ASecondSettingsOwnerDestroysItselfAndTouchesNothing) {
    SettingsManager* live = MakeSettingsManager();
    engine.RunFrames(1);
    GamePlayDataManager::totalKills = 77; // kills of this run, not stored yet
    // The 77 and the 0.3 exist in memory alone. A copy that started would load the stored kills
    // over 77, one that read the file would bring back 0.8, and one that wrote it would store 0.3.
    asset.GlobalData.MasterVolume = 0.3f;

    InventoryEquippedWeapon otherWeapon; // a later scene's copy points at other assets
    engine::GameObject* go = engine::GameObject::Create("Settings copy");
    // The object stays inactive until its references are set, because activation creates the
    // component, which uses them at once.
    go->SetActive(false);
    auto* copy = go->AddComponent<SettingsManager>();
    copy->settings = engine::AssetRef<GlobalGameData>(&asset);
    copy->equippedWeapon = engine::AssetRef<InventoryEquippedWeapon>(&otherWeapon);
    go->SetActive(true);
    // A handle reads null once the component is destroyed, where the plain pointer would dangle.
    const engine::Handle<SettingsManager> copyHandle(copy);
    engine.RunFrames(2);

    EXPECT_TRUE(copyHandle.Get() == nullptr) << "the copy is destroyed";
    EXPECT_EQ(SettingsManager::Instance.Get().Get(), live);
    EXPECT_EQ(GamePlayDataManager::totalKills.Get(), 77);
    EXPECT_FLOAT_EQ(asset.GlobalData.MasterVolume, 0.3f);
    EXPECT_FLOAT_EQ(StoredSettings()->MasterVolume, 0.8f) << "the copy wrote no file";
}

// The owner outlives the scene of its sources: the copy that a later visit of that scene brings hands over the new
// scene's sources, which take the stored settings.
TEST_F(SettingsTest, ASecondOwnerHandsItsScenesSourcesToTheLiveOneInPlaceOfThoseThatWent) {
    SettingsManager* live = MakeSettingsManager();
    engine.RunFrames(1);
    asset.GlobalData.MusicVolume = 0.3f;
    asset.GlobalData.musicVolume = false;
    // The music source goes and the effects source stays, so replacing and keeping are both seen
    // in one hand-over.
    engine::GameObject::Destroy(&menuMusic->GetGameObject()); // the menu scene was left
    engine.RunFrames(1);
    ASSERT_EQ(live->MusicSource(), nullptr);

    engine::AudioSource* music = MakeSource("New menu music");
    engine::AudioSource* effects = MakeSource("New menu effects");
    engine::GameObject* go = engine::GameObject::Create("Settings copy");
    go->SetActive(false);
    auto* copy = go->AddComponent<SettingsManager>();
    copy->settings = engine::AssetRef<GlobalGameData>(&asset);
    copy->backgroundMusicSource = music;
    copy->sFXSoundSource = effects;
    go->SetActive(true);
    engine.RunFrames(1);

    EXPECT_EQ(live->MusicSource(), music) << "the source that went is replaced";
    // The 0.3 can come from the live record but not from the file, which still holds the
    // designer's 0.6.
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_FALSE(music->GetEnabled()) << "the music is switched off";
    EXPECT_EQ(live->EffectSource(), menuEffects) << "a source that is still there is kept";
    EXPECT_TRUE(effects->GetEnabled());
}

TEST_F(SettingsTest, TheSettersDriveTheListenerAndTheSourcesAndKeepTheRecordWritable) {
    SettingsManager* owner = MakeSettingsManager();
    struct Case {
        float value;
        float expected;
    };
    // The last two values lie outside 0 to 1 and are clamped: 1.5 becomes 1.0 and -0.2 becomes
    // 0.0.
    const Case cases[] = {{0.3f, 0.3f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const Case& c : cases) {
        owner->SetMasterLevel(c.value);
        owner->SetBackgroundMusicLevel(c.value);
        owner->SetSFXLevel(c.value);
        EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), c.expected) << c.value;
        EXPECT_FLOAT_EQ(menuMusic->volume, c.expected) << c.value;
        EXPECT_FLOAT_EQ(menuEffects->volume, c.expected) << c.value;
        const GameData data = owner->GetGameSettings();
        EXPECT_FLOAT_EQ(data.MasterVolume, c.expected) << c.value;
        EXPECT_FLOAT_EQ(data.MusicVolume, c.expected) << c.value;
        EXPECT_FLOAT_EQ(data.SFXVolume, c.expected) << c.value;
    }
    // The -0.2 case left the level at 0, and NaN must leave it there and be logged under the
    // setter's name. It needs its own case because ordinary comparisons with NaN are false, so
    // range checks can miss it.
    owner->SetMasterLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(asset.GlobalData.MasterVolume, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetMasterLevel"));
    // Disabling writes the record. JSON has no NaN, so one that slipped into the record could
    // spoil the file.
    owner->SetEnabled(false);
    ASSERT_TRUE(StoredSettings()) << "the file still decodes";

    // The switch queries answer the record's flags.
    asset.GlobalData.masterVolume = false;
    asset.GlobalData.sfxVolume = false;
    EXPECT_FALSE(owner->initializeMasterVolumeToggle());
    EXPECT_TRUE(owner->initializeMusicVolumeToggle());
    EXPECT_FALSE(owner->initializeSfxVolumeToggle());
}

TEST_F(SettingsTest, ClickSoundsPlayByIndexAndAnIndexOutsideTheClipsIsAnError) {
    SettingsManager* owner = MakeSettingsManager();
    owner->PlayButtonClickSound(1);
    EXPECT_EQ(OneShots(*menuEffects), 1);
    // Index 1 plays and 2 does not, so the owner has two clips: 2 is one past the end and -1 one
    // before the start. The count staying at 1 shows that neither played.
    for (const int bad : {2, -1}) {
        owner->PlayButtonClickSound(bad);
        EXPECT_EQ(OneShots(*menuEffects), 1) << bad;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "click sound " + std::to_string(bad))) << bad;
    }
    GameplaySoundsController* level = MakeLevelOwner();
    engine.RunFrames(1);
    level->PlaySpecificSfx(2);
    // With three clips, index 2 is the last and 3 is one past it, so the single one-shot counted
    // below belongs to the call above.
    level->PlaySpecificSfx(3);
    EXPECT_EQ(OneShots(*levelEffects), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "effect 3 is outside the 3 clips"));
}

TEST_F(SettingsTest, SetAutoFireChangesOnlyItsOwnFieldOfTheStatisticsRecord) {
    SettingsManager* owner = MakeSettingsManager();
    JsonDataSaverObject others = SaveManager::Load();
    others.totalKills = 15;
    others.IsWelcomeRewardShown = true;
    // A SetAutoFire that saved a copy of the record loaded before this point would lose the 15
    // kills and the reward flag.
    ASSERT_TRUE(SaveManager::Save(others));

    owner->SetAutoFire(false);
    const JsonDataSaverObject stored = SaveManager::Load();
    EXPECT_FALSE(stored.iSAutoFireEnabled);
    EXPECT_EQ(stored.totalKills, 15);
    EXPECT_TRUE(stored.IsWelcomeRewardShown);
    EXPECT_FALSE(owner->autoFire);
    EXPECT_FALSE(asset.GlobalData.AutoFire);
    // The player controller obeys the preference, which the next level copies back into both records.
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 0);
    GameplaySoundsController* level = MakeLevelOwner();
    engine.RunFrames(1);
    // The preference wins over the argument: it holds 0, so passing true still leaves the owner
    // and both records at false.
    level->SetAutoFire(true);
    EXPECT_FALSE(level->autoFire);
    EXPECT_FALSE(asset.GlobalData.AutoFire);
    EXPECT_FALSE(SaveManager::Load().iSAutoFireEnabled);
}

TEST_F(SettingsTest, TheLevelOwnerReadsTheFileAndOnlySilencesSources) {
    struct Case {
        bool master, music, sfx;
        bool musicOn, effectsOn;
    };
    const Case cases[] = {
        {true, true, true, true, true},
        {false, true, true, false, false}, // master off silences both in the level
        {true, false, true, false, true},
        {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        GameData saved = designer;
        saved.masterVolume = c.master;
        saved.musicVolume = c.music;
        saved.sfxVolume = c.sfx;
        ASSERT_TRUE(PlayerDataManager::SetSettings(saved));
        // The record in memory is set to defaults, so its equality with the saved one below shows
        // that the file was read.
        asset.GlobalData = GameData{};
        // The level owner does not switch sources on, so those silenced by the case before must be
        // enabled again here.
        levelMusic->SetEnabled(true);
        levelEffects->SetEnabled(true);
        GameplaySoundsController* level = MakeLevelOwner();
        engine.RunFrames(1);
        EXPECT_EQ(asset.GlobalData, saved);
        EXPECT_EQ(levelMusic->GetEnabled(), c.musicOn) << c.master << c.music << c.sfx;
        EXPECT_EQ(levelEffects->GetEnabled(), c.effectsOn) << c.master << c.music << c.sfx;
        // The first level owner keeps the instance, so it has to go before the next case makes its
        // own.
        engine::GameObject::Destroy(&level->GetGameObject());
        engine.RunFrames(1);
    }
    // A source the designer left off stays off, whatever the record says.
    levelMusic->SetEnabled(false);
    // The last case stored the music switch as on, so an owner that enabled sources to match the
    // record would be caught here.
    MakeLevelOwner();
    engine.RunFrames(1);
    EXPECT_FALSE(levelMusic->GetEnabled());
}

TEST_F(SettingsTest, TheFirstLevelOwnerToStartKeepsTheInstanceAndAMissingFileIsWrittenFirst) {
    GameplaySoundsController* first = MakeLevelOwner("First");
    GameplaySoundsController* second = MakeLevelOwner("Second");
    // Both owners exist before this frame runs their starts, and the second start must not take
    // the instance from the first.
    engine.RunFrames(1);
    EXPECT_EQ(GameplaySoundsController::Instance.Get().Get(), first);
    EXPECT_NE(second, first);
    // The whole optional is compared, so a missing file counts as unequal and needs no check
    // beforehand.
    EXPECT_EQ(StoredSettings(), designer);
    EXPECT_FLOAT_EQ(levelMusic->volume, 0.6f);
}

} // namespace
} // namespace Quorvane::test
