/*
 * Keeps one settings owner alive across scene loads and moves settings between the file, the live
 * record, the statistics record and the engine preferences. Awake runs in a fixed order: claim
 * Instance, read the file, pass on the weapon, apply the one-time defaults, then set up the
 * sources, so each step works on the record the previous one left. Later changes go to the live
 * record in memory, and OnDisable writes that record to the file.
 */
#include "gamedata/settings/SettingsManager.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/SaveManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

namespace Quorvane {

void SettingsManager::Awake() {
    // The `live != this` test lets an object that already holds Instance carry on instead of
    // destroying itself.
    if (SettingsManager* live = Instance.Get().Get(); live && live != this) {
        // Set before Destroy, because Start and OnDisable rely on this flag to leave the shared
        // record and the file alone.
        duplicate_ = true;
        live->TakeSources(*this);
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    Instance = engine::Handle<SettingsManager>(this);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());

    const SettingsRead read = ReadSettingsFile();
    // With Kept or NoSettings nothing came from the file, so the equipped-weapon asset keeps the
    // weapon it has.
    if (read == SettingsRead::FromFile || read == SettingsRead::Written) TakeCurrentWeapon();
    // Must follow the file read, which replaces the whole record and would overwrite the AutoFire
    // set here.
    ApplyFirstRunDefaults();
    ApplySoundSettings();
}

void SettingsManager::TakeSources(const SettingsManager& copy) {
    bool taken = false;
    // Each source is judged on its own: if the music source is gone but the effect source is
    // alive, only the music source is taken.
    if (!backgroundMusicSource.Get() && copy.backgroundMusicSource.Get()) {
        backgroundMusicSource = copy.backgroundMusicSource;
        taken = true;
    }
    if (!sFXSoundSource.Get() && copy.sFXSoundSource.Get()) {
        sFXSoundSource = copy.sFXSoundSource;
        taken = true;
    }
    // A source from the new scene still has that scene's volume and enabled state until the record
    // is applied to it.
    if (taken) ApplySoundSettings();
}

void SettingsManager::ApplySoundSettings() {
    ApplyVolumes();
    const GameData* data = LiveSettings();
    if (!data) return;
    // As the menu's settings panel leaves them: each source on exactly when its own switch is.
    if (engine::AudioSource* music = MusicSource()) music->SetEnabled(data->musicVolume);
    if (engine::AudioSource* effects = EffectSource()) effects->SetEnabled(data->sfxVolume);
}

void SettingsManager::TakeCurrentWeapon() {
    InventoryEquippedWeapon* equipped = equippedWeapon.Get();
    const GameData* data = LiveSettings();
    if (equipped && data && data->CurrentWeapon) equipped->SetEquippableWeapon(data->CurrentWeapon.Get());
}

void SettingsManager::ApplyFirstRunDefaults() {
    // The value 1 marks the defaults as done; after that the player's own auto-fire choice is
    // never overridden here.
    if (engine::Preferences::GetInt(PreferenceKeys::DefaultAutoFire) == 1) return;
    if (GameData* data = LiveSettings()) data->AutoFire = true;
    StoreAutoFireInStatistics(true);
    engine::Preferences::SetInt(PreferenceKeys::DefaultAutoFire, 1);
    engine::Preferences::SetInt(PreferenceKeys::AutoFireEnabled, 1);
}

void SettingsManager::Start() {
    if (duplicate_) return;
    saverObject = SaveManager::Load();
    GamePlayDataManager::totalKills = saverObject.totalKills;
    GamePlayDataManager::totalWins = saverObject.totalWins;
    GamePlayDataManager::totalDeaths = saverObject.totalDeaths;
    GamePlayDataManager::totalHeadShots = saverObject.totalHeadShots;
}

void SettingsManager::OnDisable() {
    // A duplicate's assets may differ from the live owner's: it must not touch the live record or the file.
    if (duplicate_) return;
    GameData* data = LiveSettings();
    if (!data) return;
    // The reverse of TakeCurrentWeapon, done before SaveSettings so that the file gets the weapon.
    // Without the asset the record keeps its previous weapon and is still written.
    if (const InventoryEquippedWeapon* equipped = equippedWeapon.Get())
        data->CurrentWeapon = engine::AssetRef<engine::DataAsset>(equipped->GetEquippableWeapon());
    SaveSettings();
}

void SettingsManager::SetAutoFire(bool enabled) {
    autoFire = enabled;
    if (GameData* data = LiveSettings()) data->AutoFire = enabled;
    StoreAutoFireInStatistics(enabled);
    // The player controller obeys the preference, and each level copies it back into both records: without it
    // the menu's switch would be undone when the next level starts.
    engine::Preferences::SetInt(PreferenceKeys::AutoFireEnabled, enabled ? 1 : 0);
}

void SettingsManager::SetCurrentLevel(std::int32_t level) {
    if (GameData* data = LiveSettings()) data->CurrentLevelNumber = level;
}

std::int32_t SettingsManager::GetCurrentLevel() const {
    const GameData* data = LiveSettings();
    // The 0 returned without a settings asset looks the same as a stored level 0.
    return data ? data->CurrentLevelNumber : 0;
}

void SettingsManager::PlayButtonClickSound(std::int32_t index) {
    PlayEffect(audioClips, index, "click sound");
}

void SettingsManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SettingsManager, SoundSettingsOwner, Quorvane);
    TESS_FIELD(t, backgroundMusicSource);
    TESS_FIELD(t, sFXSoundSource);
    TESS_FIELD(t, audioClips);
    TESS_FIELD(t, equippedWeapon);
    TESS_METHOD(t, SetAutoFire);
    TESS_METHOD(t, SetCurrentLevel);
    TESS_METHOD(t, GetCurrentLevel);
    TESS_METHOD(t, PlayButtonClickSound);
}

} // namespace Quorvane
