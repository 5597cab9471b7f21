#pragma once
// The settings owner of the whole run: made in the first menu scene and kept across scene loads, it owns the live
// settings record, loads the settings file when created (applying the first-run defaults), loads the lifetime
// counters when it starts, plays the menu's click sounds and writes the settings file when it is disabled.
// A second one (from a scene loaded later) destroys itself at once and does nothing else.

#include "gamedata/records/InventoryEquippedWeapon.h"
#include "gamedata/records/JsonDataSaverObject.h"
#include "gamedata/settings/SoundSettingsOwner.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace Quorvane {

class SettingsManager : public SoundSettingsOwner {
public:
    /// The live instance of the current engine; empty until one is created.
    static inline engine::PerEngine<engine::Handle<SettingsManager>> Instance;

    engine::Handle<engine::AudioSource> backgroundMusicSource;  ///< the menu's music (designer)
    engine::Handle<engine::AudioSource> sFXSoundSource;         ///< the menu's effects (designer)
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips; ///< click sounds by index (designer)
    engine::AssetRef<InventoryEquippedWeapon> equippedWeapon;   ///< the shared equipped-weapon asset (designer)
    bool autoFire = false;                                      ///< last value set from the menu
    JsonDataSaverObject saverObject;                            ///< the statistics record as loaded at start

    /// Takes Instance (or destroys this duplicate), reads the settings file, applies the first-run defaults and
    /// gives the listener and the sources the stored volumes and switches. A duplicate first hands the live owner
    /// the sources of its scene in place of those that went with an earlier scene (so the sources must not sit on
    /// the duplicate's own object).
    void Awake() override;
    /// Loads the statistics record and copies its four counters into GamePlayDataManager.
    void Start() override;
    /// Stores the equipped weapon in the record and writes the settings file.
    void OnDisable() override;

    /// Auto fire on or off: the record's AutoFire, the statistics record's flag and the preference
    /// "AutoFireEnabled" that the player controller obeys.
    void SetAutoFire(bool enabled);
    /// The record's CurrentLevelNumber.
    void SetCurrentLevel(std::int32_t level);
    std::int32_t GetCurrentLevel() const;
    /// Plays audioClips[index] once on the effect source; an index outside them is an error and plays nothing.
    void PlayButtonClickSound(std::int32_t index);

    engine::AudioSource* MusicSource() const override { return backgroundMusicSource.Get(); }
    engine::AudioSource* EffectSource() const override { return sFXSoundSource.Get(); }

    /// True for a second owner that destroyed itself.
    bool IsDuplicate() const { return duplicate_; }

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// The equipped-weapon asset takes the record's CurrentWeapon when it names an item.
    void TakeCurrentWeapon();
    /// On the first run: auto fire on in the record, the statistics record and the preferences.
    void ApplyFirstRunDefaults();
    /// Takes the copy's music and effect sources where this owner's are gone, and applies the settings to them.
    void TakeSources(const SettingsManager& copy);
    /// The stored volumes to the listener and the sources; each source on exactly when its own switch is.
    void ApplySoundSettings();

    bool duplicate_ = false;
};

} // namespace Quorvane
